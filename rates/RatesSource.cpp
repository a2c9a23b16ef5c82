#include "rates/RatesSource.h"

#include "rates/Currencies.h"

#include <algorithm>

namespace {

using Problem = RateChoice::Problem;

// The lists' codes: those of the rates held that are no former currency
// (the euro among them), then every former one.
std::vector<CString> ListedCodes(const CReferenceRates& rates) {
    std::vector<CString> codes;
    for (const CString& code :
         rates.Empty() ? std::vector<CString>{CString(kEuro)} : rates.Codes()) {
        if (!FindCurrency(code).Former()) {
            codes.push_back(code);
        }
    }
    const std::vector<CString> former = FormerCodes();
    codes.insert(codes.end(), former.begin(), former.end());
    return codes;
}

// What the user is told only once the question is complete: while a field
// is still being typed it would be a wrong alarm.
bool ProblemOfTheTyping(Problem problem) {
    return problem == Problem::UnknownCurrency || problem == Problem::DateForm ||
           problem == Problem::NoSuchDay || problem == Problem::FutureDay ||
           problem == Problem::BeforeFirstRates;
}

CString Uppercase(std::string_view text) {
    CString upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return upper;
}

// The series request of the answer's question: the pair's window around
// the day, or the twelve months up to its month. A currency with its fixed
// rate then is asked for as the euro is: not at all.
CSeriesRequest RequestOf(const RatesAnswer& answer, const CCalendarDate& today) {
    const auto asked = [](const CString& code, bool fixed) {
        return fixed ? kEuro : std::string_view(code);
    };
    return CSeriesRequest(asked(answer.base, answer.baseFixed),
                          asked(answer.value, answer.valueFixed), answer.asked, today,
                          answer.monthly ? SeriesFrequency::Monthly : SeriesFrequency::Daily);
}

// What a held window must contain to answer the question: a month's
// average, or the day and the week before it, where its last publication
// on or before the day is.
CSeriesRequest NeededOf(const CSeriesRequest& request, const CCalendarDate& asked) {
    if (request.Frequency() == SeriesFrequency::Monthly) {
        return CSeriesRequest(request.Codes(), asked.FirstOfMonth(), asked.FirstOfMonth(),
                              SeriesFrequency::Monthly);
    }
    return CSeriesRequest(
        request.Codes(),
        std::max(CCalendarDate::FromDayNumber(asked.DayNumber() - RateChoice::kDaysBack),
                 request.Start()),
        asked, SeriesFrequency::Daily);
}

RatesAnswer::Field FieldAtFault(const RatesAnswer& answer) {
    if (answer.DateProblem()) {
        return RatesAnswer::Field::Day;
    }
    if (answer.problem == Problem::UnknownCurrency) {
        return answer.base.empty() ? RatesAnswer::Field::Base : RatesAnswer::Field::Value;
    }
    return RatesAnswer::Field::None;
}

} // namespace

CRatesSource::CRatesSource(const CRatesClock& clock, const Downloads& downloads,
                           const CString& userAgent, Changed changed)
    : m_clock(clock), m_changed(std::move(changed)),
      m_files(downloads, userAgent, [this] { OnChanged(); }), m_series(clock, downloads, userAgent),
      m_pause(clock), m_codes(ListedCodes(*m_files.Rates())) {}

void CRatesSource::Open(const RatesAddresses& addresses, const CString& preferredBase,
                        const CString& preferredValue) {
    m_addresses = addresses;
    m_preferredBase = preferredBase;
    m_preferredValue = preferredValue;
    m_series.SetFlow(addresses.series);
    m_files.Open(addresses.daily, addresses.history);
    m_codes = ListedCodes(*m_files.Rates());
    Preselect();
}

// A file or a series came: rates that come later may list the preferred
// currencies, and the question may now need a series.
void CRatesSource::OnChanged() {
    m_codes = ListedCodes(*m_files.Rates());
    Preselect();
    if (m_pause.Settled()) {
        Ask();
    }
    m_changed();
}

