// Builds without a window toolkit (the toolkit-free test builds) have no
// message box: the message goes to the error stream and counts as answered.
#include "platform/Ids.h"
#include "platform/MessageBox.h"

#include <cstdio>

int ShowToolkitMessageBox(const CString& caption, const CString& text, unsigned /*type*/) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return IDOK;
}
