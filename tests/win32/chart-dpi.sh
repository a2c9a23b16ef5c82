#!/usr/bin/env bash
# The rates dialog's chart in the Windows program at 144 dpi (Wine's
# LogPixels, in a prefix of its own), against the local server: drawn in
# the screen's pixels, its guide as long as the dpi makes it:
#   chart-dpi.sh RUVALO_EXE PREFIX [PICTURE]
set -euo pipefail
source "$(dirname "$0")/winesession.sh"
executable=$1
prefix=$2
picture=${3:-}
settings="$prefix/drive_c/ProgramData/Ruvalo/Ruvalo.INI"
cache="$prefix/drive_c/users/$(id -un)/AppData/Local/Ruvalo"

start_wine "$prefix"
# Read when Wine's programs start: the persistent server goes first.
run_wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null ||
    fail "LogPixels in Wine's registry (exit code $?)"
/usr/lib/wine/wineserver -k || true
/usr/lib/wine/wineserver -p || true

# The fixtures as they are: their 31.10.2026 lies in the history on any later day.
start_rates_server 120
mkdir -p "$(dirname "$settings")"
printf '[Quelle]\r\nTageskurse=%s/daily.xml\r\nVerlauf=%s/hist-90d.xml\r\nZeitreihen=%s/series/ok/\r\n' \
    "$server" "$server" "$server" >"$settings"
rm -rf "$cache"

start_windows_program "$executable"
keys alt+space
sleep 0.5
keys e
timeout 30 xdotool search --sync --onlyvisible --name '^EZB-Referenzkurs$' >/dev/null ||
    fail "no dialog 'EZB-Referenzkurs'"
sleep 0.3
xdotool type --delay 150 "USD"
keys Tab
xdotool type --delay 150 "EUR"
keys Tab
xdotool type --delay 40 "31.10.2026"
# The guide is 60 pixels long at 96 dpi, and grows with the font (85 at 144 dpi).
expect_chart "the history at 144 dpi" 80
[ -z "$picture" ] || cp "$work/chart.png" "$picture"
keys Escape
wait_window_gone '^EZB-Referenzkurs$'
keys Escape
wait_program_end
