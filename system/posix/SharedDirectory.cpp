/*
 * Returns the directory fixed at build time by the RUVALO_SETTINGS_DIR macro.
 */
#include "system/SharedDirectory.h"

CString SettingsDirectory() {
    return RUVALO_SETTINGS_DIR;
}
