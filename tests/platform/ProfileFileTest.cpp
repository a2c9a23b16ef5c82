/*
 * Tests CProfileFile reading and writing keys in an INI file on disk. Values come back as UTF-8
 * from UTF-8 or code page 1252 text. A new file is created writable by all users whatever the
 * umask. Links, FIFOs and directories at the path are refused without touching what they point to.
 * Forked children check that a killed writer leaves a whole file, that two concurrent writers lose
 * no key and leave no temporary files, and that another user's write in a sticky directory keeps
 * the file's inode.
 */
#include "platform/ProfileFile.h"

#include "tests/TestDirectory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Gives each test a fresh TestDirectory and one fixed file name in it, so forked children use the
// same path as the parent.
class ProfileFileTest : public testing::Test {
protected:
    std::string Path() const { return m_directory.File("Ruvalo.INI"); }

    TestDirectory m_directory;
};

TEST_F(ProfileFileTest, ValuesAreReadAsUtf8OrWindows1252) {
    WriteBytes(Path(), "[Kurs1]\r\n"
                       "BezBasis=W\xE4hrung\r\n"    // code page 1252
                       "BezWert=W\xC3\xA4hrung\r\n" // UTF-8
                       "Kurs=\x80 \x81\r\n");
    const CProfileFile file(Path());
    EXPECT_EQ(file.Read("Kurs1", "BezBasis"), "W\xC3\xA4hrung");
    EXPECT_EQ(file.Read("Kurs1", "BezWert"), "W\xC3\xA4hrung");
    // Each value is judged on its own: a line that is valid UTF-8 is kept as it is, and the others
    // are converted from 1252, even within one section.
    EXPECT_EQ(file.Read("Kurs1", "Kurs"), "\xE2\x82\xAC \xC2\x81");
}

TEST_F(ProfileFileTest, LongValuesReadBackWhole) {
    const CProfileFile file(Path());
    // The lengths lie on either side of 4095, plus one far past it. Each round overwrites the same
    // key, so every Read must see exactly the latest Write.
    for (std::size_t length : {4094u, 4095u, 100000u}) {
        SCOPED_TRACE(length);
        const std::string value(length, 'x');
        ASSERT_TRUE(file.Write("S", "k", value));
        EXPECT_EQ(file.Read("S", "k"), value);
    }
}

