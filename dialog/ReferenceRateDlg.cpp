#include "dialog/ReferenceRateDlg.h"

#include "core/NumberText.h"
#include "dialog/SaveFailure.h"
#include "framework/FormatString.h"
#include "framework/Ids.h"
#include "framework/MessageBox.h"
#include "framework/Resources.h"
#include "framework/WinApp.h"
#include "rates/Currencies.h"
#include "rates/RateChart.h"
#include "res/Version.h"
#include "res/resource.h"
#include "settings/SettingsKeys.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

// Newest rates older than this get a warning: the source itself is stale.
constexpr long long kStaleDays = 7;
// The timer that waits for the user's pause.
constexpr int kPauseTimer = 1;
// An address is quoted with this many characters at most, a text typed
// into a currency's field with this many: the lines that quote them must
// fit the dialog whatever the settings hold or the user typed.
constexpr std::size_t kQuotedAddressLength = 48;
constexpr std::size_t kQuotedTypingLength = 20;

// A string resource with "%1" to "%9" replaced by the arguments.
CString FormatText(unsigned id, std::initializer_list<CString> arguments = {}) {
    return FormatString(FindStringResource(id), arguments);
}

// An address as a line quotes it: its beginning and its end around "…"
// when it is longer (an allowed address is ASCII; in one that is not, a
// character may be cut at the seam, as the "…" says).
CString QuotedAddress(const CString& address) {
    if (address.size() <= kQuotedAddressLength) {
        return address;
    }
    const std::size_t head = kQuotedAddressLength * 2 / 3;
    const std::size_t tail = kQuotedAddressLength - head - 1;
    return address.substr(0, head) + "\xE2\x80\xA6" + address.substr(address.size() - tail);
}

// What the user typed, as a line quotes it: its first characters (UTF-8),
// "…" for the rest.
CString QuotedTyping(const CString& typed) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const bool startsCharacter = (static_cast<unsigned char>(typed[i]) & 0xC0) != 0x80;
        if (startsCharacter && ++characters > kQuotedTypingLength) {
            return typed.substr(0, i) + "\xE2\x80\xA6";
        }
    }
    return typed;
}

unsigned DownloadFailureMessage(DownloadResponse::Outcome outcome) {
    using Outcome = DownloadResponse::Outcome;
    switch (outcome) {
    case Outcome::TimedOut:
        return IDS_FAIL_TIMED_OUT;
    case Outcome::TooLarge:
        return IDS_FAIL_TOO_LARGE;
    case Outcome::NoConnection:
        return IDS_FAIL_NO_CONNECTION;
    case Outcome::SecureChannel:
        return IDS_FAIL_SECURE_CHANNEL;
    case Outcome::Unavailable:
        return IDS_FAIL_UNAVAILABLE;
    case Outcome::Answered:
    case Outcome::Broken:
        break;
    }
    return IDS_FAIL_BROKEN;
}

