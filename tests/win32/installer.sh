#!/usr/bin/env bash
# The x86-64 MSI package under Wine, as a Windows user meets it:
#   installer.sh MSI PREFIX [NEWER_MSI]
# silent install, the installed program started by its path and closed with
# Escape, its settings in %ProgramData%\Ruvalo, silent uninstall: the
# program's files are gone, the settings stay.
set -euo pipefail
source "$(dirname "$0")/winesession.sh"
msi=$(realpath "$1")
prefix=$2
next_msi=${3:+$(realpath "$3")} # a newer version: the upgrade is tested too
drive="$prefix/drive_c"
settings="$drive/ProgramData/Ruvalo/Ruvalo.INI"

start_wine "$prefix"
rm -f "$settings"

run_wine msiexec /i "$msi" /qn || fail "msiexec /i ended with $?"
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

if [ -n "$next_msi" ]; then
    # Version N+1 over N: one product, its files, the settings as they were;
    # then N again, which is refused.
    saved=$(od -An -c "$settings")
    run_wine msiexec /i "$next_msi" /qn || fail "the upgrade ended with $?"
    products=$(run_wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' \
        /s 2>/dev/null | grep -c 'DisplayName.*REG_SZ.*Ruvalo Kursrechner' || true)
    [ "$products" = 1 ] || fail "$products installed products named 'Ruvalo Kursrechner'"
    next_version=$(msiinfo export "$next_msi" Property | sed -n 's/^ProductVersion\t\([0-9.]*\).*/\1/p')
    strings -el "$drive/Program Files/Ruvalo/Ruvalo.exe" | grep -A1 -x FileVersion |
        grep -qx "${next_version//./, }" || fail "the old program is still installed"
    [ "$(od -An -c "$settings")" = "$saved" ] || fail "the upgrade changed the settings"
    if run_wine msiexec /i "$msi" /qn '/l*' 'C:\downgrade.log'; then
        fail "the older version was installed over the newer"
    fi
    # Refused by the launch condition, whose text Windows shows (Wine's log
    # names the condition's property, not the text).
    grep -aq 'WIX_DOWNGRADE_DETECTED = {' "$drive/downgrade.log" || fail "the downgrade was not detected"
    msiinfo export "$msi" LaunchCondition | grep $'^NOT WIX_DOWNGRADE_DETECTED\tEine neuere Version des Kursrechners ist bereits installiert.' >/dev/null ||
        fail "the downgrade's refusal does not say why"
    strings -el "$drive/Program Files/Ruvalo/Ruvalo.exe" | grep -A1 -x FileVersion |
        grep -qx "${next_version//./, }" || fail "the downgrade replaced the program"
    msi=$next_msi
fi

run_wine msiexec /x "$msi" /qn || fail "msiexec /x ended with $?"
[ ! -e "$drive/Program Files/Ruvalo" ] || fail "the program's folder is still there"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is still there"
[ -f "$settings" ] || fail "uninstalling took the settings"
echo "installer: passed"
