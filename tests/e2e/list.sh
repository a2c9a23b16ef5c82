#!/usr/bin/env bash
# The command line program ruvalo-liste against a local server: a list's
# requests, the cache, its exit codes and what it leaves; the progress only
# on a terminal; the session's signals leave nothing behind:
#   list.sh EXECUTABLE SETTINGS_DIR
set -euo pipefail
source "$(dirname "$0")/xsession.sh"
executable=$1
settings="$2/Ruvalo.INI"
lists="$work/listen"
export XDG_CACHE_HOME="$work/cache-home"
run_list() {
    status=0
    "$executable" "$@" 2>"$work/said" || status=$?
}
list_path() { echo "$lists/$1"; }
source "$(dirname "$0")/list-scenario.sh"

# Standard error is no terminal here: no progress; on one, there is.
grep -q $'\r' "$work/said" && fail "progress without a terminal"
rm "$lists/card-EUR.csv"
script -qec "$(printf '%q ' "$executable" "$lists/card.csv")" /dev/null >"$work/terminal" 2>&1 ||
    fail "on a terminal: $(cat "$work/terminal")"
grep -q 'Umrechnen' "$work/terminal" || fail "no progress on a terminal: $(cat "$work/terminal")"

# A signal while the data service trickles its answer: exit code 2, no
# temporary file, no output.
source_mode slow
for signal in TERM HUP INT; do
    sed "s/2020-/201${#signal}-/" "$lists/card.csv" >"$lists/neu.csv"
    asked=$(server_says /count/series)
    "$executable" "$lists/neu.csv" 2>"$work/said" &
    pid=$!
    for _ in $(seq $((patience * 10))); do
        [ "$(server_says /count/series)" -gt "$asked" ] && break
        sleep 0.1
    done
    kill -"$signal" "$pid"
    status=0
    wait "$pid" || status=$?
    expect_end 2 "Abgebrochen, nichts geschrieben." "SIG$signal"
    rm "$lists/neu.csv"
    expect_only card-EUR.csv card.csv monat.csv provider.csv umsätze-EUR.csv umsätze.csv
done
rm -f "$settings"
echo "list.sh: passed"