// The fields hold the preferred currencies, where the lists have them, until
// the user changes them.
void CRatesSource::Preselect() {
    const auto choose = [this](const CString& preferred, const char* otherwise) {
        const CString code =
            !preferred.empty() && CodeOf(preferred) == preferred ? preferred : CString(otherwise);
        return CodeOf(code).empty() ? CString() : ListEntry(code);
    };
    if (m_question.base == m_preselectedBase) {
        m_question.base = m_preselectedBase = choose(m_preferredBase, "USD");
    }
    if (m_question.value == m_preselectedValue) {
        m_question.value = m_preselectedValue = choose(m_preferredValue, "EUR");
    }
}

// A code of the lists or of the program's table (the lists hold today's
// codes once the rates came), or a list entry.
CString CRatesSource::CodeOf(std::string_view text) const {
    text = TrimmedBlanks(text);
    const CString code = Uppercase(text.substr(0, 3));
    const bool known =
        IsCurrencyCode(code) && (std::find(m_codes.begin(), m_codes.end(), code) != m_codes.end() ||
                                 !FindCurrency(code).germanName.empty());
    const bool named = text.size() == 3 || text == CurrencyLabel(code) || text == ListEntry(code);
    return known && named ? code : CString();
}

void CRatesSource::Edit(const RatesQuestion& question) {
    if (question == m_question) {
        return;
    }
    m_question = question;
    m_pause.Edited();
    m_takeWhenAnswered = false;
    m_series.ForgetFaults(); // a fault is asked again
}

void CRatesSource::Settle() {
    m_pause.Settle();
    Ask();
}

void CRatesSource::Tick() {
    if (m_pause.Due()) {
        Ask();
    }
}

std::optional<std::chrono::milliseconds> CRatesSource::PauseLeft() const {
    return m_pause.Left();
}

void CRatesSource::SetMonthly(bool monthly) {
    RatesQuestion question = m_question;
    question.monthly = monthly;
    Edit(question);
    Settle();
}

RatesAnswer CRatesSource::Enter() {
    m_pause.Settle();
    const RatesAnswer before = Answer();
    if (before.problem == Problem::SeriesFailed) {
        m_series.ForgetFaults();
    } else if (before.problem == Problem::NothingToChoose && m_files.Failed()) {
        m_files.Reload(m_addresses.daily, m_addresses.history);
    }
    Ask();
    RatesAnswer answer = Answer();
    m_takeWhenAnswered = answer.problem == Problem::Waiting;
    answer.takeWhenAnswered = m_takeWhenAnswered;
    return answer;
}

bool CRatesSource::TakeDue() {
    if (!m_takeWhenAnswered || Answer().problem == Problem::Waiting) {
        return false;
    }
    m_takeWhenAnswered = false;
    return true;
}

void CRatesSource::Reload(const RatesAddresses& addresses) {
    m_addresses = addresses;
    m_series.SetFlow(addresses.series);
    m_files.Reload(addresses.daily, addresses.history);
    m_series.ForgetFaults();
    m_series.ForgetNoResults();
    if (m_pause.Settled()) {
        Ask();
    }
}

void CRatesSource::Cancel() {
    m_files.Cancel();
    m_series.Cancel();
}

// The settled question asks what its answer needs: a day before the files,
// once the history came or failed, needs the pair's series, from the cache
// or the data service. A fetch of another series is abandoned.
void CRatesSource::Ask() {
    const RatesAnswer answer = Answer();
    if (answer.problem != Problem::Waiting || !answer.series ||
        m_series.Load(NeededOf(*answer.series, answer.asked)) ||
        m_series.Fetching(*answer.series)) {
        return;
    }
    m_series.Fetch(*answer.series, [this] { OnChanged(); });
}

