#include "window/qt/SessionEnd.h"

#include "framework/Dialog.h"
#include "framework/WinApp.h"
#include "window/qt/DialogWindow.h"

#include <QApplication>
#include <QDialog>
#include <QSessionManager>
#include <QSocketNotifier>

CSessionEnd::CSessionEnd() {
    if (m_signals.ReadableDescriptor() >= 0) {
        auto* notifier =
            new QSocketNotifier(m_signals.ReadableDescriptor(), QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this] {
            m_signals.Drain();
            EndSession();
        });
    }
#if QT_CONFIG(sessionmanager)
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager& /*manager*/) { EndSession(); });
#endif
}

// As the user would end it: menus and the boxes and dialogs over the main
// dialog close first (their modal loops return in turn), then the main
// dialog gets its Cancel, as from Escape.
void CSessionEnd::EndSession() {
    auto* mainDialog = dynamic_cast<CDialog*>(AfxGetApp()->m_pMainWnd);
    auto* mainWindow =
        mainDialog != nullptr ? dynamic_cast<CQtDialogWindow*>(mainDialog->Window()) : nullptr;
    if (mainWindow == nullptr) {
        return; // not yet shown, or already ending
    }
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (dialog != nullptr && dialog != mainWindow && dialog->isVisible()) {
            dialog->reject();
        }
    }
    mainWindow->reject();
}
