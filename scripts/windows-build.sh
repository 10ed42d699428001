#!/usr/bin/env bash
# Cross-builds tamberly, its tests and the stand-in tool for 64-bit Windows against the
# static Qt of scripts/windows-qt.sh (built first when its cache is missing; that takes
# long), then runs the tests under Wine, the installer's round trip among them.
# Usage: scripts/windows-build.sh [--no-tests]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev \
    cmake ninja-build wine64 icoutils xvfb xauth xdotool x11-utils procps nsis file
scripts/windows-qt.sh

cache="${TAMBERLY_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tamberly}"
export TAMBERLY_QT_PREFIX="$cache/qt5-mingw-static"
cmake --preset windows
cmake --build --preset windows
[ "${1:-}" = "--no-tests" ] && exit 0

# A Wine prefix of our own, made once, so that the user's is never touched.
export WINEPREFIX="$cache/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1 || true
    # wineboot's server lingers for a few seconds, and a second one would refuse to start.
    /usr/lib/wine/wineserver -w
fi
# One server for all the tests, not one start each; one still running is as good.
/usr/lib/wine/wineserver -p 60 || true
# The preset runs the tests one at a time and runs a test again only when it times out:
# Wine programs of one prefix that start together now and then hang before their first
# line, and a test that truly hangs times out both times. wine-test.sh runs a test once
# more when Wine failed to start a process in it.
ctest --preset windows
