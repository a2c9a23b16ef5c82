// The help viewer: one window showing the help file, an HTML page with an
// anchor named after each context number.
#include "platform/Help.h"
#include "platform/Ids.h"

#include <QFile>
#include <QPointer>
#include <QTextBrowser>

namespace {

QPointer<QTextBrowser> g_viewer; // the open help window, reused until HELP_QUIT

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
        g_viewer->resize(640, 560);
    }
    g_viewer->setHtml(QString::fromUtf8(file.readAll()));
    g_viewer->setWindowTitle(g_viewer->documentTitle());
    g_viewer->scrollToAnchor(QString::number(context));
    g_viewer->show();
    g_viewer->raise();
    g_viewer->activateWindow();
    return true;
}
