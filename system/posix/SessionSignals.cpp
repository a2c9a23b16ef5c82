/*
 * Installs one handler for SIGTERM, SIGHUP and SIGINT that writes the signal's number as a byte to
 * a pipe. The event loop watches that pipe through ReadableDescriptor and empties it with Drain.
 * The destructor restores the default actions before it closes the pipe.
 */
#include "system/SessionSignals.h"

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

CSessionSignals::CSessionSignals() {
    // Non-blocking: with a full pipe the handler's write fails instead of hanging, and Drain stops
    // once the pipe is empty.
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        m_pipe[0] = m_pipe[1] = -1;
        return;
    }
    g_signalPipe = m_pipe[1];
    // SA_RESETHAND restores the default action after one delivery, so a second signal ends the
    // program. SA_RESTART resumes interrupted calls.
    SetSignalHandler(OnSessionSignal, SA_RESTART | SA_RESETHAND);
}

CSessionSignals::~CSessionSignals() {
    if (m_pipe[0] < 0) {
        return;
    }
    SetSignalHandler(SIG_DFL, 0);
    g_signalPipe = -1;
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

void CSessionSignals::Drain() const {
    char bytes[16];
    while (::read(m_pipe[0], bytes, sizeof bytes) > 0) {
    }
}
