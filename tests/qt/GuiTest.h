#pragma once

// Helpers for tests that drive real dialogs headless.

#include "app/Ruvalo.h"
#include "framework/Dialog.h"
#include "framework/Ids.h"
#include "framework/WinApp.h"
#include "tests/TestDirectory.h"
#include "window/qt/DialogWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// The program's application object, with message boxes the test answers:
// each one is recorded and answered at once, with OK, or with the answer the
// test chose for a box that asks. Its settings file lives in a directory of
// the test's own.
class TestApp : public CRuvaloApp {
public:
    struct Message {
        CString text;
        unsigned type;
        unsigned helpContext;
        CString caption;
    };

    TestApp() {
        m_pszAppName = "Ruvalo";
        m_pszProfileName = m_directory.File("Ruvalo.INI");
    }

    int DoMessageBox(const CString& prompt, unsigned type, unsigned helpContext) override {
        m_messages.push_back({prompt, type, helpContext, m_pszAppName});
        return (type & 0x0F) == MB_OK ? IDOK : m_nAnswer;
    }

    // Help requests are recorded; they reach the real help window only when
    // the test asks for it.
    void WinHelp(unsigned dwData, unsigned nCmd) override {
        m_help.push_back({dwData, nCmd});
        if (m_bRealHelp) {
            CRuvaloApp::WinHelp(dwData, nCmd);
        }
    }

    std::string SettingsBytes() const { return ReadBytes(m_pszProfileName); }
    void WriteSettings(const std::string& bytes) const { WriteBytes(m_pszProfileName, bytes); }

    std::vector<Message> m_messages;
    int m_nAnswer = IDYES;                             // to a box that asks
    std::vector<std::pair<unsigned, unsigned>> m_help; // (context, command)
    bool m_bRealHelp = false;

private:
    TestDirectory m_directory;
};

inline QLineEdit* Edit(CQtDialogWindow& window, int id) {
    return qobject_cast<QLineEdit*>(window.Control(id));
}
inline QAbstractButton* Button(CQtDialogWindow& window, int id) {
    return qobject_cast<QAbstractButton*>(window.Control(id));
}
inline std::string Text(CQtDialogWindow& window, int id) {
    return Edit(window, id)->text().toStdString();
}

// Closes every window a test left open, so a stray modal box fails the test
// instead of hanging the run.
class Watchdog {
public:
    explicit Watchdog(int milliseconds = 15000) {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            ADD_FAILURE() << "a modal window was still open; the watchdog closed it";
            while (QWidget* modal = QApplication::activeModalWidget()) {
                modal->close();
                modal->hide();
            }
        });
        m_timer.start(milliseconds);
    }

private:
    QTimer m_timer;
};

// The dialog's window in its modal run, or null.
inline CQtDialogWindow* QtWindow(const CDialog& dialog) {
    return dynamic_cast<CQtDialogWindow*>(dialog.Window());
}

// Runs the dialog modally and, once its window is up, the test's steps,
// which are expected to end it. Returns DoModal's result.
inline int RunModal(CDialog& dialog, const std::function<void(CQtDialogWindow&)>& steps) {
    Watchdog watchdog;
    QTimer::singleShot(0, [&] {
        CQtDialogWindow* window = QtWindow(dialog);
        if (window == nullptr) {
            ADD_FAILURE() << "the dialog has no window";
            return;
        }
        steps(*window);
        if (QtWindow(dialog) != nullptr && QtWindow(dialog)->isVisible()) {
            ADD_FAILURE() << "the steps left the dialog open";
            QtWindow(dialog)->done(-2);
        }
    });
    return dialog.DoModal();
}
