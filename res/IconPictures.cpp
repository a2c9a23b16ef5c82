// The icon's pictures besides the 32 x 32 XPM, made by IconArt.py at build time.
#include "res/IconPictures.h"
#include "res/resource.h"

std::span<const IconPicture> FindIconPictures(unsigned id) {
    return id == IDR_MAINFRAME ? std::span<const IconPicture>(kIconPictures)
                               : std::span<const IconPicture>();
}
