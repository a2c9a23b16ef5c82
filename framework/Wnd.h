#pragma once

// A window of the program: the identity that owners and the application's
// main-window pointer refer to.
class CWnd {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    virtual ~CWnd() = default;
};
