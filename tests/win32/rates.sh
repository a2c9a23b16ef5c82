#!/usr/bin/env bash
# The reference rates in the Windows program under Wine, against a local
# server, with the settings in the prefix's %ProgramData%\Ruvalo and the
# cache in its %LOCALAPPDATA%\Ruvalo:
#   rates.sh RUVALO_EXE PREFIX [CHART_PICTURE]
# CHART_PICTURE: where to keep a picture of the dialog with its chart.
set -euo pipefail
source "$(dirname "$0")/winesession.sh"
executable=$1
prefix=$2
chart_picture=${3:-}
settings="$prefix/drive_c/ProgramData/Ruvalo/Ruvalo.INI"
cache="$prefix/drive_c/users/$(id -un)/AppData/Local/Ruvalo"

# Alt+Space opens the system menu; "e" is the entry's mnemonic.
open_rates() {
    keys alt+space
    sleep 0.5
    keys e
}

# Wine's drive Z: is the machine's root.
program_path() { echo "Z:${1//\//\\}"; }

start_wine "$prefix"
boxes_copy=no # Wine 8's message boxes ignore Ctrl+C
rm -f "$settings"
start_windows_program "$executable"
source "$(dirname "$0")/../e2e/rates-scenario.sh"
keys Escape
wait_program_end
