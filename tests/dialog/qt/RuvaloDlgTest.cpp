/*
 * Exercises the currency dialog CRuvaloDlg as the Qt layer builds it: its start values from the
 * settings file, the exchange between members and fields through UpdateData, its layout and
 * rendering, and the commands behind its buttons, keys and menus. Every test runs on the fixture's
 * TestApp, whose settings file, recorded message boxes (m_messages) and help calls (m_help) the
 * assertions read. RunModal shows the dialog and calls the lambda while it is open, and each
 * lambda ends by closing the window through reject, a click or a key. UpdateData(true) pulls field
 * texts into the members and UpdateData(false) pushes members into the fields.
 */
#include "dialog/RuvaloDlg.h"

#include "framework/DataExchange.h"
#include "res/resource.h"
#include "tests/qt/GuiTest.h"

#include <QButtonGroup>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextBrowser>

#include <filesystem>
#include <memory>

namespace {

class RuvaloDlgTest : public testing::Test {
protected:
    // One application object per test, so settings, messages and help calls written by one test
    // never reach the next.
    TestApp m_app;
};

// The second case shows which keys win: BezBasis, BezWert and the NK values come from [Kurs1],
// KBKurs from [Rechnen], while [Rechnen]'s NKBasis=5 and all of [Kurs2] are ignored.
TEST_F(RuvaloDlgTest, StartValuesComeFromPresetOneAndTheLastRate) {
    struct Case {
        const char* name;
        std::string settings;
        const char* bezBasis;
        const char* bezWert;
        const char* kbKurs;
        const char* wertKurs;
        std::uint32_t nkBasis;
        std::uint32_t nkWert;
    };
    // In the prepared file, NKWert=abc yields 0 rather than a failure, and the empty BezWert stays
    // empty instead of falling back to "Euro".
    const Case cases[] = {
        {"no settings file", "", "DM", "Euro", "1,95955", "1,95955", 2, 2},
        {"prepared file",
         "[Kurs1]\r\nKurs=1,1\r\nBezBasis=CHF\r\nBezWert=\r\nNKBasis=3\r\nNKWert=abc\r\n"
         "[Rechnen]\r\nKBKurs=7,5\r\nNKBasis=5\r\n[Kurs2]\r\nKurs=9\r\n",
         "CHF", "", "7,5", "1,1", 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // WriteSettings runs before the dialog is constructed, because the expectations below show
        // that the constructor alone reads the file.
        m_app.WriteSettings(c.settings);
        const CRuvaloDlg dialog;
        EXPECT_EQ(dialog.m_strWertBasis, "");
        EXPECT_EQ(dialog.m_strBezBasis, c.bezBasis);
        EXPECT_EQ(dialog.m_strBezWert, c.bezWert);
        EXPECT_EQ(dialog.m_strKbBasis, "");
        EXPECT_EQ(dialog.m_strKbKurs, c.kbKurs);
        EXPECT_EQ(dialog.m_strKbEntspricht, "");
        EXPECT_EQ(dialog.m_strWertKurs, c.wertKurs);
        EXPECT_EQ(dialog.m_nNkBasis, c.nkBasis);
        EXPECT_EQ(dialog.m_nNkWert, c.nkWert);
        EXPECT_EQ(dialog.m_strWertUmgerechnet, "");
        // A freshly constructed dialog has m_nKurs 0, which the radio test below shows is the
        // first preset button.
        EXPECT_EQ(dialog.m_nKurs, 0);
        EXPECT_EQ(dialog.m_hIcon.id, IDR_MAINFRAME);
    }
}

// The cases accept surrounding blanks and tabs, leading zeros and a leading plus sign, and they
// clamp anything above 4294967295 to that value. They refuse empty or blank text, a sign with no
// digits, "+0", " 0", commas and embedded spaces.
TEST_F(RuvaloDlgTest, UnsignedFieldsPullByTheirRules) {
    struct Case {
        const char* text;
        bool ok;
        std::uint32_t value;
    };
    const Case cases[] = {
        {" 3 ", true, 3},
        {"\t3\t", true, 3},
        {"007", true, 7},
        {"0", true, 0},
        {"+5", true, 5},
        {"4294967295", true, 4294967295u},
        {"4294967296", true, 4294967295u},
        {"99999999999999999999", true, 4294967295u},
        {"", false, 0},
        {"  ", false, 0},
        {"-1", false, 0},
        {"3,5", false, 0},
        {"abc", false, 0},
        {"+0", false, 0},
        {" 0", false, 0},
        {"+", false, 0},
        {"3 4", false, 0},
    };
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CQtDialogWindow& window) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
            // 9 is a marker value: a refused text must leave it untouched, which the check below
            // distinguishes from any parsed result.
            dialog.m_nNkBasis = 9;
            m_app.m_messages.clear();
            Edit(window, IDC_NK_BASIS)->setText(QString::fromUtf8(c.text));
            EXPECT_EQ(dialog.UpdateData(true), c.ok);
            // A failed pull must raise exactly one message and must not write the member; a
            // successful pull must raise none.
            EXPECT_EQ(dialog.m_nNkBasis, c.ok ? c.value : 9u);
            if (c.ok) {
                EXPECT_TRUE(m_app.m_messages.empty());
            } else {
                ASSERT_EQ(m_app.m_messages.size(), 1u);
                EXPECT_EQ(m_app.m_messages[0].text,
                          "Geben Sie bitte eine positive ganze Zahl ein.");
            }
        }
        // A round trip normalizes the text: "007" pulls as 7 and pushes back as "7", because the
        // push formats the member rather than keeping what was typed.
        Edit(window, IDC_NK_BASIS)->setText("007");
        ASSERT_TRUE(dialog.UpdateData(true));
        dialog.UpdateData(false);
        // The push rewrote the field because the number's text form changed, unlike the caret test
        // below, where the text stays the same.
        EXPECT_EQ(Text(window, IDC_NK_BASIS), "7");
        window.reject();
    });
}

