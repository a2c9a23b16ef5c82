// The toolkit's message box as the program shows it.
#include "tests/qt/GuiTest.h"

#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

// The window system's own message box: exclamation icon, one OK button and
// the application title as caption.
TEST(ToolkitMessageBox, ShowsTheMessageAsTheProgramAsks) {
    TestApp app;
    Watchdog watchdog;
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        EXPECT_EQ(box->windowTitle(), "Ruvalo");
        EXPECT_EQ(box->text(), "Geben Sie bitte eine positive ganze Zahl ein.");
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(app.CRuvaloApp::DoMessageBox("Geben Sie bitte eine positive ganze Zahl ein.",
                                           MB_ICONEXCLAMATION | MB_OK, 0),
              IDOK);
}

// A box that asks: the buttons of its style in German, the default one it
// names, and the end code of the key pressed; Ctrl+C copies the box as
// text, as Windows' boxes do.
TEST(ToolkitMessageBox, AsksWithTheButtonsOfItsStyle) {
    const struct {
        unsigned type;
        QStringList buttons;
        const char* defaultButton;
        Qt::Key key;
        int result;
    } cases[] = {
        {MB_YESNO | MB_ICONQUESTION, {"Ja", "Nein"}, "Ja", Qt::Key_Return, IDYES},
        {MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION, {"Ja", "Nein"}, "Nein", Qt::Key_Return, IDNO},
        {MB_YESNO | MB_ICONQUESTION, {"Ja", "Nein"}, "Ja", Qt::Key_Escape, IDNO},
        {MB_YESNOCANCEL | MB_ICONQUESTION,
         {"Ja", "Nein", "Abbrechen"},
         "Ja",
         Qt::Key_Escape,
         IDCANCEL},
        {MB_YESNOCANCEL | MB_ICONQUESTION,
         {"Ja", "Nein", "Abbrechen"},
         "Ja",
         Qt::Key_Return,
         IDYES},
    };
    TestApp app;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Watchdog watchdog;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            QStringList shown;
            for (QAbstractButton* button : box->buttons()) {
                shown << button->text().remove(QLatin1Char('&'));
            }
            shown.sort();
            QStringList expected = c.buttons;
            expected.sort();
            EXPECT_EQ(shown, expected);
            EXPECT_EQ(box->defaultButton()->text().remove(QLatin1Char('&')), c.defaultButton);
            QTest::keyClick(box->defaultButton(), Qt::Key_C, Qt::ControlModifier);
            EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(
                QStringLiteral("---------------------------\nRuvalo\n---------------------------"
                               "\nTrotzdem?\n")));
            QTest::keyClick(box->defaultButton(), c.key);
        });
        EXPECT_EQ(app.CRuvaloApp::DoMessageBox("Trotzdem?", c.type, 0), c.result);
    }
}

} // namespace
