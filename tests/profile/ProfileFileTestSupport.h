#pragma once

// What the settings-file tests of every system share.

#include "profile/ProfileFile.h"

#include "tests/TestDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ProfileFileTesting {

inline std::optional<std::string> Read(const CProfileFile& file, std::string_view section,
                                       std::string_view key) {
    return file.Load().Read(section, key);
}

inline bool Write(const CProfileFile& file, std::string_view section, std::string_view key,
                  std::string value) {
    const ProfileChange change{section, key, std::move(value)};
    return file.Write({&change, 1});
}

// Names in the directory other than the settings file itself (and the lock
// file of the Windows writers).
inline std::vector<std::string> OtherFiles(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        const std::string name = entry.path().filename().string();
        if (name != "Ruvalo.INI" && name != ".Ruvalo.INI.lock") {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

class ProfileFileTest : public testing::Test {
protected:
    std::string Path() const { return m_directory.File("Ruvalo.INI"); }

    TestDirectory m_directory;
};

} // namespace ProfileFileTesting
