// The rates dialog's lines from answers made up by the rules alone: no
// window, no server.
#include "texts/RatesSentences.h"

#include "res/Resources.h"
#include "tests/rates/RatesFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Problem = RateChoice::Problem;
using namespace std::chrono_literals;

// The bytes of a no-break space, which Tildes looks for.
const std::string kNbsp = "\xC2\xA0";

// The text with its no-break spaces shown as "~".
std::string Tildes(std::string_view text) {
    // Each no-break space becomes one "~", and every other byte is copied as it is, so a
    // multi-byte letter passes through unchanged.
    std::string shown;
    for (std::size_t at = 0; at < text.size();) {
        if (text.substr(at, kNbsp.size()) == kNbsp) {
            shown += '~';
            at += kNbsp.size();
        } else {
            shown += text[at++];
        }
    }
    return shown;
}
// Today is fixed, so an empty day picks the newest rates, 27.11.2026, and the ages of dates do not
// depend on when the test runs.
const CCalendarDate kToday = *CCalendarDate::FromIso("2026-11-28");

class RatesSentencesTest : public testing::Test {
protected:
    // Runs once for the suite, so the sentences' texts can be found before any test asks for them.
    static void SetUpTestSuite() { InstallResources(ProgramResources()); }

    // The answer of a question as the rates source gives it, from the days
    // given.
    static RatesAnswer Answer(const char* base, const char* value, const char* day,
                              bool monthly = false) {
        RatesProblem problem = RatesProblem::None;
        // Three publication days: 27.11.2026 has USD and IDR, 15.10.2020 has USD, and 23.12.2016
        // has USD and CHF. Days that are absent, such as 26.12.2016, fall back to the day before.
        const CReferenceRates rates = CReferenceRates::FromXml(
            RatesFile(Day("2026-11-27", Rate("USD", "1.0432") + Rate("IDR", "17043.55")) +
                      Day("2020-10-15", Rate("USD", "1.1698")) +
                      Day("2016-12-23", Rate("USD", "1.0456") + Rate("CHF", "1.0702"))),
            problem);
        RatesAnswer answer;
        // Assigns only the RateChoice part of the answer. The fields the dialog fills from the
        // question are set below.
        static_cast<RateChoice&>(answer) = monthly
                                               ? ChooseMonthlyRate(rates, base, value, day, kToday)
                                               : ChooseRate(rates, base, value, day, kToday);
        answer.base = base;
        answer.value = value;
        answer.dayText = day;
        return answer;
    }

    // The time limit that the status lines quote as "15 Sekunden".
    const CRatesSentences m_sentences{15s};
};

