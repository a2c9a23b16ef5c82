// The reference-rate dialog with its real widgets against a local server.
#include "dialog/ReferenceRateDlg.h"
#include "dialog/RuvaloDlg.h"
#include "rates/RateChart.h"
#include "rates/RateSeries.h"
#include "window/qt/Chart.h"

#include "res/resource.h"
#include "tests/RatesServer.h"
#include "tests/qt/GuiTest.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

const std::string kFixtures = RUVALO_RATES_FIXTURES;

QComboBox* List(CQtDialogWindow& window, int id) {
    return qobject_cast<QComboBox*>(window.Control(id));
}
// A label's words: the no-break spaces that keep "1 EUR" or a day on one
// line read as spaces (TheLinesBreakOnlyBetweenWhatMayPart looks at them).
std::string Label(CQtDialogWindow& window, int id) {
    return qobject_cast<QLabel*>(window.Control(id))
        ->text()
        .replace(QChar(0x00A0), QLatin1Char(' '))
        .toStdString();
}
std::string Selected(CQtDialogWindow& window, int id) {
    return List(window, id)->currentText().left(3).toStdString();
}

// How many requests of the data service came ("/count" for all), as the
// server counts them; -1 when it did not say within five seconds.
int Requests(const RatesServer& server, const char* counter = "/count/series") {
    QNetworkAccessManager manager;
    const std::unique_ptr<QNetworkReply> reply(
        manager.get(QNetworkRequest(QUrl(QString::fromStdString(server.Url(counter))))));
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 5000)) {
        return -1;
    }
    bool number = false;
    const int count = reply->readAll().trimmed().toInt(&number);
    return number ? count : -1;
}

const char* const kLoading = "Kurse werden geladen...";
// The fixtures' newest publication, a Friday, and the day after it.
const CCalendarDate kNewest = *CCalendarDate::FromIso("2026-11-27");
const CCalendarDate kSaturdayAfter = *CCalendarDate::FromIso("2026-11-28");

class ReferenceRateDlgTest : public testing::Test {
protected:
    static void SetUpTestSuite() { s_server = std::make_unique<RatesServer>(); }
    static void TearDownTestSuite() { s_server.reset(); }

    void SetUp() override {
        qputenv("XDG_CACHE_HOME", QByteArray::fromStdString(m_cacheHome.Path().string()));
        Source("/daily.xml", "/hist-90d.xml");
    }

    // Section "Quelle" of the settings file names the local server (paths)
    // or another address.
    void Source(const std::string& daily, const std::string& history,
                const std::string& series = "/series/ok/") {
        const auto url = [](const std::string& path) {
            return path.starts_with("/") ? s_server->Url(path) : path;
        };
        m_app.WriteSettings("[Quelle]\r\nTageskurse=" + url(daily) + "\r\nVerlauf=" + url(history) +
                            "\r\nZeitreihen=" + url(series) + "\r\n");
    }
    std::string CacheFile(const std::string& name) const {
        return m_cacheHome.File("ruvalo/" + name);
    }
    void CacheTheDailyFile() const {
        std::filesystem::create_directories(m_cacheHome.Path() / "ruvalo");
        WriteBytes(CacheFile("eurofxref-daily.xml"), ReadBytes(kFixtures + "/daily.xml"));
    }
    static bool Loaded(CQtDialogWindow& window) {
        return QTest::qWaitFor([&] { return Label(window, IDC_EZB_STATUS) != kLoading; }, 20000);
    }
    // A day typed is asked once the user paused: the dialog's pause timer
    // runs until then (a busy machine may run it late). Then its answer comes.
    static bool Answered(CQtDialogWindow& window) {
        const auto pausing = [&] {
            const auto timers = window.findChildren<QTimer*>(Qt::FindDirectChildrenOnly);
            return std::ranges::any_of(timers, &QTimer::isActive);
        };
        return QTest::qWaitFor([&] { return !pausing(); }, 20000) && Loaded(window);
    }

    static std::unique_ptr<RatesServer> s_server;
    TestDirectory m_cacheHome;
    TestApp m_app;
};

std::unique_ptr<RatesServer> ReferenceRateDlgTest::s_server;

// The whole way: the entry of the command menu, two codes typed at typing
// speed, Enter; the main dialog takes rate, codes and places and calculates.
// The dialog counts from the machine's day here: the server moves its days
// by whole weeks into the week before it.
TEST_F(ReferenceRateDlgTest, TypedCodesAndEnterFillTheConversionGroup) {
    const RatesServer recent({QStringLiteral("--recent")});
    m_app.WriteSettings("[Quelle]\r\nTageskurse=" + recent.Url("/daily.xml") +
                        "\r\nVerlauf=" + recent.Url("/hist-90d.xml") + "\r\n");
    const long long weeks = (CCalendarDate::Today().DayNumber() - kNewest.DayNumber()) / 7;
    const CCalendarDate published =
        CCalendarDate::FromDayNumber(kNewest.DayNumber() + 7 * std::max(0LL, weeks));
    CRuvaloDlg dialog;
    RunModal(dialog, [&](CQtDialogWindow& window) {
        Edit(window, IDC_WERT_BASIS)->setText(QStringLiteral("100"));
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            QTimer::singleShot(0, [&] {
                auto* rates = dynamic_cast<CQtDialogWindow*>(QApplication::activeModalWidget());
                ASSERT_NE(rates, nullptr);
                EXPECT_EQ(rates->windowTitle().toStdString(), "EZB-Referenzkurs");
                ASSERT_TRUE(Loaded(*rates));
                // The main dialog's names are no codes: USD and EUR.
                EXPECT_EQ(Selected(*rates, IDC_EZB_BASIS), "USD");
                EXPECT_EQ(Selected(*rates, IDC_EZB_WERT), "EUR");
                EXPECT_EQ(Text(*rates, IDC_EZB_KURS), "1,0432000");
                EXPECT_EQ(Label(*rates, IDC_EZB_STAND),
                          "Kurs vom Fr " + published.German() + " (EZB)");
                EXPECT_EQ(Label(*rates, IDC_EZB_BEDEUTUNG), "1 EUR = 1,0432000 USD");
                EXPECT_EQ(List(*rates, IDC_EZB_BASIS)->currentText().toStdString(),
                          "USD \xE2\x80\x93 US-Dollar");
                // Today's 29 (the lev has a fixed rate since 2026), the
                // euro, the 24 former currencies.
                EXPECT_EQ(List(*rates, IDC_EZB_BASIS)->count(), 54);
                ASSERT_EQ(rates->focusWidget(), List(*rates, IDC_EZB_BASIS));
                QTest::keyClicks(rates->focusWidget(), QStringLiteral("CHF"));
                QTest::keyClick(rates->focusWidget(), Qt::Key_Tab);
                ASSERT_EQ(rates->focusWidget(), List(*rates, IDC_EZB_WERT));
                QTest::keyClicks(rates->focusWidget(), QStringLiteral("JPY"));
                EXPECT_EQ(Text(*rates, IDC_EZB_KURS), "0,0057742");
                QTest::keyClick(rates->focusWidget(), Qt::Key_Return);
            });
            QTest::keyClick(menu, Qt::Key_E); // "&EZB-Referenzkurs..."
        });
        QTest::keyClick(window.focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
        const std::pair<int, const char*> expected[] = {
            {IDC_WERT_KURS, "0,0057742"}, {IDC_BEZ_BASIS, "CHF"}, {IDC_BEZ_WERT, "JPY"},
            {IDC_NK_BASIS, "2"},          {IDC_NK_WERT, "0"},     {IDC_WERT_UMGERECHNET, "17318"}};
        for (const auto& [id, text] : expected) {
            EXPECT_EQ(Text(window, id), text) << "control " << id;
        }
        window.reject();
    });
    EXPECT_TRUE(m_app.m_messages.empty());
    EXPECT_NE(ReadBytes(CacheFile("eurofxref-daily.xml")).find(published.German().substr(6)),
              std::string::npos);
    EXPECT_NE(m_app.SettingsBytes().find("Tageskurse=" + recent.Url("/daily.xml") + "\r\n"),
              std::string::npos)
        << "section Quelle stays as the administrator wrote it";
}

