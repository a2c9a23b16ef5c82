#!/usr/bin/env bash
# The x86-64 MSI package under Wine, as a Windows user meets it:
#   installer.sh MSI PREFIX
# silent install, the installed program started by its path and closed with
# Escape, its settings in %ProgramData%\Ruvalo, silent uninstall: the
# program's files are gone, the settings stay.
set -euo pipefail
source "$(dirname "$0")/winesession.sh"
msi=$(realpath "$1")
prefix=$2
drive="$prefix/drive_c"
settings="$drive/ProgramData/Ruvalo/Ruvalo.INI"

start_wine "$prefix"
rm -f "$settings"

/usr/lib/wine/wine64 msiexec /i "$msi" /qn || fail "msiexec /i ended with $?"
for file in Ruvalo.exe Ruvalo.chm; do
    [ -f "$drive/Program Files/Ruvalo/$file" ] || fail "not installed: Program Files\\Ruvalo\\$file"
done
# The entry for all users; Wine puts it into the installing user's menu.
shortcut=$(find "$drive" -path '*Start Menu/Programs/Kursrechner.lnk' | head -1)
[ -n "$shortcut" ] || fail "no Start-menu entry 'Kursrechner'"

start_windows_program 'C:\Program Files\Ruvalo\Ruvalo.exe'
keys Escape
wait_program_end
expect_bytes "$settings" '[Rechnen]\r\nNKBasis=2\r\nNKWert=2\r\nKBKurs=1,9595500\r\n' \
    "settings written by the installed program"

/usr/lib/wine/wine64 msiexec /x "$msi" /qn || fail "msiexec /x ended with $?"
[ ! -e "$drive/Program Files/Ruvalo" ] || fail "the program's folder is still there"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is still there"
[ -f "$settings" ] || fail "uninstalling took the settings"
echo "installer: passed"
