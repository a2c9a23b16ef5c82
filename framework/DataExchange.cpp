/*
 * Carries single fields between a dialog's controls and its members as DoDataExchange calls these
 * routines in turn, each first recording its edit box through PrepareEditCtrl. A pull that fails
 * validation shows a warning whose help context is HID_BASE_PROMPT plus the message id, then calls
 * Fail, which leaves the whole exchange. A text pull keeps the member's old value, so DDV_MaxChars
 * must follow the DDX_Text of the same member.
 */
#include "framework/DataExchange.h"

#include "framework/Dialog.h"
#include "framework/FormatString.h"
#include "framework/Ids.h"
#include "framework/MessageBox.h"
#include "framework/PlatformStrings.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace {

void ShowValidationMessage(unsigned stringId, const CString& text) {
    AfxMessageBox(text, MB_ICONEXCLAMATION | MB_OK, HID_BASE_PROMPT + stringId);
}

// Sets the text only when it changes, so that an unchanged field keeps its
// caret and selection.
void SetTextIfChanged(CDialog& dialog, int nIDC, const CString& text) {
    if (dialog.GetDlgItemText(nIDC) != text) {
        dialog.SetDlgItemText(nIDC, text);
    }
}

// Characters, not bytes: the text is UTF-8.
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        // Counts every byte that is not a continuation byte (10xxxxxx), so "ä" (0xC3 0xA4) counts
        // as one.
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return count;
}

// An unsigned number as the user types it: the first 31 characters count;
// blanks and tabs around an optional "+" and the digits are ignored. Numbers
// beyond 32 bits read as the largest one. A 0 counts only when the text
// starts with the digit 0 ("+0" and " 0" fail).
bool ParseUnsigned(std::string_view text, std::uint32_t& value) {
    text = text.substr(0, 31);
    // Taken before trimming, so " 0" sees a blank here and later fails the zero check.
    const char first = text.empty() ? '\0' : text.front();
    text = TrimmedBlanks(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return false;
    }
    std::uint64_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        // Saturates. number is at most UINT32_MAX before this step, so number * 10 + 9 cannot
        // overflow 64 bits; "4294967296" reads as 4294967295.
        number = std::min<std::uint64_t>(number * 10 + static_cast<unsigned>(c - '0'), UINT32_MAX);
    }
    // "+0" gives number 0 with first '+' and fails, while "00" passes.
    if (number == 0 && first != '0') {
        return false;
    }
    // Only reached on success, so a failed parse leaves value as it was.
    value = static_cast<std::uint32_t>(number);
    return true;
}

} // namespace

void CDataExchange::PullText(CString& member, CString text) {
    // The member holds the new text from here on, even if a later check fails and restores it.
    m_strBeforePull = std::exchange(member, std::move(text));
    m_pPulledText = &member;
}

void CDataExchange::RestorePulledText() {
    if (m_pPulledText != nullptr) {
        *m_pPulledText = std::move(m_strBeforePull);
        m_pPulledText = nullptr;
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        pDX->PullText(value, pDX->m_pDlgWnd->GetDlgItemText(nIDC));
    } else {
        SetTextIfChanged(*pDX->m_pDlgWnd, nIDC, value);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, std::uint32_t& value) {
    pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        SetTextIfChanged(*pDX->m_pDlgWnd, nIDC, std::to_string(value));
    } else if (!ParseUnsigned(pDX->m_pDlgWnd->GetDlgItemText(nIDC), value)) {
        ShowValidationMessage(AFX_IDP_PARSE_UINT, PlatformString(AFX_IDP_PARSE_UINT));
        pDX->Fail();
    }
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
    if (pDX->m_bSaveAndValidate && CharacterCount(value) > static_cast<std::size_t>(nChars)) {
        const CString message =
            FormatString(PlatformString(AFX_IDP_PARSE_STRING_SIZE), {std::to_string(nChars)});
        // Restores the last pulled text member, which is why this call has to follow that member's
        // DDX_Text.
        pDX->RestorePulledText();
        ShowValidationMessage(AFX_IDP_PARSE_STRING_SIZE, message);
        pDX->Fail();
    }
    // Reached only when no failure was thrown, on pull and push alike, and uses the box that the
    // preceding DDX call recorded.
    pDX->m_pDlgWnd->LimitText(pDX->LastControl(), nChars);
}

void DDX_Radio(CDataExchange* pDX, int nIDCFirst, std::int32_t& value) {
    const std::vector<int> buttons = pDX->m_pDlgWnd->RadioButtonGroup(nIDCFirst);
    if (pDX->m_bSaveAndValidate) {
        // Stays -1 when no button is checked; if several are checked, the last one wins.
        value = -1;
    }
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        const auto buttonIndex = static_cast<std::int32_t>(index);
        if (pDX->m_bSaveAndValidate) {
            if (pDX->m_pDlgWnd->IsDlgButtonChecked(buttons[index])) {
                value = buttonIndex;
            }
        } else {
            // A value of -1, or any index outside the group, clears every button.
            pDX->m_pDlgWnd->CheckDlgButton(buttons[index], buttonIndex == value);
        }
    }
}
