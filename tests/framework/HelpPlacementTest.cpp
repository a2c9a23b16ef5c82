/*
 * Checks where HelpBesideDialog puts a 640 x 560 help window in the work area: beside the dialog
 * with a 24-pixel gap, narrowed when that still fits, otherwise at the screen edge over the
 * dialog, and moved up or cut to the work area's height.
 */
#include "framework/HelpPlacement.h"

#include <gtest/gtest.h>

#include <ostream>

// Lets gtest print a failing ScreenRect as (left,top)-(right,bottom).
void PrintTo(const ScreenRect& rect, std::ostream* out) {
    *out << "(" << rect.left << "," << rect.top << ")-(" << rect.right << "," << rect.bottom << ")";
}

namespace {

// The main dialog (478 x 297 with its frame) on screens of several widths.
TEST(HelpPlacement, BesideTheDialogWhereTheScreenAllows) {
    struct Case {
        const char* name;
        ScreenRect dialog;
        ScreenRect workArea;
        ScreenRect help;
    };
    const Case cases[] = {
        {"room on both sides: right",
         {561, 289, 1039, 586},
         {0, 0, 1600, 900},
         {1063, 289, 1600, 849}},
        {"more room left", {1000, 100, 1478, 397}, {0, 0, 1600, 900}, {336, 100, 976, 660}},
        {"just room enough: narrower, beside",
         {400, 0, 878, 297},
         {0, 0, 1302, 768},
         {902, 0, 1302, 560}},
        {"one pixel short: at the edge, over it",
         {400, 0, 878, 297},
         {0, 0, 1301, 768},
         {661, 0, 1301, 560}},
        {"small screen: at the edge of the side with more room",
         {273, 235, 751, 532},
         {0, 0, 1024, 768},
         {384, 208, 1024, 768}},
        {"never taller than the screen", {0, 0, 478, 297}, {0, 0, 1200, 480}, {502, 0, 1142, 480}},
        {"a work area that does not start at 0",
         {500, 50, 978, 347},
         {100, 40, 1700, 900},
         {1002, 50, 1642, 610}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the first case the right side has 1600 - 1039 = 561 pixels, so after the gap the help
        // spans 1063 to 1600, 537 wide, and its bottom is 289 + 560 = 849.
        EXPECT_EQ(HelpBesideDialog(c.dialog, c.workArea, 640, 560), c.help);
    }
}

} // namespace
