/*
 * The settings directory is fixed at build time by RUVALO_SETTINGS_DIR.
 */
#include "platform/SharedDirectory.h"

CString SettingsDirectory() {
    return RUVALO_SETTINGS_DIR;
}
