#include "platform/Ids.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

int ShowToolkitMessageBox(const CString& caption, const CString& text, unsigned type) {
    const QMessageBox::Icon icon =
        (type & 0xF0) == MB_ICONEXCLAMATION ? QMessageBox::Warning : QMessageBox::NoIcon;
    QMessageBox box(icon, QString::fromUtf8(caption), QString::fromUtf8(text), QMessageBox::Ok,
                    QApplication::activeModalWidget());
    box.exec();
    return IDOK;
}
