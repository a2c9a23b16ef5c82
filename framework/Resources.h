#pragma once

#include <cstdint>
#include <span>

struct DialogTemplate;

// An icon's pictures, smallest first, each size x size pixels as 0xAARRGGBB
// words, row by row: shown without decoding anything. The Windows program
// has none: Windows keeps every size of an icon in the executable's own
// resource, which its window layer loads.
struct IconPicture {
    int size;
    const std::uint32_t* pixels;
};

// The program's resources, looked up by id: its dialog templates, its
// strings (UTF-8) and its icons' pictures. The program installs its table
// before its application object runs (res/ has it); until then nothing is
// found.
struct ResourceTable {
    const DialogTemplate* (*dialogTemplate)(unsigned id);
    const char* (*string)(unsigned id);
    std::span<const IconPicture> (*iconPictures)(unsigned id);
};
void InstallResources(const ResourceTable& table);

// Null when the program has no such template or string; empty for an id
// that is no icon.
const DialogTemplate* FindDialogTemplate(unsigned id);
const char* FindStringResource(unsigned id);
std::span<const IconPicture> FindIconPictures(unsigned id);
