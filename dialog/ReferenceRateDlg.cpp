#include "dialog/ReferenceRateDlg.h"

#include "core/NumberText.h"
#include "framework/FormatString.h"
#include "framework/Ids.h"
#include "framework/MessageBox.h"
#include "framework/Resources.h"
#include "framework/WinApp.h"
#include "rates/CacheFile.h"
#include "rates/Currencies.h"
#include "rates/RateChart.h"
#include "rates/RateSeries.h"
#include "res/resource.h"
#include "settings/SettingsKeys.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

// Newest rates older than this get a warning: the source itself is stale.
constexpr long long kStaleDays = 7;

// A string resource with "%1" to "%9" replaced by the arguments.
CString FormatText(unsigned id, std::initializer_list<CString> arguments = {}) {
    return FormatString(FindStringResource(id), arguments);
}

CString Trimmed(const CString& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    return first == CString::npos ? CString()
                                  : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

const char* CacheName(bool history) {
    return history ? "eurofxref-hist-90d.xml" : "eurofxref-daily.xml";
}

unsigned FailureMessage(const FetchResult& result) {
    switch (result.failure) {
    case FetchFailure::None:
        break;
    case FetchFailure::Redirect:
        return IDS_FAIL_REDIRECT;
    case FetchFailure::Status:
        return IDS_FAIL_STATUS;
    case FetchFailure::TimedOut:
        return IDS_FAIL_TIMED_OUT;
    case FetchFailure::TooLarge:
        return IDS_FAIL_TOO_LARGE;
    case FetchFailure::NoConnection:
        return IDS_FAIL_NO_CONNECTION;
    case FetchFailure::SecureChannel:
        return IDS_FAIL_SECURE_CHANNEL;
    case FetchFailure::Broken:
        return IDS_FAIL_BROKEN;
    case FetchFailure::Unavailable:
        return IDS_FAIL_UNAVAILABLE;
    case FetchFailure::Content:
        break;
    }
    switch (result.problem) {
    case RatesProblem::WebPage:
        return IDS_BAD_WEB_PAGE;
    case RatesProblem::DocumentType:
        return IDS_BAD_DOCUMENT_TYPE;
    case RatesProblem::NotReferenceRates:
        return IDS_BAD_NOT_RATES;
    case RatesProblem::OtherSeries:
        return IDS_BAD_OTHER_SERIES;
    case RatesProblem::BadDate:
        return IDS_BAD_DATE;
    case RatesProblem::BadRate:
        return IDS_BAD_RATE;
    case RatesProblem::CurrencyTwice:
        return IDS_BAD_CURRENCY_TWICE;
    case RatesProblem::DayTwice:
        return IDS_BAD_DAY_TWICE;
    case RatesProblem::NoRates:
        return IDS_BAD_NO_RATES;
    case RatesProblem::NotXml:
    case RatesProblem::None:
        break;
    }
    return IDS_BAD_NOT_XML;
}

CString FailureText(const FetchResult& result, std::chrono::milliseconds timeLimit) {
    const long long seconds = std::chrono::ceil<std::chrono::seconds>(timeLimit).count();
    return FormatText(FailureMessage(result),
                      {std::to_string(result.status), std::to_string(seconds)});
}

// The data service answers 404 for a window without any rate of the series
// asked; an answer without an observation says the same.
bool NoRatesInWindow(const FetchResult& result) {
    return (result.failure == FetchFailure::Status && result.status == 404) ||
           (result.failure == FetchFailure::Content && result.problem == RatesProblem::NoRates);
}

// "CHF und ISK", or the one code.
CString CodesText(const std::vector<CString>& codes) {
    CString text;
    for (const CString& code : codes) {
        text += (text.empty() ? "" : " und ") + code;
    }
    return text;
}

} // namespace

CReferenceRateDlg::CReferenceRateDlg(const CString& baseName, const CString& valueName,
                                     CWnd* pParent, std::chrono::milliseconds timeLimit)
    : CDialog(IDD_REFERENCE_RATE, pParent), m_strPreferredBase(baseName),
      m_strPreferredValue(valueName), m_timeLimit(timeLimit), m_dailyFetch(timeLimit),
      m_historyFetch(timeLimit), m_seriesFetch(timeLimit) {}