// The failing field gets the focus with its text selected; the fields before
// it in the exchange order hold the new contents, it and those after it the old.
TEST_F(RuvaloDlgTest, FailedPullStopsAtTheFailingField) {
    // The texts show the pull order: WERT_BASIS, WERT_KURS and NK_BASIS take their new values,
    // NK_WERT fails, and WERT_UMGERECHNET and the radio group after it are never read.
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CQtDialogWindow& window) {
        Edit(window, IDC_WERT_BASIS)->setText("100");
        Edit(window, IDC_WERT_KURS)->setText("2,5");
        Edit(window, IDC_NK_BASIS)->setText("4");
        Edit(window, IDC_NK_WERT)->setText("x1");
        // The value is saved before the field is edited, so the check below shows the member was
        // not overwritten by the "55" typed later.
        const CString converted = dialog.m_strWertUmgerechnet;
        Edit(window, IDC_WERT_UMGERECHNET)->setText("55");
        // Checking KURS3 would set m_nKurs to 2 if the pull got that far; 0 afterwards proves it
        // stopped.
        Button(window, IDC_KURS3)->setChecked(true);
        // The focus is put elsewhere first, so that moving to the failing field is the pull's
        // doing.
        window.Control(IDC_WERT_BASIS)->setFocus();

        EXPECT_FALSE(dialog.UpdateData(true));

        ASSERT_EQ(m_app.m_messages.size(), 1u);
        const TestApp::Message& message = m_app.m_messages[0];
        EXPECT_EQ(message.text, "Geben Sie bitte eine positive ganze Zahl ein.");
        EXPECT_EQ(message.type, MB_ICONEXCLAMATION | MB_OK);
        EXPECT_EQ(message.caption, "Ruvalo");
        EXPECT_EQ(window.focusWidget(), window.Control(IDC_NK_WERT));
        EXPECT_EQ(Edit(window, IDC_NK_WERT)->selectedText(), "x1");
        EXPECT_EQ(dialog.m_strWertBasis, "100");
        EXPECT_EQ(dialog.m_strWertKurs, "2,5");
        EXPECT_EQ(dialog.m_nNkBasis, 4u);
        EXPECT_EQ(dialog.m_nNkWert, 2u);
        EXPECT_EQ(dialog.m_strWertUmgerechnet, converted);
        EXPECT_EQ(dialog.m_nKurs, 0);
        window.reject();
    });
}

// Seven text fields accept at most 24 characters from the keyboard. The amount field and the two
// NK fields accept 30 digits.
TEST_F(RuvaloDlgTest, TextsAreLimitedTo24Characters) {
    const int limited[] = {IDC_WERT_BASIS, IDC_BEZ_BASIS,     IDC_BEZ_WERT, IDC_KB_BASIS,
                           IDC_KB_KURS,    IDC_KB_ENTSPRICHT, IDC_WERT_KURS};
    const int unlimited[] = {IDC_WERT_UMGERECHNET, IDC_NK_BASIS, IDC_NK_WERT};
    // "Ä" is two UTF-8 bytes but one QChar, so the limit counts characters: with 24 already typed,
    // both "y" and "z" must be dropped.
    const QString full = QString::fromUtf8("\xC3\x84") + QString(23, 'x'); // 24 characters
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CQtDialogWindow& window) {
        for (int id : limited) {
            SCOPED_TRACE(id);
            QLineEdit* edit = Edit(window, id);
            edit->clear();
            edit->setFocus();
            QTest::keyClicks(edit, full + "yz");
            EXPECT_EQ(edit->text(), full) << "a 25th character was taken";
        }
        for (int id : unlimited) {
            SCOPED_TRACE(id);
            QLineEdit* edit = Edit(window, id);
            edit->clear();
            QTest::keyClicks(edit, QString(30, '1'));
            EXPECT_EQ(edit->text().size(), 30);
        }
        // The limit binds the user only: a push shows a longer text whole, the
        // user may shorten it, and the next pull refuses it.
        dialog.m_strBezBasis = std::string(30, 'n');
        // The NK members are set to 2, so the push below replaces the 30-digit texts typed by the
        // loop above with short numbers.
        dialog.m_nNkBasis = 2;
        dialog.m_nNkWert = 2;
        dialog.UpdateData(false);
        QLineEdit* name = Edit(window, IDC_BEZ_BASIS);
        EXPECT_EQ(name->text().size(), 30);
        name->setFocus();
        name->end(false);
        // Backspace leaves 29 characters, but typing "a" is still refused because 29 is over the
        // limit: the user can shorten the text but not lengthen it.
        QTest::keyClick(name, Qt::Key_Backspace);
        QTest::keyClicks(name, "a");
        EXPECT_EQ(name->text().size(), 29);
        m_app.m_messages.clear();
        // Every field before BEZ_BASIS holds a valid text, so the first refusal comes from the
        // 29-character name, and the pull reports it and focuses it.
        EXPECT_FALSE(dialog.UpdateData(true));
        ASSERT_EQ(m_app.m_messages.size(), 1u);
        EXPECT_EQ(m_app.m_messages[0].text, "Geben Sie bitte nicht mehr als 24 Zeichen ein.");
        EXPECT_EQ(window.focusWidget(), name);
        // The refused text does not reach the member; the next push restores it.
        EXPECT_EQ(dialog.m_strBezBasis, std::string(30, 'n'));
        dialog.UpdateData(false);
        EXPECT_EQ(name->text().toStdString(), std::string(30, 'n'));
        window.reject();
    });
}