TEST_F(ProfileFileTest, NewFileIsWritableByEveryUser) {
    // A umask of 022 clears the group and other write bits of a plain create, so the expected 0666
    // shows that the mode is set apart from the umask.
    const mode_t saved = ::umask(022);
    ASSERT_TRUE(CProfileFile(Path()).Write("Rechnen", "KBKurs", "1,9595500"));
    ::umask(saved);
    struct stat status {};
    ASSERT_EQ(::stat(Path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0666u);
    // A new file is written with CRLF line ends and the section line before the key.
    EXPECT_EQ(ReadBytes(Path()), "[Rechnen]\r\nKBKurs=1,9595500\r\n");
}

TEST_F(ProfileFileTest, NonRegularFilesAreNeitherReadNorWrittenThrough) {
    const std::string victim = m_directory.File("victim");
    WriteBytes(victim, "[S]\r\nk=secret\r\n");
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    // Each case puts a different non-regular object at the path. Reads must give nullopt and
    // writes false, and the unchanged victim shows the link was not followed.
    const Case cases[] = {
        {"symbolic link",
         [&](const std::string& p) { std::filesystem::create_symlink(victim, p); }},
        {"FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); }},
        {"directory", [](const std::string& p) { std::filesystem::create_directory(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(Path());
        const CProfileFile file(Path());
        EXPECT_EQ(file.Read("S", "k"), std::nullopt);
        EXPECT_FALSE(file.Write("S", "k", "overwritten"));
        EXPECT_EQ(ReadBytes(victim), "[S]\r\nk=secret\r\n");
        // Removing the object lets the next case create its own at the same path.
        std::filesystem::remove(Path());
    }
}

TEST_F(ProfileFileTest, WriteIntoAMissingDirectoryFails) {
    const CProfileFile file(m_directory.File("missing/Ruvalo.INI"));
    EXPECT_FALSE(file.Write("S", "k", "v"));
    EXPECT_EQ(file.Read("S", "k"), std::nullopt);
}

// Runs body in a child process; returns its pid.
template <typename Body> pid_t Spawn(Body body) {
    // The child ends with _exit, which skips the parent's test-framework teardown and atexit
    // handlers; a body may call _exit itself to choose the status.
    const pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(0);
    }
    return pid;
}

// True only when waitpid reaped this very pid and it exited normally with status 0, so a killed
// child or a non-zero _exit counts as a failure.
bool ExitedCleanly(pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A writer killed at any moment leaves the old or the new file, whole. The
// values are large so that a write in place would be caught half done.
TEST_F(ProfileFileTest, KilledWriterLeavesAWholeFile) {
    // 1 << 20 makes each value 1 MiB.
    const std::string values[] = {std::string(1 << 20, 'a'), std::string(1 << 20, 'b')};
    const CProfileFile file(Path());
    ASSERT_TRUE(file.Write("S", "k", values[0]));
    // The fixed seed makes the kill delays, 2000 to 21999 microseconds, the same on every run.
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        const pid_t writer = Spawn([&] {
            for (int i = 1;; ++i) {
                file.Write("S", "k", values[i % 2]);
            }
        });
        ::usleep(2000 + random() % 20000);
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        // Once the killed child is reaped, the file must hold exactly one of the two whole
        // contents.
        const std::string content = ReadBytes(Path());
        ASSERT_TRUE(content == "[S]\r\nk=" + values[0] + "\r\n" ||
                    content == "[S]\r\nk=" + values[1] + "\r\n")
            << "round " << round << ": torn file of " << content.size() << " bytes";
    }
}

// Two copies of the program writing different keys at the same time lose none.
TEST_F(ProfileFileTest, ConcurrentWritersLoseNoUpdate) {
    // Each child writes keys with its own prefix, so a lost update shows up as a missing key, and
    // _exit(1) reports a failed Write to ExitedCleanly.
    constexpr int kKeysPerWriter = 60;
    const auto writeKeys = [&](char prefix) {
        const CProfileFile file(Path());
        for (int i = 0; i < kKeysPerWriter; ++i) {
            if (!file.Write("S", prefix + std::to_string(i), std::to_string(i))) {
                ::_exit(1);
            }
        }
    };
    const pid_t a = Spawn([&] { writeKeys('a'); });
    const pid_t b = Spawn([&] { writeKeys('b'); });
    ASSERT_TRUE(ExitedCleanly(a));
    ASSERT_TRUE(ExitedCleanly(b));
    const CProfileFile file(Path());
    for (char prefix : {'a', 'b'}) {
        for (int i = 0; i < kKeysPerWriter; ++i) {
            EXPECT_EQ(file.Read("S", prefix + std::to_string(i)), std::to_string(i));
        }
    }
    // Only the INI file may remain; any other entry is a temporary file left behind by a write.
    int leftovers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_directory.Path())) {
        leftovers += entry.path().filename() != "Ruvalo.INI";
    }
    EXPECT_EQ(leftovers, 0) << "temporary files left behind";
}

// In a sticky shared directory another user may not replace the file, but it
// is writable by all: the write goes into the file itself.
TEST_F(ProfileFileTest, OtherUsersFileInAStickyDirectoryIsRewrittenInPlace) {
    // Changing the process's uid and gid needs root.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as two users";
    }
    // Mode 01777 makes the directory writable by all with the sticky bit set. The other user
    // cannot rename over root's file, but can open it for writing because it was created 0666.
    ASSERT_EQ(::chmod(m_directory.Path().c_str(), 01777), 0);
    ASSERT_TRUE(CProfileFile(Path()).Write("S", "k", "root"));
    struct stat before {};
    ASSERT_EQ(::stat(Path().c_str(), &before), 0);
    const pid_t otherUser = Spawn([&] {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ::_exit(2);
        }
        ::_exit(CProfileFile(Path()).Write("S", "k", "nobody") ? 0 : 1);
    });
    ASSERT_TRUE(ExitedCleanly(otherUser));
    struct stat after {};
    ASSERT_EQ(::stat(Path().c_str(), &after), 0);
    // An equal inode shows the content went into the existing file rather than into a replacement
    // renamed over it.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(ReadBytes(Path()), "[S]\r\nk=nobody\r\n");
}

} // namespace