// Runs the dialog alone with the main dialog's names, on a day after the
// fixtures' newest publication (a Saturday) unless another is given.
int RunRates(const std::string& base, const std::string& value,
             const std::function<void(CQtDialogWindow&)>& steps,
             const CCalendarDate& today = kSaturdayAfter) {
    CReferenceRateDlg dialog(base, value);
    dialog.m_today = today;
    return RunModal(dialog, steps);
}

// The server sees the program's name and version as the user agent.
TEST_F(ReferenceRateDlgTest, TheMainDialogsCodesArePreselected) {
    Source("/agent/daily.xml", "/hist-90d.xml");
    RunRates("JPY", "CHF", [&](CQtDialogWindow& window) {
        ASSERT_TRUE(Loaded(window));
        EXPECT_EQ(Selected(window, IDC_EZB_BASIS), "JPY");
        EXPECT_EQ(Selected(window, IDC_EZB_WERT), "CHF");
        EXPECT_EQ(Text(window, IDC_EZB_KURS), "173,1851375"); // 161.27 / 0.9312
        window.reject();
    });
}

// A day chooses the publication of that day or the last before it, from the
// history that the first typed day fetches.
TEST_F(ReferenceRateDlgTest, ADayTakesTheLastPublicationOnOrBeforeIt) {
    RunRates("USD", "EUR", [&](CQtDialogWindow& window) {
        ASSERT_TRUE(Loaded(window));
        const struct {
            const char* typed;
            const char* rate;
            const char* stand;
            const char* hint;
        } cases[] = {
            {"29.10.2026", "1,0398000", "Kurs vom Do 29.10.2026 (EZB)", ""},
            {"31.10.2026", "1,0398000", "Samstag, 31.10.: Kurs vom Do 29.10.2026",
             ""}, // the Saturday after a closed day
            {"31.10.26", "1,0398000", "Samstag, 31.10.: Kurs vom Do 29.10.2026", ""},
            {"", "1,0432000", "Kurs vom Fr 27.11.2026 (EZB)", ""},
            // Before the history: the pair's series from the data service.
            {"30.08.2026", "1,1033000", "Sonntag, 30.08.: Kurs vom Fr 28.08.2026", ""},
            {"03.01.1999", "", "",
             "F\xC3\xBCr den 03.01.1999 gibt es keine Kurse: Die ersten Referenzkurse sind vom "
             "04.01.1999."},
            {"29.11.2026", "", "",
             "Der 29.11.2026 liegt in der Zukunft. Kurse gibt es nur f\xC3\xBCr vergangene Tage."},
            {"31.11.2026", "", "", "Den 31.11.2026 gibt es nicht."},
            {"31-11-2026", "", "",
             "Bitte das Datum als TT.MM.JJJJ oder TT.MM.JJ eingeben oder das Feld leeren."},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            QLineEdit* date = Edit(window, IDC_EZB_DATUM);
            date->setFocus();
            date->selectAll();
            if (*c.typed == '\0') {
                QTest::keyClick(date, Qt::Key_Delete);
            } else {
                QTest::keyClicks(date, QString::fromUtf8(c.typed));
            }
            ASSERT_TRUE(Answered(window));
            EXPECT_EQ(Text(window, IDC_EZB_KURS), c.rate);
            EXPECT_EQ(Label(window, IDC_EZB_STAND), c.stand);
            EXPECT_EQ(Label(window, IDC_EZB_HINWEIS), c.hint);
        }
        // Enter with a refused day: the message, and the day has the focus.
        QTest::keyClick(window.focusWidget(), Qt::Key_Return);
        ASSERT_EQ(m_app.m_messages.size(), 1u);
        EXPECT_EQ(m_app.m_messages[0].text,
                  "Bitte das Datum als TT.MM.JJJJ oder TT.MM.JJ eingeben oder das Feld leeren.");
        EXPECT_EQ(window.focusWidget(), Edit(window, IDC_EZB_DATUM));
        EXPECT_TRUE(window.isVisible());
        window.reject();
    });
    EXPECT_EQ(ReadBytes(CacheFile("eurofxref-hist-90d.xml")),
              ReadBytes(kFixtures + "/hist-90d.xml"));
}

