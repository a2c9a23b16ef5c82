#!/usr/bin/env bash
# Drives the Windows program under Wine and Xvfb with real key events:
#   use.sh RUVALO_EXE PREFIX [SCREENSHOT]
# from a folder named "Währungen", with the settings in the prefix's own
# %ProgramData%\Ruvalo, checking the settings file's bytes after each step.
set -euo pipefail
source "$(dirname "$0")/../e2e/xsession.sh"
executable=$1
prefix=$2
screenshot=${3:-}
wine_sh="$(dirname "$0")/wine.sh"
folder="$prefix/drive_c/Währungen"
settings="$prefix/drive_c/ProgramData/Ruvalo/Ruvalo.INI"

# UTF-8 for the folder name Wine reads from its command line.
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
# Wine's desktop process starts with the first program: the X server first.
start_x
"$wine_sh" "$prefix" cmd /c exit # makes the prefix when it is missing
# Without a window manager, Wine's managed windows hide slowly; unmanaged ones at once.
/usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
mkdir -p "$folder"
cp "$executable" "$(dirname "$executable")/Ruvalo.chm" "$folder/"
rm -f "$settings"

stop_wine() {
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    cleanup
}
trap stop_wine EXIT

# Wine's edit box ignores Ctrl+A: select with Home, Shift+End.
field_text() {
    keys Home shift+End ctrl+c
    sleep 0.1
    timeout 5 xclip -o -selection clipboard 2>/dev/null || true
}
type_text() {
    keys Home shift+End
    xdotool type --delay 40 "$1"
}

/usr/lib/wine/wineserver -p || true # persistent: windows map in under a second
/usr/lib/wine/wine64 "C:\\Währungen\\Ruvalo.exe" 2>"$work/stderr" &
program_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Kursrechner$' | head -1) ||
    fail "no window 'Kursrechner'"
xdotool windowfocus --sync "$window"
sleep 0.5

# Opens calculated, the focus on the base amount of the conversion group.
expect_field "0,00" "start, base amount"
keys Tab
expect_field "0,00" "start, converted amount"
keys Tab
expect_field "1,9595500" "start, conversion rate"
[ ! -e "$settings" ] || fail "the settings file exists before anything was saved"

# An amount and Enter give the converted amount.
keys shift+Tab shift+Tab
type_text "100"
keys Return
expect_field "100,00" "after Enter, base amount"
keys Tab
expect_field "51,03" "after Enter, converted amount"

# "Kurs 3" by keyboard: Tab reaches the checked preset, Down checks the next.
for _ in $(seq 12); do keys Tab; done
keys Down Down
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
for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^Kursrechner - Hilfe$' >/dev/null || break
    sleep 0.1
done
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
for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^Info .*ber Ruvalo$' >/dev/null || break
    sleep 0.1
done

# F1 opens HTML Help on the help file beside the program. Wine has no engine
# to render the page; its window carries the title compiled into the file,
# which shows that the file was found and opened.
keys F1
timeout 10 xdotool search --sync --onlyvisible --name '^Kursrechner - Hilfe$' >/dev/null ||
    fail "no help window after F1"
if xdotool search --onlyvisible --name '^Ruvalo$' >/dev/null 2>&1; then
    fail "a message box came with the help"
fi
# The help window has the keyboard now; Alt+F4 closes it and hands it back.
keys alt+F4
for _ in $(seq 50); do
    xdotool search --onlyvisible --name '^Kursrechner - Hilfe$' >/dev/null || break
    sleep 0.1
done

# Escape closes the dialog; "Rechnen" goes to the file.
keys Escape
for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "the program did not end after Escape"
wait "$program_pid" || fail "the program ended with exit code $?"
program_pid=""
expect_bytes "$settings" '[Kurs3]\r\nKurs=2,5\r\nBezBasis=CHF\r\nBezWert=EUR\r\nNKBasis=3\r\nNKWert=4\r\n[Rechnen]\r\nNKBasis=3\r\nNKWert=4\r\nKBKurs=1,9595500\r\n' \
    "after Escape"
echo "windows end-to-end: passed"
