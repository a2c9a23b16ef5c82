#pragma once

#include "base/String.h"
#include "core/CalendarDate.h"
#include "rates/QuestionPause.h"
#include "rates/RateChoice.h"
#include "rates/RatesClock.h"
#include "rates/RatesFetch.h"
#include "rates/RatesFiles.h"
#include "rates/ReferenceRates.h"
#include "rates/SeriesRequest.h"
#include "rates/SeriesStore.h"
#include "system/Download.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Where the rates come from, as the settings name them.
struct RatesAddresses {
    CString daily;   // the daily file
    CString history; // the 90-day history
    CString series;  // the data service's flow: the series' key and window are appended
};

// The question as the dialog's three fields read.
struct RatesQuestion {
    CString base;  // a code or a list entry ("USD – US-Dollar"), as typed
    CString value; // the same
    CString day;   // TT.MM.JJJJ or TT.MM.JJ; blank: the newest publication
    // The day stands for its month: the rate of the month's averages (for
    // the German VAT return), from the data service.
    bool monthly = false;

    friend bool operator==(const RatesQuestion&, const RatesQuestion&) = default;
};

// What the dialog shows for the question: a rate with its publication, or
// why there is none.
struct RatesAnswer : RateChoice {
    // The field a problem lies in, where the user corrects it.
    enum class Field { None, Base, Value, Day };

    CString base; // the codes the fields name, or empty
    CString value;
    CString unknown; // UnknownCurrency: the field's text that names no currency
    CString dayText; // the typed day without the blanks around it
    std::optional<CSeriesRequest> series; // NoRatesInWindow, SeriesFailed: the window asked
    std::optional<FetchFault> fault;      // SeriesFailed: why
    // The days the rate is chosen from, for the chart; null when they are
    // not had.
    std::shared_ptr<const CReferenceRates> days;
    Field fieldAtFault = Field::None;
    // Enter came while the answer was on its way: it is taken when it comes.
    bool takeWhenAnswered = false;
};

// The euro reference rates that the dialog chooses from, and every decision
// about them: what is held (the published files, the data service's series,
// and their cache), what to ask and when, and for the question typed what
// the dialog shows.
//
// A question is asked only when it is complete (CQuestionPause); never for
// a half-typed day or a code passed while typing. Only answers to questions
// asked are cached. Only the data service's own "no results" answer means
// that the window holds no rate, and only that is remembered; a fault is
// asked again once the question was edited, or on Enter.
//
// It reaches the network only through the downloads it is given and time
// only through its clock; Changed runs (on the window thread, never from
// inside a call of the caller's) whenever an answer came.
class CRatesSource {
public:
    static constexpr std::chrono::milliseconds kPause = CQuestionPause::kPause;
    using Downloads = std::function<std::unique_ptr<CDownload>()>;
    using Changed = std::function<void()>;

    // The user agent names the program and its version ("Ruvalo/1.0.0.1").
    CRatesSource(const CRatesClock& clock, const Downloads& downloads, const CString& userAgent,
                 Changed changed);

    // Shows the cached rates and asks for the files (CRatesFiles::Open).
    // The fields start with the currencies preferred where the lists hold
    // them, else USD and EUR.
    void Open(const RatesAddresses& addresses, const CString& preferredBase,
              const CString& preferredValue);
    // A field changed: the question is kept, nothing is asked yet.
    void Edit(const RatesQuestion& question);
    // The question is complete (a field left, or the pause): what it needs
    // is asked now.
    void Settle();
    // The pause after the last edit, once it has passed, settles the question.
    void Tick();
    // How long until the pause after the last edit has passed; nothing when
    // no question waits for it.
    std::optional<std::chrono::milliseconds> PauseLeft() const;
    // The box "Monatsdurchschnitt": a complete question, asked at once.
    void SetMonthly(bool monthly);
    // Enter: the question is complete, and what failed for it is asked
    // again (the series, or the files when no rates are held). An answer
    // still on its way is to be taken when it comes (TakeDue).
    RatesAnswer Enter();
    // True, once, when the answer that Enter waited for has come.
    bool TakeDue();
    // "Erneut laden": the files again, and a series that failed or had no
    // results.
    void Reload(const RatesAddresses& addresses);
    // Every running fetch is abandoned; Changed does not run for them.
    void Cancel();

    const RatesQuestion& Question() const { return m_question; }
    // The lists' codes: today's (every code of the rates held that is no
    // former currency, and the euro), sorted, then the former currencies.
    const std::vector<CString>& Codes() const { return m_codes; }
    // The code a field's text names: a code of the lists or of the
    // program's table in any case, or a list entry (ListEntry); empty for
    // any other text.
    CString CodeOf(std::string_view text) const;
    RatesAnswer Answer() const;
    RatesStatus Status() const;

private:
    void OnChanged();
    void Preselect();
    void Ask();
    RatesAnswer AnswerFromSeries(RatesAnswer answer) const;

    const CRatesClock& m_clock;
    Changed m_changed;
    RatesAddresses m_addresses;
    CRatesFiles m_files;
    CSeriesStore m_series;
    CQuestionPause m_pause;
    std::vector<CString> m_codes;

    RatesQuestion m_question;
    CString m_preselectedBase; // what Preselect put into the fields
    CString m_preselectedValue;
    CString m_preferredBase;
    CString m_preferredValue;
    bool m_takeWhenAnswered = false;
};
