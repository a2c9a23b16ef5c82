/*
 * Drives the currency dialog modally through its real widgets and checks what it shows, what it
 * writes to the settings file, and which messages and help calls the fixture's TestApp records.
 * Each test builds a fresh dialog and hands RunModal a step that acts on the running window and
 * usually ends the run itself with reject, a button or a key. Type, PressEnter and ExpectTexts act
 * and check as a user would. Assertions after RunModal read what the closing left in the settings
 * bytes, the message list and the help log.
 */
#include "dialog/RuvaloDlg.h"

#include "res/resource.h"
#include "tests/GuiTest.h"

#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>

#include <filesystem>

namespace {

// Types as the user does: the field's text is replaced by the keys typed.
void Type(CDialogWindow& window, int id, const QString& text) {
    // Focus comes first, then select all, so the first typed key replaces the whole text instead
    // of being inserted at the cursor.
    QLineEdit* edit = Edit(window, id);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

void PressEnter(CDialogWindow& window) {
    // Return goes to whichever control holds the focus, so what Enter does depends on where the
    // focus lies, as with a real keyboard.
    QTest::keyClick(window.focusWidget(), Qt::Key_Return);
}

// Uses EXPECT, not ASSERT, so one mismatch does not stop the other controls being checked; the
// streamed id names the failing control.
void ExpectTexts(CDialogWindow& window, std::initializer_list<std::pair<int, const char*>> texts) {
    for (const auto& [id, text] : texts) {
        EXPECT_EQ(Text(window, id), text) << "control " << id;
    }
}

// Compared exactly against the text TestApp recorded for each message box.
const char* const kSaveFailed = "Die Einstellungen konnten nicht gespeichert werden.";
const char* const kNotANumber = "Geben Sie bitte eine positive ganze Zahl ein.";

class CommandsTest : public testing::Test {
protected:
    TestApp m_app;
};

TEST_F(CommandsTest, OpensCalculatedWithPresetOne) {
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CDialogWindow& window) {
        // With no settings written by the test, preset 1 fills the fields: the base 1,95955
        // against 1,00000 gives the rate 1,9595500, and zero amounts are already formatted with
        // two places.
        ExpectTexts(window, {{IDC_KB_BASIS, "1,95955"},
                             {IDC_KB_ENTSPRICHT, "1,00000"},
                             {IDC_KB_KURS, "1,9595500"},
                             {IDC_WERT_BASIS, "0,00"},
                             {IDC_WERT_KURS, "1,9595500"},
                             {IDC_WERT_UMGERECHNET, "0,00"},
                             {IDC_BEZ_BASIS, "DM"},
                             {IDC_BEZ_WERT, "Euro"},
                             {IDC_NK_BASIS, "2"},
                             {IDC_NK_WERT, "2"}});
        EXPECT_TRUE(Button(window, IDC_KURS1)->isChecked());
        // The amount field, not the first control, holds the focus at start.
        EXPECT_EQ(window.focusWidget(), window.Control(IDC_WERT_BASIS));
        EXPECT_FALSE(window.windowIcon().isNull());
        EXPECT_TRUE(window.Control(ID_HELP)->isVisibleTo(&window));
        window.reject();
    });
}

// A stored text too long for its box is shown whole; the first pull, at
// start, refuses it, and the dialog still opens with the focus on 1017.
TEST_F(CommandsTest, OverlongStoredTextsAreShownAndRefusedAtStart) {
    // Both stored values are 30 characters, over the 24 the message names, yet exactly one message
    // is expected below.
    const std::string longName(30, 'n');
    m_app.WriteSettings("[Kurs1]\r\nBezBasis=" + longName +
                        "\r\n[Rechnen]\r\nKBKurs=" + std::string(30, '1') + "\r\n");
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CDialogWindow& window) {
        // ASSERT, not EXPECT, because the next line indexes the first message.
        ASSERT_EQ(m_app.m_messages.size(), 1u);
        EXPECT_EQ(m_app.m_messages[0].text, "Geben Sie bitte nicht mehr als 24 Zeichen ein.");
        EXPECT_EQ(Text(window, IDC_BEZ_BASIS), longName);
        EXPECT_EQ(window.focusWidget(), window.Control(IDC_WERT_BASIS));
        window.reject();
    });
}

