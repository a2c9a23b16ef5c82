#pragma once

// An icon resource, by id; the window layer turns it into a picture.
struct HICON {
    unsigned id = 0;
    explicit operator bool() const { return id != 0; }
};
