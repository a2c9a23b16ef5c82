// Renders both dialogs headless to PNG files, for the documentation:
//   render_dialogs main.png about.png
#include "app/Ruvalo.h"
#include "dialog/AboutDlg.h"
#include "dialog/RuvaloDlg.h"
#include "window/qt/DialogWindow.h"
#include "window/qt/WindowSystem.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

// The program's application object, with a settings file of our own.
class RenderApp : public CRuvaloApp {
public:
    RenderApp() { m_pszAppName = "Ruvalo"; }
};

// The grab is queued before DoModal, so it runs once the dialog's event loop has started. done(0)
// then ends that loop and DoModal returns.
void Render(CDialog& dialog, const char* path) {
    QTimer::singleShot(0, [&dialog, path] {
        auto* window = dynamic_cast<CQtDialogWindow*>(dialog.Window());
        if (!window->grab().save(QString::fromLocal8Bit(path))) {
            std::fprintf(stderr, "cannot write %s\n", path);
        }
        window->done(0);
    });
    dialog.DoModal();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s main.png about.png\n", argv[0]);
        return 2;
    }
    // A platform already set in the environment is kept. Otherwise offscreen rendering needs no
    // display.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication application(argc, argv);
    InstallWindowSystem(QtWindowSystem());
    RenderApp app;
    // mkdtemp replaces the six Xs in place, so the array must be writable. The settings file goes
    // into this fresh directory instead of the user's own.
    char directory[] = "/tmp/ruvalo-render-XXXXXX";
    app.m_pszProfileName = std::string(::mkdtemp(directory)) + "/Ruvalo.INI";
    CRuvaloDlg mainDialog;
    app.m_pMainWnd = &mainDialog;
    Render(mainDialog, argv[1]);
    CAboutDlg about;
    // The about dialog renders only after the main dialog's modal loop has ended, so the two
    // windows are never shown at the same time.
    Render(about, argv[2]);
    return 0;
}
