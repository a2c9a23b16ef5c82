/*
 * Exercises CProfileFile on real files in a per-test directory, through the shared Read and Write
 * helpers. Covers keeping a 1252 file in 1252 when other keys change, whole long values, failure
 * in a missing directory, and removal of temporary files that dead writers left behind. Also
 * covers the size limit, and batches of changes that are written together or not at all.
 */
#include "tests/profile/ProfileFileTestSupport.h"

#include <string>
#include <vector>

namespace {

using namespace ProfileFileTesting;

// The first save turns neither a 1252 file nor its untouched keys into UTF-8.
TEST_F(ProfileFileTest, A1252FileStays1252) {
    WriteBytes(Path(), "[Kurs1]\r\nBezBasis=M\xFCnze\r\nBezWert=\x80uro\r\n");
    const CProfileFile file(Path());
    EXPECT_EQ(Read(file, "Kurs1", "BezBasis"), "M\xC3\xBCnze");
    ASSERT_TRUE(Write(file, "Kurs2", "BezBasis", "W\xC3\xA4hrung"));
    EXPECT_EQ(
        ReadBytes(Path()),
        "[Kurs1]\r\nBezBasis=M\xFCnze\r\nBezWert=\x80uro\r\n[Kurs2]\r\nBezBasis=W\xE4hrung\r\n");
}

TEST_F(ProfileFileTest, LongValuesReadBackWhole) {
    const CProfileFile file(Path());
    // Lengths on both sides of 4095, and one far beyond, check that Read returns each value whole.
    for (std::size_t length : {4094u, 4095u, 100000u}) {
        SCOPED_TRACE(length);
        const std::string value(length, 'x');
        ASSERT_TRUE(Write(file, "S", "k", value));
        EXPECT_EQ(Read(file, "S", "k"), value);
    }
}

TEST_F(ProfileFileTest, WriteIntoAMissingDirectoryFails) {
    const CProfileFile file(m_directory.File("missing/Ruvalo.INI"));
    EXPECT_FALSE(Write(file, "S", "k", "v"));
    EXPECT_EQ(Read(file, "S", "k"), std::nullopt);
}

TEST_F(ProfileFileTest, WriterRemovesOnlyTheTemporaryFilesOfDeadWriters) {
    // Only names of the form .Ruvalo.INI.<digits>.tmp are removed, up to 4294967295. A doubled
    // suffix, an empty or non-numeric number, or another file's prefix must survive.
    const std::vector<std::string> dead = {".Ruvalo.INI.17.tmp", ".Ruvalo.INI.4294967295.tmp"};
    const std::vector<std::string> others = {".Other.INI.17.tmp", ".Ruvalo.INI.INI.17.tmp",
                                             ".Ruvalo.INI..tmp", ".Ruvalo.INI.x.tmp", "notes.txt"};
    for (const auto& name : dead) {
        WriteBytes(m_directory.File(name), std::string(1000, 'x'));
    }
    for (const auto& name : others) {
        WriteBytes(m_directory.File(name), "keep");
    }
    ASSERT_TRUE(Write(CProfileFile(Path()), "S", "k", "v"));
    std::vector<std::string> expected = others;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(OtherFiles(m_directory.Path()), expected);
}

TEST_F(ProfileFileTest, AFileOverTheLimitReadsAsMissingAndIsNeverRewritten) {
    const std::string head = "[S]\r\nk=v\r\n";
    struct Case {
        std::size_t size;
        bool usable;
    };
    for (const Case c :
         {Case{CProfileFile::kMaxBytes, true}, Case{CProfileFile::kMaxBytes + 1, false}}) {
        SCOPED_TRACE(c.size);
        // The file is padded with ';' comment bytes to exactly the given size, so the limit is
        // tested at its edge.
        const std::string content = head + std::string(c.size - head.size(), ';');
        WriteBytes(Path(), content);
        const CProfileFile file(Path());
        EXPECT_EQ(Read(file, "S", "k"), c.usable ? std::optional<std::string>("v") : std::nullopt);
        EXPECT_FALSE(Write(file, "S", "k", "vv")); // would grow past the limit, or is over it
        EXPECT_EQ(ReadBytes(Path()), content);
    }
}

TEST_F(ProfileFileTest, ChangesReachTheFileTogetherOrNotAtAll) {
    WriteBytes(Path(), "[S]\r\na=1\r\n");
    const CProfileFile file(Path());
    // The third change fails because its value holds a line break, so the first two, which alone
    // would succeed, are not written either.
    const ProfileChange refused[] = {{"S", "a", "2"}, {"S", "b", "2"}, {"S", "c", "two\nlines"}};
    EXPECT_FALSE(file.Write(refused));
    EXPECT_EQ(ReadBytes(Path()), "[S]\r\na=1\r\n");
    const ProfileChange accepted[] = {{"S", "a", "2"}, {"T", "b", "3"}, {"S", "c", "4"}};
    EXPECT_TRUE(file.Write(accepted));
    // Changes apply in order to one document. a is replaced, T becomes a new section at the end,
    // and c still joins S after its last key, although T was added first.
    EXPECT_EQ(ReadBytes(Path()), "[S]\r\na=2\r\nc=4\r\n[T]\r\nb=3\r\n");
}

} // namespace
