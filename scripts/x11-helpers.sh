# Shell functions for the checks that drive a program's window on a virtual X display.
# Sourced; the caller defines fail().

# Waits up to a minute for a visible window titled $1 of the program running as $2 (empty
# when another program started it), whose output goes to $3; prints the window's id.
wait_for_window() {
    local title=$1 pid=$2 log=$3 window=""
    for _ in $(seq 600); do
        window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n1 || true)
        [ -n "$window" ] && { echo "$window"; return 0; }
        [ -z "$pid" ] || kill -0 "$pid" 2>/dev/null \
            || { cat "$log" >&2; fail "the program ended before showing a window"; }
        sleep 0.1
    done
    [ -z "$pid" ] || kill "$pid"
    xwininfo -root -tree >&2
    fail "no visible window titled \"$title\""
}

# Leaves the program running as $2 through Packages > Exit in its window $1, as a user
# would, and checks that it ends with status 0 (its output, in $3, is shown otherwise). The
# status of a program this shell did not start is not known: with a fourth argument
# "elsewhere", only its end is waited for.
leave_through_menu() {
    local window=$1 pid=$2 log=$3 started=${4:-here} status=0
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
    [ "$started" = elsewhere ] && return 0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || { cat "$log" >&2; fail "the program exited with status $status"; }
}
