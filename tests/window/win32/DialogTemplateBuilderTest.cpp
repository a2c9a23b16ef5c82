// The dialogs the dialog manager builds from the templates: the rates
// dialog's longest lines fit their labels and break only where their words
// may part, at 96 dpi and as a screen of 144 and 192 dpi shows them (the
// template's font at 12 and 16 points: dialog units and the font grow
// alike).
#include "window/win32/DialogTemplateBuilder.h"

#include "framework/Ids.h"
#include "framework/Resources.h"
#include "res/Resources.h"
#include "res/resource.h"
#include "system/win32/WideText.h"
#include "texts/RatesSentences.h"
#include "window/win32/Chart.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The longest lines the rates dialog can show, as it words them: both
// files' failures, each quoting an address (shortened to 48 characters),
// and the cached rates' day; an old day's failure quoting the data
// service's address.
CRatesSentences::Labels LongestLines() {
    const CString mirror = "http://mirror.example.org/statistik/referenzkurse/aktuell/";
    RatesStatus status;
    status.daily = FetchFault::NotAllowed(mirror + "eurofxref-daily.xml");
    status.history = FetchFault::NotAllowed(mirror + "eurofxref-hist-90d.xml");
    status.newest = CCalendarDate::FromIso("2026-11-27");
    RatesAnswer answer;
    answer.problem = RateChoice::Problem::SeriesFailed;
    answer.asked = *CCalendarDate::FromIso("2016-12-26");
    answer.fault = FetchFault::NotAllowed(mirror + "datenservice/EXR/");
    return CRatesSentences(CDownload::kTimeLimit).LabelsOf(answer, status);
}

// How many lines a static control of SS_LEFT | SS_NOPREFIX breaks the text
// into at the width given.
int LinesAt(HWND label, const std::wstring& text, LONG width) {
    const HDC dc = ::GetDC(label);
    const HGDIOBJ font =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(label, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    RECT needed{0, 0, width, 0};
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed,
                DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    ::SelectObject(dc, font);
    ::ReleaseDC(label, dc);
    return static_cast<int>(needed.bottom / metrics.tmHeight);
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
        const CRatesSentences::Labels longest = LongestLines();
        for (const auto& [id, text] : {std::pair{IDC_EZB_STATUS, longest.status},
                                       std::pair{IDC_EZB_HINWEIS, longest.hint}}) {
            SCOPED_TRACE(text);
            EXPECT_GT(text.size(), id == IDC_EZB_STATUS ? 350u : 150u);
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
        // The labels break no line at the no-break spaces the dialog's lines
        // hold ("1 EUR", a rate and its code, a day), however narrow.
        const HWND hint = ::GetDlgItem(dialog, IDC_EZB_HINWEIS);
        for (const char* together : {"1 EUR", "1,1698 USD", "Fr 23.12.2016", "November 2020"}) {
            SCOPED_TRACE(together);
            const CString kept = KeptTogether(together);
            ASSERT_NE(kept, together);
            EXPECT_EQ(LinesAt(hint, Widen(kept), 1), 1);
            EXPECT_EQ(LinesAt(hint, Widen(together), 1), 2) << "a plain space breaks";
        }
        ::DestroyWindow(dialog);
    }
}

} // namespace