// A rate of few digits says so, and Enter asks whether to take the other
// direction instead (Ja), this one (Nein) or none (Abbrechen).
TEST_F(ReferenceRateDlgTest, ARateWithFewDigitsIsOfferedTheOtherWay) {
    const struct {
        int answer;
        int result;
        const char* base;
        const char* value;
        const char* rate;
    } cases[] = {
        {IDYES, IDOK, "IDR", "EUR", "17043,5500000"},
        {IDNO, IDOK, "EUR", "IDR", "0,0000587"},
        {IDCANCEL, IDCANCEL, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        m_app.m_messages.clear();
        m_app.m_nAnswer = c.answer;
        CReferenceRateDlg dialog("EUR", "IDR");
        dialog.m_today = kSaturdayAfter;
        const int result = RunModal(dialog, [&](CQtDialogWindow& window) {
            ASSERT_TRUE(Loaded(window));
            EXPECT_EQ(Text(window, IDC_EZB_KURS), "0,0000587");
            EXPECT_EQ(Label(window, IDC_EZB_HINWEIS),
                      "Der Kurs hat weniger als 4 g\xC3\xBCltige Stellen. Genauer ist die "
                      "umgekehrte Richtung: Basisw\xC3\xA4hrung IDR, Wertw\xC3\xA4hrung EUR.");
            QTest::keyClick(window.focusWidget(), Qt::Key_Return);
            if (window.isVisible()) {
                window.reject();
            }
        });
        EXPECT_EQ(result, c.result);
        ASSERT_EQ(m_app.m_messages.size(), 1u);
        EXPECT_EQ(m_app.m_messages[0].type, MB_YESNOCANCEL | MB_ICONQUESTION);
        EXPECT_EQ(m_app.m_messages[0].text,
                  "Der Kurs 0,0000587 hat weniger als 4 g\xC3\xBCltige Stellen; umgerechnete "
                  "Betr\xC3\xA4ge werden ungenau. Genauer ist die umgekehrte Richtung: "
                  "Basisw\xC3\xA4hrung IDR, Wertw\xC3\xA4hrung EUR, Kurs 17043,5500000.\n\nJa "
                  "\xC3\xBC"
                  "bernimmt die umgekehrte Richtung, Nein diesen Kurs, Abbrechen nichts.");
        EXPECT_EQ(dialog.m_strBasis, c.base);
        EXPECT_EQ(dialog.m_strWert, c.value);
        EXPECT_EQ(dialog.m_strKurs, c.rate);
    }
}

// A publication more than a week before the chosen day is taken only when
// the user confirms it; Nein, the default, keeps the dialog open.
TEST_F(ReferenceRateDlgTest, AnOldPublicationIsTakenOnlyWhenConfirmed) {
    const struct {
        const char* today;
        const char* typed;
        int answer;
        int result;
        const char* question; // null: none asked
    } cases[] = {
        {"04.12.2026", "", IDNO, IDOK, nullptr}, // a week after the Friday: still fresh
        {"05.12.2026", "", IDNO, IDCANCEL,
         "Der Kurs ist vom 27.11.2026, mehr als eine Woche vor dem 05.12.2026. Neuere Kurse hat "
         "das Programm nicht.\n\nDiesen Kurs trotzdem \xC3\xBC"
         "bernehmen?"},
        {"05.12.2026", "", IDYES, IDOK, ""},
        {"15.12.2026", "14.12.26", IDYES, IDOK,
         "Der Kurs ist vom 27.11.2026, mehr als eine Woche vor dem 14.12.2026. Neuere Kurse hat "
         "das Programm nicht.\n\nDiesen Kurs trotzdem \xC3\xBC"
         "bernehmen?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.today) + " " + c.typed);
        m_app.m_messages.clear();
        m_app.m_nAnswer = c.answer;
        const int result = RunRates(
            "USD", "EUR",
            [&](CQtDialogWindow& window) {
                ASSERT_TRUE(Loaded(window));
                QTest::keyClicks(Edit(window, IDC_EZB_DATUM), QString::fromUtf8(c.typed));
                ASSERT_TRUE(Loaded(window));
                QTest::keyClick(window.focusWidget(), Qt::Key_Return);
                if (window.isVisible()) {
                    window.reject();
                }
            },
            *CCalendarDate::FromGerman(c.today, kNewest));
        EXPECT_EQ(result, c.result);
        ASSERT_EQ(m_app.m_messages.size(), c.question != nullptr ? 1u : 0u);
        if (c.question != nullptr && *c.question != '\0') {
            EXPECT_EQ(m_app.m_messages[0].text, c.question);
            EXPECT_EQ(m_app.m_messages[0].type, MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION);
        }
    }
}

// Without the history the dialog names the file that failed and why, and a
// typed day takes the pair's series instead; "Erneut laden" fetches the
// history again, whose rates then count.
TEST_F(ReferenceRateDlgTest, AMissingHistoryIsNamedAndFetchedAgain) {
    Source("/daily.xml", "/status/404");
    RunRates("USD", "EUR", [&](CQtDialogWindow& window) {
        ASSERT_TRUE(Loaded(window));
        QTest::keyClicks(Edit(window, IDC_EZB_DATUM), QStringLiteral("01.11.2026"));
        ASSERT_TRUE(Answered(window));
        EXPECT_EQ(Label(window, IDC_EZB_STATUS),
                  "Verlauf der letzten 90 Tage nicht geladen: Der Server antwortete mit dem "
                  "Status 404 statt mit den Kursen.");
        EXPECT_EQ(Text(window, IDC_EZB_KURS), "1,0824000");
        EXPECT_EQ(Label(window, IDC_EZB_STAND), "Sonntag, 01.11.: Kurs vom Fr 30.10.2026");
        EXPECT_EQ(Label(window, IDC_EZB_HINWEIS), "");
        Source("/daily.xml", "/hist-90d.xml");
        QTest::keyClick(window.focusWidget(), Qt::Key_E, Qt::AltModifier); // "&Erneut laden"
        EXPECT_TRUE(QTest::qWaitFor([&] { return Text(window, IDC_EZB_KURS) == "1,0398000"; }));
        ASSERT_TRUE(Loaded(window));
        EXPECT_EQ(Label(window, IDC_EZB_STATUS), "");
        EXPECT_EQ(Label(window, IDC_EZB_STAND), "Sonntag, 01.11.: Kurs vom Do 29.10.2026");
        window.reject();
    });
}

void TypeDay(CQtDialogWindow& window, const char* day) {
    QLineEdit* date = Edit(window, IDC_EZB_DATUM);
    date->setFocus();
    date->selectAll();
    QTest::keyClicks(date, QString::fromUtf8(day));
}

// A day years back: the publication of that day or the last before it, of
// both currencies together, from one request for the pair; kept in the
// cache, so that the same day of the same pair works offline afterwards.
TEST_F(ReferenceRateDlgTest, AnOldDayTakesThePairsSeriesFromTheDataService) {
    const struct {
        const char* base;
        const char* value;
        const char* typed;
        const char* rate;
        const char* stand;
        const char* hint;
    } cases[] = {
        // Christmas: the Friday before, 1.0934 / 0.9595.
        {"USD", "CHF", "26.12.2016", "1,1395518", "Montag, 26.12.: Kurs vom Fr 23.12.2016", ""},
        {"JPY", "EUR", "04.01.1999", "129,8700000", "Kurs vom Mo 04.01.1999 (EZB)", ""},
        // The krona had no rate then: alone the service has none in the window,
        // beside the dollar the day is named.
        {"ISK", "EUR", "12.03.2010", "", "",
         "F\xC3\xBCr ISK gibt es vom 01.01.2010 bis 12.03.2010 keinen Referenzkurs."},
        {"ISK", "USD", "12.03.2010", "", "",
         "F\xC3\xBCr ISK gibt es am 12.03.2010 keinen Referenzkurs."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.base) + "/" + c.value + " " + c.typed);
        RunRates(c.base, c.value, [&](CQtDialogWindow& window) {
            ASSERT_TRUE(Loaded(window));
            TypeDay(window, c.typed);
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return !Label(window, IDC_EZB_HINWEIS).empty() ||
                       !Text(window, IDC_EZB_KURS).empty();
            }));
            ASSERT_TRUE(Loaded(window));
            EXPECT_EQ(Text(window, IDC_EZB_KURS), c.rate);
            EXPECT_EQ(Label(window, IDC_EZB_STAND), c.stand);
            EXPECT_EQ(Label(window, IDC_EZB_HINWEIS), c.hint);
            window.reject();
        });
    }
    const std::string cached = ReadBytes(CacheFile("EXR-CHF+USD-2016-10-01-2016-12-31.xml"));
    EXPECT_NE(cached.find("<generic:ObsValue value=\"1.0934\"/>"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(CacheFile("EXR-ISK-2010-01-01-2010-03-31.xml")));
    // Offline the cache serves; Enter takes the rate and its places.
    Source("/daily.xml", "/hist-90d.xml", "/status/503/");
    CReferenceRateDlg dialog("USD", "CHF");
    dialog.m_today = kSaturdayAfter;
    const int result = RunModal(dialog, [&](CQtDialogWindow& window) {
        ASSERT_TRUE(Loaded(window));
        TypeDay(window, "27.12.16");
        EXPECT_TRUE(QTest::qWaitFor([&] { return Text(window, IDC_EZB_KURS) == "1,1396242"; }))
            << "from the cache";
        EXPECT_EQ(Label(window, IDC_EZB_STAND), "Kurs vom Di 27.12.2016 (EZB)");
        QTest::keyClick(window.focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_strKurs, "1,1396242");
    EXPECT_EQ(dialog.m_strBasis, "USD");
    EXPECT_EQ(dialog.m_nNkWert, 2u);
    EXPECT_TRUE(m_app.m_messages.empty());
}

// Every bad answer of the data service: its reason under the rate, nothing
// taken by Enter, nothing kept in the cache; "Erneut laden" asks again.
TEST_F(ReferenceRateDlgTest, BadSeriesAnswersAreNamedAndTakeNothing) {
    using namespace std::chrono_literals;
    const std::string failed = "Kurse f\xC3\xBCr den 26.12.2016 nicht geladen: ";
    const struct {
        const char* mode; // of the local data service, or another address
        std::string hint;
    } cases[] = {
        {"http://127.0.0.1:9/EXR/", failed + "Keine Verbindung zum Server."},
        {"status/404", failed + "Die Adresse \xE2\x80\x9E" + s_server->Url("/series/status/404/") +
                           "\xE2\x80\x9C antwortete mit \xE2\x80\x9E"
                           "nicht gefunden\xE2\x80\x9C (404)."},
        {"status/400", failed + "Der Server antwortete mit dem Status 400 statt mit den Kursen."},
        {"status/500", failed + "Der Server antwortete mit dem Status 500 statt mit den Kursen."},
        {"html", failed + "Die Antwort ist eine Webseite, nicht die Referenzkurse."},
        {"cut", failed + "Die Antwort ist keine vollst\xC3\xA4ndige XML-Datei."},
        {"other", failed + "Die Antwort enth\xC3\xA4lt eine andere Zeitreihe als die erfragte."},
        {"big", failed + "Die Antwort ist gr\xC3\xB6\xC3\x9F"
                         "er als 1 MiB; das Laden wurde abgebrochen."},
        {"slow", failed + "Die Antwort kam nicht innerhalb von 2 Sekunden vollst\xC3\xA4ndig an."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        m_app.m_messages.clear();
        const std::string mode = c.mode;
        Source("/daily.xml", "/hist-90d.xml",
               mode.starts_with("http") ? mode : "/series/" + mode + "/");
        CReferenceRateDlg dialog("USD", "CHF", nullptr, 2000ms);
        dialog.m_today = kSaturdayAfter;
        RunModal(dialog, [&](CQtDialogWindow& window) {
            ASSERT_TRUE(Loaded(window));
            TypeDay(window, "26.12.2016");
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return !Label(window, IDC_EZB_HINWEIS).empty(); }, 5000));
            EXPECT_EQ(Label(window, IDC_EZB_HINWEIS), c.hint);
            EXPECT_EQ(Text(window, IDC_EZB_KURS), "");
            // Enter asks again, and tells the fault once that answer came.
            QTest::keyClick(window.focusWidget(), Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !m_app.m_messages.empty(); }, 5000));
            ASSERT_EQ(m_app.m_messages.size(), 1u);
            EXPECT_EQ(m_app.m_messages[0].text, c.hint);
            Source("/daily.xml", "/hist-90d.xml");
            QTest::keyClick(window.focusWidget(), Qt::Key_E, Qt::AltModifier); // "&Erneut laden"
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return Text(window, IDC_EZB_KURS) == "1,1395518"; }, 5000));
            window.reject();
        });
        EXPECT_EQ(dialog.m_strKurs, "");
        std::filesystem::remove(CacheFile("EXR-CHF+USD-2016-10-01-2016-12-31.xml"));
    }
}

