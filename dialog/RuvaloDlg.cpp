#include "dialog/RuvaloDlg.h"

#include "platform/DataExchange.h"
#include "platform/WinApp.h"
#include "res/resource.h"
#include "settings/SettingsKeys.h"

namespace {

// The most characters the user may type into an amount, a rate or a name.
constexpr int kMaxInputChars = 24;

} // namespace

CRuvaloDlg::CRuvaloDlg(CWnd* pParent) : CDialog(IDD_RUVALO_DIALOG, pParent) {
    using namespace SettingsKeys;
    const CWinApp& app = *AfxGetApp();
    const std::string_view preset1 = kPresetSections[0];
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
