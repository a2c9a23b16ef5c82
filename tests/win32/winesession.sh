# shellcheck shell=bash
# Shared by the Windows end-to-end scripts: a private X server, and Wine in a
# prefix of the test's own, set up for driving windows with key events.
# Source it; start_wine PREFIX sets DISPLAY and WINEPREFIX.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/xsession.sh"

# UTF-8 for non-ASCII names that Wine reads from its command line.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8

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

# A Wine command in the prefix of start_wine, through wine.sh (which starts
# it again when Wine's loader gives up).
run_wine() {
    "$(dirname "${BASH_SOURCE[0]}")/wine.sh" "$WINEPREFIX" "$@"
}

stop_wine() {
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    cleanup
}
trap stop_wine EXIT

start_wine() {
    export WINEPREFIX=$1
    # Wine's desktop process starts with its first program: the X server first.
    start_x
    run_wine cmd /c exit || fail "Wine does not start in $WINEPREFIX (exit code $?)" # makes a missing prefix
    # Without a window manager Wine's managed windows hide slowly; unmanaged ones at once.
    run_wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null ||
        fail "Wine's registry in $WINEPREFIX (exit code $?)"
    # A program that crashes ends with its status; no dialog waits for a user.
    run_wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        >/dev/null || fail "Wine's registry in $WINEPREFIX (exit code $?)"
    /usr/lib/wine/wineserver -p || true # persistent: windows map in under a second
}

# Starts a Windows program and waits for its window "Kursrechner"; sets
# program_pid and window.
start_windows_program() {
    run_wine "$1" 2>"$work/stderr" &
    program_pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Kursrechner$' | head -1) ||
        fail "no window 'Kursrechner' from $1: $(cat "$work/stderr")"
    xdotool windowfocus --sync "$window"
    sleep 0.5
}