const MessageMap* CReferenceRateDlg::GetMessageMap() const {
    static const MessageMapEntry entries[] = {
        ON_CBN_SELCHANGE(IDC_EZB_BASIS, &CReferenceRateDlg::OnChoiceChange),
        ON_CBN_SELCHANGE(IDC_EZB_WERT, &CReferenceRateDlg::OnChoiceChange),
        ON_EN_CHANGE(IDC_EZB_DATUM, &CReferenceRateDlg::OnChoiceChange),
        ON_BN_CLICKED(IDC_EZB_NEU, &CReferenceRateDlg::OnErneutLaden),
    };
    static const MessageMap map{CDialog::GetMessageMap(), entries};
    return &map;
}

bool CReferenceRateDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    LimitText(IDC_EZB_DATUM, 10);
    ReadCache(RatesFile::History);
    ReadCache(RatesFile::Daily);
    FillLists();
    Fetch(RatesFile::Daily);
    ShowChoice();
    return true; // the focus goes to the first list, the base currency
}

// A cache that no longer reads as reference rates is passed over.
void CReferenceRateDlg::ReadCache(RatesFile file) {
    const std::optional<CString> document =
        CCacheFile(CacheName(file == RatesFile::History)).Read();
    RatesProblem problem = RatesProblem::None;
    if (document) {
        const CReferenceRates cached = CReferenceRates::FromXml(*document, problem);
        m_rates.Merge(cached);
    }
}

void CReferenceRateDlg::Fetch(RatesFile file) {
    using namespace SettingsKeys;
    const bool history = file == RatesFile::History;
    const TextKey& key = history ? kVerlauf : kTageskurse;
    const CString url = AfxGetApp()->GetProfileString(kQuelleSection, key.name, key.defaultValue);
    const std::optional<CSourceAddress> address = CSourceAddress::Parse(url);
    CRatesFetch& fetch = history ? m_historyFetch : m_dailyFetch;
    if (!address) {
        fetch.Cancel();
        (history ? m_strHistoryFailure : m_strDailyFailure) = FormatText(IDS_FAIL_ADDRESS, {url});
        m_bOffline = m_bOffline && history;
    } else {
        fetch.Start(*address,
                    [this, file](FetchResult result) { OnFetched(file, std::move(result)); });
    }
    ShowStatus();
}

// Fetches what was fetched again, also after a failure, without closing;
// a series that failed or had no rates is asked for again by the choice.
void CReferenceRateDlg::OnErneutLaden() {
    Fetch(RatesFile::Daily);
    if (m_bHistoryRequested) {
        Fetch(RatesFile::History);
    }
    m_seriesFailed.reset();
    std::erase_if(m_series, [](const auto& series) { return series.second.Empty(); });
    ShowChoice();
}

// A file that passed every check replaces the cache; a failure keeps it.
void CReferenceRateDlg::OnFetched(RatesFile file, FetchResult result) {
    const bool history = file == RatesFile::History;
    CString& failure = history ? m_strHistoryFailure : m_strDailyFailure;
    if (result.failure == FetchFailure::None) {
        CCacheFile(CacheName(history)).Replace(result.document);
        failure.clear();
        TakeRates(result.rates);
    } else {
        failure = FailureText(result, m_timeLimit);
    }
    if (!history) {
        m_bOffline = result.failure == FetchFailure::NoConnection;
    }
    ShowStatus();
    ShowChoice();
}

void CReferenceRateDlg::TakeRates(const CReferenceRates& rates) {
    m_rates.Merge(rates);
    const CString base = SelectedCode(IDC_EZB_BASIS);
    const CString value = SelectedCode(IDC_EZB_WERT);
    FillLists();
    if (!base.empty()) {
        SelectCode(IDC_EZB_BASIS, base);
    }
    if (!value.empty()) {
        SelectCode(IDC_EZB_WERT, value);
    }
}

// Both lists hold every code of the rates and the euro, with its name. The
// preselection: the main dialog's names where they are codes, else USD and EUR.
void CReferenceRateDlg::FillLists() {
    m_codes = m_rates.Codes();
    if (m_rates.Empty()) {
        m_codes.clear();
    }
    std::vector<CString> labels;
    for (const CString& code : m_codes) {
        labels.push_back(CurrencyLabel(code));
    }
    for (const int id : {IDC_EZB_BASIS, IDC_EZB_WERT}) {
        SetComboItems(id, labels);
    }
    const auto listed = [this](const CString& code) {
        return std::find(m_codes.begin(), m_codes.end(), code) != m_codes.end();
    };
    SelectCode(IDC_EZB_BASIS, listed(m_strPreferredBase) ? m_strPreferredBase : "USD");
    SelectCode(IDC_EZB_WERT, listed(m_strPreferredValue) ? m_strPreferredValue : "EUR");
}

