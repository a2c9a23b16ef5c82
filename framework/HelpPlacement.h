#pragma once

// Where the help window goes: beside the main dialog, on the side with more
// room, as wide as the room allows; where even that is narrower than
// kNarrowestBeside, as far to that side as the screen goes (over the dialog
// in part). Screen pixels; right and bottom are exclusive.

struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const ScreenRect&) const = default;
};

inline constexpr int kNarrowestBeside = 400;
// Between the two windows: what the window system tells of the dialog's
// frame may be off by the window manager's border.
inline constexpr int kHelpGap = 24;

// dialog and the result are outer frames; wanted is the help's outer size.
ScreenRect HelpBesideDialog(const ScreenRect& dialog, const ScreenRect& workArea, int wantedWidth,
                            int wantedHeight);
