// The command line program on Linux: Qt Core's event loop, which the
// downloads report on; the session's sessionSignals end it with nothing left
// behind; standard error in UTF-8, the progress only on a terminal.
#include "cli/CommandHost.h"
#include "cli/ListCommand.h"
#include "system/SessionSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

class QtCommandHost final : public CCommandHost {
public:
    void Later(std::function<void()> work) override {
        QTimer::singleShot(0, qApp, std::move(work));
    }
    void Quit(int code) override { QCoreApplication::exit(code); }
    void Say(const CString& line) override { std::fprintf(stderr, "%s\n", line.c_str()); }
    void Progress(const CString& line) override {
        if (m_terminal && (!line.empty() || m_shown)) {
            // Back to the line's start, the new text, the rest of the line cleared.
            std::fprintf(stderr, "\r%s\x1b[K", line.c_str());
            std::fflush(stderr);
            m_shown = !line.empty();
        }
    }
    void Print(const CString& text) override { std::fputs(text.c_str(), stdout); }

private:
    const bool m_terminal = ::isatty(STDERR_FILENO) != 0;
    bool m_shown = false;
};

} // namespace

int main(int argc, char** argv) {
    const std::vector<CString> arguments(argv + 1, argv + argc);
    QCoreApplication application(argc, argv);
    QtCommandHost host;
    CListCommand command(arguments, host);
    const CSessionSignals sessionSignals;
    QSocketNotifier notifier(sessionSignals.ReadableDescriptor(), QSocketNotifier::Read);
    notifier.setEnabled(sessionSignals.ReadableDescriptor() >= 0);
    QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
        sessionSignals.Drain();
        command.Interrupt();
    });
    host.Later([&command] { command.Start(); });
    return QCoreApplication::exec();
}
