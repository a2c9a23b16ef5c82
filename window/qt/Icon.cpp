#include "window/qt/Icon.h"

#include "framework/Resources.h"

#include <QImage>
#include <QPixmap>

// Every size of the icon, so that the window system takes a drawn picture at
// every size it shows rather than a scaled one. The pictures are pixels in
// the program's data: nothing is decoded, and no image plugin is looked for.
QIcon IconFromResource(unsigned id) {
    QIcon icon;
    for (const IconPicture& picture : FindIconPictures(id)) {
        const QImage image(reinterpret_cast<const uchar*>(picture.pixels), picture.size,
                           picture.size, QImage::Format_ARGB32);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
