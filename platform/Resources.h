#pragma once

// The program's resources, looked up by id. The program links one table of
// them; the window layer reads it.

struct DialogTemplate;

const DialogTemplate* FindDialogTemplate(unsigned id);
// A string resource as UTF-8, or null when the program has none with that id.
const char* FindStringResource(unsigned id);

#ifndef _WIN32
#include <cstdint>
#include <span>

// An icon's pictures, smallest first, each size x size pixels as 0xAARRGGBB
// words, row by row: shown without decoding anything. Empty for an id that
// is no icon. (Windows keeps all sizes of an icon in its own resource.)
struct IconPicture {
    int size;
    const std::uint32_t* pixels;
};
std::span<const IconPicture> FindIconPictures(unsigned id);
#endif
