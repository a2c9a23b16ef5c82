#pragma once

// The user's cache in a directory of the test's own: the system's variable
// for it points there while the object lives.

#include "tests/TestDirectory.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

class TestCacheHome {
public:
    TestCacheHome() {
#ifdef _WIN32
        _putenv_s("LOCALAPPDATA", m_home.Path().string().c_str());
#else
        setenv("XDG_CACHE_HOME", m_home.Path().string().c_str(), 1);
#endif
    }

    // The program's folder in it, as the system names it.
    std::filesystem::path Directory() const {
#ifdef _WIN32
        return m_home.Path() / "Ruvalo";
#else
        return m_home.Path() / "ruvalo";
#endif
    }
    std::string File(const std::string& name) const {
        return (Directory() / name).string();
    }
    void Write(const std::string& name, const std::string& content) const {
        std::filesystem::create_directories(Directory());
        WriteBytes(File(name), content);
    }
    void Clear() const {
        std::filesystem::remove_all(Directory());
    }
    // The files' names, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        if (std::filesystem::exists(Directory())) {
            for (const auto& entry : std::filesystem::directory_iterator(Directory())) {
                names.push_back(entry.path().filename().string());
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    TestDirectory m_home;
};
