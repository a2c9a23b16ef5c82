// Builds without a window toolkit (the toolkit-free test builds) have no
// message box: the message goes to the error stream and counts as answered;
// and no help viewer.
#include "platform/Toolkit.h"

#include "framework/Ids.h"

#include <cstdio>

int ShowToolkitMessageBox(const CString& caption, const CString& text, unsigned /*type*/) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return IDOK;
}

bool ShowToolkitHelp(const CString& /*helpFile*/, unsigned /*command*/, unsigned /*context*/) {
    return false;
}

const char* ToolkitHelpExtension() {
    return ".HLP";
}