// A push writes a field only when its text differs, so the caret in an unchanged field stays at 3.
// A changed member replaces the text.
TEST_F(RuvaloDlgTest, PushLeavesUnchangedTextsAndTheirCaretAlone) {
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CQtDialogWindow& window) {
        QLineEdit* rate = Edit(window, IDC_KB_KURS);
        rate->setFocus();
        rate->setCursorPosition(3);
        dialog.UpdateData(false);
        EXPECT_EQ(rate->cursorPosition(), 3);
        // "2" differs from the current text, so this push must actually write the field.
        dialog.m_strKbKurs = "2";
        dialog.UpdateData(false);
        EXPECT_EQ(rate->text(), "2");
        window.reject();
    });
}

// m_nKurs is the zero-based index of the checked preset button: KURS3 pulls as 2. The pushes of -1
// and 3 lie outside 0..2 and uncheck all three buttons.
TEST_F(RuvaloDlgTest, RadioGroupExchange) {
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CQtDialogWindow& window) {
        Button(window, IDC_KURS3)->setChecked(true);
        ASSERT_TRUE(dialog.UpdateData(true));
        EXPECT_EQ(dialog.m_nKurs, 2);
        // Each pair is a pushed value and the expected checked states of KURS1, KURS2 and KURS3.
        const std::pair<int, std::array<bool, 3>> pushes[] = {
            {1, {false, true, false}},  {0, {true, false, false}}, {-1, {false, false, false}},
            {3, {false, false, false}}, {2, {false, false, true}},
        };
        for (const auto& [value, checked] : pushes) {
            SCOPED_TRACE(value);
            dialog.m_nKurs = value;
            dialog.UpdateData(false);
            EXPECT_EQ(Button(window, IDC_KURS1)->isChecked(), checked[0]);
            EXPECT_EQ(Button(window, IDC_KURS2)->isChecked(), checked[1]);
            EXPECT_EQ(Button(window, IDC_KURS3)->isChecked(), checked[2]);
        }
        // With no button checked after pushing -1, a pull gives back -1.
        dialog.m_nKurs = -1;
        dialog.UpdateData(false);
        ASSERT_TRUE(dialog.UpdateData(true));
        EXPECT_EQ(dialog.m_nKurs, -1);
        window.reject();
    });
}

// A dialog whose buttons count their clicks, to see what reaches handlers.
class CountingDlg : public CRuvaloDlg {
public:
    // Counts IDC_RECHNEN clicks that reach the handler.
    int m_nRechnen = 0;
    int m_nKurs2 = 0;

protected:
    // Chains to CRuvaloDlg's map as its base. The static locals build the entries and the map once
    // and share them across instances.
    const MessageMap* GetMessageMap() const override {
        static const MessageMapEntry entries[] = {
            ON_BN_CLICKED(IDC_RECHNEN, &CountingDlg::OnRechnen),
            ON_BN_CLICKED(IDC_KURS2, &CountingDlg::OnKurs2),
        };
        // The tests below count on these two entries receiving the clicks while the base map still
        // supplies the rest of the dialog's handlers.
        static const MessageMap map{CRuvaloDlg::GetMessageMap(), entries};
        return &map;
    }

private:
    void OnRechnen() { ++m_nRechnen; }
    void OnKurs2() { ++m_nKurs2; }
};

// Return in any edit acts as a click on the default IDC_RECHNEN button instead of OK, so the
// dialog stays open. Escape cancels it.
TEST_F(RuvaloDlgTest, EnterInAnEditPressesRechnenAndKeepsTheDialogOpen) {
    CountingDlg dialog;
    const int result = RunModal(dialog, [&](CQtDialogWindow& window) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // One edit from the top, one from the middle and one from the end of the tab order.
        for (int id : {IDC_WERT_BASIS, IDC_KB_ENTSPRICHT, IDC_NK_WERT}) {
            window.Control(id)->setFocus();
            QTest::keyClick(window.Control(id), Qt::Key_Return);
        }
        // Three Returns produce three handler calls: one per key press, none of them lost or
        // doubled.
        EXPECT_EQ(dialog.m_nRechnen, 3);
        EXPECT_TRUE(window.isVisible());
        QTest::keyClick(window.Control(IDC_WERT_BASIS), Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
}

// A push that checks KURS2 must not run its click handler. Only a real click does.
TEST_F(RuvaloDlgTest, HandlersHearClicksButNotExchanges) {
    CountingDlg dialog;
    RunModal(dialog, [&](CQtDialogWindow& window) {
        dialog.m_nKurs = 1;
        dialog.UpdateData(false);
        EXPECT_EQ(dialog.m_nKurs2, 0);
        // KURS2 is unchecked here, so the click below changes the check and fires once.
        dialog.m_nKurs = 0;
        dialog.UpdateData(false);
        Button(window, IDC_KURS2)->click();
        EXPECT_EQ(dialog.m_nKurs2, 1);
        window.reject();
    });
}

TEST_F(RuvaloDlgTest, TabGoesThroughTheControlsInTemplateOrder) {
    // Sixteen stops, ending back at the first field: Tab wraps around. The preset group
    // contributes only KURS1, the checked button.
    const int order[] = {
        IDC_WERT_BASIS, IDC_WERT_UMGERECHNET, IDC_WERT_KURS, IDC_BEZ_BASIS, IDC_NK_BASIS,
        IDC_BEZ_WERT,   IDC_NK_WERT,          IDC_RECHNEN,   IDC_KB_BASIS,  IDC_KB_ENTSPRICHT,
        IDC_KB_KURS,    IDC_UEBERNEHMEN,      ID_HELP,       IDC_KURS1,     IDC_SPEICHERN,
        IDOK,           IDC_WERT_BASIS};
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CQtDialogWindow& window) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        for (int id : order) {
            EXPECT_EQ(window.focusWidget(), window.Control(id)) << "expected " << id;
            QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
        }
        window.reject();
    });
}

