#!/usr/bin/env bash
# The reference rates in the real program under a private X server with a
# window manager, against a local server:
#   rates.sh EXECUTABLE SETTINGS_DIR [CHART_PICTURE]
# CHART_PICTURE: where to keep a picture of the dialog with its chart.
set -euo pipefail
source "$(dirname "$0")/xsession.sh"
executable=$1
settings="$2/Ruvalo.INI"
chart_picture=${3:-}
export XDG_CACHE_HOME="$work/cache-home"
cache="$XDG_CACHE_HOME/ruvalo"

# Shift+F10 opens the command menu; "e" is the entry's mnemonic.
open_rates() {
    keys shift+F10
    wait_named_window org.example.ruvalo || fail "no menu"
    sleep 0.3
    keys e
}

program_path() { echo "$1"; }

start_x
# Under a window manager, as users run it (the focus scenarios cover the others).
start_window_manager openbox
boxes_copy=yes # the toolkit box copies itself as Windows boxes do
rm -f "$settings"
start_program "$executable"
source "$(dirname "$0")/rates-scenario.sh"
keys Escape
wait_program_end
