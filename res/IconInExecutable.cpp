// The Windows program's icon is the executable's own icon resource, with
// every size Windows shows (Ruvalo.rc): no pictures here.
#include "res/Resources.h"

std::span<const IconPicture> ProgramIconPictures(unsigned /*id*/) {
    return {};
}
