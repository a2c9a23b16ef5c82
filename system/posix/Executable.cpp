/*
 * Reads the /proc/self/exe link to the running executable and falls back to argv0 on any error.
 */
#include "system/Executable.h"

#include <filesystem>
#include <system_error>

CString ExecutablePath(const char* argv0) {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? CString(argv0) : path.string();
}
