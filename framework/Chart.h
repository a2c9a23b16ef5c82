#pragma once

#include "base/String.h"

#include <functional>
#include <optional>
#include <vector>

// What a chart control draws, in the control's own coordinates: the window
// system's pixels of the control (logical pixels where the system scales),
// origin at the top left, y downwards. The system draws it with its own
// painting, in the colours of its palette.

struct ChartPoint {
    double x = 0;
    double y = 0;

    friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};

// A text in the window text colour, placed by its top-left corner.
struct ChartLabel {
    CString text;
    ChartPoint topLeft;
};

struct ChartPicture {
    std::vector<ChartPoint> line; // joined in order, in the window text colour; one point is a dot
    // The chosen point: a dot of markRadius in the highlight colour, on a
    // guide in that colour from plotTop down to plotBottom.
    std::optional<ChartPoint> mark;
    double markRadius = 0;
    double plotTop = 0;
    double plotBottom = 0;
    std::vector<ChartLabel> labels;
};

// The control's size and its font, in the same units.
struct ChartArea {
    double width = 0;
    double height = 0;
    double lineHeight = 0;                           // of one line of text
    std::function<double(const CString&)> textWidth; // of a text in one line
};

// A chart control's content: how it lays itself out in an area, and the
// sentence that tells a screen reader what it shows.
struct ChartContent {
    CString description;
    std::function<ChartPicture(const ChartArea&)> layout;
};
