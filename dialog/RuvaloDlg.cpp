#include "dialog/RuvaloDlg.h"

#include "dialog/AboutDlg.h"
#include "dialog/ProgramObjects.h"
#include "dialog/ReferenceRateDlg.h"
#include "dialog/SaveFailure.h"
#include "framework/DataExchange.h"
#include "framework/Ids.h"
#include "framework/ProfileBatch.h"
#include "framework/Resources.h"
#include "framework/WinApp.h"
#include "res/resource.h"
#include "settings/SettingsKeys.h"

namespace {

// The most characters the user may type into an amount, a rate or a name.
constexpr int kMaxInputChars = 24;
static_assert(CNumberText::kMaxTextLength <= kMaxInputChars,
              "every number the calculator shows fits its field");

} // namespace

CRuvaloDlg::CRuvaloDlg(CWnd* pParent) : CDialog(IDD_RUVALO_DIALOG, pParent) {
    using namespace SettingsKeys;
    const CWinApp& app = *AfxGetApp();
    const std::string_view preset1 = kPresetSections[0];
    const CProfileBatch startValues(app); // one reading of the file
    m_strBezBasis = app.GetProfileString(preset1, kBezBasis.name, kBezBasis.defaultValue);
    m_strBezWert = app.GetProfileString(preset1, kBezWert.name, kBezWert.defaultValue);
    m_strKbKurs = app.GetProfileString(kRechnenSection, kKbKurs.name, kKbKurs.defaultValue);
    m_strWertKurs = app.GetProfileString(preset1, kKurs.name, kKurs.defaultValue);
    m_nNkBasis = app.GetProfileInt(preset1, kNkBasis.name, kNkBasis.defaultValue);
    m_nNkWert = app.GetProfileInt(preset1, kNkWert.name, kNkWert.defaultValue);
    m_nKurs = 0;
    m_hIcon = app.LoadIcon(IDR_MAINFRAME);
}

void CRuvaloDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_WERT_BASIS, m_strWertBasis);
    DDV_MaxChars(pDX, m_strWertBasis, kMaxInputChars);
    DDX_Text(pDX, IDC_BEZ_BASIS, m_strBezBasis);
    DDV_MaxChars(pDX, m_strBezBasis, kMaxInputChars);
    DDX_Text(pDX, IDC_BEZ_WERT, m_strBezWert);
    DDV_MaxChars(pDX, m_strBezWert, kMaxInputChars);
    DDX_Text(pDX, IDC_KB_BASIS, m_strKbBasis);
    DDV_MaxChars(pDX, m_strKbBasis, kMaxInputChars);
    DDX_Text(pDX, IDC_KB_KURS, m_strKbKurs);
    DDV_MaxChars(pDX, m_strKbKurs, kMaxInputChars);
    DDX_Text(pDX, IDC_KB_ENTSPRICHT, m_strKbEntspricht);
    DDV_MaxChars(pDX, m_strKbEntspricht, kMaxInputChars);
    DDX_Text(pDX, IDC_WERT_KURS, m_strWertKurs);
    DDV_MaxChars(pDX, m_strWertKurs, kMaxInputChars);
    DDX_Text(pDX, IDC_NK_BASIS, m_nNkBasis);
    DDX_Text(pDX, IDC_NK_WERT, m_nNkWert);
    DDX_Text(pDX, IDC_WERT_UMGERECHNET, m_strWertUmgerechnet);
    DDX_Radio(pDX, IDC_KURS1, m_nKurs);
}

const MessageMap* CRuvaloDlg::GetMessageMap() const {
    static const MessageMapEntry entries[] = {
        ON_WM_SYSCOMMAND(&CRuvaloDlg::OnSysCommand),
        ON_WM_DESTROY(&CRuvaloDlg::OnDestroy),
        ON_BN_CLICKED(IDC_RECHNEN, &CRuvaloDlg::OnRechnen),
        ON_BN_CLICKED(IDC_UEBERNEHMEN, &CRuvaloDlg::OnUebernehmen),
        ON_BN_CLICKED(IDC_KURS1, &CRuvaloDlg::OnKurs),
        ON_BN_CLICKED(IDC_KURS2, &CRuvaloDlg::OnKurs),
        ON_BN_CLICKED(IDC_KURS3, &CRuvaloDlg::OnKurs),
        ON_BN_CLICKED(IDC_SPEICHERN, &CRuvaloDlg::OnSpeichern),
    };
    static const MessageMap map{CDialog::GetMessageMap(), entries};
    return &map;
}

bool CRuvaloDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (CMenu* commands = GetSystemMenu(false)) {
        const char* aboutText = FindStringResource(IDS_ABOUTBOX);
        if (aboutText != nullptr && *aboutText != '\0') {
            commands->AppendMenu(MF_SEPARATOR);
            commands->AppendMenu(MF_STRING, IDM_REFERENCE_RATE,
                                 FindStringResource(IDS_REFERENCE_RATE));
            commands->AppendMenu(MF_STRING, IDM_ABOUTBOX, aboutText);
        }
    }
    SetIcon(m_hIcon, true);
    SetIcon(m_hIcon, false);
    OnRechnen();
    return true; // the focus goes to the first control, the base amount
}

