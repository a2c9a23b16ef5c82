// A file written anew in pieces, whole or not at all, and a file read in
// pieces; in a directory of the test's own.
#include "system/FileReplacement.h"
#include "system/FileReader.h"

#include "tests/TestDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Counts every entry in the directory, temporary files included.
std::size_t FilesIn(const TestDirectory& directory) {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(directory.Path()),
                      std::filesystem::directory_iterator()));
}

// Committed, the new bytes stand in place of the old; abandoned, failed or
// gone uncommitted, the old file stays and no temporary file is left.
TEST(FileReplacement, WholeOrNotAtAll) {
    const TestDirectory directory;
    WriteBytes(directory.File("liste-EUR.csv"), "alt");
    const CFileDirectory folder(directory.Path().string());
    // 3 * 65536 + 17 = 196625 bytes, so the write is handled in several pieces.
    const std::string big(3 * 65536 + 17, 'x'); // more than the writes' pieces
    {
        CFileReplacement replacement(folder, "liste-EUR.csv", FileSharing::AsUsual);
        ASSERT_TRUE(replacement.IsOpen());
        EXPECT_TRUE(replacement.Write("neu;"));
        EXPECT_TRUE(replacement.Write(big));
        // Until Commit, the old content stays readable under the name.
        EXPECT_EQ(ReadBytes(directory.File("liste-EUR.csv")), "alt") << "not before it is whole";
        // The target plus the temporary file holding the new bytes.
        EXPECT_EQ(FilesIn(directory), 2u);
        EXPECT_TRUE(replacement.Commit());
    }
    EXPECT_EQ(ReadBytes(directory.File("liste-EUR.csv")), "neu;" + big);
    // Covered twice: once with an explicit Abandon, once with the object simply destroyed without
    // Commit.
    for (const bool abandon : {true, false}) {
        SCOPED_TRACE(abandon ? "abandoned" : "gone uncommitted");
        CFileReplacement replacement(folder, "liste-EUR.csv", FileSharing::AsUsual);
        EXPECT_TRUE(replacement.Write(big + big));
        if (abandon) {
            replacement.Abandon();
            // After Abandon, both Write and Commit fail.
            EXPECT_FALSE(replacement.Write("mehr"));
            EXPECT_FALSE(replacement.Commit());
        }
    }
    EXPECT_EQ(ReadBytes(directory.File("liste-EUR.csv")), "neu;" + big);
    // Neither uncommitted replacement leaves a temporary file behind.
    EXPECT_EQ(FilesIn(directory), 1u);

    // A folder that does not exist, so no temporary file can be opened.
    const CFileDirectory missing(directory.File("fehlt"));
    CFileReplacement nowhere(missing, "liste-EUR.csv", FileSharing::AsUsual);
    EXPECT_FALSE(nowhere.IsOpen());
    EXPECT_FALSE(nowhere.Commit());
}

TEST(FileReader, ReadsInPiecesAndKnowsItsFile) {
    const TestDirectory directory;
    const std::string bytes = "Buchungstag;Betrag\r\n01.10.2020;1,00\r\n";
    WriteBytes(directory.File("umsaetze.csv"), bytes);
    CFileReader reader(directory.File("umsaetze.csv"));
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_EQ(reader.Size(), bytes.size());
    std::string read;
    // The 37 bytes arrive as five reads of 7 and one of 2, and a read of 0 ends the loop.
    char piece[7];
    while (const std::size_t count = reader.Read(piece, sizeof piece)) {
        read.append(piece, count);
    }
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(read, bytes);
    EXPECT_TRUE(reader.IsSameFile(directory.File("umsaetze.csv")));
    // A path with "." in it still names the same file.
    EXPECT_TRUE(reader.IsSameFile((directory.Path() / "." / "umsaetze.csv").string()));
    WriteBytes(directory.File("andere.csv"), bytes);
    // Identical bytes in another file do not count: files are compared by which file they are, not
    // by their content.
    EXPECT_FALSE(reader.IsSameFile(directory.File("andere.csv")));
    EXPECT_FALSE(reader.IsSameFile(directory.File("fehlt.csv")));
#ifndef _WIN32
    std::filesystem::create_symlink(directory.File("umsaetze.csv"), directory.File("link.csv"));
    EXPECT_TRUE(reader.IsSameFile(directory.File("link.csv"))) << "the same file by a link";
#endif
    EXPECT_FALSE(CFileReader(directory.File("fehlt.csv")).IsOpen());
    // A directory is not opened as a file.
    EXPECT_FALSE(CFileReader(directory.Path().string()).IsOpen()) << "a directory";
}

} // namespace
