// The settings directory on a FAT stick, mounted through FUSE as a user
// without the kernel's driver mounts it: no Unix modes there (chmod and
// fchmod fail with ENOSYS), but files are written, renamed and locked.
#include "system/Files.h"
#include "tests/profile/ProfileFileTestSupport.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

using namespace ProfileFileTesting;

bool Quietly(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// A FAT image of the test's own, mounted for the test's lifetime.
class FatMount {
public:
    explicit FatMount(const TestDirectory& base)
        : m_image(base.File("fat.img")), m_mountPoint(base.File("stick")) {
        std::filesystem::create_directory(m_mountPoint);
        m_mounted = Quietly("/sbin/mkfs.fat -C " + m_image + " 4096") &&
                    Quietly("fusefat -o rw+ " + m_image + " " + m_mountPoint);
    }
    FatMount(const FatMount&) = delete;
    FatMount& operator=(const FatMount&) = delete;
    ~FatMount() {
        if (m_mounted) {
            Quietly("fusermount -u " + m_mountPoint);
        }
    }

    bool Mounted() const { return m_mounted; }
    std::string File(const std::string& name) const { return m_mountPoint + "/" + name; }

private:
    std::string m_image;
    std::string m_mountPoint;
    bool m_mounted = false;
};

TEST(FatFilesystem, SettingsAreSavedWhereModesCannotBeSet) {
    if (!Quietly("command -v fusefat") || ::access("/dev/fuse", R_OK | W_OK) != 0) {
        GTEST_SKIP() << "needs fusefat and access to /dev/fuse";
    }
    TestDirectory base;
    const FatMount stick(base);
    ASSERT_TRUE(stick.Mounted());
    const std::string directory = stick.File("ruvalo");
    ASSERT_TRUE(MakeDirectories(directory, FileSharing::AllUsers)); // created, its mode refused
    const CProfileFile file(directory + "/Ruvalo.INI");
    ASSERT_TRUE(Write(file, "Rechnen", "KBKurs", "1,5")); // a new file
    ASSERT_TRUE(Write(file, "Rechnen", "KBKurs", "2,5")); // replacing it
    EXPECT_EQ(ReadBytes(directory + "/Ruvalo.INI"), "[Rechnen]\r\nKBKurs=2,5\r\n");
    EXPECT_EQ(OtherFiles(directory), std::vector<std::string>{});
}

} // namespace