unsigned ContentFailureMessage(RatesProblem problem) {
    switch (problem) {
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

// A rate as it was written, with a decimal comma: "1,95583".
CString GermanDecimal(CString rate) {
    std::replace(rate.begin(), rate.end(), '.', ',');
    return rate;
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

std::chrono::steady_clock::time_point CReferenceRateDlg::Clock::Now() const {
    return std::chrono::steady_clock::now();
}

CReferenceRateDlg::CReferenceRateDlg(const CString& baseName, const CString& valueName,
                                     CWnd* pParent, std::chrono::milliseconds timeLimit)
    : CDialog(IDD_REFERENCE_RATE, pParent), m_strPreferredBase(baseName),
      m_strPreferredValue(valueName), m_timeLimit(timeLimit), m_clock(m_today),
      m_source(
          m_clock, [timeLimit] { return CDownload::Create(timeLimit); },
          "Ruvalo/" RUVALO_VERSION_DOTTED_TEXT,
          [this] {
              Show();
              if (m_bTakeWhenAnswered &&
                  m_source.Answer().problem != RateChoice::Problem::Waiting) {
                  m_bTakeWhenAnswered = false;
                  OnOK();
              }
          }) {}

const MessageMap* CReferenceRateDlg::GetMessageMap() const {
    static const MessageMapEntry entries[] = {
        ON_CBN_SELCHANGE(IDC_EZB_BASIS, &CReferenceRateDlg::OnBasisChosen),
        ON_CBN_SELCHANGE(IDC_EZB_WERT, &CReferenceRateDlg::OnWertChosen),
        ON_CBN_EDITCHANGE(IDC_EZB_BASIS, &CReferenceRateDlg::OnFieldEdited),
        ON_CBN_EDITCHANGE(IDC_EZB_WERT, &CReferenceRateDlg::OnFieldEdited),
        ON_EN_CHANGE(IDC_EZB_DATUM, &CReferenceRateDlg::OnFieldEdited),
        ON_CBN_KILLFOCUS(IDC_EZB_BASIS, &CReferenceRateDlg::OnFieldLeft),
        ON_CBN_KILLFOCUS(IDC_EZB_WERT, &CReferenceRateDlg::OnFieldLeft),
        ON_EN_KILLFOCUS(IDC_EZB_DATUM, &CReferenceRateDlg::OnFieldLeft),
        ON_TIMER(kPauseTimer, &CReferenceRateDlg::OnPause),
        ON_BN_CLICKED(IDC_EZB_NEU, &CReferenceRateDlg::OnErneutLaden),
        ON_BN_CLICKED(IDC_EZB_MONAT, &CReferenceRateDlg::OnMonat),
        ON_BN_CLICKED(IDC_EZB_KOPIEREN, &CReferenceRateDlg::OnKopieren),
    };
    static const MessageMap map{CDialog::GetMessageMap(), entries};
    return &map;
}

bool CReferenceRateDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const IconHandle icon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
    SetIcon(icon, true);
    SetIcon(icon, false);
    LimitText(IDC_EZB_DATUM, 10);
    m_source.Open(Addresses(), m_strPreferredBase, m_strPreferredValue);
    using namespace SettingsKeys;
    if (AfxGetApp()->GetProfileInt(kReferenzkursSection, kMonatsdurchschnitt.name,
                                   kMonatsdurchschnitt.defaultValue) != 0) {
        CheckDlgButton(IDC_EZB_MONAT, true);
        RatesQuestion question = m_source.Question();
        question.monthly = true;
        m_source.Edit(question);
        m_source.Settle();
    }
    Show();
    return true; // the focus goes to the first field, the base currency
}

// Section "Quelle" of the shared settings file, read anew for each fetch.
RatesAddresses CReferenceRateDlg::Addresses() const {
    using namespace SettingsKeys;
    const CWinApp& app = *AfxGetApp();
    return {app.GetProfileString(kQuelleSection, kTageskurse.name, kTageskurse.defaultValue),
            app.GetProfileString(kQuelleSection, kVerlauf.name, kVerlauf.defaultValue),
            app.GetProfileString(kQuelleSection, kZeitreihen.name, kZeitreihen.defaultValue)};
}

void CReferenceRateDlg::OnBasisChosen() {
    Chosen(IDC_EZB_BASIS, &RatesQuestion::base);
}

void CReferenceRateDlg::OnWertChosen() {
    Chosen(IDC_EZB_WERT, &RatesQuestion::value);
}

// An entry chosen from a list stands in its field, whatever the field showed
// while the list told its choice.
void CReferenceRateDlg::Chosen(int nID, CString RatesQuestion::*field) {
    const int index = GetComboSelection(nID);
    if (m_bShowing || index < 0 || static_cast<std::size_t>(index) >= m_listed.size()) {
        return;
    }
    RatesQuestion question = m_source.Question();
    question.*field = ListEntry(m_listed[static_cast<std::size_t>(index)]);
    Edited(std::move(question));
}

void CReferenceRateDlg::OnFieldEdited() {
    if (!m_bShowing) {
        Edited({GetDlgItemText(IDC_EZB_BASIS), GetDlgItemText(IDC_EZB_WERT),
                GetDlgItemText(IDC_EZB_DATUM), IsDlgButtonChecked(IDC_EZB_MONAT)});
    }
}

void CReferenceRateDlg::Edited(RatesQuestion question) {
    if (question == m_source.Question()) {
        return;
    }
    m_bTakeWhenAnswered = false;
    m_source.Edit(question);
    WaitForThePause();
    Show();
}

void CReferenceRateDlg::WaitForThePause() {
    if (const auto left = m_source.PauseLeft()) {
        SetTimer(kPauseTimer, std::max(*left, std::chrono::milliseconds(1)));
    } else {
        KillTimer(kPauseTimer);
    }
}

void CReferenceRateDlg::OnFieldLeft() {
    if (!m_bShowing) {
        m_source.Settle();
        WaitForThePause();
        Show();
    }
}

void CReferenceRateDlg::OnPause() {
    m_source.Tick();
    WaitForThePause();
    Show();
}

// Fetches what was fetched again, also after a failure, without closing.
void CReferenceRateDlg::OnErneutLaden() {
    m_source.Reload(Addresses());
    Show();
}

// The box is a complete question: asked at once, and kept for the next
// opening.
void CReferenceRateDlg::OnMonat() {
    const bool monthly = IsDlgButtonChecked(IDC_EZB_MONAT);
    RatesQuestion question = m_source.Question();
    question.monthly = monthly;
    m_bTakeWhenAnswered = false;
    m_source.Edit(question);
    m_source.Settle();
    WaitForThePause();
    Show();
    using namespace SettingsKeys;
    if (!AfxGetApp()->WriteProfileInt(kReferenzkursSection, kMonatsdurchschnitt.name,
                                      monthly ? 1 : 0)) {
        ReportSaveFailure();
    }
}

// The rate as shown, with its source, for the user's records.
void CReferenceRateDlg::OnKopieren() {
    const RatesAnswer answer = m_source.Answer();
    if (answer.rate && !CopyToClipboard(CopyLine(answer))) {
        AfxMessageBox(FormatText(IDS_COPY_FAILED), MB_ICONEXCLAMATION | MB_OK,
                      HID_BASE_RESOURCE + IDD_REFERENCE_RATE);
    }
}

void CReferenceRateDlg::Show() {
    const bool wasShowing = std::exchange(m_bShowing, true);
    ShowLists();
    const RatesQuestion& question = m_source.Question();
    for (const auto& [id, text] :
         {std::pair{IDC_EZB_BASIS, &question.base}, std::pair{IDC_EZB_WERT, &question.value}}) {
        if (GetDlgItemText(id) != *text) {
            SetDlgItemText(id, *text);
        }
        // The list opens on the currency its field names, or on none: Enter
        // in a list opened on another entry would take that one.
        const auto listed = std::find(m_listed.begin(), m_listed.end(), m_source.CodeOf(*text));
        const int index =
            listed != m_listed.end() ? static_cast<int>(listed - m_listed.begin()) : -1;
        if (GetComboSelection(id) != index) {
            SetComboSelection(id, index);
        }
    }
    ShowAnswer(m_source.Answer());
    SetDlgItemText(IDC_EZB_STATUS, StatusText(m_source.Status()));
    m_bShowing = wasShowing;
}

// Both lists hold every code of the rates and the euro, with its name.
void CReferenceRateDlg::ShowLists() {
    if (m_listed == m_source.Codes()) {
        return;
    }
    m_listed = m_source.Codes();
    std::vector<CString> labels;
    for (const CString& code : m_listed) {
        labels.push_back(ListEntry(code));
    }
    for (const int id : {IDC_EZB_BASIS, IDC_EZB_WERT}) {
        SetComboItems(id, labels);
    }
}

void CReferenceRateDlg::ShowAnswer(const RatesAnswer& answer) {
    const CString meaning =
        answer.rate
            ? FormatText(IDS_RATES_MEANING, {answer.value, answer.rate->Text(), answer.base})
            : CString();
    SetDlgItemText(IDC_EZB_KURS, answer.rate ? answer.rate->Text() : CString());
    SetDlgItemText(IDC_EZB_BEDEUTUNG, meaning);
    SetDlgItemText(IDC_EZB_STAND, answer.rate ? Stand(answer) : CString());
    SetDlgItemText(IDC_EZB_HINWEIS,
                   m_bTakeWhenAnswered ? FormatText(IDS_RATES_TAKE_WHEN_LOADED) : Hint(answer));
    EnableControl(IDC_EZB_KOPIEREN, answer.rate.has_value());
    ShowChart(answer);
}

// The line under a rate: the publication or month it is of.
CString CReferenceRateDlg::Stand(const RatesAnswer& answer) {
    if (answer.fixedPair) {
        return FormatText(IDS_RATES_FIXED_STAND, {FixedPart(answer)->euroDay.German()});
    }
    if (answer.monthly) {
        return FormatText(IDS_RATES_MONTH_STAND, {answer.day.GermanMonth()});
    }
    const CString published = CString(answer.day.WeekdayAbbreviation()) + " " + answer.day.German();
    if (answer.typed && answer.asked != answer.day) {
        return FormatText(IDS_RATES_OTHER_DAY, {answer.asked.WeekdayName(),
                                                answer.asked.German().substr(0, 6), published});
    }
    return FormatText(IDS_RATES_STAND, {published});
}

// "1 EUR = 1,1838000 USD (EZB-Monatsdurchschnitt November 2020)": the rate
// as the dialog shows it, and where it comes from.
CString CReferenceRateDlg::CopyLine(const RatesAnswer& answer) {
    const std::optional<Fixed> fixed = FixedPart(answer);
    CString source;
    if (answer.fixedPair) {
        source = FormatText(IDS_COPY_FIXED, {fixed->euroDay.German()});
    } else {
        source = answer.monthly ? FormatText(IDS_COPY_MONTH, {answer.day.GermanMonth()})
                                : FormatText(IDS_COPY_DAY, {answer.day.German()});
        if (fixed) {
            source =
                FormatText(IDS_COPY_THROUGH_EURO, {source, fixed->code, fixed->euroDay.German()});
        }
    }
    return FormatText(
        IDS_COPY_LINE,
        {FormatText(IDS_RATES_MEANING, {answer.value, answer.rate->Text(), answer.base}), source});
}

// The course of the pair over the days the rate comes from, the chosen
// publication marked; it asks for nothing more.
void CReferenceRateDlg::ShowChart(const RatesAnswer& answer) {
    const CRateChart chart(answer.days != nullptr ? *answer.days : CReferenceRates(), answer.base,
                           answer.value, answer.rate ? std::optional(answer.day) : std::nullopt,
                           answer.monthly ? SeriesFrequency::Monthly : SeriesFrequency::Daily);
    SetChart(IDC_EZB_VERLAUF,
             {chart.Description(), [chart](const ChartArea& area) { return chart.Layout(area); }});
}

// What is said under the rate: why there is none; for a rate, the fixed
// rate that it is or goes through, and that it has few digits.
CString CReferenceRateDlg::Hint(const RatesAnswer& answer) const {
    using Problem = RateChoice::Problem;
    switch (answer.problem) {
    case Problem::None: {
        CString hint;
        if (const std::optional<Fixed> fixed = FixedPart(answer)) {
            hint = answer.fixedPair
                       ? FormatText(IDS_RATES_FIXED,
                                    {fixed->rate, fixed->code, fixed->euroDay.German()})
                       : FormatText(
                             answer.monthly ? IDS_RATES_THROUGH_EURO_MONTH : IDS_RATES_THROUGH_EURO,
                             {fixed->rate, fixed->code, fixed->euroDay.German(), fixed->otherRate,
                              fixed->otherCode,
                              answer.monthly ? answer.day.GermanMonth() : answer.day.German()});
        }
        if (answer.FewDigits()) {
            if (!hint.empty()) {
                hint += ' ';
            }
            hint += FormatText(IDS_RATES_FEW_DIGITS, {answer.value, answer.base});
        }
        return hint;
    }
    case Problem::BothFixed:
        return FormatText(IDS_RATES_BOTH_FIXED, {answer.base, answer.value});
    case Problem::NothingToChoose:
    case Problem::Waiting:
    case Problem::BeforeTheRates:
        return {};
    case Problem::UnknownCurrency:
        return answer.unknown.empty()
                   ? FormatText(IDS_RATES_CHOOSE_CURRENCY)
                   : FormatText(IDS_RATES_UNKNOWN_CURRENCY, {QuotedTyping(answer.unknown)});
    case Problem::DateForm:
        return FormatText(IDS_DATE_FORMAT);
    case Problem::NoSuchDay:
        return FormatText(IDS_DATE_NO_SUCH_DAY, {answer.dayText});
    case Problem::FutureDay:
        return FormatText(IDS_DATE_FUTURE, {answer.asked.German()});
    case Problem::BeforeFirstRates:
        return FormatText(IDS_DATE_BEFORE_FIRST, {answer.asked.German()});
    case Problem::MonthNotEnded:
        return FormatText(IDS_RATES_MONTH_NOT_ENDED, {answer.asked.GermanMonth()});
    case Problem::NoRatesInWindow:
        return answer.monthly
                   ? FormatText(IDS_SERIES_NONE_MONTHS,
                                {CodesText(answer.series->Codes()),
                                 answer.series->Start().GermanMonth(), answer.asked.GermanMonth()})
                   : FormatText(IDS_SERIES_NONE,
                                {CodesText(answer.series->Codes()), answer.series->Start().German(),
                                 answer.asked.German()});
    case Problem::SeriesFailed:
        return answer.monthly ? FormatText(IDS_SERIES_FAILED_MONTHS,
                                           {answer.asked.GermanMonth(), FailureText(*answer.fault)})
                              : FormatText(IDS_SERIES_FAILED,
                                           {answer.asked.German(), FailureText(*answer.fault)});
    case Problem::CurrencyMissing:
        return answer.monthly
                   ? FormatText(IDS_RATES_MISSING_MONTH, {answer.missing, answer.day.GermanMonth()})
                   : FormatText(IDS_RATES_MISSING, {answer.missing, answer.day.German()});
    case Problem::TooLarge:
        return FormatText(IDS_RATES_TOO_LARGE);
    case Problem::RoundsToZero:
        return FormatText(IDS_RATES_ZERO, {answer.value, answer.base});
    }
    return {};
}

// The currency of the pair that has a fixed rate on the day asked, with
// its rate and the other's, as a line writes them; nothing for a pair
// without one.
std::optional<CReferenceRateDlg::Fixed> CReferenceRateDlg::FixedPart(const RatesAnswer& answer) {
    const bool base = FixedRate(answer.base, answer.asked).has_value();
    if (!base && !FixedRate(answer.value, answer.asked)) {
        return std::nullopt;
    }
    Fixed fixed;
    fixed.code = base ? answer.base : answer.value;
    fixed.rate = GermanDecimal(base ? answer.baseRate : answer.valueRate);
    fixed.euroDay = *EuroDay(fixed.code);
    fixed.otherCode = base ? answer.value : answer.base;
    fixed.otherRate = GermanDecimal(base ? answer.valueRate : answer.baseRate);
    return fixed;
}

CString CReferenceRateDlg::FailureText(const FetchFault& fault) const {
    const long long seconds = std::chrono::ceil<std::chrono::seconds>(m_timeLimit).count();
    switch (fault.kind) {
    case FetchFault::Kind::Address:
        return FormatText(IDS_FAIL_ADDRESS, {QuotedAddress(fault.address)});
    case FetchFault::Kind::NotFound:
        return FormatText(IDS_FAIL_NOT_FOUND, {QuotedAddress(fault.address)});
    case FetchFault::Kind::Download:
        return FormatText(DownloadFailureMessage(fault.outcome), {{}, std::to_string(seconds)});
    case FetchFault::Kind::Redirect:
        return FormatText(IDS_FAIL_REDIRECT);
    case FetchFault::Kind::TooManyRedirects:
        return FormatText(IDS_FAIL_REDIRECTS);
    case FetchFault::Kind::Status:
        return FormatText(IDS_FAIL_STATUS, {std::to_string(fault.status)});
    case FetchFault::Kind::Content:
        return FormatText(ContentFailureMessage(fault.problem));
    }
    return {};
}

// Loading, or which file could not be had and why ("Tageskurse nicht
// geladen: ..."), and which rates are shown instead.
CString CReferenceRateDlg::StatusText(const RatesStatus& status) const {
    CString failures;
    for (const auto& [file, fault] :
         {std::pair{IDS_FILE_DAILY, &status.daily}, std::pair{IDS_FILE_HISTORY, &status.history}}) {
        if (*fault) {
            if (!failures.empty()) {
                failures += ' ';
            }
            failures +=
                FormatText(IDS_FILE_FAILED, {FindStringResource(file), FailureText(**fault)});
        }
    }
    if (status.loading) {
        return FormatText(IDS_RATES_LOADING);
    }
    if (!status.newest) {
        return failures.empty() ? CString() : FormatText(IDS_RATES_NONE, {failures});
    }
    if (status.offline) {
        return FormatText(IDS_RATES_OFFLINE, {status.newest->German()});
    }
    if (status.daily) {
        return FormatText(IDS_RATES_CACHED_AFTER, {failures, status.newest->German()});
    }
    if (!failures.empty()) {
        return failures; // the newest rates came; only the history did not
    }
    if (m_today.DayNumber() - status.newest->DayNumber() > kStaleDays) {
        return FormatText(IDS_RATES_OLD, {status.newest->German()});
    }
    return {};
}

// Takes the rate only when there is one, and asks first when it is old or
// imprecise. A question still typed is asked now, and one on its way is
// taken when its answer comes; otherwise the dialog says why there is none,
// and a problem with the day puts the focus there.
void CReferenceRateDlg::OnOK() {
    m_source.Settle();
    WaitForThePause();
    RatesAnswer answer = m_source.Answer();
    if (answer.problem == RateChoice::Problem::Waiting) {
        m_bTakeWhenAnswered = true;
        Show();
        return;
    }
    Show();
    if (!answer.rate) {
        CString why = Hint(answer);
        if (why.empty()) {
            why = GetDlgItemText(IDC_EZB_STATUS);
        }
        if (!why.empty()) {
            AfxMessageBox(why, MB_ICONEXCLAMATION | MB_OK, HID_BASE_RESOURCE + IDD_REFERENCE_RATE);
        }
        if (answer.DateProblem()) {
            GotoDlgCtrl(IDC_EZB_DATUM);
        } else if (answer.problem == RateChoice::Problem::UnknownCurrency) {
            GotoDlgCtrl(answer.base.empty() ? IDC_EZB_BASIS : IDC_EZB_WERT);
        }
        return;
    }
    if (ConfirmTaking(answer)) {
        Take(answer);
        EndDialog(IDOK);
    }
}

// A publication more than a week before the chosen day is likely not what
// the user wants (the files may be old): Nein is the default. A rate of few
// digits is offered in the other direction, which keeps them.
bool CReferenceRateDlg::ConfirmTaking(RatesAnswer& answer) {
    constexpr unsigned kHelp = HID_BASE_RESOURCE + IDD_REFERENCE_RATE;
    if (!answer.monthly && answer.asked.DayNumber() - answer.day.DayNumber() > kStaleDays &&
        AfxMessageBox(FormatText(IDS_CONFIRM_OLD, {answer.day.German(), answer.asked.German()}),
                      MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION, kHelp) != IDYES) {
        return false;
    }
    const bool reversedFits =
        answer.reversed &&
        answer.reversed->Text().size() <= static_cast<std::size_t>(CNumberText::kMaxTextLength);
    if (!answer.FewDigits() || !reversedFits) {
        return true;
    }
    switch (
        AfxMessageBox(FormatText(IDS_CONFIRM_FEW_DIGITS, {answer.rate->Text(), answer.value,
                                                          answer.base, answer.reversed->Text()}),
                      MB_YESNOCANCEL | MB_ICONQUESTION, kHelp)) {
    case IDYES:
        std::swap(answer.base, answer.value);
        std::swap(answer.rate, answer.reversed);
        return true;
    case IDNO:
        return true;
    default:
        return false;
    }
}

void CReferenceRateDlg::Take(const RatesAnswer& answer) {
    m_strBasis = answer.base;
    m_strWert = answer.value;
    m_strKurs = answer.rate->Text();
    m_nNkBasis = static_cast<std::uint32_t>(FindCurrency(answer.base).minorUnits);
    m_nNkWert = static_cast<std::uint32_t>(FindCurrency(answer.value).minorUnits);
}

// At once, also while loading: the running fetches are abandoned.
void CReferenceRateDlg::OnCancel() {
    m_source.Cancel();
    EndDialog(IDCANCEL);
}