void CRuvaloDlg::OnRechnen() {
    UpdateData(true);
    theCalcRecord.m_strKbBasis = m_strKbBasis;
    theCalcRecord.m_strKbKurs = m_strKbKurs;
    theCalcRecord.m_strKbEntspricht = m_strKbEntspricht;
    theCalcRecord.m_strWertBasis = m_strWertBasis;
    theCalcRecord.m_strWertKurs = m_strWertKurs;
    theCalcRecord.m_strWertUmgerechnet = m_strWertUmgerechnet;
    theCalcRecord.m_nNkBasis = static_cast<std::int32_t>(m_nNkBasis);
    theCalcRecord.m_nNkWert = static_cast<std::int32_t>(m_nNkWert);
    theCalcRecord = theCalculator.Calculate(theCalcRecord);
    m_strKbBasis = theCalcRecord.m_strKbBasis;
    m_strKbKurs = theCalcRecord.m_strKbKurs;
    m_strKbEntspricht = theCalcRecord.m_strKbEntspricht;
    m_strWertBasis = theCalcRecord.m_strWertBasis;
    m_strWertKurs = theCalcRecord.m_strWertKurs;
    m_strWertUmgerechnet = theCalcRecord.m_strWertUmgerechnet;
    m_nNkBasis = static_cast<std::uint32_t>(theCalcRecord.m_nNkBasis);
    m_nNkWert = static_cast<std::uint32_t>(theCalcRecord.m_nNkWert);
    UpdateData(false);
}

// The rate text of the rate-calculation group becomes the conversion rate;
// the next calculation sees it as changed.
void CRuvaloDlg::OnUebernehmen() {
    UpdateData(true);
    m_strWertKurs = m_strKbKurs;
    UpdateData(false);
}

// One handler for the three preset buttons: the exchange says which one is
// selected. When the pull fails before the radio group, m_nKurs still names
// the previous preset, which is loaded and selected again.
void CRuvaloDlg::OnKurs() {
    UpdateData(true);
    theRateSet.m_nIndex = m_nKurs;
    theRateSet = theRateStore.LoadSave(theRateSet, false);
    m_strBezBasis = theRateSet.m_strBezBasis;
    m_strBezWert = theRateSet.m_strBezWert;
    m_strWertKurs = theRateSet.m_strKurs;
    m_nNkBasis = static_cast<std::uint32_t>(theRateSet.m_nNkBasis);
    m_nNkWert = static_cast<std::uint32_t>(theRateSet.m_nNkWert);
    UpdateData(false);
}

// Saves the selected preset as typed; the controls keep what the user typed.
// After a failed pull nothing is saved: the members would mix new values with
// old ones that the user was just told are invalid.
void CRuvaloDlg::OnSpeichern() {
    if (!UpdateData(true)) {
        return;
    }
    theRateSet.m_strBezBasis = m_strBezBasis;
    theRateSet.m_strBezWert = m_strBezWert;
    theRateSet.m_strKurs = m_strWertKurs;
    theRateSet.m_nNkBasis = static_cast<std::int32_t>(m_nNkBasis);
    theRateSet.m_nNkWert = static_cast<std::int32_t>(m_nNkWert);
    theRateSet.m_nIndex = m_nKurs;
    bool saved = true;
    theRateSet = theRateStore.LoadSave(theRateSet, true, &saved);
    if (!saved) {
        ReportSaveFailure();
    }
}

void CRuvaloDlg::OnSysCommand(unsigned nID, std::intptr_t lParam) {
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else if ((nID & 0xFFF0) == IDM_REFERENCE_RATE) {
        OnReferenceRate();
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

// The window is being destroyed, however the dialog ended: a last
// calculation, then the state of the calculation goes to section "Rechnen".
void CRuvaloDlg::OnDestroy() {
    using namespace SettingsKeys;
    OnRechnen();
    const CWinApp& app = *AfxGetApp();
    CProfileBatch rechnen(app); // the three keys reach the file together
    app.WriteProfileInt(kRechnenSection, kRechnenNkBasis, static_cast<std::int32_t>(m_nNkBasis));
    app.WriteProfileInt(kRechnenSection, kRechnenNkWert, static_cast<std::int32_t>(m_nNkWert));
    app.WriteProfileString(kRechnenSection, kKbKurs.name, m_strKbKurs);
    if (!rechnen.Commit()) {
        ReportSaveFailure();
    }
    WinHelp(0, HELP_QUIT);
}

// The reference rate goes into the conversion group with its two codes and
// their decimal places, and the group is calculated as "Rechnen" does.
void CRuvaloDlg::OnReferenceRate() {
    CReferenceRateDlg dlgRate(GetDlgItemText(IDC_BEZ_BASIS), GetDlgItemText(IDC_BEZ_WERT));
    if (dlgRate.DoModal() != IDOK) {
        return;
    }
    UpdateData(true);
    m_strWertKurs = dlgRate.m_strKurs;
    m_strBezBasis = dlgRate.m_strBasis;
    m_strBezWert = dlgRate.m_strWert;
    m_nNkBasis = dlgRate.m_nNkBasis;
    m_nNkWert = dlgRate.m_nNkWert;
    UpdateData(false);
    OnRechnen();
}
