// The settings file on POSIX systems: links and FIFOs, killed and concurrent
// writers, locks, file modes and other users.
#include "tests/profile/ProfileFileTestSupport.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace ProfileFileTesting;

TEST_F(ProfileFileTest, NewFileIsWritableByEveryUser) {
    const mode_t saved = ::umask(022);
    ASSERT_TRUE(Write(CProfileFile(Path()), "Rechnen", "KBKurs", "1,9595500"));
    ::umask(saved);
    struct stat status {};
    ASSERT_EQ(::stat(Path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0666u);
    EXPECT_EQ(ReadBytes(Path()), "[Rechnen]\r\nKBKurs=1,9595500\r\n");
}

TEST_F(ProfileFileTest, NonRegularFilesAreNeitherReadNorWrittenThrough) {
    const std::string victim = m_directory.File("victim");
    WriteBytes(victim, "[S]\r\nk=secret\r\n");
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    };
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
        EXPECT_EQ(Read(file, "S", "k"), std::nullopt);
        EXPECT_FALSE(Write(file, "S", "k", "overwritten"));
        EXPECT_EQ(ReadBytes(victim), "[S]\r\nk=secret\r\n");
        std::filesystem::remove(Path());
    }
}

// Runs body in a child process; returns its pid.
template <typename Body> pid_t Spawn(Body body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        body();
        ::_exit(0);
    }
    return pid;
}

bool ExitedCleanly(pid_t pid) {
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A writer killed at any moment leaves the old or the new file, whole. The
// values are large so that a write in place would be caught half done.
TEST_F(ProfileFileTest, KilledWriterLeavesAWholeFile) {
    const std::string values[] = {std::string(1 << 19, 'a'), std::string(1 << 19, 'b')};
    const CProfileFile file(Path());
    ASSERT_TRUE(Write(file, "S", "k", values[0]));
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        const pid_t writer = Spawn([&] {
            for (int i = 1;; ++i) {
                Write(file, "S", "k", values[i % 2]);
            }
        });
        ::usleep(2000 + random() % 20000);
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        const std::string content = ReadBytes(Path());
        ASSERT_TRUE(content == "[S]\r\nk=" + values[0] + "\r\n" ||
                    content == "[S]\r\nk=" + values[1] + "\r\n")
            << "round " << round << ": torn file of " << content.size() << " bytes";
    }
    // The next writer clears what the killed ones left.
    ASSERT_TRUE(Write(file, "S", "k", "done"));
    EXPECT_EQ(OtherFiles(m_directory.Path()), std::vector<std::string>{});
}

// Two copies of the program writing different keys at the same time lose none.
TEST_F(ProfileFileTest, ConcurrentWritersLoseNoUpdate) {
    constexpr int kKeysPerWriter = 60;
    const auto writeKeys = [&](char prefix) {
        const CProfileFile file(Path());
        for (int i = 0; i < kKeysPerWriter; ++i) {
            if (!Write(file, "S", prefix + std::to_string(i), std::to_string(i))) {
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
            EXPECT_EQ(Read(file, "S", prefix + std::to_string(i)), std::to_string(i));
        }
    }
    EXPECT_EQ(OtherFiles(m_directory.Path()), std::vector<std::string>{})
        << "temporary files left behind";
}

// A user who holds the directory's lock cannot make the reads wait: readers
// take no lock, since a writer only ever renames a whole file into place.
TEST_F(ProfileFileTest, ReadsDoNotWaitForTheLock) {
    WriteBytes(Path(), "[S]\r\nk=v\r\n");
    const int holder = ::open(m_directory.Path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    const CProfileFile file(Path());
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Read(file, "S", "k"), "v");
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    ::close(holder);
}

TEST_F(ProfileFileTest, WritingTheStoredValueLeavesTheFileUntouched) {
    WriteBytes(Path(), "[S]\r\nk = v \r\n");
    struct stat before {};
    ASSERT_EQ(::stat(Path().c_str(), &before), 0);
    ASSERT_EQ(::chmod(Path().c_str(), 0640), 0); // a rewrite would make it 0666
    EXPECT_TRUE(Write(CProfileFile(Path()), "S", "K", " v "));
    struct stat after {};
    ASSERT_EQ(::stat(Path().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 0777, 0640u);
}

// Runs body as the unprivileged user "nobody" in a child; true when it returned true.
bool AsOtherUser(const std::function<bool()>& body) {
    return ExitedCleanly(Spawn([&] {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ::_exit(2);
        }
        ::_exit(body() ? 0 : 1);
    }));
}

// What another user may not change is not changed: not by a rename over it,
// and not in place, where a crash could leave half a file.
TEST_F(ProfileFileTest, AFileTheUserMayNotChangeKeepsContentModeAndOwner) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as two users";
    }
    struct Case {
        const char* name;
        mode_t directoryMode;
        mode_t fileMode;
        bool asAdministrator;
    };
    const Case cases[] = {
        {"read-only file, another user", 0777, 0444, false},
        {"read-only file, the administrator", 0777, 0444, true},
        {"file only its owner may write", 0777, 0644, false},
        {"shared file in a sticky directory", 01777, 0666, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(::chmod(m_directory.Path().c_str(), c.directoryMode), 0);
        WriteBytes(Path(), "[S]\r\nk=root\r\n");
        ASSERT_EQ(::chmod(Path().c_str(), c.fileMode), 0);
        const auto write = [&] { return Write(CProfileFile(Path()), "S", "k", "changed"); };
        EXPECT_FALSE(c.asAdministrator ? write() : AsOtherUser(write));
        struct stat status {};
        ASSERT_EQ(::stat(Path().c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, c.fileMode);
        EXPECT_EQ(status.st_uid, 0u);
        EXPECT_EQ(ReadBytes(Path()), "[S]\r\nk=root\r\n");
        EXPECT_EQ(OtherFiles(m_directory.Path()), std::vector<std::string>{});
        std::filesystem::remove(Path());
    }
}

TEST_F(ProfileFileTest, AnotherUsersSharedFileIsReplacedInAPlainSharedDirectory) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as two users";
    }
    ASSERT_EQ(::chmod(m_directory.Path().c_str(), 0777), 0);
    ASSERT_TRUE(Write(CProfileFile(Path()), "S", "k", "root"));
    EXPECT_TRUE(AsOtherUser([&] { return Write(CProfileFile(Path()), "S", "k", "nobody"); }));
    EXPECT_EQ(ReadBytes(Path()), "[S]\r\nk=nobody\r\n");
}

} // namespace
