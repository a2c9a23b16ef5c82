// The dialog "Liste umrechnen" with its real widgets against a local
// server: the preview and the columns found, the system's save dialog, the
// progress and the summary, Abbrechen while the work runs; reached from
// the rates dialog by the keyboard.
#include "dialog/ListDlg.h"
#include "dialog/ReferenceRateDlg.h"

#include "res/resource.h"
#include "tests/RatesServer.h"
#include "tests/qt/GuiTest.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include <filesystem>

namespace {

const std::string kListFixtures = RUVALO_LIST_FIXTURES;

std::string LabelText(CQtDialogWindow& window, int id) {
    return qobject_cast<QLabel*>(window.Control(id))->text().toStdString();
}
QComboBox* Columns(CQtDialogWindow& window, int id) {
    return qobject_cast<QComboBox*>(window.Control(id));
}

// Calls the step with the next modal window of the given type, other than
// the one named, once it is up. A polling timer, not a nested wait, so the
// modal run that shows the window is the one that ends when the step
// answers it.
template <typename Window>
void WhenModal(std::function<void(Window&)> step, const QWidget* besides = nullptr) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, step, besides] {
        auto* window = dynamic_cast<Window*>(QApplication::activeModalWidget());
        if (window == nullptr || window == besides || !window->isVisible()) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        step(*window);
    });
    timer->start();
}

// Answers the system's file dialog that opens next with the file, or
// cancels it when the file is empty.
void AnswerFileDialog(const std::string& file) {
    WhenModal<QFileDialog>([file](QFileDialog& dialog) {
        if (file.empty()) {
            dialog.reject();
            return;
        }
        dialog.selectFile(QString::fromStdString(file));
        static_cast<QDialog&>(dialog).accept(); // QFileDialog::accept, which checks the file
    });
}

class ListDlgTest : public testing::Test {
protected:
    static void SetUpTestSuite() { s_server = std::make_unique<RatesServer>(); }
    static void TearDownTestSuite() { s_server.reset(); }

    void SetUp() override {
        qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(m_cacheHome.Path().string()));
        Series("ok");
        std::filesystem::copy_file(kListFixtures + "/bank.csv", m_lists.File("bank.csv"));
    }
    void Series(const std::string& mode) {
        m_app.WriteSettings("[Quelle]\r\nZeitreihen=" + s_server->Url("/series/" + mode + "/") +
                            "\r\n");
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_lists.Path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::unique_ptr<RatesServer> s_server;
    TestDirectory m_cacheHome;
    TestDirectory m_lists;
    TestApp m_app;
};

std::unique_ptr<RatesServer> ListDlgTest::s_server;

// The preview shows the file's first lines and the lists its columns, those
// found chosen; Enter asks for the output with the save dialog and converts;
// the summary stands in the status, the progress bar full.
TEST_F(ListDlgTest, ConvertsWithTheColumnsFoundAndSaysWhatItDid) {
    CListDlg dialog(m_lists.File("bank.csv"), false, nullptr);
    RunModal(dialog, [&](CQtDialogWindow& window) {
        const QString preview =
            qobject_cast<QPlainTextEdit*>(window.Control(IDC_LISTE_VORSCHAU))->toPlainText();
        EXPECT_TRUE(preview.startsWith(QStringLiteral("\"Kontoinhaber:\";\"Erika Mustermann\"\n")));
        EXPECT_TRUE(preview.contains(QString::fromUtf8("\"Auftraggeber / Empfänger\"")))
            << "Windows-1252 shown as text";
        EXPECT_EQ(Columns(window, IDC_LISTE_DATUM)->currentText(), "Buchungstag");
        EXPECT_EQ(Columns(window, IDC_LISTE_BETRAG)->currentText(), "Betrag");
        EXPECT_EQ(Columns(window, IDC_LISTE_WAEHRUNG)->currentText(), QString::fromUtf8("Währung"));
        EXPECT_EQ(Columns(window, IDC_LISTE_DATUM)->count(), 6);
        EXPECT_EQ(LabelText(window, IDC_LISTE_KURSE),
                  "Kurse: der EZB-Referenzkurs des Tages jeder Zeile (oder der letzte davor)");
        // Another day's column: Valutadatum.
        Columns(window, IDC_LISTE_DATUM)->setCurrentIndex(1);
        AnswerFileDialog(m_lists.File("bank-EUR.csv"));
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(window.focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return LabelText(window, IDC_LISTE_STATUS).find("Ausgabe") != std::string::npos;
            },
            20000));
        EXPECT_EQ(LabelText(window, IDC_LISTE_STATUS),
                  "4 Zeilen umgerechnet, 3 ohne Kurs (Zeilen 10, 11, 12), 1 Anfrage, Ausgabe: "
                  "bank-EUR.csv");
        EXPECT_EQ(qobject_cast<QProgressBar*>(window.Control(IDC_LISTE_FORTSCHRITT))->value(),
                  1000);
        EXPECT_TRUE(window.Control(IDOK)->isEnabled());
        QTest::keyClick(window.focusWidget(), Qt::Key_Escape);
    });
    const std::string output = ReadBytes(m_lists.File("bank-EUR.csv"));
    EXPECT_NE(output.find("\"03.10.2020\";\"05.10.2020\";\"Z\xFCrich AG\";\"Honorar Oktober\";"
                          "\"2.500,00\";\"CHF\";\"0,9481\";\"05.10.2020\";\"2636,85\";"),
              std::string::npos)
        << "the franc's rate of the Valutadatum, not of the Buchungstag's Saturday";
    EXPECT_EQ(Files(), (std::vector<std::string>{"bank-EUR.csv", "bank.csv"}));
}

