#pragma once

// The program's resources, looked up by id. The program links one table of
// them; the window layer reads it.

struct DialogTemplate;

const DialogTemplate* FindDialogTemplate(unsigned id);
// A string resource as UTF-8, or null when the program has none with that id.
const char* FindStringResource(unsigned id);
// An icon as XPM lines, or null.
const char* const* FindIconResource(unsigned id);

#ifndef _WIN32
#include <cstddef>
#include <span>

// The same icon in other sizes, as PNG data, smallest first. (Windows keeps
// all sizes of an icon in its own resource.)
struct IconPicture {
    const unsigned char* data;
    std::size_t size;
};
std::span<const IconPicture> FindIconPictures(unsigned id);
#endif
