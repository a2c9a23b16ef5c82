// The help viewer: one window showing the help file, an HTML page with an
// anchor named after each context number. It is a window of its own beside
// the main dialog, not over it, so that the user reads the help while
// looking at the dialog; either comes to the front when activated.
#include "platform/Dialog.h"
#include "platform/Help.h"
#include "platform/HelpPlacement.h"
#include "platform/Ids.h"
#include "platform/WinApp.h"
#include "platform/qt/DialogWindow.h"

#include <QFile>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>

namespace {

constexpr QSize kHelpSize(640, 560); // what the page wants, in pixels

QPointer<QTextBrowser> g_viewer; // the open help window, reused until HELP_QUIT

QWidget* MainDialogWindow() {
    const auto* main = dynamic_cast<CDialog*>(AfxGetApp()->m_pMainWnd);
    return main != nullptr ? main->Window() : nullptr;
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