RatesAnswer CRatesSource::Answer() const {
    RatesAnswer answer;
    answer.base = CodeOf(m_question.base);
    answer.value = CodeOf(m_question.value);
    answer.dayText = CString(TrimmedBlanks(m_question.day));
    const CCalendarDate today = m_clock.Today();
    if (m_question.monthly) {
        static_cast<RateChoice&>(answer) =
            ChooseMonthlyRate({}, answer.base, answer.value, m_question.day, today);
    } else {
        static_cast<RateChoice&>(answer) =
            ChooseRate(*m_files.Rates(), answer.base, answer.value, m_question.day, today);
        answer.days = m_files.Rates();
    }
    for (const CString* field : {&m_question.base, &m_question.value}) {
        if (answer.problem == Problem::NothingToChoose && CodeOf(*field).empty()) {
            answer.problem = Problem::UnknownCurrency;
            answer.unknown = CString(TrimmedBlanks(*field));
        }
    }
    // A month's averages are the data service's alone; a day the files do
    // not answer for is its too.
    const bool fromSeries =
        m_question.monthly
            ? answer.problem == Problem::NothingToChoose
            : answer.problem == Problem::BeforeTheRates ||
                  (answer.typed && !answer.fixedPair && !ProblemOfTheTyping(answer.problem) &&
                   answer.problem != Problem::NothingToChoose &&
                   answer.problem != Problem::BothFixed &&
                   answer.problem != Problem::CurrencyEnded && !m_files.Cover(answer.asked));
    // Without any rates held, the history on its way brings some too.
    if (answer.problem == Problem::NothingToChoose && !fromSeries &&
        (m_files.DailyRunning() || (m_files.Rates()->Empty() && m_files.HistoryRunning()))) {
        answer.problem = Problem::Waiting;
    }
    if (fromSeries) {
        answer = AnswerFromSeries(std::move(answer));
    }
    if (!m_pause.Settled() && ProblemOfTheTyping(answer.problem)) {
        answer.problem = Problem::Waiting;
    }
    answer.fieldAtFault = FieldAtFault(answer);
    answer.takeWhenAnswered = m_takeWhenAnswered;
    return answer;
}

// From the pair's series of the data service, once held: a day that the
// files do not answer for (unless the history on its way may hold it), or a
// month's averages. The euro against itself needs none: its rate is 1. The
// chart shows the request's window of what is held.
RatesAnswer CRatesSource::AnswerFromSeries(RatesAnswer answer) const {
    const CCalendarDate today = m_clock.Today();
    const CSeriesRequest request = RequestOf(answer, today);
    answer.rate.reset();
    answer.reversed.reset();
    answer.days = nullptr;
    answer.problem = Problem::Waiting;
    if (!answer.monthly && m_files.HistoryMayHold(answer.asked)) {
        return answer;
    }
    answer.series = request;
    if (request.Codes().empty()) {
        answer.problem = Problem::None;
        answer.day = answer.monthly ? answer.asked.FirstOfMonth() : answer.asked;
        answer.rate = answer.reversed = CCrossRate::Of("1", "1");
        return answer;
    }
    if (const std::shared_ptr<const HeldSeries> held =
            m_series.Held(NeededOf(request, answer.asked))) {
        if (held->days.Empty()) {
            answer.problem = Problem::NoRatesInWindow;
            answer.series = held->window;
            return answer;
        }
        static_cast<RateChoice&>(answer) =
            answer.monthly
                ? ChooseMonthlyRate(held->days, answer.base, answer.value, m_question.day, today)
                : ChooseRate(held->days, answer.base, answer.value, m_question.day, today);
        answer.days = held->window == request
                          ? std::shared_ptr<const CReferenceRates>(held, &held->days)
                          : std::make_shared<const CReferenceRates>(
                                held->days.Window(request.Start(), request.End()));
        if (answer.problem == Problem::BeforeTheRates) {
            answer.problem = Problem::NoRatesInWindow; // the currencies begin within the window
            answer.days = nullptr;
        }
        return answer;
    }
    if (const std::optional<FetchFault> fault = m_series.Fault(request)) {
        answer.problem = Problem::SeriesFailed;
        answer.fault = fault;
    }
    return answer;
}

RatesStatus CRatesSource::Status() const {
    RatesStatus status = m_files.Status(m_clock.Today());
    status.loading = status.loading || m_series.Running();
    return status;
}
