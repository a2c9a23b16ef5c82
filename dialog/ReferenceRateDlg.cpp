#include "dialog/ReferenceRateDlg.h"

#include "core/NumberText.h"
#include "platform/CacheFile.h"
#include "platform/Ids.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/WinApp.h"
#include "rates/Currencies.h"
#include "res/resource.h"
#include "settings/SettingsKeys.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <initializer_list>

namespace {

// Fewer significant digits than this lose too much of the rate: the other
// direction is suggested.
constexpr int kFewDigits = 4;
// Newest rates older than this get a warning: the source itself is stale.
constexpr long long kStaleDays = 7;

// A string resource with "%1" to "%9" replaced by the arguments, in one pass:
// an argument's own "%2" (in an address) stays as it is.
CString FormatText(unsigned id, std::initializer_list<CString> arguments = {}) {
    const std::string_view source = FindStringResource(id);
    CString text;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const std::size_t number = i + 1 < source.size() ? source[i + 1] - '1' : arguments.size();
        if (source[i] == '%' && number < arguments.size()) {
            text += arguments.begin()[number];
            ++i;
        } else {
            text += source[i];
        }
    }
    return text;
}

CCalendarDate Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char iso[32];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday);
    return CCalendarDate::FromIso(iso).value_or(CCalendarDate());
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
    case RatesProblem::DocumentType:
        return IDS_BAD_DOCUMENT_TYPE;
    case RatesProblem::NotReferenceRates:
        return IDS_BAD_NOT_RATES;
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

} // namespace

CReferenceRateDlg::CReferenceRateDlg(const CString& baseName, const CString& valueName,
                                     CWnd* pParent)
    : CDialog(IDD_REFERENCE_RATE, pParent), m_strPreferredBase(baseName),
      m_strPreferredValue(valueName) {}