// A missing observation ("NaN") on the day of the last publication: the
// currency has no rate that day, and the other's rate is not mixed with an
// earlier one.
TEST_F(ReferenceRateDlgTest, AMissingObservationNamesTheCurrencyAndTheDay) {
    Source("/daily.xml", "/hist-90d.xml", "/series/nan/");
    RunRates("USD", "CHF", [&](CQtDialogWindow& window) {
        ASSERT_TRUE(Loaded(window));
        TypeDay(window, "31.12.2016");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Label(window, IDC_EZB_HINWEIS).empty(); }));
        EXPECT_EQ(Label(window, IDC_EZB_HINWEIS),
                  "F\xC3\xBCr CHF gibt es am 30.12.2016 keinen Referenzkurs.");
        EXPECT_EQ(Text(window, IDC_EZB_KURS), "");
        window.reject();
    });
}

// What shows is whole and plain: the rate field looks read-only (as the
// dialog's background), the focus shows at once as after a Tab, and a hint
// of two lines has room for both.
TEST_F(ReferenceRateDlgTest, TheDialogShowsWhatItHolds) {
    RunRates("EUR", "IDR", [&](CQtDialogWindow& window) {
        ASSERT_TRUE(Loaded(window));
        QWidget* rate = window.Control(IDC_EZB_KURS);
        EXPECT_EQ(rate->palette().color(QPalette::Base), window.palette().color(QPalette::Window));
        QComboBox* first = List(window, IDC_EZB_BASIS);
        QApplication::setCursorFlashTime(0); // the field's cursor does not blink
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ASSERT_EQ(window.focusWidget(), first);
        const QImage atOpening = first->grab().toImage();
        QTest::keyClick(first, Qt::Key_Tab);
        QTest::keyClick(window.focusWidget(), Qt::Key_Backtab);
        ASSERT_EQ(window.focusWidget(), first);
        EXPECT_EQ(first->grab().toImage(), atOpening);
        auto* hint = qobject_cast<QLabel*>(window.Control(IDC_EZB_HINWEIS));
        ASSERT_GT(hint->heightForWidth(hint->width()), hint->fontMetrics().lineSpacing());
        EXPECT_LE(hint->heightForWidth(hint->width()), hint->height());
        window.reject();
    });
}

// A list opens on the currency its field names (none for a text that
// names none), so that Enter in an unchanged list changes nothing; setting
// that entry leaves the typed text alone. It opens as wide as its longest
// entry, and the field keeps its size.
TEST_F(ReferenceRateDlgTest, AListOpensOnTheFieldsCurrencyAndShowsWholeEntries) {
    RunRates("DM", "Euro", [&](CQtDialogWindow& window) {
        ASSERT_TRUE(Loaded(window));
        for (const auto& [id, entry] : {std::pair{IDC_EZB_BASIS, "USD \xE2\x80\x93 US-Dollar"},
                                        std::pair{IDC_EZB_WERT, "EUR \xE2\x80\x93 Euro"}}) {
            SCOPED_TRACE(entry);
            QComboBox* list = List(window, id);
            const int width = list->width();
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
            ASSERT_TRUE(QTest::qWaitFor([&] { return list->view()->isVisible(); }));
            EXPECT_EQ(list->view()->currentIndex().data().toString().toStdString(), entry);
            int widest = 0;
            for (int i = 0; i < list->count(); ++i) {
                widest = std::max(widest,
                                  list->view()->fontMetrics().horizontalAdvance(list->itemText(i)));
            }
            EXPECT_GE(list->view()->viewport()->width(), widest);
            EXPECT_EQ(list->width(), width);
            QTest::keyClick(list->view(), Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !list->view()->isVisible(); }));
            EXPECT_EQ(list->currentText().toStdString(), entry);
        }
        EXPECT_EQ(Text(window, IDC_EZB_KURS), "1,0432000");
        QComboBox* base = List(window, IDC_EZB_BASIS);
        base->setFocus();
        base->lineEdit()->selectAll();
        const struct {
            const char* typed;
            const char* current; // the entry the list opens on
        } cases[] = {{"chf", "CHF \xE2\x80\x93 Schweizer Franken"},
                     {"ch", ""},
                     {"XYZ", ""},
                     {"JPY", "JPY \xE2\x80\x93 Japanischer Yen"}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            base->lineEdit()->selectAll();
            QTest::keyClicks(base->lineEdit(), QString::fromUtf8(c.typed));
            EXPECT_EQ(base->currentText(), QString::fromUtf8(c.typed));
            EXPECT_EQ(base->lineEdit()->cursorPosition(), QString::fromUtf8(c.typed).size());
            EXPECT_EQ(base->currentIndex() < 0 ? std::string()
                                               : base->itemText(base->currentIndex()).toStdString(),
                      c.current);
        }
        window.reject();
    });
}

