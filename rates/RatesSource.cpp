#include "rates/RatesSource.h"

#include "rates/CacheFile.h"
#include "rates/Currencies.h"
#include "rates/RateSeries.h"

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

const char* CacheName(bool history) {
    return history ? "eurofxref-hist-90d.xml" : "eurofxref-daily.xml";
}

FetchFault AddressFault(const CString& address) {
    FetchFault fault;
    fault.kind = FetchFault::Kind::Address;
    fault.address = address;
    return fault;
}

// The data service says "no results" for a window without any observation
// of the series asked: status 404 with this short text, a line end after it
// or not. Any other 404 (a web page of a wrong address or of a proxy) is
// not that answer.
bool IsNoResults(const FetchResult& result) {
    std::string_view body = result.body;
    const std::size_t end = body.find_last_not_of(" \t\r\n");
    body = body.substr(0, end == std::string_view::npos ? 0 : end + 1);
    return result.fault && result.fault->kind == FetchFault::Kind::Status &&
           result.fault->status == 404 && body == "No results found.";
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

} // namespace

CRatesSource::CRatesSource(const CRatesClock& clock, const Downloads& downloads,
                           const CString& userAgent, Changed changed)
    : m_clock(clock), m_changed(std::move(changed)), m_dailyFetch(downloads(), userAgent),
      m_historyFetch(downloads(), userAgent), m_seriesFetch(downloads(), userAgent),
      m_codes(ListedCodes(m_rates)), m_lastEdit(clock.Now()) {}

void CRatesSource::Open(const RatesAddresses& addresses, const CString& preferredBase,
                        const CString& preferredValue) {
    m_addresses = addresses;
    m_preferredBase = preferredBase;
    m_preferredValue = preferredValue;
    ReadCache(File::History);
    ReadCache(File::Daily);
    Preselect();
    Fetch(File::Daily);
    if (HistoryExpected()) {
        Fetch(File::History);
    }
}

// A cache that no longer reads as reference rates is passed over.
void CRatesSource::ReadCache(File file) {
    const std::optional<CString> document = CCacheFile(CacheName(file == File::History)).Read();
    RatesProblem problem = RatesProblem::None;
    if (document) {
        TakeFile(file, CReferenceRates::FromXml(*document, problem));
    }
}

// The history is wanted until one is held that reaches the newest
// publication held.
bool CRatesSource::HistoryExpected() const {
    return !m_historyNewest || m_rates.Empty() || *m_historyNewest < m_rates.Newest().date;
}

void CRatesSource::TakeFile(File file, const CReferenceRates& rates) {
    if (rates.Empty()) {
        return;
    }
    m_rates.Merge(rates);
    if (file == File::History) {
        m_historyOldest = rates.Oldest().date;
        m_historyNewest = rates.Newest().date;
    }
    m_codes = ListedCodes(m_rates);
    Preselect();
}

// The fields hold the preferred currencies, where the lists have them, until
// the user changes them: rates that come later may list them.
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

void CRatesSource::Fetch(File file) {
    const bool history = file == File::History;
    const CString& url = history ? m_addresses.history : m_addresses.daily;
    CRatesFetch& fetch = history ? m_historyFetch : m_dailyFetch;
    std::optional<FetchFault>& fault = history ? m_historyFault : m_dailyFault;
    m_historyAsked = m_historyAsked || history;
    const std::optional<CSourceAddress> address = CSourceAddress::Parse(url);
    if (!address) {
        fetch.Cancel();
        fault = AddressFault(url);
        m_offline = m_offline && history;
        return;
    }
    fetch.Start(*address, [this, file](FetchResult result) { OnFetched(file, std::move(result)); });
}

// A file that passed every check replaces the cache; a failure keeps it. A
// daily file newer than the history held asks for the history.
void CRatesSource::OnFetched(File file, FetchResult result) {
    const bool history = file == File::History;
    (history ? m_historyFault : m_dailyFault) = result.fault;
    if (!result.fault) {
        CCacheFile(CacheName(history)).Replace(result.body);
        TakeFile(file, result.rates);
    }
    if (!history) {
        m_offline = result.fault && result.fault->kind == FetchFault::Kind::Download &&
                    result.fault->outcome == DownloadResponse::Outcome::NoConnection;
        if (!result.fault && !m_historyAsked && HistoryExpected()) {
            Fetch(File::History);
        }
    }
    if (m_settled) {
        Ask();
    }
    m_changed();
}