TEST_F(CommandsTest, EveryWayOfClosingStoresTheRechnenKeys) {
    struct Case {
        const char* name;
        std::function<void(CDialogWindow&)> close;
        int result;
    };
    // OK gives IDOK; Escape and the window's close box both end as IDCANCEL.
    const Case cases[] = {
        {"OK", [](CDialogWindow& w) { Button(w, IDOK)->click(); }, IDOK},
        {"Escape", [](CDialogWindow& w) { QTest::keyClick(w.focusWidget(), Qt::Key_Escape); },
         IDCANCEL},
        {"close box", [](CDialogWindow& w) { w.close(); }, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings file and the help log are cleared for each case, so the expected bytes and
        // the last help call belong to this close alone.
        std::filesystem::remove(m_app.m_pszProfileName);
        m_app.m_help.clear();
        CRuvaloDlg dialog;
        EXPECT_EQ(RunModal(dialog, [&](CDialogWindow& window) { c.close(window); }), c.result);
        // Only the Rechnen section is written on closing, in this key order and with CRLF line
        // ends; no preset section appears because none was saved.
        EXPECT_EQ(m_app.SettingsBytes(),
                  "[Rechnen]\r\nNKBasis=2\r\nNKWert=2\r\nKBKurs=1,9595500\r\n");
        ASSERT_FALSE(m_app.m_help.empty());
        // Whichever way the dialog closed, its last help call is the quit request with data 0.
        EXPECT_EQ(m_app.m_help.back(), std::make_pair(0u, HELP_QUIT));
        EXPECT_TRUE(m_app.m_messages.empty());
    }
}

TEST_F(CommandsTest, OkWithoutRechnenStoresTheRateOfNewAmounts) {
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CDialogWindow& window) {
        // 195,583 against 100 gives 1,95583, stored with seven places as 1,9558300 even though
        // Rechnen was never pressed, so OK derives the rate from the typed amounts itself.
        Type(window, IDC_KB_BASIS, "195,583");
        Type(window, IDC_KB_ENTSPRICHT, "100");
        Button(window, IDOK)->click();
    });
    EXPECT_NE(m_app.SettingsBytes().find("KBKurs=1,9558300\r\n"), std::string::npos);
}

TEST_F(CommandsTest, OkNeedsAValidPull) {
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CDialogWindow& window) {
        // -1 is refused, so OK leaves the dialog open with one message; after a valid value the
        // same OK closes it.
        Type(window, IDC_NK_WERT, "-1");
        Button(window, IDOK)->click();
        EXPECT_TRUE(window.isVisible());
        ASSERT_EQ(m_app.m_messages.size(), 1u);
        EXPECT_EQ(m_app.m_messages[0].text, kNotANumber);
        Type(window, IDC_NK_WERT, "3");
        Button(window, IDOK)->click();
        EXPECT_FALSE(window.isVisible());
    });
}

TEST_F(CommandsTest, EnterCalculatesAndUebernehmenCopiesTheRate) {
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CDialogWindow& window) {
        Type(window, IDC_WERT_BASIS, "100");
        PressEnter(window);
        // 100 divided by the rate 1,9595500 is 51,0321…, shown as 51,03; the amount itself is
        // reformatted to 100,00.
        ExpectTexts(window, {{IDC_WERT_BASIS, "100,00"}, {IDC_WERT_UMGERECHNET, "51,03"}});

        Type(window, IDC_KB_BASIS, "195,583");
        Type(window, IDC_KB_ENTSPRICHT, "100");
        PressEnter(window);
        // New base amounts change only the calculated rate (195,583 / 100 = 1,95583); the rate
        // used for converting keeps 1,9595500 until Uebernehmen copies it.
        ExpectTexts(window, {{IDC_KB_KURS, "1,9558300"}, {IDC_WERT_KURS, "1,9595500"}});

        Button(window, IDC_UEBERNEHMEN)->click();
        // Copying the rate does not recalculate: the converted amount stays 51,03 until the next
        // Enter.
        ExpectTexts(window, {{IDC_WERT_KURS, "1,9558300"}, {IDC_WERT_UMGERECHNET, "51,03"}});
        PressEnter(window);
        // With the copied rate, 100 / 1,95583 = 51,129…, hence 51,13; the base field then reads
        // 1,95583, five places as at opening.
        ExpectTexts(window, {{IDC_WERT_UMGERECHNET, "51,13"}, {IDC_KB_BASIS, "1,95583"}});
        window.reject();
    });
}