// How far a colour lies from another, over the three channels.
int ColourDistance(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
           std::abs(a.blue() - b.blue());
}

// The colour nearest to `colour` among the device pixels around a point of
// the chart's own coordinates.
int NearestDistance(const QImage& image, const ChartPoint& point, QColor colour) {
    const double scale = image.devicePixelRatio();
    const int x = static_cast<int>(point.x * scale);
    const int y = static_cast<int>(point.y * scale);
    int nearest = 3 * 255;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (image.valid(x + dx, y + dy)) {
                nearest =
                    std::min(nearest, ColourDistance(image.pixelColor(x + dx, y + dy), colour));
            }
        }
    }
    return nearest;
}

bool HasColour(const QImage& image, QColor colour) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (ColourDistance(image.pixelColor(x, y), colour) < 40) {
                return true;
            }
        }
    }
    return false;
}

// The chart as drawn on the dialog, against the portable picture: a line
// through every day's point in the window text colour (at least half way
// from the background to it, as anti-aliasing leaves a line between
// pixels), the chosen point in the highlight colour, and no highlight at all
// without one.
void ExpectDrawn(CQtDialogWindow& window, ChartWidget& chart, const ChartPicture& picture) {
    const QImage image = window.grab(chart.geometry()).toImage();
    const QColor text = chart.palette().color(QPalette::WindowText);
    const QColor highlight = chart.palette().color(QPalette::Highlight);
    const int backgroundToText = ColourDistance(chart.palette().color(QPalette::Window), text);
    for (std::size_t i = 0; i < picture.line.size(); ++i) {
        if (picture.mark != picture.line[i]) {
            EXPECT_LT(NearestDistance(image, picture.line[i], text), backgroundToText / 2)
                << "day " << i << " of " << picture.line.size();
        }
    }
    if (picture.mark) {
        EXPECT_LT(NearestDistance(image, *picture.mark, highlight), 40);
    } else {
        EXPECT_FALSE(HasColour(image, highlight));
    }
}

// As the user chooses it: the list tells the dialog.
void ChooseBase(CQtDialogWindow& window, const char* code) {
    QComboBox* list = List(window, IDC_EZB_BASIS);
    const int index = list->findText(QString::fromUtf8(code), Qt::MatchStartsWith);
    list->setCurrentIndex(index);
    emit list->activated(index);
}

CReferenceRates HeldRates() {
    RatesProblem problem = RatesProblem::None;
    CReferenceRates rates =
        CReferenceRates::FromXml(ReadBytes(kFixtures + "/hist-90d.xml"), problem);
    rates.Merge(CReferenceRates::FromXml(ReadBytes(kFixtures + "/daily.xml"), problem));
    return rates;
}

// The chart draws the chosen pair's course over the history where the
// portable picture puts it, the chosen publication marked, and a screen
// reader hears it in one sentence. It follows pair and day without asking
// for anything; a day before the history shows the months of the pair's
// series, and without days there is only a line that says so.
TEST_F(ReferenceRateDlgTest, TheChartShowsThePairsCourseAndTheChosenDay) {
    const CReferenceRates held = HeldRates();
    RunRates("CHF", "USD", [&](CQtDialogWindow& window) {
        ASSERT_TRUE(Loaded(window));
        auto* chart = dynamic_cast<ChartWidget*>(window.Control(IDC_EZB_VERLAUF));
        ASSERT_NE(chart, nullptr);
        EXPECT_FALSE(chart->focusPolicy() & Qt::TabFocus);
        const struct {
            const char* base;
            const char* typed;
            const char* chosen;
        } cases[] = {
            {"CHF", "15.10.2026", "2026-10-15"},
            {"CHF", "18.10.2026", "2026-10-16"}, // a Sunday: the Friday before
            {"JPY", "18.10.2026", "2026-10-16"},
            {"JPY", "", "2026-11-27"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.base) + " " + c.typed);
            ChooseBase(window, c.base);
            TypeDay(window, c.typed);
            if (*c.typed == '\0') {
                QTest::keyClick(window.focusWidget(), Qt::Key_Delete);
            }
            ASSERT_TRUE(Answered(window));
            const CRateChart expected(held, c.base, "USD", CCalendarDate::FromIso(c.chosen));
            ASSERT_FALSE(expected.Empty());
            EXPECT_EQ(chart->accessibleName().toStdString(), expected.Description());
            EXPECT_TRUE(expected.Description().ends_with(
                "; gew\xC3\xA4hlt " + CCalendarDate::FromIso(c.chosen)->German() + ": " +
                Text(window, IDC_EZB_KURS)));
            ExpectDrawn(window, *chart, expected.Layout(chart->Area()));
        }
        EXPECT_TRUE(chart->accessibleName().startsWith(
            QStringLiteral("Verlauf JPY/USD vom 31.08.2026 bis 27.11.2026, zwischen ")));

        // Before the history: the pair's series of three months.
        ChooseBase(window, "CHF");
        TypeDay(window, "30.08.2026");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Text(window, IDC_EZB_KURS).empty(); }));
        RatesProblem problem = RatesProblem::None;
        const std::vector<CString> codes{"CHF", "USD"};
        const CRateChart series(
            ReadRateSeries(ReadBytes(CacheFile("EXR-CHF+USD-2026-06-01-2026-08-31.xml")), codes,
                           SeriesFrequency::Daily, problem),
            "CHF", "USD", CCalendarDate::FromIso("2026-08-28"));
        EXPECT_EQ(chart->accessibleName().toStdString(), series.Description());
        EXPECT_TRUE(series.Description().starts_with(
            "Verlauf CHF/USD vom 01.06.2026 bis 31.08.2026, zwischen "));
        ExpectDrawn(window, *chart, series.Layout(chart->Area()));

        // No rate of the krona in the window: no chart, its line instead.
        ChooseBase(window, "ISK");
        TypeDay(window, "12.03.2010");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Label(window, IDC_EZB_HINWEIS).empty(); }));
        EXPECT_EQ(chart->accessibleName().toStdString(), "Kein Verlauf f\xC3\xBCr ISK/USD");
        const CRateChart none(CReferenceRates(), "ISK", "USD", std::nullopt);
        ExpectDrawn(window, *chart, none.Layout(chart->Area()));
        window.reject();
    });
}

