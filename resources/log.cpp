#include "resources/log.h"

// Warnings and worse by default; anything chattier only when the logging rules ask for it.
Q_LOGGING_CATEGORY(lcResources, "tezoma.resources", QtWarningMsg)
