#include "platform/Ids.h"
#include "platform/MessageBox.h"
#include "platform/WinApp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>

namespace {

// Keys of a message box besides its buttons': F1 asks for help on the
// message; Ctrl+C copies the box as text, caption, message and buttons, as
// Windows' message boxes do, so that a user can pass a message on whole.
class MessageBoxKeys final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
                AfxGetApp()->OnCmdMsg(ID_HELP, true);
                return true;
            }
            if (key->matches(QKeySequence::Copy)) {
                CopyAsText(*static_cast<QMessageBox*>(watched));
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void CopyAsText(const QMessageBox& box) {
        const QString rule = QStringLiteral("---------------------------\n");
        QString buttons;
        for (const QAbstractButton* button : box.buttons()) {
            buttons += QString(button->text()).remove(QLatin1Char('&')) + QStringLiteral("   ");
        }
        QGuiApplication::clipboard()->setText(rule + box.windowTitle() + QLatin1Char('\n') + rule +
                                              box.text() + QLatin1Char('\n') + rule + buttons +
                                              QLatin1Char('\n') + rule);
    }
};

} // namespace

int ShowToolkitMessageBox(const CString& caption, const CString& text, unsigned type) {
    const QMessageBox::Icon icon =
        (type & 0xF0) == MB_ICONEXCLAMATION ? QMessageBox::Warning : QMessageBox::NoIcon;
    QMessageBox box(icon, QString::fromUtf8(caption), QString::fromUtf8(text), QMessageBox::Ok,
                    QApplication::activeModalWidget());
    MessageBoxKeys keys;
    box.installEventFilter(&keys);
    box.exec();
    return IDOK;
}