// The menu of a right click in a field speaks German under any locale.
TEST_F(RuvaloDlgTest, AFieldsContextMenuIsGerman) {
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CQtDialogWindow& window) {
        auto* edit = qobject_cast<QLineEdit*>(window.Control(IDC_BEZ_BASIS));
        ASSERT_NE(edit, nullptr);
        // createStandardContextMenu hands the menu to the caller, so the unique_ptr deletes it.
        const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                // The '&' mnemonic markers and any shortcut after a tab are stripped, so only the
                // visible labels are compared.
                texts << QString(action->text())
                             .remove(QLatin1Char('&'))
                             .section(QLatin1Char('\t'), 0, 0);
            }
        }
        EXPECT_EQ(texts,
                  (QStringList{QStringLiteral("Rückgängig"), QStringLiteral("Wiederherstellen"),
                               QStringLiteral("Ausschneiden"), QStringLiteral("Kopieren"),
                               QStringLiteral("Einfügen"), QStringLiteral("Löschen"),
                               QStringLiteral("Alles auswählen")}));
        window.reject();
    });
}

TEST_F(RuvaloDlgTest, FieldsTellScreenReadersWhatTheyHold) {
    // Each name is the group caption followed by the label texts around the field.
    const std::pair<int, const char*> names[] = {
        {IDC_WERT_BASIS, "Umrechnung, Basiswert, Wert"},
        {IDC_WERT_UMGERECHNET, "Umrechnung, Umgerechnet, Wert"},
        {IDC_WERT_KURS, "Umrechnung, Kurs, Wert"},
        {IDC_BEZ_BASIS, "Umrechnung, Basiswert, Bezeichnung"},
        {IDC_NK_BASIS, "Umrechnung, Basiswert, NK"},
        {IDC_BEZ_WERT, "Umrechnung, Umgerechnet, Bezeichnung"},
        {IDC_NK_WERT, "Umrechnung, Umgerechnet, NK"},
        {IDC_KB_BASIS, "Kursberechnung, Basiswert"},
        {IDC_KB_ENTSPRICHT, "Kursberechnung, Entspricht"},
        {IDC_KB_KURS, "Kursberechnung, Kurs"},
    };
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CQtDialogWindow& window) {
        for (const auto& [id, name] : names) {
            EXPECT_EQ(window.Control(id)->accessibleName().toStdString(), name);
        }
        window.reject();
    });
}

// Liberation Sans 8 pt measures 6 x 12 base units at 96 dpi.
TEST_F(RuvaloDlgTest, LaidOutInDialogUnitsOfTheTemplateFont) {
    // At 6 x 12 base units a dialog unit is 1.5 pixels each way, so the 75 x 21 edit and the 54 x
    // 15 radio button are 50 x 14 and 36 x 10 units.
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CQtDialogWindow& window) {
        EXPECT_EQ(QFontInfo(window.font()).family(), "Liberation Sans");
        // Every pixel expectation below depends on these base units and becomes meaningless at
        // another dpi, so the test stops here.
        ASSERT_EQ(window.BaseUnits(), QSize(6, 12)) << "the test assumes 96 dpi";
        EXPECT_EQ(window.size(), QSize(468, 263));
        // On a scaled screen (QT_SCALE_FACTOR) the dialog grows by the scale.
        const double scale = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
        // The grab has device pixels, so at scale 2 the 468 x 263 window grabs as 936 x 526.
        EXPECT_EQ(window.devicePixelRatioF(), scale);
        EXPECT_EQ(window.grab().size(), (QSizeF(468, 263) * scale).toSize());
        EXPECT_EQ(window.Control(IDC_WERT_BASIS)->geometry(), QRect(225, 128, 75, 21));
        EXPECT_EQ(window.Control(IDC_KURS1)->geometry(), QRect(383, 120, 54, 15));
        EXPECT_EQ(window.windowTitle(), "Kursrechner");
        EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "no sizing border";
        const Qt::WindowFlags flags = window.windowFlags();
        EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(Edit(window, IDC_WERT_BASIS)->alignment() & Qt::AlignHorizontal_Mask,
                  Qt::AlignRight);
        EXPECT_EQ(Edit(window, IDC_BEZ_BASIS)->alignment() & Qt::AlignHorizontal_Mask,
                  Qt::AlignLeft);
        EXPECT_TRUE(qobject_cast<QPushButton*>(window.Control(IDC_RECHNEN))->isDefault());
        const QPoint screenCenter = window.screen()->availableGeometry().center();
        // The window frame's center must lie within 2 pixels (Manhattan distance) of the screen's
        // center, which allows for rounding of odd sizes.
        EXPECT_LE((window.frameGeometry().center() - screenCenter).manhattanLength(), 2);
        window.reject();
    });
}

// Every caption of a control that isn't an edit must fit the control's width in its own font, and
// it may exceed the height by at most one pixel.
TEST_F(RuvaloDlgTest, EveryCaptionFitsItsControl) {
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CQtDialogWindow& window) {
        // Controls() and Template().controls are parallel: index i is the same control in both.
        for (std::size_t i = 0; i < window.Controls().size(); ++i) {
            const ControlTemplate& control = window.Template().controls[i];
            QWidget* widget = window.Controls()[i];
            if (control.text == nullptr || qobject_cast<QLineEdit*>(widget)) {
                continue;
            }
            SCOPED_TRACE(control.text);
            QString caption = QString::fromUtf8(control.text);
            // Buttons hide the '&' of their mnemonic, so it takes no width and is removed before
            // measuring.
            const bool mnemonic = qobject_cast<QAbstractButton*>(widget) != nullptr;
            if (mnemonic) {
                caption.remove('&');
            }
            int needed = widget->fontMetrics().horizontalAdvance(caption);
            // A radio button draws its indicator and a gap before the text, and both widths are
            // added to what the caption needs.
            if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
                QStyleOptionButton option;
                option.initFrom(radio);
                needed +=
                    radio->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option,
                                                radio) +
                    radio->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &option, radio);
            }
            EXPECT_LE(needed, widget->width());
            EXPECT_LE(widget->fontMetrics().height(), widget->height() + 1);
        }
        window.reject();
    });
}

} // namespace

