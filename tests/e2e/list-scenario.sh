# shellcheck shell=bash
# A list converted by the command line program against the local server
# (tests/rates/rates_server.py), shared by the Linux and the Windows
# program's tests. The caller has sourced xsession.sh (work, fail,
# start_rates_server) and defines
#   run_list ARGUMENT...     runs the program; its standard error in $work/said,
#                            its exit code in $status
#   list_path FILE           a file of $lists as the program names it
# and sets settings (the settings file) and lists (a folder of its own).

: "${work:?}" "${settings:?}" "${lists:?}"
status=0 # run_list's
fixtures="$(dirname "${BASH_SOURCE[0]}")/../list/fixtures"
start_rates_server 300
: "${server:?}"
server_says() {
    python3 -c 'import sys, urllib.request; print(urllib.request.urlopen(sys.argv[1]).read().decode())' "$server$1"
}
source_mode() {
    mkdir -p "$(dirname "$settings")"
    printf '[Quelle]\r\nZeitreihen=%s/series/%s/\r\n' "$server" "$1" >"$settings"
}
# The program said this, and ended with this code.
expect_end() {
    [ "$status" = "$1" ] || fail "$3: exit code $status, not $1; it said: $(cat "$work/said")"
    grep -qF -- "$2" "$work/said" || fail "$3: it said '$(cat "$work/said")', not '$2'"
}
expect_requests() {
    [ "$(server_says /count/series)" = "$1" ] ||
        fail "$2: $(server_says /count/series) requests of the data service, not $1"
}
# Nothing in the folder but the files named.
expect_only() {
    local found
    found=$(find "$lists" -mindepth 1 -maxdepth 1 -printf '%f\n' | LC_ALL=C sort | tr '\n' ' ')
    [ "$found" = "$* " ] || fail "the folder holds '$found', not '$* '"
}

mkdir -p "$lists"
cp "$fixtures/bank.csv" "$lists/umsätze.csv" # a name that UTF-16 arguments must carry
cp "$fixtures/card.csv" "$fixtures/provider.csv" "$lists/"
source_mode ok

# One request for a file's currencies and range; the second run asks
# nothing and writes the same; a line without a rate makes exit code 1.
asked=$(server_says /count/series)
run_list "$(list_path umsätze.csv)"
expect_end 1 "4 Zeilen umgerechnet, 3 ohne Kurs (Zeilen 10, 11, 12), 1 Anfrage, Ausgabe: umsätze-EUR.csv" \
    "the bank's export"
expect_requests $((asked + 1)) "the bank's export"
cp "$lists/umsätze-EUR.csv" "$work/first.csv"
run_list "$(list_path umsätze.csv)"
expect_end 1 "keine Anfrage, Ausgabe: umsätze-EUR.csv" "the bank's export again"
expect_requests $((asked + 1)) "the bank's export again"
cmp -s "$work/first.csv" "$lists/umsätze-EUR.csv" || fail "the second run wrote another file"
run_list "$(list_path card.csv)"
expect_end 0 "4 Zeilen umgerechnet, 1 Anfrage, Ausgabe: card-EUR.csv" "the card processor's export"
run_list --monat -o "$(list_path monat.csv)" "$(list_path provider.csv)"
expect_end 0 "3 Zeilen umgerechnet, 1 Anfrage, Ausgabe: monat.csv" "the month's averages"
grep -q 'EZB-Monatsdurchschnitt Oktober 2020' "$lists/monat.csv" || fail "no month's average"
expect_requests $((asked + 3)) "the month's averages"
expect_only card-EUR.csv card.csv monat.csv provider.csv umsätze-EUR.csv umsätze.csv

# -o replaces a file other than the input; the input is never the output.
echo alt >"$lists/monat.csv"
run_list -o "$(list_path monat.csv)" --monat "$(list_path provider.csv)"
expect_end 0 "Ausgabe: monat.csv" "-o over an existing file"
grep -q 'Monatsdurchschnitt' "$lists/monat.csv" || fail "-o did not replace the file"
cp "$lists/card.csv" "$work/card.csv"
run_list -o "$(list_path card.csv)" "$(list_path card.csv)"
expect_end 2 "ist die Eingabe selbst" "the input as output"
cmp -s "$work/card.csv" "$lists/card.csv" || fail "the input was written"

# What cannot be done writes nothing and says so.
run_list
expect_end 2 "Aufruf: ruvalo-liste" "no input"
run_list --betrag
expect_end 2 "Aufruf: ruvalo-liste" "an option without its value"
run_list "$(list_path fehlt.csv)"
expect_end 2 "lässt sich nicht lesen" "a missing input"
printf 'Name;Summe\nA;1,00\n' >"$lists/ohne.csv"
run_list "$(list_path ohne.csv)"
expect_end 2 "keine Kopfzeile mit einer Datumsspalte (Buchungstag" "a file without a header"
sed 's/2020-/2019-/' "$lists/card.csv" >"$lists/alt.csv"
source_mode status/500
run_list "$(list_path alt.csv)"
expect_end 2 "Kurse nicht geladen, nichts geschrieben: Der Server antwortete mit dem Status 500" \
    "a request that fails"
source_mode ok
rm "$lists/ohne.csv" "$lists/alt.csv"
expect_only card-EUR.csv card.csv monat.csv provider.csv umsätze-EUR.csv umsätze.csv
