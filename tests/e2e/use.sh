#!/usr/bin/env bash
# Drives the real executable with real key events under a private X server:
#   use.sh EXECUTABLE SETTINGS_DIR [SCREENSHOT]
# checking the settings file's bytes after each step.
set -euo pipefail
source "$(dirname "$0")/xsession.sh"
executable=$1
settings="$2/Ruvalo.INI"
screenshot=${3:-}

rm -f "$settings"
start_x
start_program "$executable"

# Opens calculated, the focus on the base amount of the conversion group.
expect_field "0,00" "start, base amount"
keys Tab
expect_field "0,00" "start, converted amount"
keys Tab
expect_field "1,9595500" "start, conversion rate"
[ ! -e "$settings" ] || fail "the settings file exists before anything was saved"

# Shift+F10 and the context-menu key open the window's menu with its About entry.
for menu_key in shift+F10 Menu; do
    keys "$menu_key"
    # The menu is a window of its own, named after the application id.
    wait_named_window org.example.ruvalo || fail "no menu after $menu_key"
    sleep 0.3 # until the menu has the keyboard
    keys o # the About entry's mnemonic
    timeout 10 xdotool search --sync --onlyvisible --name '^Info .*ber Ruvalo$' >/dev/null ||
        fail "no About box after $menu_key"
    keys Escape
    wait_window_gone '^Info .*ber Ruvalo$'
    # Without a window manager nobody hands the keyboard back to the dialog.
    xdotool windowfocus --sync "$window"
done
expect_field "1,9595500" "after the About box, the focus where it was"

# An amount and Enter give the converted amount.
keys shift+Tab shift+Tab
type_text "100"
keys Return
expect_field "100,00" "after Enter, base amount"
keys Tab
expect_field "51,03" "after Enter, converted amount"
[ ! -e "$settings" ] || fail "a calculation wrote the settings file"

# "Kurs 3" by keyboard: from the converted amount on to the presets.
for _ in $(seq 12); do keys Tab; done
keys Down Down
# On to the conversion rate and the names, then Alt+S.
for _ in $(seq 5); do keys Tab; done
type_text "2,5"
keys Tab
type_text "CHF"
keys Tab
type_text "3"
keys Tab
type_text "EUR"
keys Tab
type_text "4"
keys alt+s
expect_bytes "$settings" '[Kurs3]\r\nKurs=2,5\r\nBezBasis=CHF\r\nBezWert=EUR\r\nNKBasis=3\r\nNKWert=4\r\n' \
    "after Alt+S"

if [ -n "$screenshot" ]; then
    import -window "$window" "$screenshot"
fi

# F1 opens the help window.
keys F1
timeout 10 xdotool search --sync --onlyvisible --name 'Hilfe' >/dev/null || fail "no help window after F1"
xdotool windowfocus --sync "$window"
sleep 0.3

# Escape closes; the closing writes go to section "Rechnen".
keys Escape
wait_program_end
expect_bytes "$settings" '[Kurs3]\r\nKurs=2,5\r\nBezBasis=CHF\r\nBezWert=EUR\r\nNKBasis=3\r\nNKWert=4\r\n[Rechnen]\r\nNKBasis=3\r\nNKWert=4\r\nKBKurs=1,9595500\r\n' \
    "after Escape"
# The settings directory belongs to the program: nothing of the build in it.
held=$(find "$(dirname "$settings")" -mindepth 1 -printf '%f ')
[ "$held" = "Ruvalo.INI " ] || fail "the settings directory holds more: $held"
echo "end-to-end: passed"
