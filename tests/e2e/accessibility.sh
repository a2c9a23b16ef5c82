#!/usr/bin/env bash
# The real executable through AT-SPI, as a screen reader (Orca) reads it,
# the rates dialog against a local server:
#   accessibility.sh EXECUTABLE SETTINGS_DIR
set -euo pipefail
source "$(dirname "$0")/xsession.sh"
executable=$1
settings="$2/Ruvalo.INI"

start_x
# The rates dialog's sources: a local server of the fixtures, moved into the
# week before today.
start_rates_server 120 --recent
export XDG_CACHE_HOME="$work/cache-home"
mkdir -p "$2"
printf '[Kurs2]\r\nKurs=1,5\r\nBezBasis=CHF\r\nBezWert=EUR\r\nNKBasis=2\r\nNKWert=2\r\n[Quelle]\r\nTageskurse=%s/daily.xml\r\nVerlauf=%s/hist-90d.xml\r\nZeitreihen=%s/series/ok/\r\n' \
    "$server" "$server" "$server" >"$settings"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# A session bus of its own, with the accessibility bus and its registry.
# shellcheck disable=SC2016 # the inner script expands its own arguments
dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately 2>/dev/null &
    launcher=$!
    "$1" 2>/dev/null &
    program=$!
    status=0
    /usr/bin/python3 "$2" || status=$?
    kill "$program" "$launcher" 2>/dev/null
    exit $status
' checker "$executable" "$(dirname "$0")/atspi_check.py" 2>"$work/dbus.log" ||
    fail "$(grep -v 'fd limit' "$work/dbus.log" | tail -5)"
rm -f "$settings"
