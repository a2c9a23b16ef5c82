#!/usr/bin/env bash
# The command line program ruvalo-liste.exe under Wine against the local
# server, with the settings in the prefix's %ProgramData%\Ruvalo and the
# cache in its %LOCALAPPDATA%\Ruvalo; its arguments in UTF-16 carry a name
# with an umlaut:
#   list.sh RUVALO_LISTE_EXE PREFIX
set -euo pipefail
source "$(dirname "$0")/winesession.sh"
executable=$1
prefix=$2
settings="$prefix/drive_c/ProgramData/Ruvalo/Ruvalo.INI"
lists="$work/listen"
run_list() {
    status=0
    run_wine "$executable" "$@" 2>"$work/said" || status=$?
}
# Wine's drive Z: is the machine's root.
list_path() { echo "Z:${lists//\//\\}\\$1"; }
start_wine "$prefix"
rm -rf "$prefix/drive_c/users/$(id -un)/AppData/Local/Ruvalo"
source "$(dirname "$0")/../e2e/list-scenario.sh"
rm -f "$settings"
echo "list.sh: passed"
