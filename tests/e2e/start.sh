#!/usr/bin/env bash
# How the real executable starts:
#   start.sh EXECUTABLE
# - the command line changes nothing: the toolkit's own options (-platform,
#   -reverse) do not reach it;
# - without a display it says so in one line and exits with status 1, and
#   names a missing Wayland plugin as the cause where that is it.
set -euo pipefail
source "$(dirname "$0")/xsession.sh"
executable=$1

status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$executable" >"$work/out" 2>"$work/err" ||
    status=$?
[ "$status" -eq 1 ] || fail "without a display: exit status $status, expected 1"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "without a display: stderr is not one line: $(cat "$work/err")"
grep -q 'Keine grafische Anzeige' "$work/err" || fail "without a display: $(cat "$work/err")"

# A Wayland session where the toolkit's Wayland plugin is missing: a copy of
# the program whose qt.conf offers the X11 plugin alone names that cause.
mkdir -p "$work/copy/plugins/platforms"
cp "$executable" "$work/copy/"
ln -s "$(qtpaths6 --plugin-dir)/platforms/libqxcb.so" "$work/copy/plugins/platforms/"
printf '[Paths]\nPlugins = %s\n' "$work/copy/plugins" >"$work/copy/qt.conf"
status=0
env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=wayland-ruvalo-test "$work/copy/$(basename "$executable")" \
    >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "Wayland without its plugin: exit status $status, expected 1"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "Wayland without its plugin: stderr: $(cat "$work/err")"
grep -q 'fehlt das Qt-Modul für Wayland' "$work/err" || fail "Wayland without its plugin: $(cat "$work/err")"

start_x
start_program "$executable"
# The window class is the desktop entry's name and StartupWMClass.
[ "$(xprop -id "$window" WM_CLASS)" = 'WM_CLASS(STRING) = "Ruvalo", "org.example.ruvalo"' ] ||
    fail "window class: $(xprop -id "$window" WM_CLASS)"
# The window icon offers drawn pictures in the sizes a window's icon is shown
# at; larger ones would cost every start (the theme has them for launchers).
icon_sizes=$(xprop -id "$window" _NET_WM_ICON | sed -n 's/.*Icon (\([0-9]*\) x [0-9]*).*/\1/p' | sort -n | tr '\n' ' ')
[ "$icon_sizes" = "16 32 48 64 " ] || fail "the window icon's sizes: $icon_sizes"
import -window "$window" "$work/plain.png"
keys Escape
wait_program_end

# With -platform offscreen reaching the toolkit no window would map here.
start_program "$executable" -platform offscreen -reverse
import -window "$window" "$work/options.png"
keys Escape
wait_program_end
# Mirrored, every label and field would change place; a blinking caret may differ.
differing=$(compare -metric AE "$work/plain.png" "$work/options.png" /dev/null 2>&1 || true)
[ "${differing%% *}" -lt 500 ] || fail "-reverse changed the window: $differing pixels differ"
echo "start: passed"
