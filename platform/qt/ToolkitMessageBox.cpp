#include "platform/Ids.h"
#include "platform/MessageBox.h"
#include "platform/WinApp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>

namespace {

// F1 in a message box asks for help on that message.
class HelpKey final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
                AfxGetApp()->OnCmdMsg(ID_HELP, true);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int ShowToolkitMessageBox(const CString& caption, const CString& text, unsigned type) {
    const QMessageBox::Icon icon =
        (type & 0xF0) == MB_ICONEXCLAMATION ? QMessageBox::Warning : QMessageBox::NoIcon;
    QMessageBox box(icon, QString::fromUtf8(caption), QString::fromUtf8(text), QMessageBox::Ok,
                    QApplication::activeModalWidget());
    HelpKey helpKey;
    box.installEventFilter(&helpKey);
    box.exec();
    return IDOK;
}
