#include "platform/WinMain.h"

#include "platform/WinApp.h"

#include <QApplication>

#include <filesystem>
#include <system_error>

namespace {

// The real path of the running executable: through any link that started it.
CString ExecutablePath(const char* argv0) {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? CString(argv0) : path.string();
}

} // namespace

int AfxWinMain(int argc, char** argv) {
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("ruvalo"));
    CWinApp* app = AfxGetApp();
    app->SetNamesFromExecutable(ExecutablePath(argv[0]));
    if (app->InitInstance()) {
        QApplication::exec();
    }
    return app->ExitInstance();
}
