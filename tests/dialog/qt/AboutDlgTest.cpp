/*
 * Runs the about dialog modally once per way of closing it, each time with a fresh object, and
 * checks the result each way returns along with its title, the missing minimize button and the
 * picture in its first control. A second test checks that its help context is the id of its dialog
 * template.
 */
#include "dialog/AboutDlg.h"

#include "res/resource.h"
#include "tests/qt/GuiTest.h"

#include <QLabel>
#include <QTest>

namespace {

TEST(AboutDlg, ClosesWithOkEnterEscapeAndTheCloseBox) {
    TestApp app;
    struct Case {
        const char* name;
        std::function<void(CQtDialogWindow&)> close;
        int result;
    };
    // Enter closes as the OK button does, with IDOK; Escape and the close box both give IDCANCEL.
    const Case cases[] = {
        {"OK", [](CQtDialogWindow& w) { QTest::mouseClick(w.Control(IDOK), Qt::LeftButton); },
         IDOK},
        {"Enter", [](CQtDialogWindow& w) { QTest::keyClick(&w, Qt::Key_Return); }, IDOK},
        {"Escape", [](CQtDialogWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }, IDCANCEL},
        {"close box", [](CQtDialogWindow& w) { w.close(); }, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAboutDlg about; // a fresh object each time, as the main dialog makes one
        const int result = RunModal(about, [&](CQtDialogWindow& window) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            EXPECT_EQ(window.windowTitle(), "Info \xC3\xBC"
                                            "ber Ruvalo");
            EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
            EXPECT_FALSE(qobject_cast<QLabel*>(window.Controls()[0])->pixmap().isNull());
            c.close(window);
        });
        EXPECT_EQ(result, c.result);
    }
}

TEST(AboutDlg, HelpContextIsItsTemplate) {
    TestApp app;
    EXPECT_EQ(CAboutDlg().m_nIDHelp, IDD_ABOUTBOX);
}

} // namespace