void CReferenceRateDlg::SelectCode(int nID, const CString& code) {
    const auto found = std::find(m_codes.begin(), m_codes.end(), code);
    SetComboSelection(nID, found != m_codes.end() ? static_cast<int>(found - m_codes.begin()) : -1);
}

CString CReferenceRateDlg::SelectedCode(int nID) const {
    const int index = GetComboSelection(nID);
    return index >= 0 && static_cast<std::size_t>(index) < m_codes.size()
               ? m_codes[static_cast<std::size_t>(index)]
               : CString();
}

// Another currency or another day: the rate follows at once.
void CReferenceRateDlg::OnChoiceChange() {
    ShowChoice();
}

// The rate of the chosen pair on the chosen day. A day needs the history:
// it is fetched the first time a day is typed. A day before it, once the
// history came or failed, needs the pair's series.
CReferenceRateDlg::Choice CReferenceRateDlg::CurrentChoice() {
    Choice choice;
    choice.base = SelectedCode(IDC_EZB_BASIS);
    choice.value = SelectedCode(IDC_EZB_WERT);
    const CString dateText = GetDlgItemText(IDC_EZB_DATUM);
    static_cast<RateChoice&>(choice) =
        ChooseRate(m_rates, choice.base, choice.value, dateText, m_today);
    choice.source = &m_rates;
    if (choice.typed && CCalendarDate::FromGerman(dateText) && choice.asked <= m_today &&
        !m_bHistoryRequested) {
        m_bHistoryRequested = true;
        Fetch(RatesFile::History);
    }
    if (choice.problem == RateChoice::Problem::BeforeTheRates && !m_historyFetch.Running()) {
        ChooseFromSeries(choice, dateText);
    }
    choice.hint = Hint(choice);
    return choice;
}

// The series of the pair around the day: had in this run, kept in the
// cache, or fetched now (the choice stays without a rate until it comes).
// The euro against itself needs none: its rate is 1 on every day.
void CReferenceRateDlg::ChooseFromSeries(Choice& choice, const CString& dateText) {
    const CSeriesRequest request(choice.base, choice.value, choice.asked, m_today);
    choice.series = request;
    choice.source = nullptr;
    if (request.Codes().empty()) {
        choice.problem = RateChoice::Problem::None;
        choice.day = choice.asked;
        choice.rate = choice.reversed = CCrossRate::Of("1", "1");
        return;
    }
    if (const CReferenceRates* series = SeriesFor(request); series && !series->Empty()) {
        static_cast<RateChoice&>(choice) =
            ChooseRate(*series, choice.base, choice.value, dateText, m_today);
        choice.source = series;
    }
}

const CReferenceRates* CReferenceRateDlg::SeriesFor(const CSeriesRequest& request) {
    const auto had = std::find_if(m_series.begin(), m_series.end(),
                                  [&](const auto& series) { return series.first == request; });
    if (had != m_series.end()) {
        return &had->second;
    }
    if (m_seriesFailed == request || (m_seriesAsked == request && m_seriesFetch.Running())) {
        return nullptr;
    }
    RatesProblem problem = RatesProblem::None;
    const std::optional<CString> cached = CCacheFile(request.CacheName()).Read();
    CReferenceRates rates =
        cached ? ReadRateSeries(*cached, request.Codes(), problem) : CReferenceRates();
    if (rates.Empty()) {
        FetchSeries(request);
        return nullptr;
    }
    m_series.emplace_back(request, std::move(rates));
    return &m_series.back().second;
}

// Asks the data service at the address of "Zeitreihen" followed by the
// series' key and window; a fetch of another series is abandoned.
void CReferenceRateDlg::FetchSeries(const CSeriesRequest& request) {
    using namespace SettingsKeys;
    CString flow =
        AfxGetApp()->GetProfileString(kQuelleSection, kZeitreihen.name, kZeitreihen.defaultValue);
    if (!flow.empty() && flow.back() != '/') {
        flow += '/';
    }
    m_seriesAsked = request;
    const std::optional<CSourceAddress> address = CSourceAddress::Parse(flow + request.Query());
    if (!address) {
        m_seriesFetch.Cancel();
        m_seriesFailed = request;
        m_strSeriesFailure = FormatText(IDS_FAIL_ADDRESS, {flow});
        return;
    }
    m_seriesFetch.Start(
        *address,
        [this, request](FetchResult result) { OnSeriesFetched(request, std::move(result)); },
        [codes = request.Codes()](std::string_view document, RatesProblem& problem) {
            return ReadRateSeries(document, codes, problem);
        });
    ShowStatus();
}

