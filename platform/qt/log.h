#pragma once

#include <QLoggingCategory>

// The platform's log ("tezoma.platform"): the reasons behind failures the user is told of only in general
// terms.
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
