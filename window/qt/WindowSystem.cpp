// The window system on Qt: dialogs, the toolkit's message box and its help
// viewer.
#include "window/qt/WindowSystem.h"

#include "framework/Dialog.h"
#include "framework/HelpPlacement.h"
#include "framework/Ids.h"
#include "framework/WinApp.h"
#include "system/qt/Utf8Text.h"
#include "window/qt/DialogWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>

#include <algorithm>
#include <utility>
#include <vector>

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

QMessageBox::Icon IconOf(unsigned type) {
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

int ShowMessageBox(const CString& caption, const CString& text, unsigned type) {
    QWidget* owner = QApplication::activeModalWidget();
    QMessageBox box(IconOf(type), ToQString(caption), ToQString(text), QMessageBox::NoButton,
                    owner);
    const auto buttons = ButtonsOf(type);
    for (const auto& [button, result] : buttons) {
        box.addButton(button);
    }
    const std::size_t defaultIndex = (type & MB_DEFBUTTON2) != 0 ? 1 : 0;
    box.setDefaultButton(buttons[std::min(defaultIndex, buttons.size() - 1)].first);
    MessageBoxKeys keys;
    box.installEventFilter(&keys);
    box.exec();
    // The owner is the active window again, as Windows makes it: without a
    // window manager the keys would reach its focused field, but none of its
    // mnemonics. Asked on the next turn, and only of an owner that is still
    // shown: a window manager told to activate a window that closes at once
    // (the answer ended the dialog) would leave the keyboard nowhere.
    if (owner != nullptr) {
        QTimer::singleShot(0, owner, [owner = QPointer<QWidget>(owner)] {
            if (owner != nullptr && owner->isVisible()) {
                owner->activateWindow();
            }
        });
    }
    for (const auto& [button, result] : buttons) {
        if (box.clickedButton() == box.button(button)) {
            return result;
        }
    }
    return buttons.size() == 1 ? IDOK : (type & 0x0F) == MB_YESNO ? IDNO : IDCANCEL;
}

// The help viewer: one window showing the help file, an HTML page with an
// anchor named after each context number. It is a window of its own beside
// the main dialog, not over it, so that the user reads the help while
// looking at the dialog; either comes to the front when activated.
constexpr QSize kHelpSize(640, 560); // what the page wants, in pixels

QPointer<QTextBrowser> g_viewer; // the open help window, reused until HELP_QUIT

QWidget* MainDialogWindow() {
    const auto* main = dynamic_cast<CDialog*>(AfxGetApp()->m_pMainWnd);
    return main != nullptr ? dynamic_cast<CQtDialogWindow*>(main->Window()) : nullptr;
}

ScreenRect ToScreenRect(const QRect& rect) {
    return {rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
}

// The help's frame will be as the dialog's: the window manager's.
void PlaceBeside(QWidget& help, const QWidget& dialog) {
    const QRect frame = dialog.frameGeometry();
    const QRect client = dialog.geometry();
    const int frameWidth = frame.width() - client.width();
    const int frameHeight = frame.height() - client.height();
    const ScreenRect place =
        HelpBesideDialog(ToScreenRect(frame), ToScreenRect(dialog.screen()->availableGeometry()),
                         kHelpSize.width() + frameWidth, kHelpSize.height() + frameHeight);
    help.resize(place.Width() - frameWidth, place.Height() - frameHeight);
    help.move(place.left, place.top);
}

bool ShowHelp(const CString& helpFile, unsigned command, unsigned context) {
    if (command == HELP_QUIT) {
        delete g_viewer;
        return true;
    }
    QFile file(ToQString(helpFile));
    if (command != HELP_CONTEXT || !file.open(QIODevice::ReadOnly)) {
        return false;
    }
    if (g_viewer == nullptr) {
        g_viewer = new QTextBrowser;
        g_viewer->setAttribute(Qt::WA_DeleteOnClose);
        g_viewer->setOpenLinks(true);
        g_viewer->resize(kHelpSize);
        if (const QWidget* dialog = MainDialogWindow()) {
            g_viewer->setWindowIcon(dialog->windowIcon());
            PlaceBeside(*g_viewer, *dialog);
        }
    }
    g_viewer->setHtml(QString::fromUtf8(file.readAll()));
    g_viewer->setWindowTitle(g_viewer->documentTitle());
    g_viewer->scrollToAnchor(QString::number(context));
    g_viewer->show();
    g_viewer->raise();
    g_viewer->activateWindow();
    return true;
}

// The toolkit's own file dialog (its translations are German), over the
// dialog, which is the active window again afterwards.
std::optional<CString> ChooseFileOnQt(CDialog& owner, const FileQuestion& question) {
    QWidget* parent = dynamic_cast<CQtDialogWindow*>(owner.Window());
    const QString filter = ToQString(question.filesName) + QStringLiteral(" (*.csv *.txt)");
    const QString file = question.kind == FileQuestion::Kind::Open
                             ? QFileDialog::getOpenFileName(parent, ToQString(question.caption),
                                                            ToQString(question.proposed), filter)
                             : QFileDialog::getSaveFileName(parent, ToQString(question.caption),
                                                            ToQString(question.proposed), filter);
    if (parent != nullptr && parent->isVisible()) {
        parent->activateWindow();
    }
    return file.isEmpty() ? std::nullopt : std::optional(FromQString(file));
}

class WindowSystemOnQt final : public CWindowSystem {
public:
    bool RunDialog(CDialog& dialog, const DialogTemplate& dialogTemplate,
                   CDialog* ownerDialog) override {
        CQtDialogWindow window(dialog, dialogTemplate,
                               ownerDialog != nullptr
                                   ? dynamic_cast<CQtDialogWindow*>(ownerDialog->Window())
                                   : nullptr);
        window.Run();
        return true;
    }
    int MessageBox(const CString& caption, const CString& text, unsigned type) override {
        return ShowMessageBox(caption, text, type);
    }
    bool Help(const CString& helpFile, unsigned command, unsigned context) override {
        return ShowHelp(helpFile, command, context);
    }
    const char* HelpExtension() const override { return ".HLP"; }
    std::optional<CString> ChooseFile(CDialog& owner, const FileQuestion& question) override {
        return ChooseFileOnQt(owner, question);
    }
};

} // namespace

CWindowSystem& QtWindowSystem() {
    static WindowSystemOnQt system;
    return system;
}
