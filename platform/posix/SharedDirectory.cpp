#include "platform/SharedDirectory.h"

#include <cerrno>
#include <sys/stat.h>

namespace {

bool IsDirectory(const CString& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Creates path with the given mode, and its missing parents with the usual 0755.
bool MakeDirectories(const CString& path, mode_t mode) {
    if (IsDirectory(path)) {
        return true;
    }
    const std::size_t slash = path.find_last_of('/');
    if (slash != CString::npos && slash > 0 && !MakeDirectories(path.substr(0, slash), 0755)) {
        return false;
    }
    if (::mkdir(path.c_str(), mode) != 0) {
        return errno == EEXIST && IsDirectory(path);
    }
    // mkdir obeys the umask, so the mode is set again; a filesystem without
    // Unix modes (FAT, SMB) refuses that, and the directory serves as it is.
    static_cast<void>(::chmod(path.c_str(), mode));
    return true;
}

} // namespace

CString SettingsDirectory() {
    return RUVALO_SETTINGS_DIR;
}

bool EnsureSharedDirectory(const CString& path) {
    return MakeDirectories(path, 0777);
}
