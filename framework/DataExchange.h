#pragma once

#include "base/String.h"

#include <cstdint>

class CDialog;

// The context of one exchange between a dialog's controls and its members:
// a pull (m_bSaveAndValidate, with validation) or a push.
class CDataExchange {
public:
    CDataExchange(CDialog* pDlgWnd, bool bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    // Remembers the edit box being exchanged, for the failure path.
    void PrepareEditCtrl(int nIDC) { m_idLastControl = nIDC; }
    int LastControl() const { return m_idLastControl; }
    // A pull of a text member: the member takes the text and the exchange
    // keeps what it held, so that a check of it that fails can put that back.
    void PullText(CString& member, CString text);
    // The last pulled text member gets its previous value again.
    void RestorePulledText();
    // Ends a failed pull: the failing box gets the focus with its whole text
    // selected, and the exchange stops (UpdateData returns false).
    [[noreturn]] void Fail();

    const bool m_bSaveAndValidate;
    CDialog* const m_pDlgWnd;

private:
    int m_idLastControl = 0;
    CString* m_pPulledText = nullptr;
    CString m_strBeforePull;
};

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, std::uint32_t& value);
// A pull that finds the text too long fails, and the member keeps its
// previous value; both directions set the edit box's input limit.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
// The index of the checked radio button in the group that starts at
// nIDCFirst, -1 when none is checked.
void DDX_Radio(CDataExchange* pDX, int nIDCFirst, std::int32_t& value);
