#include "dialog/ReferenceRateDlg.h"

#include "dialog/ListDlg.h"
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
#include <utility>

namespace {

// The timer that waits for the user's pause.
constexpr int kPauseTimer = 1;
constexpr unsigned kHelp = HID_BASE_RESOURCE + IDD_REFERENCE_RATE;

int FieldId(RatesAnswer::Field field) {
    switch (field) {
    case RatesAnswer::Field::Base:
        return IDC_EZB_BASIS;
    case RatesAnswer::Field::Value:
        return IDC_EZB_WERT;
    case RatesAnswer::Field::Day:
        return IDC_EZB_DATUM;
    case RatesAnswer::Field::None:
        break;
    }
    return 0;
}

} // namespace

CReferenceRateDlg::CReferenceRateDlg(const CString& baseName, const CString& valueName,
                                     CWnd* pParent, std::chrono::milliseconds timeLimit)
    : CDialog(IDD_REFERENCE_RATE, pParent), m_strPreferredBase(baseName),
      m_strPreferredValue(valueName), m_timeLimit(timeLimit), m_sentences(timeLimit),
      m_source(
          m_clock, [timeLimit] { return CDownload::Create(timeLimit); },
          "Ruvalo/" RUVALO_VERSION_DOTTED_TEXT, [this] { OnAnswerCame(); }) {}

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
        ON_BN_CLICKED(IDC_EZB_LISTE, &CReferenceRateDlg::OnListeUmrechnen),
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
    m_clock.FixToday(m_today);
    m_source.Open(Addresses(), m_strPreferredBase, m_strPreferredValue);
    using namespace SettingsKeys;
    if (AfxGetApp()->GetProfileInt(kReferenzkursSection, kMonatsdurchschnitt.name,
                                   kMonatsdurchschnitt.defaultValue) != 0) {
        CheckDlgButton(IDC_EZB_MONAT, true);
        m_source.SetMonthly(true);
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

// An answer came: shown, and taken when Enter waited for it.
void CReferenceRateDlg::OnAnswerCame() {
    Show();
    if (m_source.TakeDue()) {
        TakeOrTell(m_source.Answer());
    }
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
    Edited(question);
}

void CReferenceRateDlg::OnFieldEdited() {
    if (!m_bShowing) {
        Edited({GetDlgItemText(IDC_EZB_BASIS), GetDlgItemText(IDC_EZB_WERT),
                GetDlgItemText(IDC_EZB_DATUM), IsDlgButtonChecked(IDC_EZB_MONAT)});
    }
}

void CReferenceRateDlg::Edited(const RatesQuestion& question) {
    if (question == m_source.Question()) {
        return;
    }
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

// The box is kept for the next opening.
void CReferenceRateDlg::OnMonat() {
    const bool monthly = IsDlgButtonChecked(IDC_EZB_MONAT);
    m_source.SetMonthly(monthly);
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
    if (answer.rate && !CopyToClipboard(m_sentences.CopyLine(answer))) {
        AfxMessageBox(FormatString(FindStringResource(IDS_COPY_FAILED), {}),
                      MB_ICONEXCLAMATION | MB_OK, kHelp);
    }
}

// A whole list converted with the rates this dialog gives: by day, or by
// month as the box says.
void CReferenceRateDlg::OnListeUmrechnen() {
    const std::optional<CString> input = ChooseFile({FileQuestion::Kind::Open,
                                                     FindStringResource(IDS_LIST_OPEN_TITLE),
                                                     FindStringResource(IDS_LIST_FILES),
                                                     {}});
    if (input) {
        CListDlg list(*input, m_source.Question().monthly, this, m_timeLimit);
        list.DoModal();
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
    const RatesAnswer answer = m_source.Answer();
    const CRatesSentences::Labels labels = m_sentences.LabelsOf(answer, m_source.Status());
    SetDlgItemText(IDC_EZB_KURS, labels.rate);
    SetDlgItemText(IDC_EZB_BEDEUTUNG, labels.meaning);
    SetDlgItemText(IDC_EZB_STAND, labels.stand);
    SetDlgItemText(IDC_EZB_HINWEIS, labels.hint);
    SetDlgItemText(IDC_EZB_STATUS, labels.status);
    EnableControl(IDC_EZB_KOPIEREN, answer.rate.has_value());
    ShowChart(answer);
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

// The course of the pair over the days the rate comes from, the chosen
// publication marked; it asks for nothing more.
void CReferenceRateDlg::ShowChart(const RatesAnswer& answer) {
    const CRateChart chart(answer.days ? *answer.days : CReferenceRates(), answer.base,
                           answer.value, answer.rate ? std::optional(answer.day) : std::nullopt,
                           answer.monthly ? SeriesFrequency::Monthly : SeriesFrequency::Daily);
    SetChart(IDC_EZB_VERLAUF,
             {chart.Description(), [chart](const ChartArea& area) { return chart.Layout(area); }});
}

// Enter: a question still typed is asked now, one that failed is asked
// again, and one on its way is taken when its answer comes.
void CReferenceRateDlg::OnOK() {
    const RatesAnswer answer = m_source.Enter();
    WaitForThePause();
    Show();
    if (!answer.takeWhenAnswered) {
        TakeOrTell(answer);
    }
}

// Takes the rate only when there is one, and asks first when it is old or
// imprecise; otherwise the dialog says why there is none and puts the focus
// into the field at fault.
void CReferenceRateDlg::TakeOrTell(RatesAnswer answer) {
    if (!answer.rate) {
        const CString why = m_sentences.WhyNoRate(answer, m_source.Status());
        if (!why.empty()) {
            AfxMessageBox(why, MB_ICONEXCLAMATION | MB_OK, kHelp);
        }
        if (const int field = FieldId(answer.fieldAtFault)) {
            GotoDlgCtrl(field);
        }
        return;
    }
    if (ConfirmTaking(answer)) {
        Take(answer);
        EndDialog(IDOK);
    }
}

// Nein is the default for an old publication (the files may be old); a rate
// of few digits is offered in the other direction, which keeps them.
bool CReferenceRateDlg::ConfirmTaking(RatesAnswer& answer) {
    if (answer.OldPublication() &&
        AfxMessageBox(m_sentences.ConfirmOld(answer), MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION,
                      kHelp) != IDYES) {
        return false;
    }
    if (!answer.OfferReversed()) {
        return true;
    }
    switch (AfxMessageBox(m_sentences.ConfirmFewDigits(answer), MB_YESNOCANCEL | MB_ICONQUESTION,
                          kHelp)) {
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
