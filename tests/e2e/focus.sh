#!/usr/bin/env bash
# The keyboard goes back to the dialog that was open when a message box over
# it, or the help window beside it, closes: with no window manager, under
# xfwm4 and under openbox on a private X server, and under weston, a Wayland
# compositor, with the program's Wayland windows:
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
printf '[Quelle]\r\nTageskurse=http://127.0.0.1:9/daily.xml\r\nVerlauf=http://127.0.0.1:9/hist-90d.xml\r\nZeitreihen=http://127.0.0.1:9/EXR/\r\n' >"$settings"

# Under weston, nested in the X server so that key events reach it through
# its window; the program's windows are seen through AT-SPI, as a screen
# reader sees them, since a Wayland compositor tells nobody else.
focus_under_weston() {
    start_x
    weston --backend=x11-backend.so --socket=wayland-ruvalo --width=1024 --height=768 \
        --idle-time=0 >"$work/weston.log" 2>&1 &
    helper_pids="$helper_pids $!"
    local id compositor=""
    for _ in $(seq $((patience * 10))); do
        for id in $(xdotool search --name '' 2>/dev/null); do
            case "$(xdotool getwindowname "$id" 2>/dev/null)" in
            "Weston Compositor"*) compositor=$id ;;
            esac
        done
        [ -n "$compositor" ] && [ -S "$XDG_RUNTIME_DIR/wayland-ruvalo" ] && break
        sleep 0.1
    done
    [ -n "$compositor" ] || fail "weston did not start: $(tail -3 "$work/weston.log")"
    xdotool windowfocus --sync "$compositor"
    # shellcheck disable=SC2016 # the inner script expands its own arguments
    dbus-run-session -- bash -c '
        set -eu
        /usr/libexec/at-spi-bus-launcher --launch-immediately 2>/dev/null &
        launcher=$!
        env -u DISPLAY WAYLAND_DISPLAY=wayland-ruvalo QT_QPA_PLATFORM=wayland \
            QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1" 2>/dev/null &
        program=$!
        trap "kill $program $launcher 2>/dev/null || true" EXIT
        window() { /usr/bin/python3 "$0" "$@"; }
        window active Kursrechner
        sleep 1 # the compositor hands the keyboard over after the window shows
        xdotool key shift+F10
        sleep 1 # the menu is a pop-up, which AT-SPI does not list
        xdotool key e
        window active EZB-Referenzkurs
        xdotool key --delay 40 Tab Tab
        xdotool type --delay 40 xx
        xdotool key Return # a day of no form: a message box, then the focus on the day
        window active Ruvalo
        xdotool key Return
        window gone Ruvalo
        window active EZB-Referenzkurs
        xdotool type --delay 40 y
        window text EZB-Referenzkurs y
        xdotool key Escape
        window gone EZB-Referenzkurs
        window active Kursrechner
        xdotool key Escape
        wait "$program"
    ' "$(dirname "$0")/atspi_windows.py" "$executable" 2>"$work/dbus.log" ||
        fail "weston: $(grep -v 'fd limit' "$work/dbus.log" | tail -3)"
    stop_x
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
focus_under_weston
echo "focus: passed"
