#pragma once

#include <QLoggingCategory>

// The resources layer's log ("tezoma.resources"): the reasons behind failures the user is told of only in general
// terms.
Q_DECLARE_LOGGING_CATEGORY(lcResources)