// Abbrechen while the data service trickles stops the work with nothing left
// behind, and the dialog stays; a cancelled save dialog starts nothing.
TEST_F(ListDlgTest, AbbrechenLeavesNothingBehind) {
    Series("slow");
    CListDlg dialog(m_lists.File("bank.csv"), false, nullptr);
    RunModal(dialog, [&](CQtDialogWindow& window) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        AnswerFileDialog("");
        QTest::keyClick(window.focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([] {
            return QApplication::activeModalWidget() != nullptr &&
                   qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) == nullptr;
        }));
        EXPECT_EQ(LabelText(window, IDC_LISTE_STATUS), "");
        AnswerFileDialog(m_lists.File("bank-EUR.csv"));
        QTest::keyClick(window.focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return LabelText(window, IDC_LISTE_STATUS) == "Kurse werden geladen \xE2\x80\xA6";
        }));
        EXPECT_FALSE(window.Control(IDOK)->isEnabled());
        QTest::keyClick(window.focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(LabelText(window, IDC_LISTE_STATUS), "Abgebrochen, nichts geschrieben.");
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.Control(IDOK)->isEnabled());
        EXPECT_EQ(Files(), std::vector<std::string>{"bank.csv"});
        QTest::keyClick(window.focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
    });
}

// A file that cannot be converted says why; only Abbrechen is left.
TEST_F(ListDlgTest, AFileWithoutHeaderSaysWhy) {
    WriteBytes(m_lists.File("ohne.csv"), "Name;Summe\nA;1,00\n");
    CListDlg dialog(m_lists.File("ohne.csv"), false, nullptr);
    RunModal(dialog, [&](CQtDialogWindow& window) {
        EXPECT_NE(LabelText(window, IDC_LISTE_STATUS)
                      .find("keine Kopfzeile mit einer Datumsspalte (Buchungstag"),
                  std::string::npos);
        EXPECT_FALSE(window.Control(IDOK)->isEnabled());
        EXPECT_FALSE(window.Control(IDC_LISTE_DATUM)->isEnabled());
        window.reject();
    });
}

// From the rates dialog: Alt+L, the system's file dialog, and the list's
// dialog by month when the box is checked.
TEST_F(ListDlgTest, TheRatesDialogOpensItWithItsBox) {
    m_app.WriteSettings("[Quelle]\r\nTageskurse=" + s_server->Url("/daily.xml") +
                        "\r\nVerlauf=" + s_server->Url("/hist-90d.xml") +
                        "\r\nZeitreihen=" + s_server->Url("/series/ok/") +
                        "\r\n[Referenzkurs]\r\nMonatsdurchschnitt=1\r\n");
    CReferenceRateDlg rates("USD", "EUR");
    RunModal(rates, [&](CQtDialogWindow& window) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        bool opened = false;
        AnswerFileDialog(m_lists.File("bank.csv"));
        WhenModal<CQtDialogWindow>(
            [&](CQtDialogWindow& list) {
                if (list.windowTitle() != "Liste umrechnen") {
                    ADD_FAILURE() << "not the list's dialog: " << list.windowTitle().toStdString();
                    return;
                }
                EXPECT_EQ(LabelText(list, IDC_LISTE_KURSE),
                          "Kurse: der Monatsdurchschnitt des Monats jeder Zeile (Umsatzsteuer)");
                EXPECT_EQ(LabelText(list, IDC_LISTE_DATEI), m_lists.File("bank.csv"));
                opened = true;
                list.reject();
            },
            &window);
        QTest::keyClick(window.focusWidget(), Qt::Key_L, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return opened; }));
        EXPECT_EQ(QApplication::activeModalWidget(), &window);
        window.reject();
    });
}

} // namespace
