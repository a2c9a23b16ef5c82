#!/usr/bin/env bash
# Runs a Windows program under Wine, in a prefix of the build's own:
#   wine.sh PREFIX PROGRAM [ARGUMENTS...]
# (the cross build's CMAKE_CROSSCOMPILING_EMULATOR).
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
        [ -f "$WINEPREFIX/system.reg" ] || /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
    ) 9>"$WINEPREFIX.lock"
fi
exec /usr/lib/wine/wine64 "$@"