TEST_F(CommandsTest, PresetsLoadAndSave) {
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CDialogWindow& window) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window)); // mnemonics need an active window
        Type(window, IDC_WERT_BASIS, "100");
        PressEnter(window);

        // Preset 3 is chosen before typing, so the Alt+S save below writes the Kurs3 section.
        Button(window, IDC_KURS3)->click();
        Type(window, IDC_BEZ_BASIS, "CHF");
        Type(window, IDC_BEZ_WERT, "EUR");
        Type(window, IDC_WERT_KURS, "2");
        Type(window, IDC_NK_BASIS, "3");
        Type(window, IDC_NK_WERT, "4");
        QTest::keyClick(window.focusWidget(), Qt::Key_S, Qt::AltModifier);
        QTest::qWait(300); // mnemonics click with a short animation
        // The saved preset holds the typed texts unchanged (Kurs=2, not reformatted), and nothing
        // but its section is written.
        EXPECT_EQ(m_app.SettingsBytes(),
                  "[Kurs3]\r\nKurs=2\r\nBezBasis=CHF\r\nBezWert=EUR\r\nNKBasis=3\r\nNKWert=4\r\n");
        ExpectTexts(window, {{IDC_WERT_KURS, "2"}}); // no push after saving

        // Preset 2 was never saved, so the default values come back; the amounts keep what Enter
        // computed with the earlier rate.
        Button(window, IDC_KURS2)->click();
        ExpectTexts(window, {{IDC_BEZ_BASIS, "DM"},
                             {IDC_BEZ_WERT, "Euro"},
                             {IDC_WERT_KURS, "1,95955"},
                             {IDC_NK_BASIS, "2"},
                             {IDC_NK_WERT, "2"},
                             {IDC_WERT_BASIS, "100,00"},
                             {IDC_WERT_UMGERECHNET, "51,03"}});

        // Arrow keys choose a preset as a click does.
        window.Control(IDC_KURS2)->setFocus();
        QTest::keyClick(window.Control(IDC_KURS2), Qt::Key_Down);
        EXPECT_TRUE(Button(window, IDC_KURS3)->isChecked());
        // Preset 3 is read back with the values saved above.
        ExpectTexts(window, {{IDC_BEZ_BASIS, "CHF"},
                             {IDC_BEZ_WERT, "EUR"},
                             {IDC_WERT_KURS, "2"},
                             {IDC_NK_BASIS, "3"},
                             {IDC_NK_WERT, "4"}});
        window.reject();
    });
}

TEST_F(CommandsTest, FailedPullUndoesThePresetClick) {
    // A stored Kurs2 naming CHF would show if the preset loaded; seeing DM afterwards shows it
    // never did.
    m_app.WriteSettings("[Kurs2]\r\nBezBasis=CHF\r\n");
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CDialogWindow& window) {
        // abc is not a number, so the check that runs before a preset loads fails.
        Type(window, IDC_NK_BASIS, "abc");
        Button(window, IDC_KURS2)->click();
        ASSERT_EQ(m_app.m_messages.size(), 1u);
        EXPECT_EQ(m_app.m_messages[0].text, kNotANumber);
        // The radio selection returns to preset 1 and the places field reads 2 again.
        EXPECT_TRUE(Button(window, IDC_KURS1)->isChecked());
        EXPECT_FALSE(Button(window, IDC_KURS2)->isChecked());
        ExpectTexts(window, {{IDC_BEZ_BASIS, "DM"}, {IDC_NK_BASIS, "2"}});
        window.reject();
    });
}

