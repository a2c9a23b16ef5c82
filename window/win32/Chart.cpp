/*
 * Implements a Win32 chart control for dialogs: a window class whose procedure paints content kept
 * behind the window's user data. SetChartContent allocates that content on its first call,
 * replaces it on later calls, copies its description into the window text and invalidates the
 * window. The next WM_PAINT measures the client area in the parent dialog's font and asks the
 * content's layout for a picture. It then draws that picture's guide, line, mark and labels.
 * WM_NCDESTROY frees the content, and RegisterChartClass must run before any window of this class
 * is created.
 */
#include "window/win32/Chart.h"

#include "system/win32/WideText.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The content lives with the window: made by the first SetChartContent,
// deleted with the window.
ChartContent* ContentOf(HWND chart) {
    // The user data is zero until SetChartContent stores a pointer, so null here means no content
    // yet.
    return reinterpret_cast<ChartContent*>(::GetWindowLongPtrW(chart, GWLP_USERDATA));
}

POINT ToPoint(const ChartPoint& point) {
    // lround rounds halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
    return {std::lround(point.x), std::lround(point.y)};
}

// A filled circle without outline.
void Dot(HDC dc, const ChartPoint& centre, double radius, COLORREF colour) {
    const HBRUSH brush = ::CreateSolidBrush(colour);
    const HGDIOBJ oldBrush = ::SelectObject(dc, brush);
    // NULL_PEN makes Ellipse fill without an outline. Its right and bottom edges are exclusive,
    // hence the +1. The brush is deselected before it is deleted.
    const HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(NULL_PEN));
    ::Ellipse(dc, std::lround(centre.x - radius), std::lround(centre.y - radius),
              std::lround(centre.x + radius) + 1, std::lround(centre.y + radius) + 1);
    ::SelectObject(dc, oldPen);
    ::SelectObject(dc, oldBrush);
    ::DeleteObject(brush);
}

// In the dialog's font, measured in this device context.
ChartArea AreaOf(HWND chart, HDC dc) {
    RECT client{};
    ::GetClientRect(chart, &client);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    // The text-width lambda captures the device context, so the area is only usable while painting
    // with that context.
    return {static_cast<double>(client.right), static_cast<double>(client.bottom),
            static_cast<double>(metrics.tmHeight), [dc](const CString& text) {
                const std::wstring wide = Widen(text);
                SIZE size{};
                ::GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
                return static_cast<double>(size.cx);
            }};
}

// The guide first, the line over it, the mark's dot over both, in the
// system's colours; the pen is a pixel wide at 96 dpi and grows with the
// dpi, rounded (2 at 144 dpi).
void Paint(HWND chart, HDC dc, const ChartContent& content) {
    // The parent dialog's font is selected so that the metrics and the labels match the dialog's
    // text. The old font is selected back at the end.
    const HGDIOBJ oldFont = ::SelectObject(
        dc, reinterpret_cast<HFONT>(::SendMessageW(::GetParent(chart), WM_GETFONT, 0, 0)));
    const ChartArea area = AreaOf(chart, dc);
    const ChartPicture picture = content.layout(area);
    // At 96 dpi this gives (96+48)/96 = 1, at 120 dpi 168/96 = 1, and at 144 dpi 192/96 = 2. The
    // max keeps it at least 1.
    const int penWidth = std::max(1, (::GetDeviceCaps(dc, LOGPIXELSY) + 48) / 96);
    const COLORREF text = ::GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    if (picture.mark) {
        const HPEN guide = ::CreatePen(PS_SOLID, penWidth, highlight);
        const HGDIOBJ oldPen = ::SelectObject(dc, guide);
        ::MoveToEx(dc, std::lround(picture.mark->x), std::lround(picture.plotTop), nullptr);
        ::LineTo(dc, std::lround(picture.mark->x), std::lround(picture.plotBottom));
        ::SelectObject(dc, oldPen);
        ::DeleteObject(guide);
    }
    // Polyline needs two points, so a single point is drawn as a dot of 1.5 pen widths instead.
    if (picture.line.size() == 1) {
        Dot(dc, picture.line.front(), 1.5 * penWidth, text);
    } else if (!picture.line.empty()) {
        std::vector<POINT> points;
        points.reserve(picture.line.size());
        for (const ChartPoint& point : picture.line) {
            points.push_back(ToPoint(point));
        }
        const HPEN pen = ::CreatePen(PS_SOLID, penWidth, text);
        const HGDIOBJ oldPen = ::SelectObject(dc, pen);
        ::Polyline(dc, points.data(), static_cast<int>(points.size()));
        ::SelectObject(dc, oldPen);
        ::DeleteObject(pen);
    }
    if (picture.mark) {
        Dot(dc, *picture.mark, picture.markRadius, highlight);
    }
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, text);
    for (const ChartLabel& label : picture.labels) {
        const std::wstring wide = Widen(label.text);
        ::TextOutW(dc, std::lround(label.topLeft.x), std::lround(label.topLeft.y), wide.c_str(),
                   static_cast<int>(wide.size()));
    }
    ::SelectObject(dc, oldFont);
}

LRESULT CALLBACK ChartProc(HWND chart, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        const HDC dc = ::BeginPaint(chart, &paint);
        // Content without a layout paints nothing, and the class brush still erases the
        // background.
        if (const ChartContent* content = ContentOf(chart); content && content->layout) {
            Paint(chart, dc, *content);
        }
        ::EndPaint(chart, &paint);
        return 0;
    }
    case WM_NCDESTROY:
        // WM_NCDESTROY is the window's last message, so the content is freed here. The message
        // still falls through to DefWindowProcW.
        delete ContentOf(chart);
        ::SetWindowLongPtrW(chart, GWLP_USERDATA, 0);
        break;
    default:
        break;
    }
    return ::DefWindowProcW(chart, message, wParam, lParam);
}

} // namespace

void RegisterChartClass() {
    // The function-local static makes registration happen once. The name is static too, so its
    // buffer outlives this call.
    static const bool registered = [] {
        static const std::wstring name = Widen(kChartClassName);
        WNDCLASSW chartClass{};
        chartClass.lpfnWndProc = ChartProc;
        chartClass.hInstance = ::GetModuleHandleW(nullptr);
        chartClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        // The dialog's own face behind it: no frame, no background of its own.
        chartClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        chartClass.lpszClassName = name.c_str();
        return ::RegisterClassW(&chartClass) != 0;
    }();
    static_cast<void>(registered);
}

void SetChartContent(HWND chart, ChartContent content) {
    // Only the first call allocates; later calls move the new content into the existing object.
    ChartContent* kept = ContentOf(chart);
    if (kept == nullptr) {
        kept = new ChartContent;
        ::SetWindowLongPtrW(chart, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(kept));
    }
    *kept = std::move(content);
    ::SetWindowTextW(chart, Widen(kept->description).c_str());
    ::InvalidateRect(chart, nullptr, TRUE);
}
