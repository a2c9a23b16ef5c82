# shellcheck shell=bash
# Shared by the end-to-end scripts: a private X server and helpers that act
# on the real program through real key events. Source it; it sets DISPLAY.

work=$(mktemp -d)
xvfb_pid=""
program_pid=""
helper_pids="" # servers and the like that the test started

# Stops the helpers and the X server; a later start_x begins afresh.
stop_x() {
    for pid in $helper_pids; do kill "$pid" 2>/dev/null || true; done
    helper_pids=""
    # Waited for: a server still shutting down could take its display's
    # socket from the next test's server.
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    xvfb_pid=""
}

cleanup() {
    if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; fi
    stop_x
    rm -rf "$work"
}
trap cleanup EXIT

# Says what failed and where: the script lines of the calls that led here.
fail() {
    echo "FAIL: $*" >&2
    local i
    for ((i = 1; i < ${#FUNCNAME[@]}; i++)); do
        echo "  at ${BASH_SOURCE[i]}:${BASH_LINENO[i - 1]}" >&2
    done
    exit 1
}

# start_x [WIDTHxHEIGHT]: 1024x768 unless given.
# shellcheck disable=SC2120 # the size is optional
start_x() {
    rm -f "$work/display" # a display of an earlier server here would be taken for the new one
    # -noreset: by default the server starts afresh whenever its last client
    # leaves, and refuses a connection made meanwhile; a helper that comes and
    # goes just before the program starts must not cost it its display.
    Xvfb -displayfd 5 -screen 0 "${1:-1024x768}x24" -nolisten tcp -noreset 5>"$work/display" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 600); do
        [ -s "$work/display" ] && break
        sleep 0.05
    done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    DISPLAY=":$(cat "$work/display")"
    export DISPLAY
}

# Starts the program and waits for its window; sets program_pid and window.
start_program() {
    "$@" 2>"$work/stderr" &
    program_pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Kursrechner$' | head -1) ||
        fail "no window 'Kursrechner'; the program said: $(cat "$work/stderr")"
    xdotool windowfocus --sync "$window"
    sleep 0.3
}

keys() { xdotool key --delay 40 "$@"; }

# The waits below look again and again until what they wait for happens; the
# bound only stops a test that would otherwise hang, and is generous, so that
# a loaded machine does not fail them.
patience=30 # seconds

# Waits for a visible window named exactly $1. A pop-up menu carries its name
# only as _NET_WM_NAME, which "xdotool search --name" does not match.
wait_named_window() {
    local id
    for _ in $(seq $((patience * 10))); do
        for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
            [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && return 0
        done
        sleep 0.1
    done
    return 1
}

# Replaces the text of the field that has the focus.
type_text() {
    keys ctrl+a
    xdotool type --delay 40 "$1"
}

# The text of the field that has the focus, through the clipboard.
field_text() {
    keys ctrl+a ctrl+c
    sleep 0.1
    timeout 5 xclip -o -selection clipboard 2>/dev/null || true
}

# Key events take a moment to arrive: the checks look again for a few seconds.
expect_field() {
    local actual=""
    for _ in $(seq $((patience * 3))); do
        actual=$(field_text)
        [ "$actual" = "$1" ] && return 0
    done
    fail "$2: field shows '$actual', expected '$1'"
}

expect_bytes() {
    local actual="" expected
    expected=$(printf '%b' "$2" | od -An -c)
    for _ in $(seq $((patience * 10))); do
        actual=$(od -An -c "$1" 2>/dev/null || true)
        [ "$actual" = "$expected" ] && return 0
        sleep 0.1
    done
    fail "$3: $1 holds$(printf '\n%s' "$actual")"
}

# Waits until no visible window is named by the regular expression $1.
wait_window_gone() {
    for _ in $(seq $((patience * 10))); do
        xdotool search --onlyvisible --name "$1" >/dev/null || return 0
        sleep 0.1
    done
    fail "the window '$1' is still there"
}

# Waits for the program to end, and for a clean exit.
wait_program_end() {
    for _ in $(seq $((patience * 10))); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$program_pid" 2>/dev/null && fail "the program did not end"
    wait "$program_pid" || fail "the program ended with exit code $?"
    program_pid=""
}

# Starts the local server of rates fixtures and failures
# (tests/rates/rates_server.py) for $1 seconds, with the further options
# given; sets server to its address.
start_rates_server() {
    local lifetime=$1
    shift
    python3 "$(dirname "${BASH_SOURCE[0]}")/../rates/rates_server.py" --port-file "$work/port" \
        --lifetime "$lifetime" "$@" &
    helper_pids="$helper_pids $!"
    for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.05; done
    [ -s "$work/port" ] || fail "the rates server did not start"
    # shellcheck disable=SC2034 # read by the scripts that source this one
    server="http://127.0.0.1:$(cat "$work/port")"
}

# The rates dialog's chart of $1 as drawn on the screen: a line with the day
# marked, its guide at least $2 pixels long (tests/e2e/chart_in_screenshot.py).
# Looked for again until the dialog has drawn it; the last look stays in
# $work/chart.png.
expect_chart() {
    local dialog
    dialog=$(xdotool search --onlyvisible --name '^EZB-Referenzkurs$' | head -n 1) ||
        fail "no dialog 'EZB-Referenzkurs' for the chart of $1"
    for _ in $(seq $((patience * 2))); do
        import -window "$dialog" "$work/chart.png"
        python3 "$(dirname "${BASH_SOURCE[0]}")/chart_in_screenshot.py" "$work/chart.png" "$2" \
            >"$work/chart.txt" 2>&1 && return 0
        sleep 0.5
    done
    fail "no chart of $1 in the dialog: $(cat "$work/chart.txt")"
}

# start_window_manager xfwm4|openbox|none: a window manager on the X server,
# ready once it manages a window.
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
