#include "platform/qt/SessionEnd.h"

#include "platform/Dialog.h"
#include "platform/WinApp.h"
#include "platform/qt/DialogWindow.h"

#include <QApplication>
#include <QDialog>
#include <QSessionManager>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kSessionSignals[] = {SIGTERM, SIGHUP, SIGINT};

int g_signalPipe = -1; // write end, for the handler

// Only async-signal-safe calls: one write to the pipe, errno kept.
extern "C" void OnSessionSignal(int signalNumber) {
    const int savedErrno = errno;
    const char byte = static_cast<char>(signalNumber);
    static_cast<void>(::write(g_signalPipe, &byte, 1));
    errno = savedErrno;
}

void SetSignalHandler(void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    for (const int signalNumber : kSessionSignals) {
        ::sigaction(signalNumber, &action, nullptr);
    }
}

} // namespace

CSessionEnd::CSessionEnd() {
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return; // the signals keep ending the program at once
    }
    g_signalPipe = m_pipe[1];
    auto* notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        while (::read(m_pipe[0], bytes, sizeof bytes) > 0) {
        }
        EndSession();
    });
    // SA_RESETHAND: a second signal finds the default action and ends the
    // program, should the first one's ending hang.
    SetSignalHandler(OnSessionSignal, SA_RESTART | SA_RESETHAND);
#if QT_CONFIG(sessionmanager)
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager& /*manager*/) { EndSession(); });
#endif
}

CSessionEnd::~CSessionEnd() {
    if (m_pipe[0] < 0) {
        return;
    }
    SetSignalHandler(SIG_DFL, 0);
    g_signalPipe = -1;
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

// As the user would end it: menus and the boxes and dialogs over the main
// dialog close first (their modal loops return in turn), then the main
// dialog gets its Cancel, as from Escape.
void CSessionEnd::EndSession() {
    auto* mainDialog = dynamic_cast<CDialog*>(AfxGetApp()->m_pMainWnd);
    if (mainDialog == nullptr || mainDialog->Window() == nullptr) {
        return; // not yet shown, or already ending
    }
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (dialog != nullptr && dialog != mainDialog->Window() && dialog->isVisible()) {
            dialog->reject();
        }
    }
    mainDialog->Window()->reject();
}
