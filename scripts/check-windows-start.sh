#!/usr/bin/env bash
# Starts the cross-built tamberly.exe under Wine on a virtual X display, as Windows users
# start it: through its Windows platform plug-in, which the program registers itself. Waits
# for the main window, leaves through Packages > Exit and checks the exit status.
#
#   scripts/check-windows-start.sh <tamberly.exe>
#
# Needs wine64, xvfb, xauth, xdotool, x11-utils and procps.
set -euo pipefail

title="SDK Manager"
fail() { echo "check-windows-start: FAIL: $*" >&2; exit 1; }
# shellcheck source=x11-helpers.sh
. "$(dirname "$0")/x11-helpers.sh"

if [ "${1:-}" = "--under-x" ]; then
    program=$2
    log=$3
    cache="${TAMBERLY_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tamberly}"
    export WINEPREFIX="${WINEPREFIX:-$cache/wineprefix}" WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    # Windows programs run before (the tests, offscreen) leave Wine's desktop process behind
    # for a few seconds, bound to no display; a window opened meanwhile would never reach
    # this one.
    for _ in $(seq 60); do
        pgrep -f 'explorer\.exe /desktop' >/dev/null || break
        sleep 0.5
    done
    env -u ANDROID_SDK_HOME /usr/lib/wine/wine64 "$program" >"$log" 2>&1 &
    pid=$!
    window=$(wait_for_window "$title" "$pid" "$log")
    echo "window $window: $(xwininfo -id "$window" | awk '/Width|Height/ {printf "%s%s ", $1, $2}')"
    leave_through_menu "$window" "$pid" "$log"
    echo "the program showed \"$title\" and exited with status 0"
    exit 0
fi

[ $# -eq 1 ] || { echo "usage: $0 <tamberly.exe>" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
xvfb-run -a -s "-screen 0 1024x768x24" "$0" --under-x "$1" "$work/program.log"
