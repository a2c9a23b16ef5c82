#pragma once

#include "base/String.h"
#include "framework/Dialog.h"

#include <cstdint>

// The main dialog "Kursrechner": the rate-calculation group, the conversion
// group and the three rate presets. The members mirror the controls; a pull
// (UpdateData(true)) fills them from the controls, a push shows them. It opens
// calculated, and closing runs a last calculation and stores its rate.
class CRuvaloDlg : public CDialog {
public:
    // Takes the start values from the settings file: preset 1 for names,
    // conversion rate and decimal places, section "Rechnen" for the rate of
    // the rate-calculation group.
    explicit CRuvaloDlg(CWnd* pParent = nullptr);

    CString m_strWertBasis;
    CString m_strBezBasis;
    CString m_strBezWert;
    CString m_strKbBasis;
    CString m_strKbKurs;
    CString m_strKbEntspricht;
    CString m_strWertKurs;
    std::uint32_t m_nNkBasis;
    std::uint32_t m_nNkWert;
    CString m_strWertUmgerechnet;
    std::int32_t m_nKurs; // selected preset 0..2, -1 for none
    IconHandle m_hIcon;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    const MessageMap* GetMessageMap() const override;

    // Handlers: each pulls the controls into the members, works on them and
    // (all but OnSpeichern) pushes them back.
    void OnSysCommand(unsigned nID, std::intptr_t lParam);
    void OnDestroy();
    void OnRechnen();
    void OnUebernehmen();
    void OnKurs();
    void OnSpeichern();

private:
    void OnReferenceRate();
};
