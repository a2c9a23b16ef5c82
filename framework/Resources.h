#pragma once

#include <cstdint>
#include <span>

// The program's resources, looked up by id. The program links one table of
// them; the window layer reads it.

struct DialogTemplate;

const DialogTemplate* FindDialogTemplate(unsigned id);
// A string resource as UTF-8, or null when the program has none with that id.
const char* FindStringResource(unsigned id);

// An icon's pictures, smallest first, each size x size pixels as 0xAARRGGBB
// words, row by row: shown without decoding anything. Empty for an id that
// is no icon. The Windows program has none: Windows keeps every size of an
// icon in the executable's own resource, which its window layer loads.
struct IconPicture {
    int size;
    const std::uint32_t* pixels;
};
std::span<const IconPicture> FindIconPictures(unsigned id);
