/*
 * Drives the application object under a test app: InitInstance runs the main dialog modally and
 * returns once it closes, help requests from F1 are recorded in m_help instead of being opened,
 * and command routing claims the help command. InitInstance and DoMessageBox block, so each test
 * queues a zero-delay timer whose lambda runs inside the modal loop, acts on the active modal
 * widget and then closes it.
 */
#include "app/Ruvalo.h"
#include "dialog/AboutDlg.h"

#include "res/resource.h"
#include "tests/qt/GuiTest.h"

#include <QMessageBox>
#include <QTest>

#include <algorithm>

namespace {

// The main dialog runs as the only window; when it ends, the program ends.
TEST(RuvaloApp, InitInstanceRunsTheMainDialogAndAsksForNoMessageLoop) {
    TestApp app;
    Watchdog watchdog;
    CWnd* mainWindow = nullptr;
    // The timer fires only after the modal loop of InitInstance is running, so the dialog is the
    // active modal widget by then; Escape ends that loop.
    QTimer::singleShot(0, [&] {
        auto* window = dynamic_cast<CQtDialogWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), "Kursrechner");
        // This is read while the dialog is open, because m_pMainWnd is null again after
        // InitInstance returns.
        mainWindow = app.m_pMainWnd;
        QTest::keyClick(window, Qt::Key_Escape);
    });
    EXPECT_FALSE(app.InitInstance());
    EXPECT_NE(mainWindow, nullptr);
    EXPECT_EQ(app.m_pMainWnd, nullptr) << "the main window is gone";
    EXPECT_EQ(app.SettingsBytes(), "[Rechnen]\r\nNKBasis=2\r\nNKWert=2\r\nKBKurs=1,9595500\r\n");
    const QWidgetList windows = QApplication::topLevelWidgets();
    EXPECT_EQ(
        std::count_if(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); }),
        0);
}

TEST(RuvaloApp, HandlesTheHelpCommand) {
    TestApp app;
    // With false the call only asks whether the command is handled: ID_HELP is, IDC_RECHNEN is
    // not.
    EXPECT_TRUE(app.OnCmdMsg(ID_HELP, false));
    EXPECT_FALSE(app.OnCmdMsg(IDC_RECHNEN, false));
    EXPECT_TRUE(app.m_help.empty()) << "asking executes nothing";
}

// F1 in the About box asks for the box's own context.
TEST(RuvaloApp, HelpInTheAboutBoxHasItsOwnContext) {
    TestApp app;
    CAboutDlg about;
    RunModal(about, [&](CQtDialogWindow& window) {
        QTest::keyClick(window.Control(IDOK), Qt::Key_F1);
        window.reject();
    });
    EXPECT_EQ(app.m_help, (std::vector<std::pair<unsigned, unsigned>>{{131172, HELP_CONTEXT}}));
}

// While a message box shows, help is about that message; not so for the
// message that help failed.
TEST(RuvaloApp, HelpInAMessageBoxIsAboutTheMessage) {
    TestApp app;
    for (unsigned context : {0x30000u + 61719u, 0x30000u + 61703u}) {
        SCOPED_TRACE(context);
        app.m_help.clear();
        Watchdog watchdog;
        QTimer::singleShot(0, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box, Qt::Key_F1);
            QTest::keyClick(box, Qt::Key_Return);
        });
        // The qualified call uses CRuvaloApp's own DoMessageBox, so virtual dispatch to any
        // override in TestApp is skipped.
        app.CRuvaloApp::DoMessageBox("Meldung", MB_ICONEXCLAMATION | MB_OK, context);
        if (context == 0x30000u + 61703u) {
            EXPECT_TRUE(app.m_help.empty());
        } else {
            EXPECT_EQ(app.m_help,
                      (std::vector<std::pair<unsigned, unsigned>>{{context, HELP_CONTEXT}}));
        }
        // After the box closes, the prompt context is back to 0 in both cases.
        EXPECT_EQ(app.m_dwPromptContext, 0u);
    }
}

} // namespace