// Offline: the cache at once, and a plain word about it; without a cache the
// reason, and Enter takes nothing.
TEST_F(ReferenceRateDlgTest, OfflineTheCacheServesAndSaysSo) {
    m_app.WriteSettings("[Quelle]\r\nTageskurse=http://127.0.0.1:9/daily.xml\r\n"
                        "Verlauf=http://127.0.0.1:9/hist-90d.xml\r\n");
    RunRates("USD", "EUR", [&](CQtDialogWindow& window) {
        ASSERT_TRUE(Loaded(window));
        EXPECT_EQ(Label(window, IDC_EZB_STATUS),
                  "Tageskurse nicht geladen: Keine Verbindung zum Server. Verlauf der letzten 90 "
                  "Tage nicht geladen: Keine Verbindung zum Server. Gespeicherte Kurse gibt es "
                  "nicht.");
        EXPECT_EQ(Text(window, IDC_EZB_KURS), "");
        // Enter asks for the files again, and tells why once they failed.
        QTest::keyClick(window.focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !m_app.m_messages.empty(); }, 5000));
        ASSERT_EQ(m_app.m_messages.size(), 1u);
        EXPECT_EQ(m_app.m_messages[0].text, Label(window, IDC_EZB_STATUS));
        window.reject();
    });
    CacheTheDailyFile();
    RunRates("USD", "EUR", [&](CQtDialogWindow& window) {
        EXPECT_EQ(Text(window, IDC_EZB_KURS), "1,0432000") << "the cache shows at once";
        ASSERT_TRUE(Loaded(window));
        EXPECT_EQ(Label(window, IDC_EZB_STATUS),
                  "Keine Verbindung \xE2\x80\x93 gespeicherte Kurse vom 27.11.2026");
        QTest::keyClick(window.focusWidget(), Qt::Key_Return);
    });
}

// Every bad answer: its reason, the cached rates still in use, the cache as it was.
TEST_F(ReferenceRateDlgTest, BadAnswersKeepTheCache) {
    CacheTheDailyFile();
    const std::string cached = ReadBytes(CacheFile("eurofxref-daily.xml"));
    const struct {
        const char* path;
        const char* reason;
    } cases[] = {
        {"/status/404", "Der Server antwortete mit dem Status 404 statt mit den Kursen."},
        {"/status/500", "Der Server antwortete mit dem Status 500 statt mit den Kursen."},
        {"/html", "Die Antwort ist eine Webseite, nicht die Referenzkurse."},
        {"/text", "Die Antwort ist keine vollst\xC3\xA4ndige XML-Datei."},
        {"/truncated", "Die Antwort ist keine vollst\xC3\xA4ndige XML-Datei."},
        {"/cut/rates/3", "Die Antwort ist keine vollst\xC3\xA4ndige XML-Datei."},
        {"/cut/rates/20", "Die Antwort ist keine vollst\xC3\xA4ndige XML-Datei."},
        {"/cut/closing", "Die Antwort ist keine vollst\xC3\xA4ndige XML-Datei."},
        {"/cut/bytes/299", "Die Antwort ist keine vollst\xC3\xA4ndige XML-Datei."},
        {"/big", "Die Antwort ist gr\xC3\xB6\xC3\x9F"
                 "er als 1 MiB; das Laden wurde abgebrochen."},
        {"/break", "Die Verbindung brach w\xC3\xA4hrend der \xC3\x9C"
                   "bertragung ab."},
        {"/redirect/remote", "Der Server leitet zu einer nicht erlaubten Adresse weiter."},
        {"/redirect/loop", "Der Server leitet immer wieder weiter (mehr als f\xC3\xBCnfmal)."},
        {"/file/bad-rate.xml", "Die Kursdatei enth\xC3\xA4lt einen ung\xC3\xBCltigen Kurs."},
        {"/file/entities.xml",
         "Die Antwort enth\xC3\xA4lt eine Dokumenttyp-Deklaration und wurde abgelehnt."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Source(c.path, "/hist-90d.xml");
        RunRates("USD", "EUR", [&](CQtDialogWindow& window) {
            ASSERT_TRUE(Loaded(window));
            EXPECT_EQ(Label(window, IDC_EZB_STATUS),
                      "Tageskurse nicht geladen: " + std::string(c.reason) +
                          " Gespeicherte Kurse vom 27.11.2026.");
            EXPECT_EQ(Text(window, IDC_EZB_KURS), "1,0432000");
            window.reject();
        });
        EXPECT_EQ(ReadBytes(CacheFile("eurofxref-daily.xml")), cached);
    }
    Source("/redirect/local", "/hist-90d.xml"); // a redirect on the same host is followed
    RunRates("USD", "EUR", [&](CQtDialogWindow& window) {
        ASSERT_TRUE(Loaded(window));
        EXPECT_EQ(Label(window, IDC_EZB_STATUS).find("Gespeicherte"), std::string::npos);
        window.reject();
    });
}

TEST_F(ReferenceRateDlgTest, AnAddressThatIsNotAllowedIsNotAsked) {
    m_app.WriteSettings("[Quelle]\r\nTageskurse=http://mirror.example/%2Fdaily.xml\r\n"
                        "Verlauf=" +
                        s_server->Url("/status/404") + "\r\n");
    RunRates("USD", "EUR", [&](CQtDialogWindow& window) {
        ASSERT_TRUE(Loaded(window));
        EXPECT_EQ(
            Label(window, IDC_EZB_STATUS),
            "Tageskurse nicht geladen: Die Adresse "
            "\xE2\x80\x9Ehttp://mirror.example/%2Fdaily.xml\xE2\x80\x9C ist nicht "
            "erlaubt: nur https, oder http zu 127.0.0.1 oder ::1. Verlauf der letzten 90 Tage "
            "nicht geladen: Der Server antwortete mit dem Status 404 statt mit den Kursen. "
            "Gespeicherte Kurse gibt es nicht.");
        window.reject();
    });
}

// The data service's address keeps the same rules: nothing is asked there,
// and the line that says so has room for all of it.
TEST_F(ReferenceRateDlgTest, ADataServiceAddressThatIsNotAllowedIsNotAsked) {
    m_app.WriteSettings("[Quelle]\r\nTageskurse=" + s_server->Url("/daily.xml") +
                        "\r\nVerlauf=" + s_server->Url("/hist-90d.xml") +
                        "\r\nZeitreihen=http://mirror.example/EXR\r\n");
    RunRates("USD", "CHF", [&](CQtDialogWindow& window) {
        ASSERT_TRUE(Loaded(window));
        TypeDay(window, "26.12.2016");
        ASSERT_TRUE(Answered(window));
        EXPECT_EQ(Label(window, IDC_EZB_HINWEIS),
                  "Kurse f\xC3\xBCr den 26.12.2016 nicht geladen: Die Adresse "
                  "\xE2\x80\x9Ehttp://mirror.example/EXR/\xE2\x80\x9C ist nicht erlaubt: nur "
                  "https, oder http zu 127.0.0.1 oder ::1.");
        auto* hint = qobject_cast<QLabel*>(window.Control(IDC_EZB_HINWEIS));
        EXPECT_LE(hint->heightForWidth(hint->width()), hint->height()) << "all lines fit";
        EXPECT_EQ(Text(window, IDC_EZB_KURS), "");
        window.reject();
    });
}

// The former currencies follow today's in the lists; a fixed rate against
// the euro is shown and taken as every rate, through the euro against
// another currency, and none between two fixed currencies.
TEST_F(ReferenceRateDlgTest, FormerCurrenciesAndTheEurosFixedRates) {
    const struct {
        const char* base;
        const char* value;
        const char* rate;
        const char* stand;
        const char* hint;
    } cases[] = {
        {"DEM", "EUR", "1,9558300", "Fester Umrechnungskurs seit 01.01.1999",
         "1 EUR = 1,95583 DEM \xE2\x80\x93 fester Umrechnungskurs seit 01.01.1999."},
        {"USD", "DEM", "0,5333797", "Kurs vom Fr 27.11.2026 (EZB)",
         "\xC3\x9C"
         "ber den Euro: 1 EUR = 1,95583 DEM (fest seit 01.01.1999) und 1 EUR = 1,0432 "
         "USD (Referenzkurs vom 27.11.2026)."},
        {"DEM", "FRF", "", "",
         "DEM und FRF haben beide einen festen Umrechnungskurs zum Euro: Betr\xC3\xA4ge werden "
         "\xC3\xBC"
         "ber den Euro-Betrag umgerechnet, nicht mit einem Kurs zwischen beiden."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.base) + "/" + c.value);
        m_app.m_messages.clear();
        CReferenceRateDlg dialog(c.base, c.value);
        dialog.m_today = kSaturdayAfter;
        const int result = RunModal(dialog, [&](CQtDialogWindow& window) {
            ASSERT_TRUE(Loaded(window));
            QComboBox* list = List(window, IDC_EZB_BASIS);
            EXPECT_EQ(list->itemText(list->count() - 1).toStdString(),
                      "TRL \xE2\x80\x93 Alte T\xC3\xBCrkische Lira (bis 2004)");
            EXPECT_EQ(list->itemText(29).toStdString(), "ZAR \xE2\x80\x93 S\xC3\xBC"
                                                        "dafrikanischer Rand")
                << "today's come first";
            EXPECT_EQ(list->itemText(30).toStdString(),
                      "ATS \xE2\x80\x93 \xC3\x96sterreichischer Schilling (fest seit 1999)");
            EXPECT_EQ(Text(window, IDC_EZB_KURS), c.rate);
            EXPECT_EQ(Label(window, IDC_EZB_STAND), c.stand);
            EXPECT_EQ(Label(window, IDC_EZB_HINWEIS), c.hint);
            QTest::keyClick(window.focusWidget(), Qt::Key_Return);
            if (window.isVisible()) {
                window.reject();
            }
        });
        EXPECT_EQ(result, *c.rate != '\0' ? IDOK : IDCANCEL);
        EXPECT_EQ(dialog.m_strKurs, c.rate);
        EXPECT_EQ(m_app.m_messages.size(), *c.rate != '\0' ? 0u : 1u);
    }
}