TEST_F(CommandsTest, SaveAfterAFailedPullSavesNothing) {
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CDialogWindow& window) {
        Type(window, IDC_BEZ_BASIS, "CHF");
        // 2,5 is not a whole number, so saving stops before any write and the settings file stays
        // empty.
        Type(window, IDC_NK_WERT, "2,5");
        Button(window, IDC_SPEICHERN)->click();
        ASSERT_EQ(m_app.m_messages.size(), 1u);
        EXPECT_EQ(m_app.m_messages[0].text, kNotANumber);
        EXPECT_EQ(m_app.SettingsBytes(), "");
        // Restored before reject, since closing also stores the Rechnen keys, NKWert among them.
        Type(window, IDC_NK_WERT, "2");
        window.reject();
    });
}

TEST_F(CommandsTest, FailedSettingsWritesAreReportedOnce) {
    // The path lies below a directory that does not exist, so every settings write fails.
    m_app.m_pszProfileName += ".missing/Ruvalo.INI";
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CDialogWindow& window) {
        Button(window, IDC_SPEICHERN)->click();
        ASSERT_EQ(m_app.m_messages.size(), 1u);
        EXPECT_EQ(m_app.m_messages[0].text, kSaveFailed);
        // Exclamation icon with an OK button only, captioned with the program's name.
        EXPECT_EQ(m_app.m_messages[0].type, MB_ICONEXCLAMATION | MB_OK);
        EXPECT_EQ(m_app.m_messages[0].caption, "Ruvalo");
        // The dialog keeps its fields after the failed save.
        ExpectTexts(window, {{IDC_BEZ_BASIS, "DM"}});
        window.reject();
    });
    // Closing makes three writes, yet only one more message is added, two in total.
    ASSERT_EQ(m_app.m_messages.size(), 2u) << "one message for the three closing writes";
    EXPECT_EQ(m_app.m_messages[1].text, kSaveFailed);
}

TEST_F(CommandsTest, AboutBoxFromTheContextMenu) {
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CDialogWindow& window) {
        bool aboutShown = false;
        // The context menu runs modally inside sendEvent, so the checks are queued on a zero timer
        // that fires within the menu's loop.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            ASSERT_EQ(menu->actions().size(), 3);
            EXPECT_TRUE(menu->actions()[0]->isSeparator());
            EXPECT_EQ(menu->actions()[1]->text().toStdString(), "&EZB-Referenzkurs...");
            EXPECT_EQ(menu->actions()[2]->text().toStdString(), "Inf&o \xC3\xBC"
                                                                "ber Ruvalo...");
            // Nested again: the about dialog opened by the menu entry runs its own modal loop, and
            // this timer fires inside it and closes it with Escape.
            QTimer::singleShot(0, [&] {
                auto* about = dynamic_cast<CDialogWindow*>(QApplication::activeModalWidget());
                ASSERT_NE(about, nullptr);
                EXPECT_EQ(about->windowTitle().toStdString(), "Info \xC3\xBC"
                                                              "ber Ruvalo");
                aboutShown = true;
                QTest::keyClick(about, Qt::Key_Escape);
            });
            QTest::keyClick(menu, Qt::Key_O); // the entry's mnemonic
        });
        // A mouse context event at (5,5) in window coordinates, with the matching global position.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                window.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&window, &event);
        // True only if both queued steps ran before sendEvent returned, so the menu and the about
        // box both closed.
        EXPECT_TRUE(aboutShown);
        // After the about box the main dialog is the active modal window again.
        EXPECT_EQ(QApplication::activeModalWidget(), &window);
        window.reject();
    });
}

