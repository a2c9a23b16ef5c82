// Builds without a window toolkit have no help viewer.
#include "platform/Help.h"

bool ShowToolkitHelp(const CString& /*helpFile*/, unsigned /*command*/, unsigned /*context*/) {
    return false;
}
