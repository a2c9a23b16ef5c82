#!/usr/bin/env bash
# The Windows program's commands where a window manager takes Alt+Space
# for its own menu (xfwm4, openbox; Wine's windows managed by it, as Wine
# makes them by default): a right click on a free spot, Shift+F10 on a
# button and the menu key open them as a context menu, and the rates
# dialog that they reach shows the program's icon:
#   menu.sh RUVALO_EXE PREFIX
set -euo pipefail
source "$(dirname "$0")/winesession.sh"
executable=$1
prefix=$2
settings="$prefix/drive_c/ProgramData/Ruvalo/Ruvalo.INI"
mkdir -p "$(dirname "$settings")"
# No server: the dialog opens without rates, which is all this test needs.
printf '[Quelle]\r\nTageskurse=http://127.0.0.1:9/daily.xml\r\nVerlauf=http://127.0.0.1:9/hist-90d.xml\r\nZeitreihen=http://127.0.0.1:9/EXR/\r\n' >"$settings"

start_wine "$prefix"
run_wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d Y /f >/dev/null ||
    fail "Wine's registry in $prefix (exit code $?)"

icon_of() {
    xprop -id "$1" _NET_WM_ICON 2>/dev/null | md5sum
}

# Opens the rates dialog from the menu that is open, checks its icon and closes it.
rates_from_menu() {
    sleep 0.5
    keys e
    local rates
    rates=$(timeout 30 xdotool search --sync --onlyvisible --name '^EZB-Referenzkurs$' | head -1) ||
        fail "$1: no dialog 'EZB-Referenzkurs'"
    sleep 0.5
    [ "$(icon_of "$rates")" = "$(icon_of "$window")" ] ||
        fail "$1: the rates dialog's icon is not the program's"
    keys Escape
    wait_window_gone '^EZB-Referenzkurs$'
}

# Each window manager on an X server of its own, with a Wine server that
# knows only that display.
for manager in xfwm4 openbox; do
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    stop_x
    start_x
    start_window_manager "$manager"
    /usr/lib/wine/wineserver -p || true
    start_windows_program "$executable"
    xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -q 'Icon' ||
        fail "$manager: the main window shows no icon of its own"
    # The top left corner of the dialog's area is free of controls.
    xdotool mousemove --window "$window" 4 4 click 3
    rates_from_menu "$manager, a right click"
    keys alt+r # the dialog manager focuses "Rechnen" and presses it
    keys shift+F10
    rates_from_menu "$manager, Shift+F10 on a button"
    keys Menu
    sleep 0.5
    keys o
    timeout 30 xdotool search --sync --onlyvisible --name '^Info .*ber Ruvalo$' >/dev/null ||
        fail "$manager, the menu key: no About box"
    keys Escape
    wait_window_gone '^Info .*ber Ruvalo$'
    keys Escape
    wait_program_end
done