namespace {

// Rows (or, transposed, columns) of the picture inside box that differ from
// the background all along: the frame's lines as drawn. Rows are looked at
// right of the middle, where no title interrupts the top edge.
std::vector<int> FrameLines(const QImage& picture, const QRect& box, QRgb background,
                            bool columns) {
    // length is the extent along each candidate line: the box width for rows and the box height
    // for columns.
    const int length = columns ? box.height() : box.width();
    // Rows are scanned from 55% to 95% of the width, columns from 10% to 95% of the height. For a
    // box 200 pixels wide, a row is sampled at x = left+110 through left+189.
    const int from = columns ? length / 10 : length * 55 / 100;
    const int to = length * 95 / 100;
    std::vector<int> lines;
    for (int line = columns ? box.left() : box.top();
         line <= (columns ? box.right() : box.bottom()); ++line) {
        bool drawn = true;
        // The inner loop stops at the first background pixel, so a line counts only if every
        // sampled pixel differs from the background.
        for (int along = from; along < to && drawn; ++along) {
            const QPoint pixel =
                columns ? QPoint(line, box.top() + along) : QPoint(box.left() + along, line);
            drawn = picture.pixel(pixel) != background;
        }
        if (drawn) {
            lines.push_back(line);
        }
    }
    return lines;
}

// The frame's top edge is where the template puts the box, with the title on
// it; no label crosses a frame line. Checked in the rendered picture.
TEST_F(RuvaloDlgTest, GroupFramesCrossNoLabel) {
    // Both frame edges and every other fully drawn row or column count, so a frame two pixels
    // thick yields two entries.
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CQtDialogWindow& window) {
        const QImage picture = window.grab().toImage();
        // Pixel (1,1) is taken as the window background, which the scan compares against.
        const QRgb background = picture.pixel(1, 1);
        // The picture has device pixels; geometry is in the window's units.
        const qreal scale = picture.devicePixelRatio();
        // Maps window geometry into the grab's device pixels. At scale 2, QRect(10, 20, 30, 40)
        // becomes (20, 40, 60, 80).
        const auto inPicture = [scale](const QRect& r) {
            return QRectF(QPointF(r.topLeft()) * scale, QSizeF(r.size()) * scale).toRect();
        };
        const auto& controls = window.Template().controls;
        int boxes = 0;
        for (std::size_t b = 0; b < controls.size(); ++b) {
            if (controls[b].kind != ControlKind::GroupBox) {
                continue;
            }
            ++boxes;
            SCOPED_TRACE(controls[b].text);
            const QRect box = inPicture(window.Controls()[b]->geometry());
            const std::vector<int> rows = FrameLines(picture, box, background, false);
            const std::vector<int> columns = FrameLines(picture, box, background, true);
            ASSERT_FALSE(rows.empty());
            ASSERT_FALSE(columns.empty());
            // The first drawn row must lie no more than half a text line plus one pixel below the
            // box's top, which puts the top edge inside the title's line.
            EXPECT_LE(rows.front() - box.top(), (window.fontMetrics().height() / 2 + 1) * scale)
                << "the top edge lies in the title's line";
            for (std::size_t l = 0; l < controls.size(); ++l) {
                if (controls[l].kind != ControlKind::Label) {
                    continue;
                }
                const QRect label = inPicture(window.Controls()[l]->geometry());
                // Only labels overlapping this box are checked. None may have a frame row inside
                // its vertical span or a frame column inside its horizontal span.
                if (!label.intersects(box)) {
                    continue;
                }
                SCOPED_TRACE(controls[l].text);
                for (int row : rows) {
                    EXPECT_FALSE(row >= label.top() && row <= label.bottom()) << "row " << row;
                }
                for (int column : columns) {
                    EXPECT_FALSE(column >= label.left() && column <= label.right())
                        << "column " << column;
                }
            }
        }
        // The template must hold three group boxes, so a template that draws no boxes cannot pass
        // by skipping the loop.
        EXPECT_EQ(boxes, 3);
        window.reject();
    });
}

// The commands: the buttons, the presets, closing, help and the menu.

// Types as the user does: the field's text is replaced by the keys typed.
void Type(CQtDialogWindow& window, int id, const QString& text) {
    // The edit is focused first, so that the typed keys go to it and any focus handling runs as it
    // would for a user.
    QLineEdit* edit = Edit(window, id);
    edit->setFocus();
    // Selecting everything first makes the first typed key replace the old text instead of adding
    // to it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Return goes to whatever widget has the focus, as a user's key press would, and so reaches the
// dialog's default-button handling.
void PressEnter(CQtDialogWindow& window) {
    QTest::keyClick(window.focusWidget(), Qt::Key_Return);
}

// The control id is printed with each failure, because one call checks many fields.
void ExpectTexts(CQtDialogWindow& window,
                 std::initializer_list<std::pair<int, const char*>> texts) {
    for (const auto& [id, text] : texts) {
        EXPECT_EQ(Text(window, id), text) << "control " << id;
    }
}

// The text is compared wherever a settings write fails, whether from Speichern or on closing.
const char* const kSaveFailed = "Die Einstellungen konnten nicht gespeichert werden.";
const char* const kNotANumber = "Geben Sie bitte eine positive ganze Zahl ein.";

// The dialog calculates once as it opens: 1,95955 against 1,00000 gives the rate 1,9595500 with
// seven decimals, and the amounts show 0,00 with the two NK decimals.
TEST_F(RuvaloDlgTest, OpensCalculatedWithPresetOne) {
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CQtDialogWindow& window) {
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
        // The first field gets the focus on opening.
        EXPECT_EQ(window.focusWidget(), window.Control(IDC_WERT_BASIS));
        EXPECT_FALSE(window.windowIcon().isNull());
        EXPECT_TRUE(window.Control(ID_HELP)->isVisibleTo(&window));
        window.reject();
    });
}

