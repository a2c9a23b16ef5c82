# shellcheck shell=bash
# The reference-rate dialog end to end, shared by the Linux and the Windows
# program. Source it after the session helpers, with these set:
#   settings      the program's settings file
#   cache         the program's cache directory
#   open_rates    a function that opens the dialog from the command menu
# and the program started with the focus on the base amount. It starts the
# local server of fixtures and failures (tests/rates/rates_server.py).

: "${work:?}" "${patience:?}" "${settings:?}" "${cache:?}"

rates_server="$(dirname "${BASH_SOURCE[0]}")/../rates/rates_server.py"
python3 "$rates_server" --port-file "$work/port" --lifetime 300 &
helper_pids="$helper_pids $!"
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.05; done
[ -s "$work/port" ] || fail "the rates server did not start"
server="http://127.0.0.1:$(cat "$work/port")"
daily_cache="$cache/eurofxref-daily.xml"

# Section "Quelle" names the server; the program reads it at each opening.
source_from() {
    mkdir -p "$(dirname "$settings")"
    printf '[Quelle]\r\nTageskurse=%s\r\nVerlauf=%s\r\n' "$1" "${2:-$server/hist-90d.xml}" >"$settings"
}

open_rates_dialog() {
    open_rates
    timeout 30 xdotool search --sync --onlyvisible --name '^EZB-Referenzkurs$' >/dev/null ||
        fail "no dialog 'EZB-Referenzkurs'"
    sleep 0.3
}

wait_for_file() {
    for _ in $(seq $((patience * 10))); do
        [ -s "$1" ] && return 0
        sleep 0.1
    done
    fail "$2: no file $1"
}

# Codes typed at typing speed select the currencies; Enter takes the rate.
source_from "$server/daily.xml"
rm -rf "$cache"
type_text "100"
open_rates_dialog
wait_for_file "$daily_cache" "the fetched daily file in the cache"
xdotool type --delay 150 "CHF"
keys Tab
xdotool type --delay 150 "JPY"
keys Return
wait_window_gone '^EZB-Referenzkurs$'
expect_field "100,00" "taken over, base amount"
keys Tab
expect_field "17318" "taken over, converted amount"
keys Tab
expect_field "0,0057742" "taken over, rate CHF per JPY"
for expected in CHF 2 JPY 0; do
    keys Tab
    expect_field "$expected" "taken over, codes and places"
done
keys shift+Tab shift+Tab shift+Tab shift+Tab # back to the rate

# A day of the 90-day history: the Saturday after a day without rates
# takes the Thursday before.
open_rates_dialog
xdotool type --delay 150 "USD"
keys Tab
xdotool type --delay 150 "EUR"
keys Tab
xdotool type --delay 40 "31.10.2026"
wait_for_file "$cache/eurofxref-hist-90d.xml" "the fetched history in the cache"
sleep 0.5
keys Return
wait_window_gone '^EZB-Referenzkurs$'
expect_field "1,0398000" "the rate of 29.10.2026"

# Every bad answer keeps the cache, and the cached rates serve.
cached=$(od -An -tx1 "$daily_cache")
for path in /status/404 /status/500 /html /text /truncated /big /break /redirect/remote \
    /file/bad-rate.xml /file/entities.xml /silent; do
    source_from "$server$path"
    type_text "9"
    open_rates_dialog
    if [ "$path" = /silent ]; then sleep 16; else sleep 1.5; fi # past the 15 s limit
    keys Return
    wait_window_gone '^EZB-Referenzkurs$'
    expect_field "1,0432000" "after $path, the cached rate"
    [ "$(od -An -tx1 "$daily_cache")" = "$cached" ] || fail "after $path the cache changed"
done

# Offline with a cache: its rates; without one: the reason, and nothing taken.
source_from "http://127.0.0.1:9/daily.xml"
type_text "9"
open_rates_dialog
sleep 1
keys Return
wait_window_gone '^EZB-Referenzkurs$'
expect_field "1,0432000" "offline, the cached rate"
rm -rf "$cache"
type_text "9"
open_rates_dialog
sleep 1
keys Return
timeout 30 xdotool search --sync --onlyvisible --name '^Ruvalo$' >/dev/null ||
    fail "offline without a cache: no message"
keys Return
wait_window_gone '^Ruvalo$'
keys Escape
wait_window_gone '^EZB-Referenzkurs$'
expect_field "9" "offline without a cache, the rate as it was"

# Escape while a slow server trickles: the dialog goes at once, and the main
# dialog answers keys.
source_from "$server/slow"
open_rates_dialog
sleep 2
keys Escape
# Gone within 5 s on a loaded machine too; a dialog that waited for the
# server would stay until the 15 s limit.
for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^EZB-Referenzkurs$' >/dev/null || break
    sleep 0.1
done
xdotool search --onlyvisible --name '^EZB-Referenzkurs$' >/dev/null &&
    fail "the dialog waits for the slow server"
type_text "7"
expect_field "7" "the main dialog after Escape"
[ ! -e "$daily_cache" ] || fail "the abandoned fetch wrote the cache"
