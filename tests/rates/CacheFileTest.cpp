// A file of the user's cache, in a cache directory of the test's own.
#include "rates/CacheFile.h"

#include "tests/rates/TestCacheHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

// Replaced whole, the directory made when it is missing, read back as written.
TEST(CacheFile, KeepsWhatReplacedIt) {
    const TestCacheHome home;
    const CCacheFile file("eurofxref-daily.xml");
    EXPECT_EQ(file.Read(), std::nullopt) << "nothing before the first write";
    ASSERT_TRUE(file.Replace("erste"));
    EXPECT_EQ(file.Read(), "erste");
    ASSERT_TRUE(file.Replace(std::string("zweite\0mit Null", 15)));
    EXPECT_EQ(file.Read(), std::string("zweite\0mit Null", 15));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.Directory()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file stays behind";
}

// The cache's files are found by the beginning of their names, and a file
// removed is gone; a link is removed itself, not what it points to.
TEST(CacheFile, FilesAreFoundByTheirNamesBeginningAndRemoved) {
    const TestCacheHome home;
    EXPECT_TRUE(CCacheFile::Names("EXR-").empty()) << "no cache directory yet";
    for (const char* name : {"EXR-CHF-2016-10-01-2016-12-31.xml", "EXR-M-USD-2019-12-2020-11.xml",
                             "eurofxref-daily.xml"}) {
        ASSERT_TRUE(CCacheFile(name).Replace("x"));
    }
    std::vector<CString> names = CCacheFile::Names("EXR-");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<CString>{"EXR-CHF-2016-10-01-2016-12-31.xml",
                                           "EXR-M-USD-2019-12-2020-11.xml"}));
    EXPECT_TRUE(CCacheFile("EXR-CHF-2016-10-01-2016-12-31.xml").Remove());
    EXPECT_EQ(CCacheFile::Names("EXR-"), std::vector<CString>{"EXR-M-USD-2019-12-2020-11.xml"});
    EXPECT_TRUE(CCacheFile("EXR-CHF-2016-10-01-2016-12-31.xml").Remove()) << "gone already";
}

// What is larger than any answer the program keeps reads as no cache.
TEST(CacheFile, AFileOverTheLimitReadsAsNone) {
    const TestCacheHome home;
    const CCacheFile file("EXR-CHF+USD-2016-10-01-2016-12-31.xml");
    ASSERT_TRUE(file.Replace(std::string(CCacheFile::kMaxBytes, 'x')));
    EXPECT_EQ(file.Read()->size(), CCacheFile::kMaxBytes);
    WriteBytes(home.File("EXR-CHF+USD-2016-10-01-2016-12-31.xml"),
               std::string(CCacheFile::kMaxBytes + 1, 'x'));
    EXPECT_EQ(file.Read(), std::nullopt);
}

#ifndef _WIN32
// A link at the path is neither read nor written through.
TEST(CacheFile, ALinkIsNotFollowed) {
    const TestCacheHome home;
    const TestDirectory elsewhere;
    WriteBytes(elsewhere.File("target"), "fremd");
    std::filesystem::create_directories(home.Directory());
    std::filesystem::create_symlink(elsewhere.File("target"), home.File("eurofxref-daily.xml"));
    const CCacheFile file("eurofxref-daily.xml");
    EXPECT_EQ(file.Read(), std::nullopt);
    file.Replace("neu");
    EXPECT_EQ(ReadBytes(elsewhere.File("target")), "fremd");
    EXPECT_TRUE(file.Remove());
    EXPECT_FALSE(std::filesystem::is_symlink(home.File("eurofxref-daily.xml")));
    EXPECT_EQ(ReadBytes(elsewhere.File("target")), "fremd");
}
#endif

} // namespace
