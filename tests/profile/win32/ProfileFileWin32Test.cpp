// The settings file on Windows: links, read-only files, the writers' lock,
// Unicode paths, and the Windows profile functions beside ours.
#include "system/win32/WideText.h"
#include "system/win32/WindowsApi.h"
#include "tests/profile/ProfileFileTestSupport.h"

#include <string>

namespace {

using namespace ProfileFileTesting;

std::wstring WidePath(const std::string& path) {
    return Widen(path);
}

TEST_F(ProfileFileTest, ALinkIsNeitherReadNorWrittenThrough) {
    const std::string victim = m_directory.File("victim");
    WriteBytes(victim, "[S]\r\nk=secret\r\n");
    // Wine 8 answers success and makes no link; Windows needs a privilege.
    if (!::CreateSymbolicLinkW(WidePath(Path()).c_str(), WidePath(victim).c_str(), 0) ||
        ::GetFileAttributesW(WidePath(Path()).c_str()) == INVALID_FILE_ATTRIBUTES) {
        GTEST_SKIP() << "this system made no symbolic link";
    }
    const CProfileFile file(Path());
    EXPECT_EQ(Read(file, "S", "k"), std::nullopt);
    EXPECT_FALSE(Write(file, "S", "k", "overwritten"));
    EXPECT_EQ(ReadBytes(victim), "[S]\r\nk=secret\r\n");
}

// An administrator fixes the presets by making the file read-only.
TEST_F(ProfileFileTest, AReadOnlyFileIsNotChanged) {
    WriteBytes(Path(), "[S]\r\nk=fixed\r\n");
    ASSERT_TRUE(::SetFileAttributesW(WidePath(Path()).c_str(), FILE_ATTRIBUTE_READONLY));
    const CProfileFile file(Path());
    EXPECT_EQ(Read(file, "S", "k"), "fixed");
    EXPECT_FALSE(Write(file, "S", "k", "changed"));
    EXPECT_EQ(ReadBytes(Path()), "[S]\r\nk=fixed\r\n");
    ::SetFileAttributesW(WidePath(Path()).c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Readers take no lock; a writer waits for the lock, then gives up.
TEST_F(ProfileFileTest, AHeldLockStopsWritersButNotReaders) {
    WriteBytes(Path(), "[S]\r\nk=v\r\n");
    const HANDLE holder = ::CreateFileW(
        WidePath(m_directory.File(".Ruvalo.INI.lock")).c_str(), GENERIC_READ | GENERIC_WRITE,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    OVERLAPPED at{};
    ASSERT_TRUE(::LockFileEx(holder, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at));
    const CProfileFile file(Path());
    EXPECT_EQ(Read(file, "S", "k"), "v");
    EXPECT_FALSE(Write(file, "S", "k", "w"));
    ::UnlockFileEx(holder, 0, 1, 0, &at);
    ::CloseHandle(holder);
    EXPECT_TRUE(Write(file, "S", "k", "w"));
    EXPECT_EQ(ReadBytes(Path()), "[S]\r\nk=w\r\n");
}

// A path with characters outside the ANSI code page, as UTF-8 all along.
TEST_F(ProfileFileTest, PathsAreUnicode) {
    const std::string directory = m_directory.File("W\xC3\xA4hrungen \xE2\x82\xAC");
    ASSERT_TRUE(::CreateDirectoryW(WidePath(directory).c_str(), nullptr));
    const CProfileFile file(directory + "\\Ruvalo.INI");
    ASSERT_TRUE(Write(file, "S", "k", "v"));
    EXPECT_EQ(Read(file, "S", "k"), "v");
    EXPECT_NE(::GetFileAttributesW(WidePath(directory + "\\Ruvalo.INI").c_str()),
              INVALID_FILE_ATTRIBUTES);
}

} // namespace

// The Windows profile function beside ours, on files of each encoding that
// the program reads and writes.
std::string WindowsReads(const std::string& path, const char* section, const char* key) {
    wchar_t buffer[256];
    ::GetPrivateProfileStringW(Widen(section).c_str(), Widen(key).c_str(), L"<missing>", buffer,
                               256, Widen(path).c_str());
    return Narrow(buffer);
}

TEST_F(ProfileFileTest, TextsReadAsTheWindowsFunctionReadsThem) {
    const CProfileFile file(Path());
    WriteBytes(Path(), "[Kurs1]\r\nBezBasis=Gro\xDF\x96"
                       "Euro\r\nBezWert=Ma\xDF\xB0\r\n"
                       "Kurs=\"1,95955\"\r\nX='\"DM\"'\r\n");
    for (const char* key : {"BezBasis", "BezWert", "Kurs", "X"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Read(file, "Kurs1", key), WindowsReads(Path(), "Kurs1", key));
    }
    // Written by us, read by Windows: quotes of the text's own, a 1252 text,
    // then one that turns the file into UTF-16.
    for (const std::string value : {"\"DM\"", "'x'", "M\xC3\xBCnze", "Z\xC5\x82oty"}) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(Write(file, "Kurs2", "BezBasis", value));
        EXPECT_EQ(WindowsReads(Path(), "Kurs2", "BezBasis"), value);
        EXPECT_EQ(WindowsReads(Path(), "Kurs1", "BezBasis"), "Gro\xC3\x9F\xE2\x80\x93"
                                                             "Euro");
    }
}
