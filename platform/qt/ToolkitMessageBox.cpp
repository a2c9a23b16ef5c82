/*
 * Shows a message box built from a Windows-style type word: the low four bits choose the buttons,
 * the next four the icon, and MB_DEFBUTTON2 makes the second button the default. The box belongs
 * to the active modal widget and runs its own modal loop. A key filter adds F1 help and Ctrl+C
 * copying. The clicked button is mapped back to its end code, and a box closed without a click
 * gets a fixed code.
 */
#include "platform/Ids.h"
#include "platform/MessageBox.h"
#include "platform/WinApp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Keys of a message box besides its buttons': F1 asks for help on the
// message; Ctrl+C copies the box as text, caption, message and buttons, as
// Windows' message boxes do, so that a user can pass a message on whole.
class MessageBoxKeys final : public QObject {
public:
    // Returning true swallows the key so the box never acts on it; every other event goes on to
    // the base filter.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Shift+F1 or Ctrl+F1 fall through to the box unchanged.
            if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
                AfxGetApp()->OnCmdMsg(ID_HELP, true);
                return true;
            }
            if (key->matches(QKeySequence::Copy)) {
                // The cast holds because the filter is installed only on the QMessageBox below.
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
            // Mnemonic markers are dropped, so "&Yes" copies as "Yes".
            buttons += QString(button->text()).remove(QLatin1Char('&')) + QStringLiteral("   ");
        }
        QGuiApplication::clipboard()->setText(rule + box.windowTitle() + QLatin1Char('\n') + rule +
                                              box.text() + QLatin1Char('\n') + rule + buttons +
                                              QLatin1Char('\n') + rule);
    }
};

QMessageBox::Icon IconOf(unsigned type) {
    // The mask keeps only the icon bits; any icon value without a case here shows no icon.
    switch (type & 0xF0) {
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    default:
        return QMessageBox::NoIcon;
    }
}

// The buttons of the box's style, in the order Windows shows them, with the
// end code of each.
std::vector<std::pair<QMessageBox::StandardButton, int>> ButtonsOf(unsigned type) {
    // The mask keeps only the button bits; any style not listed falls back to a single OK.
    switch (type & 0x0F) {
    case MB_YESNOCANCEL:
        return {
            {QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    default:
        return {{QMessageBox::Ok, IDOK}};
    }
}

} // namespace

int ShowToolkitMessageBox(const CString& caption, const CString& text, unsigned type) {
    QWidget* owner = QApplication::activeModalWidget();
    QMessageBox box(IconOf(type), QString::fromUtf8(caption), QString::fromUtf8(text),
                    QMessageBox::NoButton, owner);
    const auto buttons = ButtonsOf(type);
    for (const auto& [button, result] : buttons) {
        box.addButton(button);
    }
    const std::size_t defaultIndex = (type & MB_DEFBUTTON2) != 0 ? 1 : 0;
    // The clamp keeps the index in range: MB_DEFBUTTON2 with only an OK button picks index 0.
    box.setDefaultButton(buttons[std::min(defaultIndex, buttons.size() - 1)].first);
    MessageBoxKeys keys;
    box.installEventFilter(&keys);
    box.exec();
    for (const auto& [button, result] : buttons) {
        if (box.clickedButton() == box.button(button)) {
            return result;
        }
    }
    // Reached when no button was clicked, as with Escape or the close box: one button gives IDOK,
    // Yes/No gives IDNO, and Yes/No/Cancel gives IDCANCEL.
    return buttons.size() == 1 ? IDOK : (type & 0x0F) == MB_YESNO ? IDNO : IDCANCEL;
}
