#!/usr/bin/env bash
# The x86-64 MSI package under Wine, as a Windows user meets it:
#   installer.sh MSI PREFIX
# silent install, the installed program started by its path and closed with
# Escape, its settings in %ProgramData%\Ruvalo, silent uninstall: the
# program's files are gone, the settings stay.
set -euo pipefail
source "$(dirname "$0")/../e2e/xsession.sh"
msi=$(realpath "$1")
prefix=$2
wine_sh="$(dirname "$0")/wine.sh"
drive="$prefix/drive_c"
settings="$drive/ProgramData/Ruvalo/Ruvalo.INI"

export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
stop_wine() {
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    cleanup
}
trap stop_wine EXIT
start_x
"$wine_sh" "$prefix" cmd /c exit
/usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
/usr/lib/wine/wineserver -p || true
rm -f "$settings"

/usr/lib/wine/wine64 msiexec /i "$msi" /qn || fail "msiexec /i ended with $?"
for file in Ruvalo.exe Ruvalo.chm; do
    [ -f "$drive/Program Files/Ruvalo/$file" ] || fail "not installed: Program Files\\Ruvalo\\$file"
done
# The entry for all users; Wine puts it into the installing user's menu.
shortcut=$(find "$drive" -path '*Start Menu/Programs/Kursrechner.lnk' | head -1)
[ -n "$shortcut" ] || fail "no Start-menu entry 'Kursrechner'"

/usr/lib/wine/wine64 'C:\Program Files\Ruvalo\Ruvalo.exe' &
program_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Kursrechner$' | head -1) ||
    fail "the installed program showed no window"
xdotool windowfocus --sync "$window"
sleep 0.5
keys Escape
for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "the program did not end after Escape"
program_pid=""
expect_bytes "$settings" '[Rechnen]\r\nNKBasis=2\r\nNKWert=2\r\nKBKurs=1,9595500\r\n' \
    "settings written by the installed program"

/usr/lib/wine/wine64 msiexec /x "$msi" /qn || fail "msiexec /x ended with $?"
[ ! -e "$drive/Program Files/Ruvalo" ] || fail "the program's folder is still there"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is still there"
[ -f "$settings" ] || fail "uninstalling took the settings"
echo "installer: passed"