// A stored text too long for its box is shown whole; the first pull, at
// start, refuses it, and the dialog still opens with the focus on 1017.
TEST_F(RuvaloDlgTest, OverlongStoredTextsAreShownAndRefusedAtStart) {
    // Both the preset's name and the stored KBKurs are 30 characters. Only one message appears,
    // because the first pull stops at its first refused field.
    const std::string longName(30, 'n');
    m_app.WriteSettings("[Kurs1]\r\nBezBasis=" + longName +
                        "\r\n[Rechnen]\r\nKBKurs=" + std::string(30, '1') + "\r\n");
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CQtDialogWindow& window) {
        // The message appears during start-up, before the lambda does anything.
        ASSERT_EQ(m_app.m_messages.size(), 1u);
        EXPECT_EQ(m_app.m_messages[0].text, "Geben Sie bitte nicht mehr als 24 Zeichen ein.");
        EXPECT_EQ(Text(window, IDC_BEZ_BASIS), longName);
        EXPECT_EQ(window.focusWidget(), window.Control(IDC_WERT_BASIS));
        window.reject();
    });
}

// OK, Escape and the close box all write the same [Rechnen] section and end with a HELP_QUIT help
// call. The [Kurs] presets are not written.
TEST_F(RuvaloDlgTest, EveryWayOfClosingStoresTheRechnenKeys) {
    struct Case {
        const char* name;
        std::function<void(CQtDialogWindow&)> close;
        int result;
    };
    const Case cases[] = {
        {"OK", [](CQtDialogWindow& w) { Button(w, IDOK)->click(); }, IDOK},
        {"Escape", [](CQtDialogWindow& w) { QTest::keyClick(w.focusWidget(), Qt::Key_Escape); },
         IDCANCEL},
        {"close box", [](CQtDialogWindow& w) { w.close(); }, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no settings file, so the bytes checked afterwards are exactly what
        // closing wrote.
        std::filesystem::remove(m_app.m_pszProfileName);
        m_app.m_help.clear();
        CRuvaloDlg dialog;
        EXPECT_EQ(RunModal(dialog, [&](CQtDialogWindow& window) { c.close(window); }), c.result);
        // NKBasis, NKWert and KBKurs carry the values the dialog opened with, KBKurs formatted
        // with seven decimals.
        EXPECT_EQ(m_app.SettingsBytes(),
                  "[Rechnen]\r\nNKBasis=2\r\nNKWert=2\r\nKBKurs=1,9595500\r\n");
        ASSERT_FALSE(m_app.m_help.empty());
        EXPECT_EQ(m_app.m_help.back(), std::make_pair(0u, HELP_QUIT));
        EXPECT_TRUE(m_app.m_messages.empty());
    }
}

// OK recalculates the rate from the amounts before storing it: 195,583 / 100 = 1,95583, written as
// 1,9558300.
TEST_F(RuvaloDlgTest, OkWithoutRechnenStoresTheRateOfNewAmounts) {
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CQtDialogWindow& window) {
        Type(window, IDC_KB_BASIS, "195,583");
        Type(window, IDC_KB_ENTSPRICHT, "100");
        Button(window, IDOK)->click();
    });
    // Only the KBKurs line is looked for, because the other keys written on closing are not what
    // this test is about.
    EXPECT_NE(m_app.SettingsBytes().find("KBKurs=1,9558300\r\n"), std::string::npos);
}

// A refused pull keeps the dialog open and reports the error. Once the field is valid, OK closes
// it.
TEST_F(RuvaloDlgTest, OkNeedsAValidPull) {
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CQtDialogWindow& window) {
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

// 100 / 1,95955 = 51,032, shown as 51,03, and the typed 100 is reformatted to 100,00. The amounts
// 195,583 and 100 give the rate 1,9558300, and WERT_KURS keeps its old rate.
TEST_F(RuvaloDlgTest, EnterCalculatesAndUebernehmenCopiesTheRate) {
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CQtDialogWindow& window) {
        Type(window, IDC_WERT_BASIS, "100");
        PressEnter(window);
        ExpectTexts(window, {{IDC_WERT_BASIS, "100,00"}, {IDC_WERT_UMGERECHNET, "51,03"}});

        Type(window, IDC_KB_BASIS, "195,583");
        Type(window, IDC_KB_ENTSPRICHT, "100");
        PressEnter(window);
        ExpectTexts(window, {{IDC_KB_KURS, "1,9558300"}, {IDC_WERT_KURS, "1,9595500"}});

        // Uebernehmen copies the calculated rate into WERT_KURS but does not recalculate: the
        // result is still 51,03.
        Button(window, IDC_UEBERNEHMEN)->click();
        ExpectTexts(window, {{IDC_WERT_KURS, "1,9558300"}, {IDC_WERT_UMGERECHNET, "51,03"}});
        // Now 100 / 1,95583 = 51,129, shown as 51,13. KB_BASIS is rewritten as 1,95583 rather than
        // the typed 195,583.
        PressEnter(window);
        ExpectTexts(window, {{IDC_WERT_UMGERECHNET, "51,13"}, {IDC_KB_BASIS, "1,95583"}});
        window.reject();
    });
}

