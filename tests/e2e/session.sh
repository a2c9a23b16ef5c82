#!/usr/bin/env bash
# The end of a session under a private X server:
#   session.sh EXECUTABLE SETTINGS_DIR
# - SIGTERM (logout), SIGHUP (terminal closed) and SIGINT (Ctrl+C) end the
#   program as Escape does: the closing writes, then exit status 0; also
#   while the About box is open over the dialog;
# - a display that goes away ends it with one German line and status 2.
set -euo pipefail
source "$(dirname "$0")/xsession.sh"
executable=$1
settings="$2/Ruvalo.INI"
expected='[Rechnen]\r\nNKBasis=3\r\nNKWert=2\r\nKBKurs=1,9595500\r\n'

# Types 3 into the base currency's decimal places, which only the closing
# writes store.
change_decimal_places() {
    keys Tab Tab Tab Tab
    type_text "3"
    keys Tab
    expect_field "Euro" "on the value currency's name"
}

start_x
for signal in TERM HUP INT; do
    rm -f "$settings"
    start_program "$executable"
    change_decimal_places
    kill -s "$signal" "$program_pid"
    wait_program_end
    expect_bytes "$settings" "$expected" "after SIG$signal"
done

rm -f "$settings"
start_program "$executable"
change_decimal_places
keys shift+F10
wait_named_window org.example.ruvalo || fail "no menu"
sleep 0.3
keys o # the About entry's mnemonic
timeout 10 xdotool search --sync --onlyvisible --name '^Info .*ber Ruvalo$' >/dev/null ||
    fail "no About box"
kill -s TERM "$program_pid"
wait_program_end
expect_bytes "$settings" "$expected" "after SIGTERM over the About box"

# Only the program's own line: no toolkit warning about the runtime directory.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
start_program "$executable"
kill "$xvfb_pid"
xvfb_pid=""
status=0
timeout 10 tail --pid="$program_pid" -f /dev/null || fail "the program outlived its display"
wait "$program_pid" || status=$?
program_pid=""
[ "$status" -eq 2 ] || fail "display gone: exit status $status, expected 2"
[ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "display gone: stderr is not one line: $(cat "$work/stderr")"
grep -q 'Verbindung zur grafischen Anzeige ist abgebrochen' "$work/stderr" ||
    fail "display gone: $(cat "$work/stderr")"
echo "session: passed"
