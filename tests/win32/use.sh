#!/usr/bin/env bash
# Drives the Windows program under Wine and Xvfb with real key events:
#   use.sh RUVALO_EXE PREFIX [SCREENSHOT]
# from a folder named "Währungen", with the settings in the prefix's own
# %ProgramData%\Ruvalo, checking the settings file's bytes after each step.
set -euo pipefail
source "$(dirname "$0")/winesession.sh"
executable=$1
prefix=$2
screenshot=${3:-}
folder="$prefix/drive_c/Währungen"
settings="$prefix/drive_c/ProgramData/Ruvalo/Ruvalo.INI"
# shellcheck source=../e2e/use-scenario.sh
source "$(dirname "$0")/../e2e/use-scenario.sh"

start_wine "$prefix"
mkdir -p "$folder"
cp "$executable" "$(dirname "$executable")/Ruvalo.chm" "$folder/"
rm -f "$settings"
start_windows_program 'C:\Währungen\Ruvalo.exe'

expect_opened_calculated
convert_and_save_preset_three
# A refused entry: the validation message, F1 in it opens the help, and the
# closing push restores the field. Alt+S left the focus on "Speichern" (the
# dialog manager focuses a push button by its mnemonic); on to "NK" of the
# converted amount.
for _ in $(seq 8); do keys Tab; done
type_text "abc"
keys Return
wait_named_window Ruvalo || fail "no validation message for 'abc'"
keys F1
timeout 10 xdotool search --sync --onlyvisible --name '^Kursrechner - Hilfe$' >/dev/null ||
    fail "no help window after F1 in the message box"
keys alt+F4
wait_window_gone '^Kursrechner - Hilfe$'
keys Return
expect_field "4" "after the refused entry, the decimal places"

if [ -n "$screenshot" ]; then
    import -window "$window" "$screenshot"
fi

# The About box through the real system menu, closed with Escape.
keys alt+space
sleep 0.5
keys o
timeout 10 xdotool search --sync --onlyvisible --name '^Info .*ber Ruvalo$' >/dev/null ||
    fail "no About box from the system menu"
keys Escape
wait_window_gone '^Info .*ber Ruvalo$'

# Shift+F1 and Ctrl+F1 open no help; the field read afterwards shows that
# the keys were handled.
keys shift+F1 ctrl+F1
expect_field "4" "after Shift+F1 and Ctrl+F1"
if xdotool search --onlyvisible --name '^Kursrechner - Hilfe$' >/dev/null 2>&1; then
    fail "Shift+F1 or Ctrl+F1 opened the help"
fi

# F1 opens HTML Help on the help file beside the program. Wine has no engine
# to render the page; its window carries the title compiled into the file,
# which shows that the file was found and opened.
keys F1
help=$(timeout "$patience" xdotool search --sync --onlyvisible --name '^Kursrechner - Hilfe$' | head -1) ||
    fail "no help window after F1"
# A window of its own (not owned, so not kept above the dialog), with the
# program's icon. (Where it opens is not checked here: Wine's X11 driver
# leaves the X window where HTML Help first put it, although GetWindowRect
# reports the place beside the dialog that the program gave it.)
xprop -id "$help" WM_TRANSIENT_FOR | grep 'not found' >/dev/null || fail "the help window belongs to the dialog"
xprop -id "$help" _NET_WM_ICON | grep 'Icon (' >/dev/null || fail "the help window has no icon"
if xdotool search --onlyvisible --name '^Ruvalo$' >/dev/null 2>&1; then
    fail "a message box came with the help"
fi
# The help window has the keyboard now; Alt+F4 closes it and hands it back.
keys alt+F4
wait_window_gone '^Kursrechner - Hilfe$'

# Escape closes the dialog; "Rechnen" goes to the file.
keys Escape
wait_program_end
expect_bytes "$settings" '[Kurs3]\r\nKurs=2,5\r\nBezBasis=CHF\r\nBezWert=EUR\r\nNKBasis=3\r\nNKWert=4\r\n[Rechnen]\r\nNKBasis=3\r\nNKWert=4\r\nKBKurs=1,9595500\r\n' \
    "after Escape"
# The end of the session ends the program as Escape does, also with the
# About box open over the dialog.
start_windows_program 'C:\Währungen\Ruvalo.exe'
keys Tab Tab Tab Tab
type_text "5"
keys Tab
expect_field "Euro" "on the value currency's name"
keys alt+space
sleep 0.5
keys o
timeout 10 xdotool search --sync --onlyvisible --name '^Info .*ber Ruvalo$' >/dev/null ||
    fail "no About box before the session's end"
run_wine wineboot --end-session
wait_program_end
expect_bytes "$settings" '[Kurs3]\r\nKurs=2,5\r\nBezBasis=CHF\r\nBezWert=EUR\r\nNKBasis=3\r\nNKWert=4\r\n[Rechnen]\r\nNKBasis=5\r\nNKWert=2\r\nKBKurs=1,9595500\r\n' \
    "after the session's end"
echo "windows end-to-end: passed"
