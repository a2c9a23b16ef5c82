#!/usr/bin/env bash
# The help window under a real window manager (xfwm4, which keeps a transient
# window above its whole group) on a private X server:
#   help.sh EXECUTABLE SETTINGS_DIR
# F1 opens it beside the dialog, not over it, in front, with the program's
# icon; activating the dialog brings the dialog to the front, activating the
# help brings the help back.
set -euo pipefail
source "$(dirname "$0")/xsession.sh"
executable=$1
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"

# The window of $1 that the window manager stacks higher: $1 or $2.
upper_of() {
    local stacking upper=""
    stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed -n 's/.*# //p' | tr -d ,)
    for id in $stacking; do
        [ $((id)) -eq "$1" ] && upper=$1
        [ $((id)) -eq "$2" ] && upper=$2
    done
    echo "$upper"
}

# Waits until window $1 is stacked above window $2.
expect_above() {
    for _ in $(seq $((patience * 10))); do
        [ "$(upper_of "$1" "$2")" = "$1" ] && return 0
        sleep 0.1
    done
    fail "$3: the $4 is not in front ($(xprop -root _NET_CLIENT_LIST_STACKING); help $help, dialog $window)"
}

geometry() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=//p' | tr '\n' ' '; }

start_x 1600x900
# Without the accessibility bridge xfwm4 starts at once, not after seconds.
NO_AT_BRIDGE=1 dbus-run-session -- xfwm4 --compositor=off --sm-client-disable >/dev/null 2>&1 &
for _ in $(seq $((patience * 10))); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep window >/dev/null && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep window >/dev/null || fail "xfwm4 did not start"
start_program "$executable"
keys F1
help=$(timeout "$patience" xdotool search --sync --onlyvisible --name 'Hilfe$' | head -1) ||
    fail "xfwm4: no help window after F1"
expect_above "$help" "$window" "xfwm4, F1" "help"

read -r dx dy dw dh <<<"$(geometry "$window")"
read -r hx hy hw hh <<<"$(geometry "$help")"
[ $((hx)) -ge $((dx + dw)) ] || [ $((hx + hw)) -le $((dx)) ] ||
    fail "xfwm4: the help ($hx,$hy ${hw}x$hh) lies over the dialog ($dx,$dy ${dw}x$dh)"
xprop -id "$help" _NET_WM_ICON | grep 'Icon (' >/dev/null || fail "xfwm4: the help window has no icon"

xdotool windowactivate "$window"
expect_above "$window" "$help" "xfwm4, dialog activated" "dialog"
xdotool windowactivate "$help"
expect_above "$help" "$window" "xfwm4, help activated" "help"

xdotool windowactivate --sync "$window"
keys Escape
wait_program_end
echo "help under xfwm4: passed"
