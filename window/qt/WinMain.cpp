#include "window/WinMain.h"

#include "framework/WinApp.h"
#include "system/Executable.h"
#include "window/qt/Accessibility.h"
#include "window/qt/DialogWindow.h"
#include "window/qt/SessionEnd.h"
#include "window/qt/ToolkitTranslations.h"
#include "window/qt/WindowSystem.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// Exit statuses besides 0 (the dialog was closed), as the manual page has them.
constexpr int kExitNoDisplay = 1;   // the program could not show its window
constexpr int kExitDisplayLost = 2; // the display went away while it ran

// The application id: the window class (WM_CLASS), the Wayland app id and the
// desktop entry's name, so that launchers and task bars match the window.
constexpr const char* kApplicationId = "org.example.ruvalo";

const CString* g_title = nullptr;
bool g_starting = true;
bool g_waylandPluginMissing = false;
QStringList g_startupMessages; // shown only when the start succeeds

void Report(const char* germanLine) {
    std::fprintf(stderr, "%s: %s\n", g_title->c_str(), germanLine);
    std::fflush(stderr);
}

void ReportNoDisplay() {
    Report("Keine grafische Anzeige gefunden. Starten Sie das Programm in einer grafischen "
           "Sitzung, in der DISPLAY oder WAYLAND_DISPLAY auf eine laufende Anzeige zeigt.");
}

// The toolkit's start-up messages are English and, when it cannot start,
// misleading; the user gets one German line with the cause instead. Later,
// a broken display connection ends the program with its own line and status.
void ToolkitMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (g_starting && type == QtFatalMsg) {
        if (g_waylandPluginMissing && IsSet("WAYLAND_DISPLAY") && !IsSet("DISPLAY")) {
            Report("WAYLAND_DISPLAY nennt eine Wayland-Anzeige, aber dem Programm fehlt das "
                   "Qt-Modul für Wayland. Installieren Sie das Paket qt6-wayland, oder starten "
                   "Sie das Programm in einer X11-Sitzung.");
        } else {
            ReportNoDisplay();
        }
        std::_Exit(kExitNoDisplay);
    }
    if (message.startsWith(QLatin1String("The X11 connection broke")) ||
        message.startsWith(QLatin1String("The Wayland connection broke"))) {
        Report("Die Verbindung zur grafischen Anzeige ist abgebrochen. Das Programm wurde "
               "beendet; der zuletzt eingegebene Kurs ist nicht gespeichert.");
        std::_Exit(kExitDisplayLost);
    }
    const QString line = qFormatLogMessage(type, context, message);
    if (g_starting) {
        g_waylandPluginMissing =
            g_waylandPluginMissing ||
            message.startsWith(QLatin1String("Could not find the Qt platform plugin \"wayland\""));
        g_startupMessages.append(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

} // namespace

int AfxWinMain(int /*argc*/, char** argv) {
    InstallWindowSystem(QtWindowSystem());
    CWinApp* app = AfxGetApp();
    app->SetNamesFromExecutable(ExecutablePath(argv[0]));
    g_title = &app->m_pszExeName;
    // A platform chosen for the toolkit (offscreen in tests) needs no display.
    if (!IsSet("QT_QPA_PLATFORM") && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
        ReportNoDisplay();
        return kExitNoDisplay;
    }
    // The command line changes nothing: the toolkit gets only the program's
    // name, none of its own options (-reverse, -platform, -style...).
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    qInstallMessageHandler(ToolkitMessageHandler);
    InstallAccessibleApplication();
    QApplication application(toolkitArgc, toolkitArgv);
    g_starting = false;
    for (const QString& line : std::exchange(g_startupMessages, {})) {
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    }
    QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationId));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kApplicationId));
    InstallToolkitTranslations();
    const CSessionEnd sessionEnd;
    if (app->InitInstance()) {
        QApplication::exec();
    }
    return app->ExitInstance();
}
