#pragma once

// The end of the user's session ends the program as Escape does: the main
// dialog's Cancel, its closing calculation and the settings it writes, then
// exit status 0. What ends a session: the session's signals (see
// CSessionSignals) and the session manager's commit-data request.

#include "system/SessionSignals.h"

#include <QObject>

class CSessionEnd final : public QObject {
public:
    CSessionEnd();

private:
    // On the GUI thread, never in a signal handler.
    void EndSession();

    CSessionSignals m_signals;
};
