# shellcheck shell=bash
# The reference-rate dialog end to end, shared by the Linux and the Windows
# program. Source it after the session helpers, with these set:
#   settings      the program's settings file
#   cache         the program's cache directory
#   open_rates    a function that opens the dialog from the command menu
#   boxes_copy    yes where Ctrl+C copies a message box as text (Windows does;
#                 Wine 8 does not), so that the scenario reads what it says
#   chart_picture where to keep the picture of the dialog with its chart, or
#                 empty
#   program_path  a function that writes a file's path as the program reads it
# and the program started with the focus on the base amount. It starts the
# local server of fixtures and failures (tests/rates/rates_server.py), which
# moves the fixtures' days by whole weeks into the week before today, so
# that the real program, which counts from today, sees current rates.

: "${work:?}" "${patience:?}" "${settings:?}" "${cache:?}" "${boxes_copy:?}"
: "${chart_picture?}"
declare -F program_path >/dev/null || fail "no function program_path"

rates_server="$(dirname "${BASH_SOURCE[0]}")/../rates/rates_server.py"
start_rates_server 400 --recent
: "${server:?}"
daily_cache="$cache/eurofxref-daily.xml"

# What the server answers at a path, as text.
server_says() {
    python3 -c 'import sys, urllib.request; print(urllib.request.urlopen(sys.argv[1]).read().decode())' "$server$1"
}
shift_days=$(server_says /shift)
# A fixture's day (JJJJ-MM-TT) as the server moved it, as the user types it.
moved() { date -d "$1 + $shift_days days" +%d.%m.%Y; }

# Waits for a message box; where boxes copy themselves, it must say $1.
expect_message() {
    timeout 30 xdotool search --sync --onlyvisible --name '^Ruvalo$' >/dev/null ||
        fail "no message box ($1)"
    [ "$boxes_copy" = yes ] || return 0
    sleep 0.3
    keys ctrl+c
    sleep 0.3
    timeout 5 xclip -o -selection clipboard 2>/dev/null | grep -q "$1" ||
        fail "the message box does not say '$1': $(timeout 5 xclip -o -selection clipboard)"
}

# Section "Quelle" names the server; the program reads it at each opening.
source_from() {
    mkdir -p "$(dirname "$settings")"
    printf '[Quelle]\r\nTageskurse=%s\r\nVerlauf=%s\r\nZeitreihen=%s\r\n' "$1" \
        "${2:-$server/hist-90d.xml}" "${3:-$server/series/ok/}" >"$settings"
}

