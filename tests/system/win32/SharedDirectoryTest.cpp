// Where the shared settings live on Windows, and how the folder is made.
#include "system/SharedDirectory.h"
#include "system/Files.h"
#include "system/win32/AdoptedSettings.h"
#include "system/win32/WideText.h"
#include "system/win32/WindowsApi.h"
#include "tests/TestDirectory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SharedDirectory, SettingsLiveInProgramData) {
    const std::string directory = SettingsDirectory();
    EXPECT_TRUE(directory.ends_with("\\Ruvalo")) << directory;
    wchar_t programData[MAX_PATH] = {};
    ASSERT_GT(::GetEnvironmentVariableW(L"ProgramData", programData, MAX_PATH), 0u);
    EXPECT_EQ(Widen(directory), std::wstring(programData) + L"\\Ruvalo");
    // Found without the shell, whose libraries slow the program's start.
    EXPECT_EQ(::GetModuleHandleW(L"shell32.dll"), nullptr);
}

TEST(SharedDirectory, CreatedOnceAndThenFound) {
    TestDirectory base;
    const std::string path = base.File("Ruvalo");
    EXPECT_TRUE(MakeDirectories(path, FileSharing::AllUsers));
    EXPECT_TRUE(MakeDirectories(path, FileSharing::AllUsers));
    WriteBytes(base.File("file"), "");
    EXPECT_FALSE(MakeDirectories(base.File("file"), FileSharing::AllUsers));
}

// The settings of the program's first home are taken over once; the Windows
// directory itself is never written.
TEST(SharedDirectory, SettingsFromTheWindowsDirectoryAreAdoptedOnce) {
    wchar_t windows[MAX_PATH] = {};
    ASSERT_GT(::GetWindowsDirectoryW(windows, MAX_PATH), 0u);
    const std::string name = "RuvaloTest" + std::to_string(::GetCurrentProcessId()) + ".INI";
    const std::string old = Narrow(windows) + "\\" + name;
    const std::string current = SettingsDirectory() + "\\" + name;
    WriteBytes(old, "[Rechnen]\r\nKBKurs=2\r\n");
    if (ReadBytes(old).empty()) {
        GTEST_SKIP() << "this user may not write the Windows directory";
    }
    AdoptSettingsFromWindowsDirectory(name);
    EXPECT_EQ(ReadBytes(current), "[Rechnen]\r\nKBKurs=2\r\n");
    WriteBytes(old, "[Rechnen]\r\nKBKurs=3\r\n");
    AdoptSettingsFromWindowsDirectory(name);
    EXPECT_EQ(ReadBytes(current), "[Rechnen]\r\nKBKurs=2\r\n") << "taken over once only";
    EXPECT_EQ(ReadBytes(old), "[Rechnen]\r\nKBKurs=3\r\n");
    ::DeleteFileW(Widen(old).c_str());
    ::DeleteFileW(Widen(current).c_str());
}

} // namespace
