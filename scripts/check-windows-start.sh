#!/usr/bin/env bash
# Starts the cross-built tamberly.exe under Wine on a virtual X display, as Windows users
# start it: through its Windows platform plug-in, which the program registers itself. Waits
# for the main window, leaves through Packages > Exit and checks the exit status.
#
# Given the program, it also starts it with --version and with an unknown option the way
# Explorer or a shortcut does, with no standard streams: a program of the GUI subsystem then
# has nowhere to write, so it answers in a message box, opens no window and ends with 0 or 2
# once the box is closed. Given a Start menu shortcut (.lnk), it starts the program through
# the shortcut instead.
#
#   scripts/check-windows-start.sh <tamberly.exe | shortcut.lnk>
#
# Uses $WINEPREFIX when set. Needs wine64, xvfb, xauth, xdotool, x11-utils and procps.
set -euo pipefail

title="SDK Manager"
fail() { echo "check-windows-start: FAIL: $*" >&2; exit 1; }
# shellcheck source=x11-helpers.sh
. "$(dirname "$0")/x11-helpers.sh"

wine=/usr/lib/wine/wine64

# Starts $1 with the arguments after it as Explorer would, through start.exe, which hands
# the program no standard streams. For a program it waits and passes the exit status on; a
# shortcut it only opens.
start_like_explorer() {
    local target=$1
    shift
    env -u ANDROID_SDK_HOME -u ANDROID_HOME -u ANDROID_SDK_ROOT "$wine" start /wait /unix "$target" "$@"
}

# Starts the program with argument $2 and expects its answer in a message box, then exit
# status $3; $1 is the program, $4 a log file.
answers_in_a_box() {
    local program=$1 argument=$2 expected=$3 log=$4 pid box status=0
    start_like_explorer "$program" "$argument" >"$log" 2>&1 &
    pid=$!
    # The box carries the program's name, as Windows message boxes of a program do.
    box=$(wait_for_window tamberly "$pid" "$log")
    if xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; then
        fail "tamberly $argument opened its window"
    fi
    xdotool windowfocus --sync "$box"
    xdotool key --clearmodifiers Return
    for _ in $(seq 200); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && { kill "$pid"; fail "closing the box of $argument did not end the program"; }
    wait "$pid" || status=$?
    [ "$status" -eq "$expected" ] || { cat "$log" >&2; fail "tamberly $argument ended with $status, not $expected"; }
    [ ! -s "$log" ] || { cat "$log" >&2; fail "tamberly $argument wrote to streams it was not given"; }
    echo "tamberly $argument answered in a message box and ended with status $status"
}

if [ "${1:-}" = "--under-x" ]; then
    program=$2
    log=$3
    cache="${TAMBERLY_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tamberly}"
    export WINEPREFIX="${WINEPREFIX:-$cache/wineprefix}" WINEDEBUG=-all
    export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
    # Windows programs run before (the tests, offscreen) leave Wine's desktop process behind,
    # bound to no display, for as long as a console host of theirs lingers; a window opened
    # meanwhile would never reach this one. This check runs alone, so the prefix's Wine
    # session is ended first and the program starts a fresh one on this display.
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    /usr/lib/wine/wineserver -w 2>/dev/null || true
    case "$program" in
    *.lnk)
        start_like_explorer "$program" >"$log" 2>&1 || { cat "$log" >&2; fail "the shortcut did not open"; }
        window=$(wait_for_window "$title" "" "$log")
        # Wine names the window's process; it must be the program the shortcut names.
        pid=$(xdotool getwindowpid "$window")
        target=$(tr '\0' '\n' <"/proc/$pid/cmdline" | head -n1 | sed 's/ *$//')
        grep -qaF "$target" "$program" || fail "the window belongs to $target"
        echo "window $window of $target: $(xwininfo -id "$window" | awk '/Width|Height/ {printf "%s%s ", $1, $2}')"
        leave_through_menu "$window" "$pid" "$log" elsewhere
        echo "the program showed \"$title\" and ended"
        ;;
    *)
        env -u ANDROID_SDK_HOME -u ANDROID_HOME -u ANDROID_SDK_ROOT "$wine" "$program" >"$log" 2>&1 &
        pid=$!
        window=$(wait_for_window "$title" "$pid" "$log")
        echo "window $window: $(xwininfo -id "$window" | awk '/Width|Height/ {printf "%s%s ", $1, $2}')"
        leave_through_menu "$window" "$pid" "$log"
        echo "the program showed \"$title\" and exited with status 0"
        answers_in_a_box "$program" --version 0 "$log"
        answers_in_a_box "$program" --no-such-option 2 "$log"
        ;;
    esac
    exit 0
fi

[ $# -eq 1 ] || { echo "usage: $0 <tamberly.exe | shortcut.lnk>" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
xvfb-run -a -s "-screen 0 1024x768x24" "$0" --under-x "$1" "$work/program.log"
