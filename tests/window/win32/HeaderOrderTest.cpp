// The Windows API (as the Windows layer includes it, WindowsApi.h) first,
// then the framework's headers: its A/W macros must not rename the members,
// or this file and HeaderOrderOtherTest.cpp (the other order) would call
// differently named functions and not link together; and the values the
// framework shares with it must be the framework's.
#include "system/win32/WindowsApi.h"

#include "framework/Dialog.h"
#include "framework/Ids.h"
#include "framework/Menu.h"
#include "framework/WinApp.h"

#include <gtest/gtest.h>

bool MenuTakesItemsWithWindowsHeadersAfter(CMenu& menu);

namespace {

TEST(HeaderOrder, MembersKeepTheirNamesWhateverComesFirst) {
    CMenu menu;
    EXPECT_TRUE(menu.AppendMenu(MF_SEPARATOR));
    EXPECT_TRUE(MenuTakesItemsWithWindowsHeadersAfter(menu));
    ASSERT_EQ(menu.Items().size(), 2u);
    EXPECT_EQ(menu.Items()[1].id, 0x0010u);
    EXPECT_EQ(IDOK, 1);
    EXPECT_EQ(MB_ICONEXCLAMATION, 0x30u);
    EXPECT_EQ(HELP_QUIT, 2u);
    // Taking the members' addresses names them: a renamed member would not link.
    [[maybe_unused]] auto help = &CWinApp::WinHelp;
    [[maybe_unused]] auto icon = &CWinApp::LoadIcon;
}

} // namespace