// The same menu from the keyboard, wherever the focus is: one menu per key.
TEST_F(CommandsTest, ShiftF10AndTheMenuKeyOpenTheCommandMenu) {
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CDialogWindow& window) {
        struct Key {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        };
        for (const Key key : {Key{Qt::Key_F10, Qt::ShiftModifier}, Key{Qt::Key_Menu, {}}}) {
            // Three different controls, so the keys are shown to work wherever the focus is.
            for (int id : {IDC_WERT_BASIS, IDC_RECHNEN, IDC_KURS1}) {
                SCOPED_TRACE(testing::Message() << "key " << key.key << " on control " << id);
                window.Control(id)->setFocus();
                int menus = 0;
                // Queued before the key click, which returns only after the modal menu closes.
                QTimer::singleShot(0, [&] {
                    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    ASSERT_NE(menu, nullptr);
                    ++menus;
                    EXPECT_EQ(menu->actions().back()->text().toStdString(), "Inf&o \xC3\xBC"
                                                                            "ber Ruvalo...");
                    menu->close();
                });
                QTest::keyClick(window.Control(id), key.key, key.modifiers);
                QApplication::processEvents();
                // Exactly one menu per key press; two would mean the key was handled twice.
                EXPECT_EQ(menus, 1);
                EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            }
        }
        window.reject();
    });
}

TEST_F(CommandsTest, InfoAndF1AskForTheDialogsHelp) {
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CDialogWindow& window) {
        // The help button and plain F1 each make a context help call; F1 with Shift, Ctrl or Alt
        // makes none, so the log holds exactly two equal entries.
        Button(window, ID_HELP)->click();
        QTest::keyClick(window.Control(IDC_WERT_BASIS), Qt::Key_F1);
        for (Qt::KeyboardModifier modifier :
             {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
            QTest::keyClick(window.Control(IDC_WERT_BASIS), Qt::Key_F1, modifier);
        }
        const std::pair<unsigned, unsigned> mainHelp{131174, HELP_CONTEXT};
        EXPECT_EQ(m_app.m_help, (std::vector{mainHelp, mainHelp}));
        window.reject();
    });
}

TEST_F(CommandsTest, HelpWindowOpensOnceAndClosesWithTheDialog) {
    // With m_bRealHelp set, help is shown from a file; the file is written beside the settings
    // file with an anchor carrying the dialog's context number.
    m_app.m_bRealHelp = true;
    m_app.m_pszHelpFilePath = m_app.m_pszProfileName + ".HLP";
    WriteBytes(m_app.m_pszHelpFilePath, "<html><head><title>Hilfe</title></head><body>"
                                        "<a name=\"131174\"></a>Kursrechner</body></html>");
    // Counts visible top-level QTextBrowser widgets, which are the help windows.
    const auto helpWindows = [] {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            count += qobject_cast<QTextBrowser*>(widget) != nullptr && widget->isVisible();
        }
        return count;
    };
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CDialogWindow& window) {
        Button(window, ID_HELP)->click();
        Button(window, ID_HELP)->click();
        // The second click reuses the open help window instead of adding one.
        EXPECT_EQ(helpWindows(), 1);
        ExpectTexts(window, {{IDC_BEZ_BASIS, "DM"}});
        window.reject();
    });
    // Lets pending close events run before the help windows are counted again.
    QApplication::processEvents();
    EXPECT_EQ(helpWindows(), 0);
    EXPECT_TRUE(m_app.m_messages.empty());
}

TEST_F(CommandsTest, MissingHelpFileIsReported) {
    m_app.m_bRealHelp = true;
    // This file is never written, so calling help fails.
    m_app.m_pszHelpFilePath = m_app.m_pszProfileName + ".missing.HLP";
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CDialogWindow& window) {
        Type(window, IDC_WERT_BASIS, "100");
        Button(window, ID_HELP)->click();
        ASSERT_EQ(m_app.m_messages.size(), 1u);
        EXPECT_EQ(m_app.m_messages[0].text, "Die Hilfe konnte nicht aufgerufen werden.");
        EXPECT_EQ(m_app.m_messages[0].helpContext, 0x3F107u);
        EXPECT_EQ(m_app.m_messages[0].caption, "Ruvalo");
        // The typed 100 stays unformatted: the help button does not calculate.
        ExpectTexts(window, {{IDC_WERT_BASIS, "100"}});
        window.reject();
    });
}

} // namespace
