#!/usr/bin/env bash
# Runs a Windows program under Wine for the build and the tests of the windows preset: in a
# prefix of the build's own (WINEPREFIX, else build/windows/wine beside this script), quiet
# (WINEDEBUG=-all), without a display and without the Mono and Gecko installers a first start
# would offer. The prefix is made once, under a lock, so that parallel tests share it.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
export WINEPREFIX="${WINEPREFIX:-$here/../build/windows/wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export WINEARCH=win64
# No window may open: prefix creation and the programs run headless.
unset DISPLAY WAYLAND_DISPLAY

wine="$(command -v wine64 || command -v wine)"
# Wine writes the prefix's registry only when its server ends, so a mark of our own says that
# the prefix is complete.
ready="$WINEPREFIX/.prefix-made"
if [ ! -f "$ready" ]; then
    mkdir -p "$WINEPREFIX"
    (
        flock 9
        if [ ! -f "$ready" ]; then
            "$wine" wineboot --init >/dev/null 2>&1
            touch "$ready"
        fi
    ) 9>"$WINEPREFIX.lock"
fi
# A server that outlives each program by half a minute: one that stops when its last program
# ends would refuse ("Connection reset by peer") a program of the next test starting just then.
server="$(command -v wineserver || true)"
if [ -n "$server" ]; then
    "$server" -p30 >/dev/null 2>&1 || true
fi
exec "$wine" "$@"
