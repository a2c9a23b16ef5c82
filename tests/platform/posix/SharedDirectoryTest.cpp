/*
 * Checks that EnsureSharedDirectory creates missing parent directories and sets exactly mode 0777
 * despite a 022 umask. It also succeeds again when the directory already exists and fails when the
 * path names a regular file.
 */
#include "platform/SharedDirectory.h"

#include "tests/TestDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(SharedDirectory, CreatedWritableForEveryUserDespiteTheUmask) {
    TestDirectory base;
    const std::string path = base.File("var/lib/ruvalo");
    const mode_t saved = ::umask(022);
    EXPECT_TRUE(EnsureSharedDirectory(path));
    ::umask(saved);
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0777u);
    EXPECT_TRUE(EnsureSharedDirectory(path));
    WriteBytes(base.File("file"), "");
    EXPECT_FALSE(EnsureSharedDirectory(base.File("file")));
}

} // namespace
