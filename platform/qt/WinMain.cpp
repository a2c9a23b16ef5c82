#include "platform/WinMain.h"

#include "platform/WinApp.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

// The real path of the running executable: through any link that started it.
CString ExecutablePath(const char* argv0) {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? CString(argv0) : path.string();
}

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// Told instead of the toolkit's abort when there is no screen to show the
// dialog on.
void ReportNoDisplay(const CString& title) {
    std::fprintf(stderr,
                 "%s: Keine grafische Anzeige gefunden. Starten Sie das Programm in einer "
                 "grafischen Sitzung, in der DISPLAY oder WAYLAND_DISPLAY auf eine laufende "
                 "Anzeige zeigt.\n",
                 title.c_str());
}

const CString* g_titleForFatalMessages = nullptr;

// While the toolkit starts, its fatal message (no platform plugin could be
// initialised: the display cannot be reached) becomes the line above.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (type == QtFatalMsg) {
        ReportNoDisplay(*g_titleForFatalMessages);
        std::fflush(stderr);
        ::_exit(1);
    }
    std::fprintf(stderr, "%s\n",
                 qFormatLogMessage(type, context, message).toLocal8Bit().constData());
}

} // namespace

int AfxWinMain(int /*argc*/, char** argv) {
    CWinApp* app = AfxGetApp();
    app->SetNamesFromExecutable(ExecutablePath(argv[0]));
    // A platform chosen for the toolkit (offscreen in tests) needs no display.
    if (!IsSet("QT_QPA_PLATFORM") && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
        ReportNoDisplay(app->m_pszExeName);
        return 1;
    }
    // The command line changes nothing: the toolkit gets only the program's
    // name, none of its own options (-reverse, -platform, -style...).
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    g_titleForFatalMessages = &app->m_pszExeName;
    const QtMessageHandler previousHandler = qInstallMessageHandler(StartupMessageHandler);
    QApplication application(toolkitArgc, toolkitArgv);
    qInstallMessageHandler(previousHandler);
    QGuiApplication::setDesktopFileName(QStringLiteral("ruvalo"));
    if (app->InitInstance()) {
        QApplication::exec();
    }
    return app->ExitInstance();
}
