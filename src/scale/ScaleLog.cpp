/*
 * Defines the logging category that the scale code's log output goes through.
 */
#include "scale/ScaleLog.h"

Q_LOGGING_CATEGORY(lcScale, "pigmora.scale")
