// Build tool: writes icon 128 as a PNG file for the desktop's icon theme.
#include "platform/Resources.h"
#include "res/resource.h"

#include <QImage>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2 ||
        !QImage(FindIconResource(IDR_MAINFRAME)).save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: %s icon.png\n", argv[0]);
        return 1;
    }
    return 0;
}