// A series that passed every check is kept for the run, and in the cache
// once its window has ended; a window without rates is kept for the run
// only, a failure not at all.
void CReferenceRateDlg::OnSeriesFetched(const CSeriesRequest& request, FetchResult result) {
    if (result.failure == FetchFailure::None) {
        if (request.Complete(m_today)) {
            CCacheFile(request.CacheName()).Replace(result.document);
        }
        m_series.emplace_back(request, std::move(result.rates));
    } else if (NoRatesInWindow(result)) {
        m_series.emplace_back(request, CReferenceRates());
    } else {
        m_seriesFailed = request;
        m_strSeriesFailure = FailureText(result, m_timeLimit);
    }
    ShowStatus();
    ShowChoice();
}

// What is said under the rate: why there is none, or that it has few digits.
// A typed day before every day the files hold: the history or the pair's
// series is still on its way (nothing is said), the series could not be had
// (why), or the data service has no rate of the pair in its window.
CString CReferenceRateDlg::Hint(const Choice& choice) const {
    using Problem = RateChoice::Problem;
    switch (choice.problem) {
    case Problem::None:
        return choice.FewDigits() ? FormatText(IDS_RATES_FEW_DIGITS, {choice.value, choice.base})
                                  : CString();
    case Problem::NothingToChoose:
        return {};
    case Problem::DateForm:
        return FormatText(IDS_DATE_FORMAT);
    case Problem::NoSuchDay:
        return FormatText(IDS_DATE_NO_SUCH_DAY, {Trimmed(GetDlgItemText(IDC_EZB_DATUM))});
    case Problem::FutureDay:
        return FormatText(IDS_DATE_FUTURE, {choice.asked.German()});
    case Problem::BeforeFirstRates:
        return FormatText(IDS_DATE_BEFORE_FIRST, {choice.asked.German()});
    case Problem::BeforeTheRates:
        if (!choice.series || m_seriesFetch.Running()) {
            return {}; // the history or the series is on its way
        }
        if (m_seriesFailed == choice.series) {
            return FormatText(IDS_SERIES_FAILED, {choice.asked.German(), m_strSeriesFailure});
        }
        return FormatText(IDS_SERIES_NONE,
                          {CodesText(choice.series->Codes()), choice.series->Start().German(),
                           choice.asked.German()});
    case Problem::CurrencyMissing:
        return FormatText(IDS_RATES_MISSING, {CString(choice.missing), choice.day.German()});
    case Problem::TooLarge:
        return FormatText(IDS_RATES_TOO_LARGE);
    case Problem::RoundsToZero:
        return FormatText(IDS_RATES_ZERO, {choice.value, choice.base});
    }
    return {};
}

void CReferenceRateDlg::ShowChoice() {
    const Choice choice = CurrentChoice();
    CString meaning;
    CString stand;
    if (choice.rate) {
        meaning = FormatText(IDS_RATES_MEANING, {choice.value, choice.rate->Text(), choice.base});
        const CString published =
            CString(choice.day.WeekdayAbbreviation()) + " " + choice.day.German();
        stand =
            choice.typed && choice.asked != choice.day
                ? FormatText(IDS_RATES_OTHER_DAY, {choice.asked.WeekdayName(),
                                                   choice.asked.German().substr(0, 6), published})
                : FormatText(IDS_RATES_STAND, {published});
    }
    SetDlgItemText(IDC_EZB_KURS, choice.rate ? choice.rate->Text() : CString());
    SetDlgItemText(IDC_EZB_BEDEUTUNG, meaning);
    SetDlgItemText(IDC_EZB_STAND, stand);
    SetDlgItemText(IDC_EZB_HINWEIS, choice.hint);
    ShowChart(choice);
}

// The course of the pair over the days the rate comes from, the chosen
// publication marked; it asks for nothing more.
void CReferenceRateDlg::ShowChart(const Choice& choice) {
    const CRateChart chart(choice.source != nullptr ? *choice.source : CReferenceRates(),
                           choice.base, choice.value,
                           choice.rate ? std::optional(choice.day) : std::nullopt);
    SetChart(IDC_EZB_VERLAUF,
             {chart.Description(), [chart](const ChartArea& area) { return chart.Layout(area); }});
}