# Waits until the data service has had so many requests in all.
expect_series_requests() {
    for _ in $(seq $((patience * 10))); do
        [ "$(server_says /count/series)" -ge "$1" ] && break
        sleep 0.1
    done
    sleep 1 # and no more come
    [ "$(server_says /count/series)" = "$1" ] ||
        fail "$2: $(server_says /count/series) requests of the data service, not $1"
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

# A list opens on the currency its field names: F4 and Enter in the value
# field keep JPY (not the list's first entry), and the rate taken is the
# same. (Alt+Down opens it too on both systems, but Wine 8 takes the Alt of
# xdotool's chord for its menu key and opens the system menu.) The pointer
# away from where the list opens: Wine's list follows it.
open_rates_dialog
xdotool mousemove 0 0
keys Tab F4
sleep 0.5
keys Return
sleep 0.5
keys Return
wait_window_gone '^EZB-Referenzkurs$'
expect_field "0,0057742" "the rate after a list opened and closed"
for expected in CHF 2 JPY 0; do
    keys Tab
    expect_field "$expected" "the codes after a list opened and closed"
done
keys shift+Tab shift+Tab shift+Tab shift+Tab # back to the rate

# A day of the 90-day history: the Saturday after a day without rates
# takes the Thursday before.
open_rates_dialog
xdotool type --delay 150 "USD"
keys Tab
xdotool type --delay 150 "EUR"
keys Tab
xdotool type --delay 40 "$(moved 2026-10-31)"
wait_for_file "$cache/eurofxref-hist-90d.xml" "the fetched history in the cache"
expect_chart "the history" 40
[ -z "$chart_picture" ] || cp "$work/chart.png" "$chart_picture"
keys Return
wait_window_gone '^EZB-Referenzkurs$'
expect_field "1,0398000" "the rate of 29.10.2026"

# Every bad answer keeps the cache, and the cached rates serve.
cached=$(od -An -tx1 "$daily_cache")
# The cut answers are read to their end on every system: refused at once, and
# the dialog answers keys (no reader waits for more at the end of one).
for path in /status/404 /status/500 /html /text /truncated /cut/rates/3 /cut/rates/20 \
    /cut/closing /cut/bytes/299 /big /break /redirect/remote /file/bad-rate.xml \
    /file/entities.xml /silent; do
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
source_from "http://127.0.0.1:9/daily.xml" "http://127.0.0.1:9/hist-90d.xml"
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

# A server that sends a byte a second: after 15 s for the whole request the
# dialog gives up (its connection closes while the dialog stays) and says so.
source_from "$server/slow" "$server/status/404"
open_rates_dialog
sleep 5
[ "$(server_says /trickling)" = 1 ] || fail "the trickling answer is not being read"
sleep 12
[ "$(server_says /trickling)" = 0 ] || fail "the request still runs after 15 s"
keys Return
expect_message 'nicht innerhalb von 15 Sekunden'
keys Return
wait_window_gone '^Ruvalo$'
keys Escape
wait_window_gone '^EZB-Referenzkurs$'

# Rates more than a week older than the day they are for are taken only when
# the user says so: Nein, the default, keeps the dialog open.
source_from "$server/stale/daily.xml" "$server/stale/hist-90d.xml"
type_text "9"
open_rates_dialog
wait_for_file "$daily_cache" "the stale daily file in the cache"
sleep 0.5
keys Return
expect_message 'mehr als eine Woche'
keys Return # Nein
wait_window_gone '^Ruvalo$'
keys Return
expect_message 'mehr als eine Woche'
keys shift+Tab Return # Ja
wait_window_gone '^EZB-Referenzkurs$'
expect_field "1,0432000" "old rates, confirmed"

# A day two years back: the pair's series from the data service, one
# request, kept in the cache.
source_from "$server/daily.xml"
old_day=$(date -d '2 years ago' +%Y-%m-%d)
read -r old_rate old_published < <(python3 "$rates_server" --cross USD CHF "$old_day")
open_rates_dialog
xdotool type --delay 150 "USD"
keys Tab
xdotool type --delay 150 "CHF"
keys Tab
xdotool type --delay 40 "$(date -d "$old_day" +%d.%m.%Y)"
for _ in $(seq $((patience * 10))); do
    compgen -G "$cache/EXR-CHF+USD-*.xml" >/dev/null && break
    sleep 0.1
done
compgen -G "$cache/EXR-CHF+USD-*.xml" >/dev/null || fail "the series of $old_day is not in the cache"
expect_chart "the series of $old_day" 40
keys Return
wait_window_gone '^EZB-Referenzkurs$'
expect_field "$old_rate" "the rate of $old_day (published $old_published)"

# A question is asked once it is complete: the codes and the day typed at
# typing speed, the fields left by their mnemonics, make one request of the
# data service for the day, none for the codes and days passed on the way
# (14.01.20 is a day too).
asked=$(server_says /count/series)
read -r old_rate old_published < <(python3 "$rates_server" --cross CHF GBP 2013-01-14)
open_rates_dialog
xdotool type --delay 150 "CHF"
keys alt+w
xdotool type --delay 150 "GBP"
keys alt+d
xdotool type --delay 150 "14.01.2013"
expect_series_requests $((asked + 1)) "CHF and GBP on 14.01.2013"
keys Return
wait_window_gone '^EZB-Referenzkurs$'
expect_field "$old_rate" "the rate of 14.01.2013 (published $old_published)"

# A code that the lists do not hold becomes no other currency: Enter names it
# and takes nothing.
open_rates_dialog
xdotool type --delay 150 "XYZ"
keys Tab
xdotool type --delay 150 "EUR"
keys Return
expect_message 'XYZ.* ist keine W'
keys Return
wait_window_gone '^Ruvalo$'
keys Escape
wait_window_gone '^EZB-Referenzkurs$'
expect_field "$old_rate" "after an unknown code, the rate as it was"

# A web page that answers 404 in place of the data service is a fault, not
# "no rates": Enter asks again (once) and names it; the same day typed again
# is asked again.
source_from "$server/daily.xml" "" "$server/series/status/404/"
asked=$(server_says /count/series)
open_rates_dialog
xdotool type --delay 150 "USD"
keys Tab
xdotool type --delay 150 "CHF"
keys Tab
xdotool type --delay 150 "26.12.2016"
expect_series_requests $((asked + 1)) "the first question for 26.12.2016"
keys Return
expect_series_requests $((asked + 2)) "Enter after the fault"
expect_message 'nicht gefunden'
keys Return
wait_window_gone '^Ruvalo$'
keys alt+d
xdotool type --delay 150 "26.12.2016"
expect_series_requests $((asked + 3)) "26.12.2016 typed again"
keys Escape
wait_window_gone '^EZB-Referenzkurs$'
source_from "$server/daily.xml"

# The former currencies: a day before the euro day (or after the currency
# left) from the data service as any day; the fixed rate against the euro
# from the euro day on, with no request; no rate between two fixed ones.
# Typed at typing speed, each field left by Tab.
former_rate() {
    open_rates_dialog
    xdotool type --delay 150 "$1"
    keys Tab
    xdotool type --delay 150 "$2"
    keys Tab
    xdotool type --delay 150 "$3"
}
asked=$(server_says /count/series)
read -r rub_rate rub_published < <(python3 "$rates_server" --cross RUB EUR 2020-06-15)
former_rate RUB EUR 15.06.2020
expect_series_requests $((asked + 1)) "the rouble on 15.06.2020"
keys Return
wait_window_gone '^EZB-Referenzkurs$'
expect_field "$rub_rate" "the rouble of 15.06.2020 (published $rub_published)"
read -r kuna_rate kuna_published < <(python3 "$rates_server" --cross HRK USD 2018-05-02)
former_rate HRK USD 02.05.2018
expect_series_requests $((asked + 2)) "the kuna against the dollar on 02.05.2018"
keys Return
wait_window_gone '^EZB-Referenzkurs$'
expect_field "$kuna_rate" "the kuna of 02.05.2018 (published $kuna_published)"
former_rate HRK EUR 16.06.2023
sleep 1
keys Return
wait_window_gone '^EZB-Referenzkurs$'
expect_field "7,5345000" "the kuna's fixed rate in 2023"
former_rate DEM EUR ""
sleep 1
keys Return
wait_window_gone '^EZB-Referenzkurs$'
expect_field "1,9558300" "the mark's fixed rate"
expect_series_requests $((asked + 2)) "the fixed rates"
former_rate DEM FRF ""
keys Return
expect_message 'DEM und FRF haben beide einen festen'
keys Return
wait_window_gone '^Ruvalo$'
keys Escape
wait_window_gone '^EZB-Referenzkurs$'
# The rouble's rates ended on 01.03.2022: the program's table says so, and
# nothing is asked.
former_rate RUB EUR 15.06.2023
sleep 1
keys Return
expect_message 'RUB gibt es seit dem 01.03.2022 keinen Referenzkurs'
expect_series_requests $((asked + 2)) "the rouble in 2023"
keys Return
wait_window_gone '^Ruvalo$'
keys Escape
wait_window_gone '^EZB-Referenzkurs$'
expect_field "1,9558300" "nothing taken: two fixed currencies, no rouble in 2023"

# The month's averages for the VAT return: Alt+M checks the box, which the
# next opening keeps; the rate is the quotient of the month's averages;
# Alt+K puts it on the clipboard with its source; the running month has
# none. Alt+D goes to the day (and leaves the button, where Enter would
# copy again).
asked=$(server_says /count/series)
read -r month_rate < <(python3 "$rates_server" --cross-month USD EUR 2020-11)
former_rate USD EUR ""
keys alt+m alt+d
xdotool type --delay 150 27.11.2020
expect_series_requests $((asked + 1)) "the dollar's averages up to November 2020"
# Alt+K again until the line is there: on a loaded machine the answer (and
# with it the button) may come after the request was counted.
expected="1 EUR = $month_rate USD (EZB-Monatsdurchschnitt November 2020)"
for _ in $(seq $((patience * 2))); do
    keys alt+k
    sleep 0.5
    copied=$(timeout 5 xclip -o -selection clipboard 2>/dev/null || true)
    [ "$copied" = "$expected" ] && break
done
[ "$copied" = "$expected" ] || fail "the clipboard holds '$copied'"
keys alt+d Return
wait_window_gone '^EZB-Referenzkurs$'
expect_field "$month_rate" "November 2020's average"
read -r month_rate < <(python3 "$rates_server" --cross-month CHF USD 2020-10)
former_rate CHF USD 30.10.2020
expect_series_requests $((asked + 2)) "the averages of the franc and the dollar up to October 2020"
keys Return
wait_window_gone '^EZB-Referenzkurs$'
expect_field "$month_rate" "the quotient of October 2020's averages"
former_rate USD EUR "$(date +%d.%m.%Y)"
sleep 1
keys Return
expect_message 'steht erst nach dem Monatsende fest'
keys Return
wait_window_gone '^Ruvalo$'
keys Escape
wait_window_gone '^EZB-Referenzkurs$'
expect_field "$month_rate" "nothing taken in the running month"
expect_series_requests $((asked + 2)) "the running month"

# A rate of few digits is offered the other way round: Ja takes IDR per EUR.
source_from "$server/daily.xml"
open_rates_dialog
xdotool type --delay 150 "EUR"
keys Tab
xdotool type --delay 150 "IDR"
sleep 0.5
keys Return
expect_message 'weniger als 4 g'
keys Return # Ja, the default
wait_window_gone '^EZB-Referenzkurs$'
expect_field "17043,5500000" "the other direction taken"
keys Tab
expect_field "IDR" "the other direction's base"

# Escape while a slow server trickles: the dialog goes at once, its
# connection closes, and the main dialog answers keys.
rm -rf "$cache"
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
for _ in $(seq 50); do
    [ "$(server_says /trickling)" = 0 ] && break
    sleep 0.1
done
[ "$(server_says /trickling)" = 0 ] || fail "the connection stays open after Escape"
type_text "7"
expect_field "7" "the main dialog after Escape"
[ ! -e "$daily_cache" ] || fail "the abandoned fetch wrote the cache"

# Liste umrechnen…: the system's file dialog, the list's dialog with the
# columns found, the save dialog proposing the name beside the input, the
# summary; nothing but the output is left beside the input.
lists="$work/lists"
mkdir -p "$lists"
cp "$(dirname "${BASH_SOURCE[0]}")/../list/fixtures/bank.csv" "$lists/bank.csv"
source_from "$server/daily.xml"
open_rates_dialog
asked=$(server_says /count/series)
keys alt+l
timeout 30 xdotool search --sync --onlyvisible --name '^Liste öffnen$' >/dev/null ||
    fail "no file dialog 'Liste öffnen'"
sleep 0.5
xdotool type --delay 40 "$(program_path "$lists/bank.csv")"
keys Return
timeout 30 xdotool search --sync --onlyvisible --name '^Liste umrechnen$' >/dev/null ||
    fail "no dialog 'Liste umrechnen'"
sleep 0.5
keys Return # Umrechnen, the default
timeout 30 xdotool search --sync --onlyvisible --name '^Umgerechnete Liste speichern$' \
    >/dev/null || fail "no save dialog"
sleep 0.5
keys Return # the proposed name
wait_for_file "$lists/bank-EUR.csv" "the converted list"
expect_series_requests $((asked + 1)) "one request for the list's currencies and days"
iconv -f WINDOWS-1252 -t UTF-8 "$lists/bank-EUR.csv" |
    grep -q '^"02.10.2020";.*;"USD";"[0-9],[0-9]*";"02.10.2020";"-[0-9]*,[0-9][0-9]";"EZB-Referenzkurs vom 02.10.2020"' ||
    fail "the converted list: $(iconv -f WINDOWS-1252 -t UTF-8 "$lists/bank-EUR.csv")"
[ "$(find "$lists" -mindepth 1 | LC_ALL=C sort | tr '\n' ' ')" = "$lists/bank-EUR.csv $lists/bank.csv " ] ||
    fail "beside the input: $(ls -A "$lists")"
keys Escape
wait_window_gone '^Liste umrechnen$'
keys Escape
wait_window_gone '^EZB-Referenzkurs$'
