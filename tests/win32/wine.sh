#!/usr/bin/env bash
# Runs a Windows program under Wine, in a prefix of the build's own:
#   wine.sh PREFIX PROGRAM [ARGUMENTS...]
# (the cross build's CMAKE_CROSSCOMPILING_EMULATOR, and every Wine command
# of the end-to-end scripts).
set -euo pipefail
export WINEPREFIX=$1
shift
export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# A root without a locale would run Wine in the C locale, where file names
# outside ASCII cannot be made; the tests use such names.
export LC_ALL=C.UTF-8
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    # Several tests may start at once: one of them makes the prefix.
    (
        flock 9
        [ -f "$WINEPREFIX/system.reg" ] && exit 0
        /usr/lib/wine/wine64 wineboot --init </dev/null >"$WINEPREFIX.log" 2>&1 9>&- || {
            echo "wine.sh: making the prefix $WINEPREFIX failed with exit code $?: $(tail -5 "$WINEPREFIX.log")" >&2
            exit 1
        }
    ) 9>"$WINEPREFIX.lock"
fi
# The prefix's server stays a minute after its last program: by default it
# ends 3 s after it, and a program that connects while it ends loses it
# ("recvmsg: Connection reset by peer"); the tests start programs in
# quick succession, two at a time. Exit code 2: one runs already. A new
# server's session (services.exe, explorer.exe, ...) is started here too:
# the first program would start it with its own streams, which the session
# keeps as long as the server lives, and a caller that reads them to their
# end (CTest, CMake's test discovery) would wait that minute. The lock makes
# the other programs started meanwhile wait for the session; the server and
# the session do not inherit it (they would hold it as long as they live).
(
    flock 9
    if /usr/lib/wine/wineserver -p60 </dev/null >/dev/null 2>&1 9>&-; then
        /usr/lib/wine/wine64 wineboot </dev/null >/dev/null 2>&1 9>&- || true
    fi
) 9>"$WINEPREFIX.session.lock"
# Exit code 53 is Wine's loader giving up before the program's first
# instruction ("could not load kernel32.dll", status c0000135, shown only
# with WINEDEBUG's err channel): met now and then, once in CI on a fresh
# prefix; no program run here exits with 53 itself. Nothing of the program
# ran, so it is started again; a program that truly lacks a library fails
# every time.
for attempt in 1 2 3; do
    status=0
    /usr/lib/wine/wine64 "$@" || status=$?
    [ "$status" -eq 0 ] && exit 0
    if [ "$status" -ne 53 ]; then
        # Named, since a program that Wine ends early leaves no output of its own.
        echo "wine.sh: $1 ended with exit code $status" >&2
        exit "$status"
    fi
    echo "wine.sh: Wine's loader did not start $1 (exit code 53, attempt $attempt of 3)" >&2
    sleep 1
done
exit 53
