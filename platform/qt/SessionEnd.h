#pragma once

// The end of the user's session ends the program as Escape does: the main
// dialog's Cancel, its closing calculation and the settings it writes, then
// exit status 0. What ends a session: SIGTERM (logout, shutdown), SIGHUP (the
// terminal closed), SIGINT (Ctrl+C) and the session manager's commit-data
// request. A second signal of the same kind ends the program at once.

#include <QObject>

class CSessionEnd final : public QObject {
public:
    CSessionEnd();
    CSessionEnd(const CSessionEnd&) = delete;
    CSessionEnd& operator=(const CSessionEnd&) = delete;
    ~CSessionEnd() override;

private:
    // On the GUI thread, never in the signal handler.
    void EndSession();

    int m_pipe[2] = {-1, -1}; // the handler writes, the event loop reads
};
