#!/usr/bin/env bash
# What a start costs in shared libraries, and the network module that only
# the reference rates load, under a private X server:
#   libraries.sh EXECUTABLE MINIMAL_DIALOG SETTINGS_DIR
# - a start maps no shared library that a minimal Qt dialog of the same
#   controls does not map;
# - the first fetch of the reference rates maps the network module beside
#   the executable, and with it Qt Network;
# - a copy of the program without its module says so in the rates dialog,
#   and the rest of the program works.
set -euo pipefail
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
executable=$1
minimal_dialog=$2
settings="$3/Ruvalo.INI"
export XDG_CACHE_HOME="$work/cache-home"
daily_cache="$XDG_CACHE_HOME/ruvalo/eurofxref-daily.xml"

# The shared libraries a process has mapped.
libraries_of() {
    grep -oE '/[^ ]+\.so(\.[0-9]+)*$' "/proc/$1/maps" | sort -u
}

start_x
"$minimal_dialog" 2>/dev/null &
floor_pid=$!
helper_pids="$floor_pid"
timeout 60 xdotool search --sync --onlyvisible --name '^Kursrechner$' >/dev/null ||
    fail "the minimal dialog showed no window"
libraries_of "$floor_pid" >"$work/floor"
kill "$floor_pid"
wait "$floor_pid" 2>/dev/null || true

rates_server="$(dirname "$0")/../rates/rates_server.py"
python3 "$rates_server" --port-file "$work/port" --lifetime 120 &
helper_pids="$helper_pids $!"
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.05; done
[ -s "$work/port" ] || fail "the rates server did not start"
mkdir -p "$(dirname "$settings")"
printf '[Quelle]\r\nTageskurse=http://127.0.0.1:%s/daily.xml\r\nVerlauf=http://127.0.0.1:%s/hist-90d.xml\r\n' \
    "$(cat "$work/port")" "$(cat "$work/port")" >"$settings"

start_program "$executable"
libraries_of "$program_pid" >"$work/program"
extra=$(comm -13 "$work/floor" "$work/program")
[ -z "$extra" ] || fail "a start maps libraries that the minimal dialog does not:
$extra"
grep -q 'ruvalo-network' "$work/program" && fail "a start maps the network module"

# Shift+F10 opens the command menu; "e" is the rates entry's mnemonic.
open_rates() {
    keys shift+F10
    wait_named_window org.example.ruvalo || fail "no menu"
    sleep 0.3
    keys e
    timeout 30 xdotool search --sync --onlyvisible --name '^EZB-Referenzkurs$' >/dev/null ||
        fail "no dialog 'EZB-Referenzkurs'"
}

open_rates
for _ in $(seq $((patience * 10))); do
    [ -s "$daily_cache" ] && break
    sleep 0.1
done
[ -s "$daily_cache" ] || fail "the rates were not fetched"
libraries_of "$program_pid" >"$work/fetched"
grep -q '/ruvalo-network\.so$' "$work/fetched" ||
    fail "no network module mapped after the fetch"
grep -q '/libQt6Network\.so' "$work/fetched" || fail "no Qt Network after the fetch"
keys Escape
wait_window_gone '^EZB-Referenzkurs$'
xdotool windowfocus --sync "$window"
keys Escape
wait_program_end

# A copy of the program alone, without its module, and without a cache: the
# dialog names the missing module, and the main dialog goes on calculating.
mkdir "$work/alone"
cp "$executable" "$work/alone/"
rm -rf "$XDG_CACHE_HOME"
start_program "$work/alone/$(basename "$executable")"
open_rates
sleep 0.5
keys Return # nothing to take: a message box says why
box=$(timeout 30 xdotool search --sync --onlyvisible --name '^Ruvalo$' | head -1) ||
    fail "without the module: no message"
xdotool windowfocus --sync "$box"
keys ctrl+c # a message box copies its text
sleep 0.2
timeout 5 xclip -o -selection clipboard 2>/dev/null | grep -q 'Netzwerkmodul' ||
    fail "without the module the message does not name it: $(timeout 5 xclip -o -selection clipboard)"
keys Return
wait_window_gone '^Ruvalo$'
keys Escape
wait_window_gone '^EZB-Referenzkurs$'
xdotool windowfocus --sync "$window"
type_text "100"
keys Return
keys Tab
expect_field "51,03" "without the module, a conversion"
keys Escape
wait_program_end
echo "libraries: passed"
