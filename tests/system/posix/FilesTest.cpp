// Directories as the settings and the cache need them on POSIX systems.
#include "system/Files.h"

#include "tests/TestDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

mode_t ModeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// Every user may create and replace files in the shared directory, whatever
// the umask; its parents get the usual modes. The user's cache and its
// parents are the user's alone.
TEST(Files, DirectoriesAreMadeForTheirUsers) {
    TestDirectory base;
    const mode_t saved = ::umask(022);
    EXPECT_TRUE(MakeDirectories(base.File("var/lib/ruvalo"), FileSharing::AllUsers));
    EXPECT_TRUE(MakeDirectories(base.File("home/.cache/ruvalo"), FileSharing::ThisUser));
    ::umask(saved);
    EXPECT_EQ(ModeOf(base.File("var/lib/ruvalo")), 0777u);
    EXPECT_EQ(ModeOf(base.File("var/lib")), 0755u);
    EXPECT_EQ(ModeOf(base.File("home/.cache/ruvalo")), 0700u);
    EXPECT_EQ(ModeOf(base.File("home/.cache")), 0700u);
    EXPECT_TRUE(MakeDirectories(base.File("var/lib/ruvalo"), FileSharing::AllUsers));
    WriteBytes(base.File("file"), "");
    EXPECT_FALSE(MakeDirectories(base.File("file"), FileSharing::AllUsers));
    EXPECT_FALSE(MakeDirectories(base.File("file/below"), FileSharing::ThisUser));
}

} // namespace
