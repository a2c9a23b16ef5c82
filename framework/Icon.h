#pragma once

// An icon resource, by id, as the program holds it; each window system turns
// it into its own picture when a window shows it.
struct IconHandle {
    unsigned id = 0;
    explicit operator bool() const { return id != 0; }
};
