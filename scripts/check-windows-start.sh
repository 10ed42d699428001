#!/usr/bin/env bash
# Starts the cross-built tamberly.exe under Wine on a virtual X display, as Windows users
# start it: through its Windows platform plug-in, which the program registers itself. Waits
# for the main window, leaves through Packages > Exit and checks the exit status.
#
#   scripts/check-windows-start.sh <tamberly.exe>
#
# Needs wine64, xvfb, xauth and xdotool.
set -euo pipefail

title="SDK Manager"
fail() { echo "check-windows-start: FAIL: $*" >&2; exit 1; }

if [ "${1:-}" = "--under-x" ]; then
    program=$2
    log=$3
    cache="${TAMBERLY_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tamberly}"
    export WINEPREFIX="${WINEPREFIX:-$cache/wineprefix}" WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    env -u ANDROID_SDK_HOME /usr/lib/wine/wine64 "$program" >"$log" 2>&1 &
    pid=$!
    window=""
    for _ in $(seq 600); do
        window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1 || true)
        [ -n "$window" ] && break
        kill -0 "$pid" 2>/dev/null || { cat "$log" >&2; fail "the program ended before showing a window"; }
        sleep 0.1
    done
    [ -n "$window" ] || { kill "$pid"; fail "no visible window titled \"$title\""; }
    echo "window $window: $(xwininfo -id "$window" | awk '/Width|Height/ {printf "%s%s ", $1, $2}')"

    xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers alt+k x
    for _ in $(seq 200); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        fail "Packages > Exit did not end the program"
    fi
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || { cat "$log" >&2; fail "the program exited with status $status"; }
    echo "the program showed \"$title\" and exited with status 0"
    exit 0
fi

[ $# -eq 1 ] || { echo "usage: $0 <tamberly.exe>" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
xvfb-run -a -s "-screen 0 1024x768x24" "$0" --under-x "$1" "$work/program.log"
