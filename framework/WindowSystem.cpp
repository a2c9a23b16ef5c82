/*
 * Gives the framework the installed window system. When none is installed, it falls back to a
 * built-in one that makes no windows.
 */
#include "framework/WindowSystem.h"

#include "framework/Ids.h"

#include <cstdio>

namespace {

class NoWindowSystem final : public CWindowSystem {
public:
    bool RunDialog(CDialog& /*dialog*/, const DialogTemplate& /*dialogTemplate*/,
                   CDialog* /*ownerDialog*/) override {
        return false;
    }
    int MessageBox(const CString& caption, const CString& text, unsigned /*type*/) override {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        // Any box counts as answered with OK, whatever buttons its type asks for.
        return IDOK;
    }
    bool Help(const CString& /*helpFile*/, unsigned /*command*/, unsigned /*context*/) override {
        return false;
    }
    // Help paths still get an extension without a viewer, though Help here always fails.
    const char* HelpExtension() const override { return ".HLP"; }
    std::optional<CString> ChooseFile(CDialog& /*owner*/,
                                      const FileQuestion& /*question*/) override {
        return std::nullopt;
    }
};

CWindowSystem* g_windowSystem = nullptr;

} // namespace

CWindowSystem& WindowSystem() {
    // The function-local fallback exists from the first call, so WindowSystem can be used before
    // any installation.
    static NoWindowSystem none;
    return g_windowSystem != nullptr ? *g_windowSystem : none;
}

void InstallWindowSystem(CWindowSystem& windowSystem) {
    // Only the address is kept, so the installed system must outlive its use; a later install
    // replaces it.
    g_windowSystem = &windowSystem;
}