// A number the program writes shows its beginning, where its magnitude is:
// 17043,5500000 is wider than the rate's field.
TEST_F(RuvaloDlgTest, AWrittenNumberShowsItsBeginning) {
    // After a written number the caret is at position 0, so a number wider than its field shows
    // its leading digits.
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CQtDialogWindow& window) {
        Type(window, IDC_WERT_KURS, "17043,55");
        PressEnter(window);
        QLineEdit* rate = Edit(window, IDC_WERT_KURS);
        // Seven decimals turn the typed 17043,55 into 17043,5500000.
        ASSERT_EQ(rate->text(), "17043,5500000");
        ASSERT_GT(rate->fontMetrics().horizontalAdvance(rate->text()), rate->width());
        EXPECT_EQ(rate->cursorPosition(), 0);
        window.reject();
    });
}

// Alt+S saves the edited values as preset 3, and they are written as typed because they were not
// recalculated. Clicking KURS2, which has no section, loads the defaults and recalculates 100 /
// 1,95955 = 51,03.
TEST_F(RuvaloDlgTest, PresetsLoadAndSave) {
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CQtDialogWindow& window) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window)); // mnemonics need an active window
        Type(window, IDC_WERT_BASIS, "100");
        PressEnter(window);

        Button(window, IDC_KURS3)->click();
        Type(window, IDC_BEZ_BASIS, "CHF");
        Type(window, IDC_BEZ_WERT, "EUR");
        Type(window, IDC_WERT_KURS, "2");
        Type(window, IDC_NK_BASIS, "3");
        Type(window, IDC_NK_WERT, "4");
        // Sent to the focused NK_WERT field, the Alt+S mnemonic still reaches the Speichern
        // button.
        QTest::keyClick(window.focusWidget(), Qt::Key_S, Qt::AltModifier);
        const std::string saved =
            "[Kurs3]\r\nKurs=2\r\nBezBasis=CHF\r\nBezWert=EUR\r\nNKBasis=3\r\nNKWert=4\r\n";
        // A mnemonic clicks after a short animation.
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_app.SettingsBytes() == saved; }))
            << m_app.SettingsBytes();
        // Saving does not push, so the field keeps "2" rather than a reformatted rate.
        ExpectTexts(window, {{IDC_WERT_KURS, "2"}}); // no push after saving

        // The settings hold only [Kurs3], so preset 2 falls back to the same defaults as an empty
        // file.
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
        // Down from KURS2 checks KURS3 and loads the preset just saved.
        QTest::keyClick(window.Control(IDC_KURS2), Qt::Key_Down);
        EXPECT_TRUE(Button(window, IDC_KURS3)->isChecked());
        ExpectTexts(window, {{IDC_BEZ_BASIS, "CHF"},
                             {IDC_BEZ_WERT, "EUR"},
                             {IDC_WERT_KURS, "2"},
                             {IDC_NK_BASIS, "3"},
                             {IDC_NK_WERT, "4"}});
        window.reject();
    });
}

TEST_F(RuvaloDlgTest, FailedPullUndoesThePresetClick) {
    // Preset 2 has CHF, so a wrongly loaded preset would show in BEZ_BASIS.
    m_app.WriteSettings("[Kurs2]\r\nBezBasis=CHF\r\n");
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CQtDialogWindow& window) {
        Type(window, IDC_NK_BASIS, "abc");
        // The click pulls first, and the pull fails on "abc".
        Button(window, IDC_KURS2)->click();
        ASSERT_EQ(m_app.m_messages.size(), 1u);
        EXPECT_EQ(m_app.m_messages[0].text, kNotANumber);
        // After the failure the check goes back to KURS1 and the fields are pushed from the
        // unchanged members: NK_BASIS shows "2" again and BEZ_BASIS keeps DM.
        EXPECT_TRUE(Button(window, IDC_KURS1)->isChecked());
        EXPECT_FALSE(Button(window, IDC_KURS2)->isChecked());
        ExpectTexts(window, {{IDC_BEZ_BASIS, "DM"}, {IDC_NK_BASIS, "2"}});
        window.reject();
    });
}

TEST_F(RuvaloDlgTest, SaveAfterAFailedPullSavesNothing) {
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CQtDialogWindow& window) {
        Type(window, IDC_BEZ_BASIS, "CHF");
        Type(window, IDC_NK_WERT, "2,5");
        // Speichern pulls first. The pull fails on "2,5", so nothing is written and the settings
        // stay empty.
        Button(window, IDC_SPEICHERN)->click();
        ASSERT_EQ(m_app.m_messages.size(), 1u);
        EXPECT_EQ(m_app.m_messages[0].text, kNotANumber);
        EXPECT_EQ(m_app.SettingsBytes(), "");
        Type(window, IDC_NK_WERT, "2");
        window.reject();
    });
}

TEST_F(RuvaloDlgTest, FailedSettingsWritesAreReportedOnce) {
    // The settings path points into a directory that does not exist, so every write fails.
    m_app.m_pszProfileName += ".missing/Ruvalo.INI";
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CQtDialogWindow& window) {
        Button(window, IDC_SPEICHERN)->click();
        ASSERT_EQ(m_app.m_messages.size(), 1u);
        EXPECT_EQ(m_app.m_messages[0].text, kSaveFailed);
        EXPECT_EQ(m_app.m_messages[0].type, MB_ICONEXCLAMATION | MB_OK);
        EXPECT_EQ(m_app.m_messages[0].caption, "Ruvalo");
        ExpectTexts(window, {{IDC_BEZ_BASIS, "DM"}});
        window.reject();
    });
    // Speichern gave the first message. The writes made on closing add only one more.
    ASSERT_EQ(m_app.m_messages.size(), 2u) << "one message for the three closing writes";
    EXPECT_EQ(m_app.m_messages[1].text, kSaveFailed);
}