const MessageMap* CReferenceRateDlg::GetMessageMap() const {
    static const MessageMapEntry entries[] = {
        ON_CBN_SELCHANGE(IDC_EZB_BASIS, &CReferenceRateDlg::OnChoiceChange),
        ON_CBN_SELCHANGE(IDC_EZB_WERT, &CReferenceRateDlg::OnChoiceChange),
        ON_EN_CHANGE(IDC_EZB_DATUM, &CReferenceRateDlg::OnChoiceChange),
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
    const TextKey& key = file == RatesFile::History ? kVerlauf : kTageskurse;
    const CString url = AfxGetApp()->GetProfileString(kQuelleSection, key.name, key.defaultValue);
    const std::optional<CSourceAddress> address = CSourceAddress::Parse(url);
    if (!address) {
        m_strFailure = FormatText(IDS_FAIL_ADDRESS, {url});
        m_bOffline = false;
        ShowStatus();
        return;
    }
    CRatesFetch& fetch = file == RatesFile::History ? m_historyFetch : m_dailyFetch;
    fetch.Start(*address, [this, file](FetchResult result) { OnFetched(file, std::move(result)); });
    ShowStatus();
}

// A file that passed every check replaces the cache; a failure keeps it.
void CReferenceRateDlg::OnFetched(RatesFile file, FetchResult result) {
    if (result.failure == FetchFailure::None) {
        CCacheFile(CacheName(file == RatesFile::History)).Replace(result.document);
        m_strFailure.clear();
        m_bOffline = false;
        TakeRates(result.rates);
    } else {
        m_strFailure = FormatText(FailureMessage(result), {std::to_string(result.status)});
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
// it is fetched the first time a day is typed.
CReferenceRateDlg::Choice CReferenceRateDlg::CurrentChoice() {
    Choice choice{SelectedCode(IDC_EZB_BASIS), SelectedCode(IDC_EZB_WERT), {}, {}, {}, false};
    const CString dateText = GetDlgItemText(IDC_EZB_DATUM);
    const bool newest = dateText.find_first_not_of(" \t") == CString::npos;
    std::optional<CCalendarDate> date;
    if (!newest) {
        date = CCalendarDate::FromGerman(dateText);
        choice.dateProblem = true;
        if (!date) {
            choice.hint = FormatText(IDS_DATE_FORMAT);
            return choice;
        }
        if (*date > Today()) {
            choice.hint = FormatText(IDS_DATE_FUTURE, {date->German()});
            return choice;
        }
        if (!m_bHistoryRequested) {
            m_bHistoryRequested = true;
            Fetch(RatesFile::History);
        }
    }
    if (m_rates.Empty() || choice.base.empty() || choice.value.empty()) {
        choice.dateProblem = false;
        return choice;
    }
    const RatesDay* day = date ? m_rates.DayFor(*date) : &m_rates.Newest();
    if (day == nullptr) {
        if (!m_historyFetch.Running()) {
            choice.hint = FormatText(IDS_DATE_BEFORE_HISTORY,
                                     {date->German(), m_rates.Oldest().date.German()});
        }
        return choice;
    }
    choice.dateProblem = false;
    choice.day = day->date;
    const std::optional<std::string_view> baseRate = day->RateOf(choice.base);
    const std::optional<std::string_view> valueRate = day->RateOf(choice.value);
    if (!baseRate || !valueRate) {
        choice.hint = FormatText(IDS_RATES_MISSING,
                                 {baseRate ? choice.value : choice.base, day->date.German()});
        return choice;
    }
    choice.rate = CCrossRate::Of(*baseRate, *valueRate);
    const int digits = choice.rate->SignificantDigits();
    if (choice.rate->Text().size() > static_cast<std::size_t>(CNumberText::kMaxTextLength)) {
        choice.hint = FormatText(IDS_RATES_TOO_LARGE);
        choice.rate.reset();
    } else if (digits == 0) {
        choice.hint = FormatText(IDS_RATES_ZERO, {choice.value, choice.base});
        choice.rate.reset();
    } else if (digits < kFewDigits) {
        choice.hint = FormatText(IDS_RATES_FEW_DIGITS, {choice.value, choice.base});
    }
    return choice;
}

void CReferenceRateDlg::ShowChoice() {
    const Choice choice = CurrentChoice();
    SetDlgItemText(IDC_EZB_KURS, choice.rate ? choice.rate->Text() : CString());
    SetDlgItemText(IDC_EZB_STAND,
                   choice.rate ? FormatText(IDS_RATES_STAND, {choice.day.German()}) : CString());
    SetDlgItemText(IDC_EZB_HINWEIS, choice.hint);
}

// Loading, or why the newest rates could not be had and which are shown.
void CReferenceRateDlg::ShowStatus() {
    CString status;
    if (m_dailyFetch.Running() || m_historyFetch.Running()) {
        status = FormatText(IDS_RATES_LOADING);
    } else if (!m_strFailure.empty() && m_rates.Empty()) {
        status = FormatText(IDS_RATES_NONE, {m_strFailure});
    } else if (!m_strFailure.empty() && m_bOffline) {
        status = FormatText(IDS_RATES_OFFLINE, {m_rates.Newest().date.German()});
    } else if (!m_strFailure.empty()) {
        status = FormatText(IDS_RATES_CACHED_AFTER, {m_strFailure, m_rates.Newest().date.German()});
    } else if (!m_rates.Empty() &&
               Today().DayNumber() - m_rates.Newest().date.DayNumber() > kStaleDays) {
        status = FormatText(IDS_RATES_OLD, {m_rates.Newest().date.German()});
    }
    SetDlgItemText(IDC_EZB_STATUS, status);
}

// Takes the rate only when there is one; otherwise says why, and a problem
// with the day puts the focus there.
void CReferenceRateDlg::OnOK() {
    const Choice choice = CurrentChoice();
    if (!choice.rate) {
        CString why = choice.hint;
        if (why.empty()) {
            why = GetDlgItemText(IDC_EZB_STATUS);
        }
        if (!why.empty()) {
            AfxMessageBox(why, MB_ICONEXCLAMATION | MB_OK, HID_BASE_RESOURCE + IDD_REFERENCE_RATE);
        }
        if (choice.dateProblem) {
            GotoDlgCtrl(IDC_EZB_DATUM);
        }
        return;
    }
    m_strBasis = choice.base;
    m_strWert = choice.value;
    m_strKurs = choice.rate->Text();
    m_nNkBasis = static_cast<std::uint32_t>(FindCurrency(choice.base).minorUnits);
    m_nNkWert = static_cast<std::uint32_t>(FindCurrency(choice.value).minorUnits);
    EndDialog(IDOK);
}

// At once, also while loading: the running fetches are abandoned.
void CReferenceRateDlg::OnCancel() {
    m_dailyFetch.Cancel();
    m_historyFetch.Cancel();
    EndDialog(IDCANCEL);
}
