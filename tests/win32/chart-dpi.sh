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
/usr/lib/wine/wine64 reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f \
    >/dev/null 2>&1
/usr/lib/wine/wineserver -k || true
/usr/lib/wine/wineserver -p || true

rates_server="$(dirname "$0")/../rates/rates_server.py"
python3 "$rates_server" --port-file "$work/port" --lifetime 120 --recent &
helper_pids="$helper_pids $!"
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.05; done
[ -s "$work/port" ] || fail "the rates server did not start"
server="http://127.0.0.1:$(cat "$work/port")"
shift_days=$(python3 -c 'import sys, urllib.request; print(urllib.request.urlopen(sys.argv[1]).read().decode())' "$server/shift")
mkdir -p "$(dirname "$settings")"
printf '[Quelle]\r\nTageskurse=%s/daily.xml\r\nVerlauf=%s/hist-90d.xml\r\n' "$server" "$server" >"$settings"
rm -rf "$cache"

start_windows_program "$executable"
keys alt+space
sleep 0.5
keys e
dialog=$(timeout 30 xdotool search --sync --onlyvisible --name '^EZB-Referenzkurs$' | head -n 1) ||
    fail "no dialog 'EZB-Referenzkurs'"
sleep 0.3
xdotool type --delay 150 "USD"
keys Tab
xdotool type --delay 150 "EUR"
keys Tab
xdotool type --delay 40 "$(date -d "2026-10-31 + $shift_days days" +%d.%m.%Y)"
for _ in $(seq $((patience * 10))); do
    [ -s "$cache/eurofxref-hist-90d.xml" ] && break
    sleep 0.1
done
sleep 0.5
import -window "$dialog" "$work/chart.png"
# The guide is 60 pixels long at 96 dpi, and grows with the font (85 at 144 dpi).
python3 "$(dirname "$0")/../e2e/chart_in_screenshot.py" "$work/chart.png" 80 >"$work/chart.txt" 2>&1 ||
    fail "no chart at 144 dpi: $(cat "$work/chart.txt")"
[ -z "$picture" ] || cp "$work/chart.png" "$picture"
keys Escape
wait_window_gone '^EZB-Referenzkurs$'
keys Escape
wait_program_end