TEST_F(RuvaloDlgTest, AboutBoxFromTheContextMenu) {
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CQtDialogWindow& window) {
        bool aboutShown = false;
        // The timer fires inside the context menu's own event loop, after the menu has opened, and
        // inspects it there.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            // No separator of the system menu's: it would lead the menu.
            ASSERT_EQ(menu->actions().size(), 2);
            EXPECT_EQ(menu->actions()[0]->text().toStdString(), "&EZB-Referenzkurs...");
            EXPECT_EQ(menu->actions()[1]->text().toStdString(), "Inf&o \xC3\xBC"
                                                                "ber Ruvalo...");
            QTimer::singleShot(0, [&] {
                auto* about = dynamic_cast<CQtDialogWindow*>(QApplication::activeModalWidget());
                ASSERT_NE(about, nullptr);
                EXPECT_EQ(about->windowTitle().toStdString(), "Info \xC3\xBC"
                                                              "ber Ruvalo");
                aboutShown = true;
                QTest::keyClick(about, Qt::Key_Escape);
            });
            // O is the mnemonic of the second entry. It closes the menu and opens the about box,
            // which the inner timer finds and closes with Escape.
            QTest::keyClick(menu, Qt::Key_O); // the entry's mnemonic
        });
        // Sending the event blocks until the menu and the about box have closed, so aboutShown can
        // be checked right after it returns.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                window.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&window, &event);
        EXPECT_TRUE(aboutShown);
        // Once the about box has closed, the dialog is the modal window again.
        EXPECT_EQ(QApplication::activeModalWidget(), &window);
        window.reject();
    });
}

// The same menu from the keyboard, wherever the focus is: one menu per key.
TEST_F(RuvaloDlgTest, ShiftF10AndTheMenuKeyOpenTheCommandMenu) {
    // For each key and each of three controls, exactly one menu opens, and it is closed from the
    // timer.
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CQtDialogWindow& window) {
        struct Key {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        };
        // Shift+F10 and the Menu key are both tried from an edit, a push button and a radio
        // button.
        for (const Key key : {Key{Qt::Key_F10, Qt::ShiftModifier}, Key{Qt::Key_Menu, {}}}) {
            for (int id : {IDC_WERT_BASIS, IDC_RECHNEN, IDC_KURS1}) {
                SCOPED_TRACE(testing::Message() << "key " << key.key << " on control " << id);
                window.Control(id)->setFocus();
                int menus = 0;
                QTimer::singleShot(0, [&] {
                    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    ASSERT_NE(menu, nullptr);
                    ++menus;
                    EXPECT_EQ(menu->actions().back()->text().toStdString(), "Inf&o \xC3\xBC"
                                                                            "ber Ruvalo...");
                    menu->close();
                });
                QTest::keyClick(window.Control(id), key.key, key.modifiers);
                // Pending events are processed, so that a second menu the key might open would be
                // counted before the checks.
                QApplication::processEvents();
                EXPECT_EQ(menus, 1);
                EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            }
        }
        window.reject();
    });
}

// The help button and plain F1 each make one HELP_CONTEXT call with context 131174. F1 with Shift,
// Ctrl or Alt makes none, so exactly two calls are recorded.
TEST_F(RuvaloDlgTest, InfoAndF1AskForTheDialogsHelp) {
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CQtDialogWindow& window) {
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

TEST_F(RuvaloDlgTest, HelpWindowOpensOnceAndClosesWithTheDialog) {
    // With real help on, the help file is shown in a QTextBrowser top-level window. The file holds
    // an anchor named 131174, matching the help context.
    m_app.m_bRealHelp = true;
    m_app.m_pszHelpFilePath = m_app.m_pszProfileName + ".HLP";
    WriteBytes(m_app.m_pszHelpFilePath, "<html><head><title>Hilfe</title></head><body>"
                                        "<a name=\"131174\"></a>Kursrechner</body></html>");
    // Counts the visible help windows among all top-level widgets.
    const auto helpWindows = [] {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            count += qobject_cast<QTextBrowser*>(widget) != nullptr && widget->isVisible();
        }
        return count;
    };
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CQtDialogWindow& window) {
        Button(window, ID_HELP)->click();
        Button(window, ID_HELP)->click();
        // The second click reuses the open window instead of adding one, and neither click changes
        // the fields.
        EXPECT_EQ(helpWindows(), 1);
        ExpectTexts(window, {{IDC_BEZ_BASIS, "DM"}});
        window.reject();
    });
    // Closing the dialog closes its help window once pending events have been processed.
    QApplication::processEvents();
    EXPECT_EQ(helpWindows(), 0);
    EXPECT_TRUE(m_app.m_messages.empty());
}

TEST_F(RuvaloDlgTest, MissingHelpFileIsReported) {
    m_app.m_bRealHelp = true;
    // The file does not exist, so opening help fails and is reported with a message.
    m_app.m_pszHelpFilePath = m_app.m_pszProfileName + ".missing.HLP";
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CQtDialogWindow& window) {
        Type(window, IDC_WERT_BASIS, "100");
        Button(window, ID_HELP)->click();
        ASSERT_EQ(m_app.m_messages.size(), 1u);
        EXPECT_EQ(m_app.m_messages[0].text, "Die Hilfe konnte nicht aufgerufen werden.");
        // The message carries its own help context, 0x3F107, as recorded by the test application.
        EXPECT_EQ(m_app.m_messages[0].helpContext, 0x3F107u);
        EXPECT_EQ(m_app.m_messages[0].caption, "Ruvalo");
        // The typed "100" is still unformatted, which shows the help command does not push.
        ExpectTexts(window, {{IDC_WERT_BASIS, "100"}});
        window.reject();
    });
}

} // namespace
