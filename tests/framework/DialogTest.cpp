// The framework's dialog on every window system.
#include "framework/Dialog.h"
#include "framework/WinApp.h"

#include <gtest/gtest.h>

namespace {

TEST(Dialog, WithoutItsTemplateDoModalFails) {
    CWinApp app;
    CDialog missing(999);
    EXPECT_EQ(missing.DoModal(), -1);
}

} // namespace
