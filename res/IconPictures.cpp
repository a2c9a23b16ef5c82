// The icon's pictures, made by IconArt.py at build time from the 32 x 32
// picture and the design's description.
#include "res/IconPictures.h"
#include "res/Resources.h"
#include "res/resource.h"

std::span<const IconPicture> ProgramIconPictures(unsigned id) {
    return id == IDR_MAINFRAME ? std::span<const IconPicture>(kIconPictures)
                               : std::span<const IconPicture>();
}
