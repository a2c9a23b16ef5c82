/*
 * Lets the user choose the date, amount and currency columns of a transaction list, then converts
 * the list into an output file one step at a time. OnInitDialog fills the controls from the file's
 * preview. Options turns the combo choices back into column names. OnOK creates a CListConversion,
 * which the step timer drives through Step until it is done, fails or is cancelled. While
 * m_conversion exists, the column controls and OK are disabled; OnOK, Step and OnCancel read its
 * absence as no work running.
 */
#include "dialog/ListDlg.h"

#include "framework/FormatString.h"
#include "framework/Ids.h"
#include "framework/Resources.h"
#include "framework/WinApp.h"
#include "res/Version.h"
#include "res/resource.h"
#include "settings/SettingsKeys.h"

#include <algorithm>
#include <cmath>

namespace {

// The timer that steps the conversion on, a turn of the loop at a time.
constexpr int kStepTimer = 1;
// Step re-arms the timer with this pause after each step, so each timer message runs one step.
constexpr std::chrono::milliseconds kStepPause{1};

CString DialogText(unsigned id) {
    return FindStringResource(id);
}

} // namespace

// The sentences and every download the series store creates get the same time limit.
CListDlg::CListDlg(const CString& input, bool monthly, CWnd* pParent,
                   std::chrono::milliseconds timeLimit)
    : CDialog(IDD_LISTE, pParent), m_input(input), m_monthly(monthly), m_sentences(timeLimit),
      m_series(
          m_clock, [timeLimit] { return CDownload::Create(timeLimit); },
          "Ruvalo/" RUVALO_VERSION_DOTTED_TEXT) {}

const MessageMap* CListDlg::GetMessageMap() const {
    static const MessageMapEntry entries[] = {
        ON_TIMER(kStepTimer, &CListDlg::OnStep),
    };
    static const MessageMap map{CDialog::GetMessageMap(), entries};
    return &map;
}

// The file's first lines and its columns; a file that cannot be converted
// says why, and only Abbrechen is left.
bool CListDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    using namespace SettingsKeys;
    // The series setting is read from section "Quelle" each time the dialog opens.
    m_series.SetFlow(
        AfxGetApp()->GetProfileString(kQuelleSection, kZeitreihen.name, kZeitreihen.defaultValue));
    m_preview = PreviewList(m_input);
    SetDlgItemText(IDC_LISTE_DATEI, m_input);
    CString lines;
    for (const CString& line : m_preview.lines) {
        lines += line + "\n";
    }
    SetDlgItemText(IDC_LISTE_VORSCHAU, lines);
    SetDlgItemText(IDC_LISTE_KURSE, DialogText(m_monthly ? IDS_LIST_BY_MONTH : IDS_LIST_BY_DAY));
    // Without detected columns there is nothing to convert, so the reason goes to the status line
    // and only Cancel stays usable.
    if (!m_preview.columns) {
        SetDlgItemText(IDC_LISTE_STATUS,
                       ListFailureText(m_preview.problem, m_input, {}, {}, m_sentences));
        for (const int id :
             {IDC_LISTE_DATUM, IDC_LISTE_BETRAG, IDC_LISTE_WAEHRUNG, IDC_LISTE_KONTO, IDOK}) {
            EnableControl(id, false);
        }
        GotoDlgCtrl(IDCANCEL);
        return false;
    }
    const ExportColumns& columns = *m_preview.columns;
    SetComboItems(IDC_LISTE_DATUM, m_preview.names);
    SetComboSelection(IDC_LISTE_DATUM, static_cast<int>(columns.date));
    SetComboItems(IDC_LISTE_BETRAG, m_preview.names);
    SetComboSelection(IDC_LISTE_BETRAG, static_cast<int>(columns.amount));
    // Without a currency column, every amount is in the account's currency.
    std::vector<CString> currencies = m_preview.names;
    // With this entry first, selection 0 means no currency column and every column moves up by
    // one, which Options undoes.
    if (!columns.currency) {
        currencies.insert(currencies.begin(), DialogText(IDS_LIST_NO_COLUMN));
    }
    SetComboItems(IDC_LISTE_WAEHRUNG, currencies);
    SetComboSelection(IDC_LISTE_WAEHRUNG,
                      columns.currency ? static_cast<int>(*columns.currency) : 0);
    LimitText(IDC_LISTE_KONTO, 3);
    SetDlgItemText(IDC_LISTE_KONTO, columns.noteCurrency);
    GotoDlgCtrl(IDOK);
    return false; // the focus is set
}