void CRatesSource::Edit(const RatesQuestion& question) {
    if (question == m_question) {
        return;
    }
    m_question = question;
    m_lastEdit = m_clock.Now();
    m_settled = false;
    m_seriesFault.reset(); // a fault is asked again
}

void CRatesSource::Settle() {
    m_settled = true;
    Ask();
}

void CRatesSource::Tick() {
    if (!m_settled && m_clock.Now() - m_lastEdit >= kPause) {
        Settle();
    }
}

std::optional<std::chrono::milliseconds> CRatesSource::PauseLeft() const {
    if (m_settled) {
        return std::nullopt;
    }
    const auto passed =
        std::chrono::duration_cast<std::chrono::milliseconds>(m_clock.Now() - m_lastEdit);
    return std::max(kPause - passed, std::chrono::milliseconds(0));
}

void CRatesSource::Reload(const RatesAddresses& addresses) {
    m_addresses = addresses;
    Fetch(File::Daily);
    if (m_historyAsked || HistoryExpected()) {
        Fetch(File::History);
    }
    m_seriesFault.reset();
    std::erase_if(m_series, [](const auto& series) { return series.second.Empty(); });
    if (m_settled) {
        Ask();
    }
}

void CRatesSource::Cancel() {
    m_dailyFetch.Cancel();
    m_historyFetch.Cancel();
    m_seriesFetch.Cancel();
}

// Whether the files' days answer for the day: the newest publication or
// later, or a day of the history. A day between the history and a newer
// daily file is not: publications between them are not held.
bool CRatesSource::FilesCover(const CCalendarDate& day) const {
    return !m_rates.Empty() &&
           (day >= m_rates.Newest().date ||
            (m_historyOldest && *m_historyOldest <= day && day <= *m_historyNewest));
}

// The settled question asks what its answer needs: a day before the files,
// once the history came or failed, needs the pair's series. A fetch of
// another series is abandoned.
void CRatesSource::Ask() {
    const RatesAnswer answer = Answer();
    if (answer.problem == Problem::Waiting && answer.series &&
        !(m_seriesFetch.Running() && m_seriesAsked == answer.series)) {
        AskSeries(*answer.series);
    }
}

const CReferenceRates* CRatesSource::SeriesHeld(const CSeriesRequest& request) const {
    const auto had = std::find_if(m_series.begin(), m_series.end(),
                                  [&](const auto& series) { return series.first == request; });
    return had != m_series.end() ? &had->second : nullptr;
}

// From the cache, or from the data service at the address of "Zeitreihen"
// followed by the series' key and window.
void CRatesSource::AskSeries(const CSeriesRequest& request) {
    RatesProblem problem = RatesProblem::None;
    const std::optional<CString> cached = CCacheFile(request.CacheName()).Read();
    CReferenceRates rates =
        cached ? ReadRateSeries(*cached, request.Codes(), request.Frequency(), problem)
               : CReferenceRates();
    if (!rates.Empty()) {
        m_series.emplace_back(request, std::move(rates));
        return;
    }
    CString flow = m_addresses.series;
    if (!flow.empty() && flow.back() != '/') {
        flow += '/';
    }
    const std::optional<CSourceAddress> address = CSourceAddress::Parse(flow + request.Query());
    if (!address) {
        m_seriesFault.emplace(request, AddressFault(flow));
        return;
    }
    m_seriesAsked = request;
    m_seriesFetch.Start(
        *address,
        [this, request](FetchResult result) { OnSeriesFetched(request, std::move(result)); },
        [codes = request.Codes(), frequency = request.Frequency()](std::string_view document,
                                                                   RatesProblem& problem) {
            return ReadRateSeries(document, codes, frequency, problem);
        });
}

