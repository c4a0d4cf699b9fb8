#pragma once

#include <QLoggingCategory>

// The editing layer's log ("tezoma.editing"): the reasons behind failures the user is told of only in general terms.
Q_DECLARE_LOGGING_CATEGORY(lcEditing)
