#pragma once

#include <QLoggingCategory>

// The shell layer's log ("tezoma.shell"): the reasons behind failures the user is told of only in general terms.
Q_DECLARE_LOGGING_CATEGORY(lcShell)