// A series that passed every check is kept for the run, and in the cache
// once its window has ended; the service's "no results" for the run only; a
// fault until the question is edited. Another 404 at this address is
// named with the address.
void CRatesSource::OnSeriesFetched(const CSeriesRequest& request, FetchResult result) {
    m_seriesAsked.reset();
    if (!result.fault) {
        if (request.Complete(m_clock.Today())) {
            CCacheFile(request.CacheName()).Replace(result.body);
        }
        m_series.emplace_back(request, std::move(result.rates));
    } else if (IsNoResults(result)) {
        m_series.emplace_back(request, CReferenceRates());
    } else {
        if (result.fault->kind == FetchFault::Kind::Status && result.fault->status == 404) {
            result.fault->kind = FetchFault::Kind::NotFound;
            CString flow = m_addresses.series;
            result.fault->address = flow.empty() || flow.back() == '/' ? flow : flow + '/';
        }
        m_seriesFault.emplace(request, *result.fault);
    }
    if (m_settled) {
        Ask(); // the question may have moved on to another window meanwhile
    }
    m_changed();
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
            ChooseRate(m_rates, answer.base, answer.value, m_question.day, today);
        answer.days = &m_rates;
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
                   answer.problem != Problem::BothFixed && !FilesCover(answer.asked));
    if (answer.problem == Problem::NothingToChoose && !fromSeries && m_dailyFetch.Running()) {
        answer.problem = Problem::Waiting;
    }
    if (fromSeries) {
        answer = AnswerFromSeries(std::move(answer));
    }
    if (!m_settled && ProblemOfTheTyping(answer.problem)) {
        answer.problem = Problem::Waiting;
    }
    return answer;
}

// From the pair's series of the data service, once asked: a day that the
// files do not answer for (unless the history on its way may hold it), or a
// month's averages. The euro against itself needs none: its rate is 1.
RatesAnswer CRatesSource::AnswerFromSeries(RatesAnswer answer) const {
    const CCalendarDate today = m_clock.Today();
    const SeriesFrequency frequency =
        answer.monthly ? SeriesFrequency::Monthly : SeriesFrequency::Daily;
    // A currency with a fixed rate then is asked for as the euro is: not at all.
    const auto asked = [&answer](const CString& code) {
        return FixedRate(code, answer.asked) ? kEuro : std::string_view(code);
    };
    const CSeriesRequest request(asked(answer.base), asked(answer.value), answer.asked, today,
                                 frequency);
    answer.rate.reset();
    answer.reversed.reset();
    answer.days = nullptr;
    answer.problem = Problem::Waiting;
    if (!answer.monthly && m_historyFetch.Running() &&
        !(m_historyOldest && answer.asked < *m_historyOldest)) {
        return answer; // the history on its way may hold the day
    }
    answer.series = request;
    if (request.Codes().empty()) {
        answer.problem = Problem::None;
        answer.day = answer.monthly ? answer.asked.FirstOfMonth() : answer.asked;
        answer.rate = answer.reversed = CCrossRate::Of("1", "1");
        return answer;
    }
    if (const CReferenceRates* series = SeriesHeld(request)) {
        if (series->Empty()) {
            answer.problem = Problem::NoRatesInWindow;
            return answer;
        }
        static_cast<RateChoice&>(answer) =
            answer.monthly
                ? ChooseMonthlyRate(*series, answer.base, answer.value, m_question.day, today)
                : ChooseRate(*series, answer.base, answer.value, m_question.day, today);
        answer.days = series;
        if (answer.problem == Problem::BeforeTheRates) {
            answer.problem = Problem::NoRatesInWindow; // the currencies begin within the window
            answer.days = nullptr;
        }
        return answer;
    }
    if (m_seriesFault && m_seriesFault->first == request) {
        answer.problem = Problem::SeriesFailed;
        answer.fault = m_seriesFault->second;
    }
    return answer;
}

RatesStatus CRatesSource::Status() const {
    RatesStatus status;
    status.loading = m_dailyFetch.Running() || m_historyFetch.Running() || m_seriesFetch.Running();
    status.daily = m_dailyFault;
    status.history = m_historyFault;
    status.offline = m_offline;
    if (!m_rates.Empty()) {
        status.newest = m_rates.Newest().date;
    }
    return status;
}