// The columns as chosen; a currency column's name, or the account's code.
ListOptions CListDlg::Options() const {
    ListOptions options;
    options.monthly = m_monthly;
    // Turns a combo selection into a column name, shifting the index down by one when the "no
    // column" entry is present. Any index outside the names gives an empty name; for example, that
    // entry at 0 becomes -1.
    const auto name = [this](int id, bool none) {
        const int index = GetComboSelection(id) - (none ? 1 : 0);
        return index >= 0 && static_cast<std::size_t>(index) < m_preview.names.size()
                   ? m_preview.names[static_cast<std::size_t>(index)]
                   : CString();
    };
    options.columns.date = name(IDC_LISTE_DATUM, false);
    options.columns.amount = name(IDC_LISTE_BETRAG, false);
    options.columns.currency = name(IDC_LISTE_WAEHRUNG, !m_preview.columns->currency);
    options.accountCurrency = GetDlgItemText(IDC_LISTE_KONTO);
    return options;
}

// The output's name from the system's save dialog, which asks before it
// replaces a file; then the work, a step at a time.
void CListDlg::OnOK() {
    // OK does nothing while work runs or when the file has no columns.
    if (m_conversion || !m_preview.columns) {
        return;
    }
    const std::optional<CString> output =
        ChooseFile({FileQuestion::Kind::Save, DialogText(IDS_LIST_SAVE_TITLE),
                    DialogText(IDS_LIST_FILES), ListOutputFor(m_input)});
    if (!output) {
        return;
    }
    // This callback re-arms the step timer after a Waiting state, when Step has left no timer set.
    m_conversion = std::make_unique<CListConversion>(m_input, *output, Options(), m_series, m_clock,
                                                     m_sentences,
                                                     [this] { SetTimer(kStepTimer, kStepPause); });
    Working(true);
    SetTimer(kStepTimer, kStepPause);
}

void CListDlg::Working(bool working) {
    for (const int id :
         {IDC_LISTE_DATUM, IDC_LISTE_BETRAG, IDC_LISTE_WAEHRUNG, IDC_LISTE_KONTO, IDOK}) {
        EnableControl(id, !working);
    }
    SetProgress(IDC_LISTE_FORTSCHRITT, 0);
    if (working) {
        SetDlgItemText(IDC_LISTE_STATUS, {});
        GotoDlgCtrl(IDCANCEL);
    }
}

void CListDlg::OnStep() {
    // Killing the timer first makes one tick run exactly one step.
    KillTimer(kStepTimer);
    Step();
}

void CListDlg::Step() {
    if (!m_conversion) {
        return;
    }
    const CListConversion::State state = m_conversion->Step();
    // Progress is scaled to the bar's range of 0 to 1000; for example, 0.4567 becomes 457.
    SetProgress(IDC_LISTE_FORTSCHRITT,
                static_cast<int>(std::lround(m_conversion->Progress() * 1000)));
    switch (state) {
    case CListConversion::State::Working:
        SetTimer(kStepTimer, kStepPause);
        return;
    case CListConversion::State::Waiting:
        SetDlgItemText(IDC_LISTE_STATUS, DialogText(IDS_LIST_LOADING));
        return; // the request's end steps on
    case CListConversion::State::Done:
    case CListConversion::State::Failed:
        break;
    }
    // The report must be read before reset destroys the conversion.
    const CString report = m_conversion->Report();
    m_conversion.reset();
    Working(false);
    SetProgress(IDC_LISTE_FORTSCHRITT, state == CListConversion::State::Done ? 1000 : 0);
    SetDlgItemText(IDC_LISTE_STATUS, report);
    GotoDlgCtrl(IDCANCEL);
}

// While the work runs, it stops with nothing left behind; else the dialog
// closes.
void CListDlg::OnCancel() {
    if (!m_conversion) {
        EndDialog(IDCANCEL);
        return;
    }
    // After the reset, a tick that was already queued finds no conversion and does nothing.
    KillTimer(kStepTimer);
    m_conversion->Cancel();
    m_conversion.reset();
    Working(false);
    SetDlgItemText(IDC_LISTE_STATUS, m_sentences.Cancelled());
}
