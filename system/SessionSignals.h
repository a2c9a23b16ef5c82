#pragma once

// The signals that end a user's session on POSIX systems (SIGTERM: logout or
// shutdown; SIGHUP: the terminal closed; SIGINT: Ctrl+C), turned into bytes
// on a pipe that the window system's event loop watches, so that the
// program ends on its window thread, never in a signal handler. While the
// object lives, a second signal of a kind finds the default action and ends
// the program at once, should the first one's ending hang.
class CSessionSignals {
public:
    CSessionSignals();
    CSessionSignals(const CSessionSignals&) = delete;
    CSessionSignals& operator=(const CSessionSignals&) = delete;
    ~CSessionSignals(); // the signals' default actions again

    // Readable after a signal; -1 when the pipe could not be made (the
    // signals then keep ending the program at once).
    int ReadableDescriptor() const { return m_pipe[0]; }
    // Takes what the signals wrote, once the event loop saw it readable.
    void Drain() const;

private:
    int m_pipe[2] = {-1, -1}; // the handler writes, the event loop reads
};
