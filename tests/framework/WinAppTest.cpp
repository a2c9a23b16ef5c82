/*
 * Tests the application object's profile access, its batching, its single-instance rule and the
 * names it takes from an executable's path. The fixture points each test's application at an INI
 * file in a fresh test directory. Tests either write the file's bytes and read them back through
 * GetProfileString and GetProfileInt, or write through the application and compare the file's
 * bytes. A CProfileBatch alive on the application changes when the file is read and written. The
 * names test installs a window system first, because the help file's extension comes from it.
 */
#include "framework/WinApp.h"
#include "framework/Ids.h"
#include "framework/ProfileBatch.h"
#include "framework/WindowSystem.h"

#include "tests/TestDirectory.h"

#include <gtest/gtest.h>

namespace {

class WinAppTest : public testing::Test {
protected:
    // SetUp runs after both members are constructed, so the directory already exists when the
    // profile name is built from it.
    void SetUp() override { m_app.m_pszProfileName = m_directory.File("Ruvalo.INI"); }

    TestDirectory m_directory;
    CWinApp m_app;
};

TEST_F(WinAppTest, MissingFileSectionOrKeyGivesTheDefault) {
    EXPECT_EQ(m_app.GetProfileString("Kurs1", "BezBasis", "DM"), "DM");
    EXPECT_EQ(m_app.GetProfileInt("Kurs1", "NKBasis", 2), 2u);
    WriteBytes(m_app.m_pszProfileName, "[Kurs1]\r\nBezBasis=\r\nNKBasis=\r\n");
    EXPECT_EQ(m_app.GetProfileString("Kurs1", "BezBasis", "DM"), "");
    EXPECT_EQ(m_app.GetProfileString("Kurs1", "BezWert", "Euro"), "Euro");
    EXPECT_EQ(m_app.GetProfileString("Kurs2", "BezBasis", "DM"), "DM");
    EXPECT_EQ(m_app.GetProfileInt("Kurs1", "NKBasis", 2), 2u); // empty text: the default
    // The default -1 comes back as 4294967295: the result is unsigned 32-bit, so the signed
    // default is converted.
    EXPECT_EQ(m_app.GetProfileInt("Kurs1", "NKWert", -1), 4294967295u);
}

TEST_F(WinAppTest, IntegerKeysReadByTheWindowsRule) {
    struct Case {
        const char* text;
        std::uint32_t value;
    };
    // The expected values trace the rule. Leading spaces and a plus are skipped, and digits are
    // read up to the first other character, so "3,5" gives 3. A minus wraps modulo 2^32:
    // 4294967296 - 1294967296 = 3000000000. "4294967296" wraps to 0. The quoted "0x1F" reads as
    // hex 31, while the bare "0X1F" gives 0.
    const Case cases[] = {
        {"7", 7},
        {" 12 ", 12},
        {"+7", 7},
        {"12abc", 12},
        {"abc", 0},
        {"3,5", 3},
        {"-1", 4294967295u},
        {"-1294967296", 3000000000u},
        {"3000000000", 3000000000u},
        {"4294967296", 0},
        {"007", 7},
        {"\"0x1F\"", 31},
        {"0X1F", 0},
        {"", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case rewrites the whole file, so no key from an earlier case is left behind.
        WriteBytes(m_app.m_pszProfileName, std::string("[S]\r\nn=") + c.text + "\r\n");
        EXPECT_EQ(m_app.GetProfileInt("S", "n", 2), c.value);
    }
}

TEST_F(WinAppTest, IntegersAreWrittenAsSignedDecimals) {
    ASSERT_TRUE(m_app.WriteProfileInt("S", "a", 7));
    // -1294967296 is written with its sign; it has the same 32 bits that are read back as
    // 3000000000.
    ASSERT_TRUE(m_app.WriteProfileInt("S", "b", -1294967296));
    ASSERT_TRUE(m_app.WriteProfileInt("S", "c", 0));
    // The UTF-8 "ä" (C3 A4) lands in the file as the single byte E4.
    ASSERT_TRUE(m_app.WriteProfileString("S", "d", "W\xC3\xA4hrung"));
    EXPECT_EQ(ReadBytes(m_app.m_pszProfileName), "[S]\r\na=7\r\nb=-1294967296\r\nc=0\r\n"
                                                 "d=W\xE4hrung\r\n");
}

TEST_F(WinAppTest, ABatchReadsTheFileOnceAndWritesItsChangesTogether) {
    const std::string& path = m_app.m_pszProfileName;
    WriteBytes(path, "[S]\r\na=1\r\n");
    {
        CProfileBatch batch(m_app);
        EXPECT_EQ(m_app.GetProfileString("S", "a"), "1");
        WriteBytes(path, "[S]\r\na=2\r\n"); // changed behind the batch's back
        EXPECT_EQ(m_app.GetProfileInt("S", "a", 0), 1u);
        // Writes inside the batch report success even though nothing reaches the disk before
        // Commit.
        EXPECT_TRUE(m_app.WriteProfileString("S", "b", "x"));
        EXPECT_TRUE(m_app.WriteProfileInt("S", "c", 3));
        EXPECT_EQ(ReadBytes(path), "[S]\r\na=2\r\n"); // nothing before the commit
        EXPECT_TRUE(batch.Commit());
        // Commit lays the batch's changes over the file's current content, so a=2 from the outside
        // change survives.
        EXPECT_EQ(ReadBytes(path), "[S]\r\na=2\r\nb=x\r\nc=3\r\n");
    }
    EXPECT_EQ(m_app.GetProfileString("S", "a"), "2"); // reads go to the file again
    {
        CProfileBatch batch(m_app);
        m_app.WriteProfileString("S", "d", "kept");
        m_app.WriteProfileString("S", "e", "two\nlines");
        // With a value holding a line feed, Commit returns false, and the file shows that neither
        // "d" nor "e" was written.
        EXPECT_FALSE(batch.Commit());
    }
    EXPECT_EQ(ReadBytes(path), "[S]\r\na=2\r\nb=x\r\nc=3\r\n");
}

TEST_F(WinAppTest, FailedWriteSaysSo) {
    // No directory "missing" is ever created, so every write to this path fails.
    m_app.m_pszProfileName = m_directory.File("missing/Ruvalo.INI");
    EXPECT_FALSE(m_app.WriteProfileString("S", "k", "v"));
    EXPECT_FALSE(m_app.WriteProfileInt("S", "k", 1));
}

TEST_F(WinAppTest, ThereIsExactlyOneApplicationObject) {
    EXPECT_EQ(AfxGetApp(), &m_app);
    // EXPECT_DEATH runs this in a child process, which aborts with that message while the
    // fixture's object exists.
    EXPECT_DEATH(CWinApp second, "exactly one application object");
}

// A window system whose help viewer shows HTML Help files.
class HtmlHelpWindowSystem final : public CWindowSystem {
public:
    // Only HelpExtension matters to the names test; the other overrides give fixed results that do
    // nothing.
    bool RunDialog(CDialog&, const DialogTemplate&, CDialog*) override { return false; }
    int MessageBox(const CString&, const CString&, unsigned) override { return IDOK; }
    bool Help(const CString&, unsigned, unsigned) override { return false; }
    const char* HelpExtension() const override { return ".chm"; }
    std::optional<CString> ChooseFile(CDialog&, const FileQuestion&) override {
        return std::nullopt;
    }
};

// Names follow the executable; only an extension of the file name is cut,
// and the help file has the extension of the window system's help viewer.
TEST(WinAppNames, DerivedFromTheExecutablesPath) {
    struct Case {
        const char* path;
        const char* title;
        const char* helpFile;
    };
    // On Windows, both slashes separate directories and a drive letter may lead. Elsewhere only
    // "/" does. Only the last component loses one extension, so "a.b/Kursrechner.alt" gives
    // "Kursrechner".
    const Case cases[] = {
#ifdef _WIN32
        // Both separators and drive letters; the help file is HTML Help.
        {"C:\\Programme\\W\xC3\xA4hrungen\\Ruvalo.exe", "Ruvalo",
         "C:\\Programme\\W\xC3\xA4hrungen\\Ruvalo.chm"},
        {"D:\\a.b/Kursrechner.alt", "Kursrechner", "D:\\a.b/Kursrechner.chm"},
        {"C:Ruvalo.EXE", "Ruvalo", "C:Ruvalo.chm"},
        {"\\\\server\\share.d\\Ruvalo", "Ruvalo", "\\\\server\\share.d\\Ruvalo.chm"},
#else
        {"/opt/ruvalo/Ruvalo", "Ruvalo", "/opt/ruvalo/Ruvalo.chm"},
        {"/d/Ruvalo.EXE", "Ruvalo", "/d/Ruvalo.chm"},
        {"/usr/lib/ruvalo-1.0/Ruvalo", "Ruvalo", "/usr/lib/ruvalo-1.0/Ruvalo.chm"},
        {"/home/a.b/Kursrechner.alt", "Kursrechner", "/home/a.b/Kursrechner.chm"},
        {"/home/a\\b:c/Ruvalo", "Ruvalo", "/home/a\\b:c/Ruvalo.chm"}, // plain characters here
#endif
    };
    // The static object stays alive as long as it is installed, beyond this test.
    static HtmlHelpWindowSystem htmlHelp; // installed for the rest of the program
    InstallWindowSystem(htmlHelp);
    CWinApp app;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The same application is renamed by each case, and every case checks all four names.
        app.SetNamesFromExecutable(c.path);
        EXPECT_EQ(app.m_pszExeName, c.title);
        EXPECT_EQ(app.m_pszAppName, c.title);
        EXPECT_EQ(app.m_pszHelpFilePath, c.helpFile);
        EXPECT_EQ(app.m_pszProfileName, std::string(c.title) + ".INI");
    }
}

} // namespace
