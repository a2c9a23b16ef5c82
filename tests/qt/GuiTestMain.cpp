// main of the test programs that use real widgets: headless unless a display
// is asked for, so test discovery at build time needs none.
#include "window/qt/ToolkitTranslations.h"
#include "window/qt/WindowSystem.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication application(argc, argv);
    InstallWindowSystem(QtWindowSystem()); // as the program's entry does
    InstallToolkitTranslations();          // as the program does
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
