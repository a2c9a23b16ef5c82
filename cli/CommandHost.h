#pragma once

#include "base/String.h"

#include <functional>

// What the command line program asks of its system: an event loop that
// downloads report on, and the standard error stream.
class CCommandHost {
public:
    CCommandHost() = default;
    CCommandHost(const CCommandHost&) = delete;
    CCommandHost& operator=(const CCommandHost&) = delete;
    virtual ~CCommandHost() = default;

    // Runs the work on a later turn of the event loop.
    virtual void Later(std::function<void()> work) = 0;
    // Ends the event loop; the program exits with the code.
    virtual void Quit(int code) = 0;
    // A line on standard error.
    virtual void Say(const CString& line) = 0;
    // The line that tells how far the work is, on a terminal only: each
    // replaces the one before; empty ends it.
    virtual void Progress(const CString& line) = 0;
    // Text on standard output (the help).
    virtual void Print(const CString& text) = 0;
};