// Each answer's lines as the labels show them (no-break spaces as "~"
// here), and the line Kopieren puts on the clipboard, with plain spaces.
TEST_F(RatesSentencesTest, TheLinesOfARate) {
    const struct {
        RatesAnswer answer;
        const char* meaning;
        const char* stand;
        const char* hint;
        const char* copy;
    } cases[] = {
        {Answer("USD", "EUR", ""), "1~EUR = 1,0432000~USD", "Kurs vom Fr~27.11.2026 (EZB)", "",
         "1 EUR = 1,0432000 USD (EZB-Referenzkurs vom 27.11.2026)"},
        {Answer("CHF", "USD", "26.12.2016"), "1~USD = 1,0235272~CHF",
         "Montag,~26.12.: Kurs vom Fr~23.12.2016", "",
         "1 USD = 1,0235272 CHF (EZB-Referenzkurs vom 23.12.2016)"},
        {Answer("DEM", "EUR", "15.10.2020"), "1~EUR = 1,9558300~DEM",
         "Fester Umrechnungskurs seit 01.01.1999",
         "1~EUR = 1,95583~DEM \xE2\x80\x93 fester Umrechnungskurs seit 01.01.1999.",
         "1 EUR = 1,9558300 DEM (fester Umrechnungskurs seit 01.01.1999)"},
        {Answer("DEM", "USD", "15.10.2020"), "1~USD = 1,6719354~DEM",
         "Kurs vom Do~15.10.2020 (EZB)",
         "\xC3\x9C"
         "ber den Euro: 1~EUR = 1,95583~DEM (fest seit 01.01.1999) und 1~EUR = 1,1698~USD "
         "(Referenzkurs vom 15.10.2020).",
         "1 USD = 1,6719354 DEM (EZB-Referenzkurs vom 15.10.2020, DEM fest seit 01.01.1999)"},
        {Answer("EUR", "IDR", ""), "1~IDR = 0,0000587~EUR", "Kurs vom Fr~27.11.2026 (EZB)",
         "Der Kurs hat weniger als 4 g\xC3\xBCltige Stellen. Genauer ist die umgekehrte Richtung: "
         "Basisw\xC3\xA4hrung IDR, Wertw\xC3\xA4hrung EUR.",
         "1 IDR = 0,0000587 EUR (EZB-Referenzkurs vom 27.11.2026)"},
        {Answer("HRK", "EUR", "15.01.2023", true), "1~EUR = 7,5345000~HRK",
         "Fester Umrechnungskurs seit 01.01.2023",
         "1~EUR = 7,53450~HRK \xE2\x80\x93 fester Umrechnungskurs seit 01.01.2023.",
         "1 EUR = 7,5345000 HRK (fester Umrechnungskurs seit 01.01.2023)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copy);
        ASSERT_TRUE(c.answer.rate.has_value());
        // An empty status, so only the answer shapes these labels.
        const CRatesSentences::Labels labels = m_sentences.LabelsOf(c.answer, {});
        EXPECT_EQ(labels.rate, c.answer.rate->Text());
        EXPECT_EQ(Tildes(labels.meaning), c.meaning);
        EXPECT_EQ(Tildes(labels.stand), c.stand);
        EXPECT_EQ(Tildes(labels.hint), c.hint);
        // CopyLine uses plain spaces, not the no-break spaces of the labels.
        EXPECT_EQ(m_sentences.CopyLine(c.answer), c.copy);
    }
}

// Why there is no rate: the hint, else what the status says.
TEST_F(RatesSentencesTest, WhyThereIsNoRate) {
    // Cases that are not worked out by the rules are forced by setting problem, rate and fault
    // after the rate is chosen.
    RatesAnswer unknown = Answer("", "EUR", "");
    unknown.problem = Problem::UnknownCurrency;
    unknown.unknown = "Schweizer Fr\xC3\xA4nkli und Rappen";
    // Left as chosen: the sample data holds no RUB, and the choosing itself marks the currency as
    // ended.
    RatesAnswer ended = Answer("RUB", "EUR", "15.06.2023");
    RatesAnswer failed = Answer("USD", "EUR", "26.12.2016");
    failed.problem = Problem::SeriesFailed;
    failed.rate.reset();
    failed.fault = FetchFault::NotAllowed("http://data.example.org/statistik/referenzkurse/"
                                          "datenservice/EXR/");
    // A request still waiting while the status is offline, so the reason comes from the status
    // line.
    RatesAnswer waiting = Answer("USD", "EUR", "26.12.2016");
    waiting.problem = Problem::Waiting;
    waiting.rate.reset();
    RatesStatus offline;
    offline.offline = true;
    // Worked rates in the cases above: CHF/USD on 26.12.2016 uses Friday's 1.0702 / 1.0456 =
    // 1.0235272. DEM/USD is 1.95583 / 1.1698 = 1.6719354. EUR/IDR is 1 / 17043.55, about
    // 0.0000587: only three significant digits, hence the hint to reverse the direction.
    offline.newest = kToday;
    const struct {
        RatesAnswer answer;
        RatesStatus status;
        const char* why;
    } cases[] = {
        {unknown,
         {},
         "\xE2\x80\x9ESchweizer Fr\xC3\xA4nkli un\xE2\x80\xA6\xE2\x80\x9C ist keine "
         "W\xC3\xA4hrung der Referenzkurse."},
        {ended, {}, "F\xC3\xBCr RUB gibt es seit dem 01.03.2022 keinen Referenzkurs."},
        {failed,
         {},
         "Kurse f\xC3\xBCr den 26.12.2016 nicht geladen: Die Adresse "
         "\xE2\x80\x9Ehttp://data.example.org/statisti\xE2\x80\xA6"
         "tenservice/EXR/\xE2\x80\x9C ist nicht erlaubt: nur https, oder http zu "
         "127.0.0.1 oder ::1."},
        {Answer("DEM", "FRF", "15.10.2020"),
         {},
         "DEM und FRF haben beide einen festen "
         "Umrechnungskurs zum Euro: Betr\xC3\xA4ge werden \xC3\xBC"
         "ber den Euro-Betrag umgerechnet, nicht mit einem Kurs zwischen beiden."},
        {waiting, offline, "Keine Verbindung \xE2\x80\x93 gespeicherte Kurse vom 28.11.2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(c.answer.rate.has_value());
        EXPECT_EQ(m_sentences.WhyNoRate(c.answer, c.status), c.why);
    }
    // With takeWhenAnswered set, the hint says that the rate will be taken over once it arrives.
    waiting.takeWhenAnswered = true;
    EXPECT_EQ(m_sentences.LabelsOf(waiting, {}).hint, "Der Kurs wird geladen und \xC3\xBC"
                                                      "bernommen, sobald er da ist.");
}

// The status line: loading first, then each file's fault and what is shown
// instead; old newest rates; a timed-out fetch names its limit.
TEST_F(RatesSentencesTest, TheStatusLine) {
    FetchFault timedOut;
    timedOut.outcome = DownloadResponse::Outcome::TimedOut;
    // Loading comes first, even though the daily file also failed.
    RatesStatus loading;
    loading.loading = true;
    loading.daily = timedOut;
    // Only the daily file failed, and cached rates exist, so the line names their day.
    RatesStatus cached;
    cached.daily = timedOut;
    cached.newest = kToday;
    // Only the history file failed, and there is no newest day, so the line says there are no
    // stored rates.
    RatesStatus none;
    none.history = timedOut;
    // The newest rates are too old: a warning with their day.
    RatesStatus old;
    old.newest = kToday;
    old.stale = true;
    const struct {
        RatesStatus status;
        const char* line;
    } cases[] = {
        {loading, "Kurse werden geladen..."},
        {cached, "Tageskurse nicht geladen: Die Antwort kam nicht innerhalb von 15 Sekunden "
                 "vollst\xC3\xA4ndig an. Gespeicherte Kurse vom 28.11.2026."},
        {none, "Verlauf der letzten 90 Tage nicht geladen: Die Antwort kam nicht innerhalb von "
               "15 Sekunden vollst\xC3\xA4ndig an. Gespeicherte Kurse gibt es nicht."},
        {old, "Achtung: Die neuesten Kurse sind vom 28.11.2026, \xC3\xA4lter als eine Woche."},
        {{}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The same answer each time, so only the status changes the line.
        EXPECT_EQ(m_sentences.LabelsOf(Answer("USD", "EUR", ""), c.status).status, c.line);
    }
}

// Where a line may not break: between a number and its code, after a
// weekday, before a month's year; everywhere else it may.
TEST(KeptTogether, GluesOnlyWhatMustNotPart) {
    // Only a number followed by its currency code, a weekday before its date, and a month before
    // its year are glued. "15 Sekunden", "1 MiB", addresses and "Fr. 23" keep plain spaces, and
    // empty text stays empty.
    const struct {
        const char* text;
        const char* kept; // "~" a no-break space
    } cases[] = {
        {"1 EUR = 1,1698 USD", "1~EUR = 1,1698~USD"},
        {"(1 EUR = 0,8989647 CHF).", "(1~EUR = 0,8989647~CHF)."},
        {"Kurs vom Fr 23.12.2016 (EZB)", "Kurs vom Fr~23.12.2016 (EZB)"},
        {"Sonntag, 25.12.: Kurs vom Fr 23.12.2016", "Sonntag,~25.12.: Kurs vom Fr~23.12.2016"},
        {"Monatsdurchschnitt November 2020 (EZB)", "Monatsdurchschnitt November~2020 (EZB)"},
        {"von M\xC3\xA4rz 2020 bis Mai 2020", "von M\xC3\xA4rz~2020 bis Mai~2020"},
        {"innerhalb von 15 Sekunden", "innerhalb von 15 Sekunden"},
        {"gr\xC3\xB6\xC3\x9F"
         "er als 1 MiB",
         "gr\xC3\xB6\xC3\x9F"
         "er als 1 MiB"},
        {"zu 127.0.0.1 oder ::1.", "zu 127.0.0.1 oder ::1."},
        {"Basiswährung IDR, Wertwährung EUR.", "Basiswährung IDR, Wertwährung EUR."},
        {"Fr. 23 Uhr", "Fr. 23 Uhr"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Tildes(KeptTogether(c.text)), c.kept);
    }
}

} // namespace