// The month's averages for the VAT return: the box asks at once and is kept
// for the next opening; a month's rate is taken without asking, the running
// month has none; "Kopieren" puts the rate with its source on the clipboard.
// The rates are the server's averages of its made-up days.
TEST_F(ReferenceRateDlgTest, TheMonthsAverageAndTheRateCopiedWithItsSource) {
    const auto box = [](CQtDialogWindow& window) {
        return qobject_cast<QCheckBox*>(window.Control(IDC_EZB_MONAT));
    };
    const auto copy = [](CQtDialogWindow& window) { return window.Control(IDC_EZB_KOPIEREN); };
    RunRates("CHF", "USD", [&](CQtDialogWindow& window) {
        ASSERT_TRUE(Loaded(window));
        QApplication::clipboard()->clear();
        qobject_cast<QAbstractButton*>(copy(window))->click();
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
                  "1 USD = 0,8926380 CHF (EZB-Referenzkurs vom 27.11.2026)");
        TypeDay(window, "30.10.2020");
        ASSERT_TRUE(Answered(window));
        EXPECT_EQ(Text(window, IDC_EZB_KURS), "0,8421955") << "the day's rate";
        ASSERT_FALSE(box(window)->isChecked());
        box(window)->click();
        ASSERT_TRUE(Loaded(window));
        EXPECT_EQ(Text(window, IDC_EZB_KURS), "0,8694259");
        EXPECT_EQ(Label(window, IDC_EZB_STAND), "Monatsdurchschnitt Oktober 2020 (EZB)");
        EXPECT_EQ(Label(window, IDC_EZB_HINWEIS), "");
        qobject_cast<QAbstractButton*>(copy(window))->click();
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
                  "1 USD = 0,8694259 CHF (EZB-Monatsdurchschnitt Oktober 2020)");
        TypeDay(window, "02.11.2026");
        ASSERT_TRUE(Answered(window));
        EXPECT_EQ(Text(window, IDC_EZB_KURS), "");
        EXPECT_EQ(Label(window, IDC_EZB_HINWEIS),
                  "Der Monatsdurchschnitt f\xC3\xBCr November 2026 steht erst nach dem "
                  "Monatsende fest.");
        EXPECT_FALSE(copy(window)->isEnabled());
        QTest::keyClick(window.focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(window.isVisible()) << "nothing taken";
        window.reject();
    });
    ASSERT_EQ(m_app.m_messages.size(), 1u);
    EXPECT_NE(m_app.m_messages[0].text.find("steht erst nach dem Monatsende fest"),
              std::string::npos);
    EXPECT_NE(m_app.SettingsBytes().find("[Referenzkurs]\r\nMonatsdurchschnitt=1\r\n"),
              std::string::npos);

    m_app.m_messages.clear();
    CReferenceRateDlg dialog("USD", "EUR");
    dialog.m_today = kSaturdayAfter;
    const int result = RunModal(dialog, [&](CQtDialogWindow& window) {
        EXPECT_TRUE(box(window)->isChecked()) << "kept from the last opening";
        TypeDay(window, "27.11.2020");
        ASSERT_TRUE(Answered(window));
        EXPECT_EQ(Text(window, IDC_EZB_KURS), "1,0997900");
        const auto* chart = window.Control(IDC_EZB_VERLAUF);
        EXPECT_TRUE(chart->accessibleName().startsWith(
            "Monatsdurchschnitte USD/EUR von Dezember 2019 bis November 2020"))
            << chart->accessibleName().toStdString();
        QTest::keyClick(window.focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_strKurs, "1,0997900");
    EXPECT_TRUE(m_app.m_messages.empty()) << "a month's first day is not an old publication";
}

// A line breaks only where its words may part: never inside "1 EUR",
// between a rate and its currency or inside a day, at any screen scale
// (the labels' text lays out as the label lays it out).
TEST_F(ReferenceRateDlgTest, TheLinesBreakOnlyBetweenWhatMayPart) {
    RunRates("DEM", "USD", [&](CQtDialogWindow& window) {
        ASSERT_TRUE(Loaded(window));
        TypeDay(window, "29.10.2026");
        ASSERT_TRUE(Answered(window));
        for (const int id : {IDC_EZB_HINWEIS, IDC_EZB_STAND, IDC_EZB_BEDEUTUNG}) {
            auto* label = qobject_cast<QLabel*>(window.Control(id));
            const QString text = label->text();
            SCOPED_TRACE(text.toStdString());
            QTextLayout layout(text, label->font());
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            std::vector<int> lineOf(static_cast<std::size_t>(text.size()));
            for (int line = 0;; ++line) {
                QTextLine laid = layout.createLine();
                if (!laid.isValid()) {
                    break;
                }
                laid.setLineWidth(label->width());
                for (int i = laid.textStart(); i < laid.textStart() + laid.textLength(); ++i) {
                    lineOf[static_cast<std::size_t>(i)] = line;
                }
            }
            layout.endLayout();
            static const QRegularExpression together(QStringLiteral(
                "[0-9][0-9,]*[ \\x{00A0}][A-Z]{3}|(Mo|Di|Mi|Do|Fr|Sa|So)[ \\x{00A0}][0-9.]+"));
            int pairs = 0;
            for (auto match = together.globalMatch(text); match.hasNext(); ++pairs) {
                const QRegularExpressionMatch pair = match.next();
                EXPECT_EQ(lineOf[static_cast<std::size_t>(pair.capturedStart())],
                          lineOf[static_cast<std::size_t>(pair.capturedEnd() - 1)])
                    << pair.captured().toStdString();
            }
            EXPECT_GT(pairs, 0);
        }
        EXPECT_NE(qobject_cast<QLabel*>(window.Control(IDC_EZB_HINWEIS))
                      ->text()
                      .count(QStringLiteral("1\u00A0EUR")),
                  0);
        window.reject();
    });
}

// The longest lines the dialog shows are whole and clear of the buttons:
// both files' failures under the status, each quoting a long address, and
// under the rate an old day's failure quoting the data service's.
TEST_F(ReferenceRateDlgTest, TheLongestLinesAreWhole) {
    CacheTheDailyFile();
    const std::string mirror = "http://mirror.example.org/statistik/referenzkurse/aktuell/";
    m_app.WriteSettings("[Quelle]\r\nTageskurse=" + mirror +
                        "eurofxref-daily.xml\r\nVerlauf=" + mirror +
                        "eurofxref-hist-90d.xml\r\nZeitreihen=" + mirror + "datenservice/EXR/\r\n");
    RunRates("USD", "CHF", [&](CQtDialogWindow& window) {
        TypeDay(window, "26.12.2016");
        ASSERT_TRUE(Answered(window));
        const QRect buttons = window.Control(IDOK)->geometry();
        for (const int id : {IDC_EZB_STATUS, IDC_EZB_HINWEIS}) {
            auto* label = qobject_cast<QLabel*>(window.Control(id));
            SCOPED_TRACE(label->text().toStdString());
            EXPECT_GT(label->text().size(), id == IDC_EZB_STATUS ? 350 : 150);
            const QRect needed = label->fontMetrics().boundingRect(
                QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, label->text());
            EXPECT_LE(needed.width(), label->width());
            EXPECT_LE(needed.height(), label->height());
            EXPECT_LT(label->geometry().bottom(), buttons.top());
        }
        window.reject();
    });
}

// Escape while a slow server trickles ends the dialog at once, whether the
// files or an old day's series are on their way.
TEST_F(ReferenceRateDlgTest, CancelWhileLoadingEndsAtOnce) {
    Source("/slow", "/slow");
    const int before = Requests(*s_server, "/count");
    int result = RunRates("USD", "EUR", [&](CQtDialogWindow& window) {
        // Both files on their way: the server has their requests (each
        // look at the count is a request too).
        int looks = 0;
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return Requests(*s_server, "/count") - before - ++looks >= 2; }));
        EXPECT_EQ(Label(window, IDC_EZB_STATUS), kLoading);
        QTest::keyClick(window.focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(std::filesystem::exists(CacheFile("eurofxref-daily.xml")));
    Source("/daily.xml", "/hist-90d.xml", "/series/slow/");
    result = RunRates("USD", "CHF", [&](CQtDialogWindow& window) {
        ASSERT_TRUE(Loaded(window));
        const int asked = Requests(*s_server);
        TypeDay(window, "26.12.2016");
        ASSERT_TRUE(QTest::qWaitFor([&] { return Requests(*s_server) == asked + 1; }));
        EXPECT_EQ(Label(window, IDC_EZB_STATUS), kLoading);
        QTest::keyClick(window.focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(std::filesystem::exists(CacheFile("EXR-CHF+USD-2016-10-01-2016-12-31.xml")));
}

// A server that sends a byte a second is given up when the time limit for
// the whole request runs out, and the dialog says so.
TEST_F(ReferenceRateDlgTest, ATricklingServerIsGivenUpAfterTheTimeLimit) {
    using namespace std::chrono_literals;
    Source("/slow", "/slow");
    CReferenceRateDlg dialog("USD", "EUR", nullptr, 2000ms);
    dialog.m_today = kSaturdayAfter;
    RunModal(dialog, [&](CQtDialogWindow& window) {
        EXPECT_EQ(Label(window, IDC_EZB_STATUS), kLoading);
        ASSERT_TRUE(Loaded(window));
        EXPECT_EQ(Label(window, IDC_EZB_STATUS),
                  "Tageskurse nicht geladen: Die Antwort kam nicht innerhalb von 2 Sekunden "
                  "vollst\xC3\xA4ndig an. Verlauf der letzten 90 Tage nicht geladen: Die Antwort "
                  "kam nicht innerhalb von 2 Sekunden vollst\xC3\xA4ndig an. Gespeicherte Kurse "
                  "gibt es nicht.");
        window.reject();
    });
}

// A test certificate authority in the test's directory signs the server's
// certificate: trusted once the TLS configuration holds the authority (as
// the system store would), refused before.
TEST_F(ReferenceRateDlgTest, FetchesOverHttpsOnlyFromATrustedAuthority) {
    const TestDirectory keys;
    const std::string make =
        "cd '" + keys.Path().string() +
        "' && openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj '/CN=Ruvalo Test CA' "
        "-keyout ca.key -out ca.pem && openssl req -newkey rsa:2048 -nodes -subj '/CN=127.0.0.1' "
        "-keyout server.key -out server.csr && printf 'subjectAltName=IP:127.0.0.1\\n' >ext && "
        "openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 "
        "-extfile ext -out server.pem 2>/dev/null";
    ASSERT_EQ(std::system(("(" + make + ") >/dev/null 2>&1").c_str()), 0);
    const RatesServer https({QStringLiteral("--tls"),
                             QString::fromStdString(keys.File("server.pem")),
                             QString::fromStdString(keys.File("server.key"))});
    m_app.WriteSettings("[Quelle]\r\nTageskurse=" + https.Url("/daily.xml", "https") +
                        "\r\nVerlauf=" + https.Url("/hist-90d.xml", "https") + "\r\n");
    RunRates("USD", "EUR", [&](CQtDialogWindow& window) {
        ASSERT_TRUE(Loaded(window));
        EXPECT_EQ(Label(window, IDC_EZB_STATUS),
                  "Tageskurse nicht geladen: Die sichere Verbindung zum Server kam nicht zustande "
                  "(Zertifikat oder TLS). Verlauf der letzten 90 Tage nicht geladen: Die sichere "
                  "Verbindung zum Server kam nicht zustande (Zertifikat oder TLS). Gespeicherte "
                  "Kurse gibt es nicht.");
        window.reject();
    });
    const QSslConfiguration systemDefault = QSslConfiguration::defaultConfiguration();
    QSslConfiguration withTestAuthority = systemDefault;
    withTestAuthority.addCaCertificates(QString::fromStdString(keys.File("ca.pem")));
    QSslConfiguration::setDefaultConfiguration(withTestAuthority);
    RunRates("USD", "EUR", [&](CQtDialogWindow& window) {
        ASSERT_TRUE(Loaded(window));
        EXPECT_EQ(Text(window, IDC_EZB_KURS), "1,0432000");
        EXPECT_EQ(Label(window, IDC_EZB_STATUS).find("Verbindung"), std::string::npos);
        window.reject();
    });
    QSslConfiguration::setDefaultConfiguration(systemDefault);
    EXPECT_EQ(ReadBytes(CacheFile("eurofxref-daily.xml")), ReadBytes(kFixtures + "/daily.xml"));
}

} // namespace
