#!/usr/bin/env bash
# The keyboard goes back to the dialog that was open when a message box over
# it, or the help window beside it, closes: with no window manager, under
# xfwm4 and under openbox, on a private X server:
#   focus.sh EXECUTABLE SETTINGS_DIR
set -euo pipefail
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"
executable=$1
settings="$2/Ruvalo.INI"
export XDG_CACHE_HOME="$work/cache-home" XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
mkdir -p "$(dirname "$settings")"
# No server: the dialog works with no rates, which is all this test needs.
printf '[Quelle]\r\nTageskurse=http://127.0.0.1:9/daily.xml\r\n' >"$settings"

start_window_manager() {
    case $1 in
    xfwm4)
        # Without the accessibility bridge xfwm4 starts at once, not after seconds.
        NO_AT_BRIDGE=1 dbus-run-session -- xfwm4 --compositor=off --sm-client-disable >/dev/null 2>&1 &
        ;;
    openbox)
        openbox --sm-disable >/dev/null 2>&1 &
        ;;
    none)
        return
        ;;
    esac
    helper_pids="$helper_pids $!"
    # A window manager names itself before it takes windows in (openbox loses
    # a window mapped in between): it is ready once it manages a probe window.
    local probe id
    for _ in $(seq "$patience"); do
        xev -name ruvalo-probe >/dev/null 2>&1 &
        probe=$!
        for _ in $(seq 10); do
            id=$(xdotool search --name '^ruvalo-probe$' 2>/dev/null | head -1 || true)
            if [ -n "$id" ] && xprop -id "$id" WM_STATE 2>/dev/null | grep -q Normal; then
                kill "$probe"
                wait "$probe" 2>/dev/null || true
                return
            fi
            sleep 0.1
        done
        kill "$probe"
        wait "$probe" 2>/dev/null || true
    done
    fail "$1 did not start"
}

for manager in none xfwm4 openbox; do
    start_x
    start_window_manager "$manager"
    start_program "$executable"
    keys shift+F10
    wait_named_window org.example.ruvalo || fail "$manager: no menu"
    sleep 0.3
    keys e
    dialog=$(timeout 30 xdotool search --sync --onlyvisible --name '^EZB-Referenzkurs$' | head -1) ||
        fail "$manager: no dialog 'EZB-Referenzkurs'"
    sleep 0.5
    keys Tab Tab
    xdotool type --delay 40 "xx"
    keys Return # a day of no form: a message box, then the focus on the day
    timeout 30 xdotool search --sync --onlyvisible --name '^Ruvalo$' >/dev/null ||
        fail "$manager: no message box"
    sleep 0.3
    keys Return
    wait_window_gone '^Ruvalo$'
    expect_field "xx" "$manager, after the message box"

    if [ "$manager" != none ]; then # without one, nothing closes the help
        [ "$(xdotool getactivewindow)" = "$dialog" ] ||
            fail "$manager: after the message box the active window is $(xdotool getactivewindow), not the dialog $dialog"
        keys F1
        help=$(timeout "$patience" xdotool search --sync --onlyvisible --name 'Hilfe$' | head -1) ||
            fail "$manager: no help window after F1"
        xdotool windowactivate --sync "$help"
        keys alt+F4
        wait_window_gone 'Hilfe$'
        expect_field "xx" "$manager, after the help closed"
        [ "$(xdotool getactivewindow)" = "$dialog" ] ||
            fail "$manager: after the help the active window is $(xdotool getactivewindow), not the dialog $dialog"
    fi

    keys Escape
    wait_window_gone '^EZB-Referenzkurs$'
    xdotool windowfocus --sync "$window"
    keys Escape
    wait_program_end
    stop_x
done
echo "focus: passed"
