#!/usr/bin/env bash
# Drives the real executable with real key events under a private X server:
#   use.sh EXECUTABLE SETTINGS_DIR [SCREENSHOT]
# checking the settings file's bytes after each step.
set -euo pipefail
source "$(dirname "$0")/xsession.sh"
executable=$1
settings="$2/Ruvalo.INI"
screenshot=${3:-}
# shellcheck source=use-scenario.sh
source "$(dirname "$0")/use-scenario.sh"

rm -f "$settings"
start_x
start_program "$executable"

expect_opened_calculated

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

convert_and_save_preset_three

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
