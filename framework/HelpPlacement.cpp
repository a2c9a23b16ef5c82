/*
 * Computes the help window's outer frame beside a dialog within the work area. It picks the side
 * with more room and, where that room runs out, shrinks the window or lets it overlap the dialog.
 */
#include "framework/HelpPlacement.h"

#include <algorithm>

ScreenRect HelpBesideDialog(const ScreenRect& dialog, const ScreenRect& workArea, int wantedWidth,
                            int wantedHeight) {
    const int roomRight = workArea.right - dialog.right - kHelpGap;
    const int roomLeft = dialog.left - workArea.left - kHelpGap;
    // Equal room on both sides picks the right.
    const bool toTheRight = roomRight >= roomLeft;
    const int room = std::max(roomRight, roomLeft);
    const bool fitsBeside = room >= kNarrowestBeside;
    // Example: with a work area from 0 to 1920 and a dialog from 600 to 1200, the right room is
    // 1920 - 1200 - 24 = 696 and the left is 576. The help goes right, at most 696 wide, starting
    // at 1224.
    const int width = std::min(fitsBeside ? room : workArea.Width(), wantedWidth);
    // Capping the height keeps workArea.bottom - height at or above workArea.top, so the clamp's
    // bounds stay ordered.
    const int height = std::min(wantedHeight, workArea.Height());
    int left;
    if (toTheRight) {
        left = fitsBeside ? dialog.right + kHelpGap : workArea.right - width;
    } else {
        left = fitsBeside ? dialog.left - kHelpGap - width : workArea.left;
    }
    // The top follows the dialog's top but is pulled up so the whole height stays inside the work
    // area.
    const int top = std::clamp(dialog.top, workArea.top, workArea.bottom - height);
    return {left, top, left + width, top + height};
}
