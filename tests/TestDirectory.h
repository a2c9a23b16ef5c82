/*
 * Gives each test its own scratch directory for the lifetime of one object, with helpers that read
 * and write whole files as raw bytes.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

// A fresh directory under the system's temporary directory, removed with its
// contents at the end of the test.
class TestDirectory {
public:
    TestDirectory() {
        std::random_device entropy;
        // create_directory returns false when the name already exists, so a random name that
        // another run has taken is simply drawn again.
        do {
            m_path = std::filesystem::temp_directory_path() /
                     ("ruvalo-test-" + std::to_string(entropy()));
        } while (!std::filesystem::create_directory(m_path));
    }
    TestDirectory(const TestDirectory&) = delete;
    TestDirectory& operator=(const TestDirectory&) = delete;
    ~TestDirectory() {
        // Removal errors are ignored, so the destructor never throws.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    std::string File(const std::string& name) const { return (m_path / name).string(); }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// A missing or unreadable file reads as empty. RatesServer's wait for its port file relies on
// this.
inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}