// Which file could not be had, and why: "Tageskurse nicht geladen: ...".
CString CReferenceRateDlg::Failures() const {
    CString failures;
    for (const auto& [file, failure] : {std::pair{IDS_FILE_DAILY, &m_strDailyFailure},
                                        std::pair{IDS_FILE_HISTORY, &m_strHistoryFailure}}) {
        if (failure->empty()) {
            continue;
        }
        if (!failures.empty()) {
            failures += ' ';
        }
        failures += FormatText(IDS_FILE_FAILED, {FindStringResource(file), *failure});
    }
    return failures;
}

// Loading, or which file could not be had and why, and which rates are
// shown instead.
void CReferenceRateDlg::ShowStatus() {
    const CString failures = Failures();
    CString status;
    if (m_dailyFetch.Running() || m_historyFetch.Running() || m_seriesFetch.Running()) {
        status = FormatText(IDS_RATES_LOADING);
    } else if (!failures.empty() && m_rates.Empty()) {
        status = FormatText(IDS_RATES_NONE, {failures});
    } else if (m_bOffline) {
        status = FormatText(IDS_RATES_OFFLINE, {m_rates.Newest().date.German()});
    } else if (!m_strDailyFailure.empty()) {
        status = FormatText(IDS_RATES_CACHED_AFTER, {failures, m_rates.Newest().date.German()});
    } else if (!failures.empty()) {
        status = failures; // the newest rates came; only the history did not
    } else if (!m_rates.Empty() &&
               m_today.DayNumber() - m_rates.Newest().date.DayNumber() > kStaleDays) {
        status = FormatText(IDS_RATES_OLD, {m_rates.Newest().date.German()});
    }
    SetDlgItemText(IDC_EZB_STATUS, status);
}

// Takes the rate only when there is one, and asks first when it is old or
// imprecise; otherwise says why, and a problem with the day puts the focus
// there.
void CReferenceRateDlg::OnOK() {
    Choice choice = CurrentChoice();
    if (!choice.rate) {
        CString why = choice.hint;
        if (why.empty()) {
            why = GetDlgItemText(IDC_EZB_STATUS);
        }
        if (!why.empty()) {
            AfxMessageBox(why, MB_ICONEXCLAMATION | MB_OK, HID_BASE_RESOURCE + IDD_REFERENCE_RATE);
        }
        if (choice.DateProblem()) {
            GotoDlgCtrl(IDC_EZB_DATUM);
        }
        return;
    }
    if (ConfirmTaking(choice)) {
        Take(choice);
        EndDialog(IDOK);
    }
}

// A publication more than a week before the chosen day is likely not what
// the user wants (the files may be old): Nein is the default. A rate of few
// digits is offered in the other direction, which keeps them.
bool CReferenceRateDlg::ConfirmTaking(Choice& choice) {
    constexpr unsigned kHelp = HID_BASE_RESOURCE + IDD_REFERENCE_RATE;
    if (choice.asked.DayNumber() - choice.day.DayNumber() > kStaleDays &&
        AfxMessageBox(FormatText(IDS_CONFIRM_OLD, {choice.day.German(), choice.asked.German()}),
                      MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION, kHelp) != IDYES) {
        return false;
    }
    const bool reversedFits =
        choice.reversed &&
        choice.reversed->Text().size() <= static_cast<std::size_t>(CNumberText::kMaxTextLength);
    if (!choice.FewDigits() || !reversedFits) {
        return true;
    }
    switch (
        AfxMessageBox(FormatText(IDS_CONFIRM_FEW_DIGITS, {choice.rate->Text(), choice.value,
                                                          choice.base, choice.reversed->Text()}),
                      MB_YESNOCANCEL | MB_ICONQUESTION, kHelp)) {
    case IDYES:
        std::swap(choice.base, choice.value);
        std::swap(choice.rate, choice.reversed);
        return true;
    case IDNO:
        return true;
    default:
        return false;
    }
}

void CReferenceRateDlg::Take(const Choice& choice) {
    m_strBasis = choice.base;
    m_strWert = choice.value;
    m_strKurs = choice.rate->Text();
    m_nNkBasis = static_cast<std::uint32_t>(FindCurrency(choice.base).minorUnits);
    m_nNkWert = static_cast<std::uint32_t>(FindCurrency(choice.value).minorUnits);
}

// At once, also while loading: the running fetches are abandoned.
void CReferenceRateDlg::OnCancel() {
    m_dailyFetch.Cancel();
    m_historyFetch.Cancel();
    m_seriesFetch.Cancel();
    EndDialog(IDCANCEL);
}
