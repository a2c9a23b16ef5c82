// The dialogs the dialog manager builds from the templates: the rates
// dialog's longest lines fit their labels, at 96 dpi and as a screen of 144
// and 192 dpi shows them (the template's font at 12 and 16 points: dialog
// units and the font grow alike).
#include "window/win32/DialogTemplateBuilder.h"

#include "framework/FormatString.h"
#include "framework/Ids.h"
#include "framework/Resources.h"
#include "res/Resources.h"
#include "res/resource.h"
#include "system/win32/WideText.h"
#include "window/win32/Chart.h"

#include <gtest/gtest.h>

#include <string>

namespace {

CString Text(unsigned id, std::initializer_list<CString> arguments = {}) {
    return FormatString(FindStringResource(id), arguments);
}

// An address as the dialog quotes the longest: 48 characters with its "…".
const CString kQuotedAddress = "http://mirror.example.org/statis\xE2\x80\xA6"
                               "ef-hist-90d.xml";

// Both files' failures, each quoting an address, and the cached rates' day.
CString LongestStatus() {
    const CString refused = Text(IDS_FAIL_ADDRESS, {kQuotedAddress});
    return Text(IDS_RATES_CACHED_AFTER,
                {Text(IDS_FILE_FAILED, {Text(IDS_FILE_DAILY), refused}) + " " +
                     Text(IDS_FILE_FAILED, {Text(IDS_FILE_HISTORY), refused}),
                 "27.11.2026"});
}

// An old day's failure quoting the data service's address.
CString LongestHint() {
    return Text(IDS_SERIES_FAILED, {"26.12.2016", Text(IDS_FAIL_ADDRESS, {kQuotedAddress})});
}

INT_PTR CALLBACK Quiet(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

RECT ClientRectInDialog(HWND dialog, HWND control) {
    RECT rect{};
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

TEST(DialogTemplateBuilder, TheRatesDialogsLongestLinesFit) {
    InstallResources(ProgramResources());
    RegisterChartClass();
    for (const int pointSize : {8, 12, 16}) {
        SCOPED_TRACE(pointSize);
        DialogTemplate scaled = *FindDialogTemplate(IDD_REFERENCE_RATE);
        scaled.pointSize = pointSize;
        const std::vector<DWORD> block = BuildDialogTemplate(scaled);
        const HWND dialog = ::CreateDialogIndirectParamW(
            ::GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(block.data()), nullptr,
            Quiet, 0);
        ASSERT_NE(dialog, nullptr);
        const RECT buttons = ClientRectInDialog(dialog, ::GetDlgItem(dialog, IDOK));
        for (const auto& [id, text] : {std::pair{IDC_EZB_STATUS, LongestStatus()},
                                       std::pair{IDC_EZB_HINWEIS, LongestHint()}}) {
            SCOPED_TRACE(text);
            const HWND label = ::GetDlgItem(dialog, id);
            RECT client{};
            ::GetClientRect(label, &client);
            // As a static control of SS_LEFT | SS_NOPREFIX draws its text.
            const HDC dc = ::GetDC(label);
            const HGDIOBJ font = ::SelectObject(
                dc, reinterpret_cast<HFONT>(::SendMessageW(label, WM_GETFONT, 0, 0)));
            RECT needed{0, 0, client.right, 0};
            const std::wstring wide = Widen(text);
            ::DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &needed,
                        DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
            ::SelectObject(dc, font);
            ::ReleaseDC(label, dc);
            EXPECT_LE(needed.right, client.right);
            EXPECT_LE(needed.bottom, client.bottom);
            EXPECT_LE(ClientRectInDialog(dialog, label).bottom, buttons.top);
        }
        ::DestroyWindow(dialog);
    }
}

} // namespace
