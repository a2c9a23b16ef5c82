// The help viewer: one window showing the help file, an HTML page with an
// anchor named after each context number. It is a window of its own beside
// the main dialog, not over it, so that the user reads the help while
// looking at the dialog; either comes to the front when activated.
#include "platform/Dialog.h"
#include "platform/Help.h"
#include "platform/Ids.h"
#include "platform/WinApp.h"
#include "platform/qt/DialogWindow.h"

#include <QFile>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>

#include <algorithm>

namespace {

constexpr QSize kHelpSize(640, 560);  // what the page wants, in pixels
constexpr int kNarrowestBeside = 400; // narrower, the help goes over the dialog
// Between the two windows: what the toolkit knows of the dialog's place can be
// off by the window manager's frame, whose size it may not know yet.
constexpr int kGap = 24;

QPointer<QTextBrowser> g_viewer; // the open help window, reused until HELP_QUIT

QWidget* MainDialogWindow() {
    const auto* main = dynamic_cast<CDialog*>(AfxGetApp()->m_pMainWnd);
    return main != nullptr ? main->Window() : nullptr;
}

// Beside the dialog on the side with more room, as wide as the room allows;
// where even that is too narrow, as far to that side as the screen goes.
void PlaceBeside(QWidget& help, const QWidget& dialog) {
    const QRect area = dialog.screen()->availableGeometry();
    const QRect owner = dialog.frameGeometry();
    // The help's frame will be as the dialog's: the window manager's.
    const QMargins frame(
        dialog.geometry().left() - owner.left(), dialog.geometry().top() - owner.top(),
        owner.right() - dialog.geometry().right(), owner.bottom() - dialog.geometry().bottom());
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    const int roomRight = area.right() - owner.right();
    const int roomLeft = owner.left() - area.left();
    const bool toTheRight = roomRight >= roomLeft;
    const int room = std::max(roomRight, roomLeft) - frameWidth - kGap;
    const bool fitsBeside = room >= kNarrowestBeside;
    const int width = fitsBeside ? std::min(kHelpSize.width(), room) : kHelpSize.width();
    const int height = std::min(kHelpSize.height(), area.height() - frameHeight);
    int x;
    if (toTheRight) {
        x = fitsBeside ? owner.right() + 1 + kGap : area.right() + 1 - width - frameWidth;
    } else {
        x = fitsBeside ? owner.left() - kGap - width - frameWidth : area.left();
    }
    const int y = std::clamp(owner.top(), area.top(), area.bottom() + 1 - height - frameHeight);
    help.resize(width, height);
    help.move(x, y);
}

} // namespace

bool ShowToolkitHelp(const CString& helpFile, unsigned command, unsigned context) {
    if (command == HELP_QUIT) {
        delete g_viewer;
        return true;
    }
    QFile file(QString::fromUtf8(helpFile));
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
