#!/usr/bin/env bash
# Refreshes docs/screenshot.png: starts tamberly under Xvfb on a fresh demo SDK (the
# stand-in sdkmanager and the demo catalogue, laid out as scripts/run.sh does) at the size
# a first start takes, waits for the package tree, types a filter, ticks a package and
# captures the window, an update among the rows. Then docs/licence-page.png: starts it
# again, ticks every package, opens the Apply Changes wizard from the keyboard, goes on to
# the licence page and accepts the first licence once the tool has listed them. Then
# docs/failed-listing.png: a listing that fails for want of Java; docs/overview-update.png:
# the overview of an update and an installation; and docs/uninstall-all.png: the window
# after "Uninstall all" took the SDK's tool with the rest.
#
#   scripts/screenshot.sh               # builds the release preset first
#   scripts/screenshot.sh <build-dir>   # uses bin/tamberly and bin/sdkmanager-standin there
set -euo pipefail

title="SDK Manager"
geometry=900x600

fail() { echo "screenshot: $*" >&2; exit 1; }
# shellcheck source=x11-helpers.sh
. "$(dirname "$0")/x11-helpers.sh"

# Waits up to 30 seconds for the shell condition $1.
wait_until() {
    for _ in $(seq 300); do
        eval "$1" && return 0
        sleep 0.1
    done
    fail "timed out waiting for: $1"
}

# Starts tamberly at the usual size with the settings folder $1, sets pid and window and
# returns once the listing it starts has run and the tree has had time to be painted.
start_listed() {
    local runs
    runs=$(cat "$demo/.standin/runs/count")
    ANDROID_SDK_HOME="$demo" QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$1" \
        "$program" -geometry "$geometry+0+0" >"$demo/tamberly.log" 2>&1 &
    pid=$!
    window=$(wait_for_window "$title" "$pid" "$demo/tamberly.log")
    wait_until '[ "$(cat "$demo/.standin/runs/count")" -gt "'"$runs"'" ]'
    sleep 2
}

# Runs under xvfb-run.
if [ "${1:-}" = "--under-x" ]; then
    program=$2 demo=$3 output=$4 licences=$5 failed=$6 overview=$7 uninstalled=$8
    # The window remembers its geometry when it closes: in the scratch directory, not in the
    # user's settings.
    ANDROID_SDK_HOME="$demo" QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$demo/config" \
        "$program" >"$demo/tamberly.log" 2>&1 &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true' EXIT
    window=$(wait_for_window "$title" "$pid" "$demo/tamberly.log")
    # The stand-in counts its runs as it starts; the first one is the listing.
    for _ in $(seq 300); do
        [ "$(cat "$demo/.standin/runs/count" 2>/dev/null || echo 0)" -ge 1 ] && break
        sleep 0.1
    done
    [ "$(cat "$demo/.standin/runs/count" 2>/dev/null || echo 0)" -ge 1 ] || fail "the listing never ran"
    # Time for the listing to finish and the tree to be painted.
    sleep 2
    # A filter, then into the tree on its first package and a tick on the next one.
    xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers ctrl+f; sleep 0.3
    xdotool type --delay 60 "tools"; sleep 0.5
    xdotool key Down; sleep 0.3
    xdotool key Down space; sleep 1
    import -window "$window" "$output"
    leave_through_menu "$window" "$pid" "$demo/tamberly.log"

    ANDROID_SDK_HOME="$demo" QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$demo/config-licences" \
        "$program" -geometry "$geometry+0+0" >"$demo/tamberly.log" 2>&1 &
    pid=$!
    window=$(wait_for_window "$title" "$pid" "$demo/tamberly.log")
    wait_until '[ "$(cat "$demo/.standin/runs/count" 2>/dev/null || echo 0)" -ge 2 ]'
    sleep 2
    xdotool windowfocus --sync "$window"
    # Select > Install all (the menu after Packages and View), then Packages > Apply changes...
    xdotool key --clearmodifiers alt+k; sleep 0.5
    xdotool key Right Right; sleep 0.5
    xdotool key Down Return; sleep 0.5
    xdotool key --clearmodifiers alt+k; sleep 0.5
    xdotool key Down Down Return
    wizard=$(wait_for_window "Apply Changes" "$pid" "$demo/tamberly.log")
    # "Yes, that looks correct", Next, and the review of both licences declined as it is read.
    xdotool key Tab space; sleep 0.5
    xdotool key --clearmodifiers alt+n
    wait_until '[ "$(cat "$demo/.standin/licence-runs/1/input" 2>/dev/null | wc -l)" -ge 3 ]'
    sleep 1
    xdotool key --clearmodifiers alt+a; sleep 1
    import -window "$wizard" "$licences"
    # The wizard holds the window; nothing more is checked here.
    kill "$pid"
    wait "$pid" || true

    # A listing that fails: the tool finds no Java.
    cp "$demo/control" "$demo/.standin/control"
    echo "error-text=$demo/java-missing.stderr" >> "$demo/.standin/control"
    start_listed "$demo/config-failed"
    import -window "$window" "$failed"
    leave_through_menu "$window" "$pid" "$demo/tamberly.log"
    cp "$demo/control" "$demo/.standin/control"

    # The overview of an update and an installation: Select > Update all, then a new NDK.
    start_listed "$demo/config-overview"
    xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers alt+k; sleep 0.5
    xdotool key Right Right; sleep 0.5
    xdotool key Down Down Down Return; sleep 0.5
    xdotool key --clearmodifiers ctrl+f; sleep 0.3
    xdotool type --delay 60 "ndk 28"; sleep 0.5
    xdotool key Down; sleep 0.3
    xdotool key space; sleep 0.5
    xdotool key --clearmodifiers alt+k; sleep 0.5
    xdotool key Down Down Return
    wizard=$(wait_for_window "Apply Changes" "$pid" "$demo/tamberly.log")
    sleep 1
    import -window "$wizard" "$overview"
    kill "$pid"
    wait "$pid" || true

    # "Uninstall all": the run removes the tool too, and the listing after it has none.
    start_listed "$demo/config-uninstall"
    xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers alt+k; sleep 0.5
    xdotool key Right Right; sleep 0.5
    xdotool key Down Down Return; sleep 0.5
    xdotool key --clearmodifiers alt+k; sleep 0.5
    xdotool key Down Down Return
    wizard=$(wait_for_window "Apply Changes" "$pid" "$demo/tamberly.log")
    xdotool key Tab space; sleep 0.5
    xdotool key --clearmodifiers alt+n
    wait_until '[ ! -e "$demo/cmdline-tools/latest/bin/sdkmanager" ]'
    sleep 2
    xdotool windowfocus --sync "$wizard"
    xdotool key --clearmodifiers alt+f
    sleep 3
    import -window "$window" "$uninstalled"
    leave_through_menu "$window" "$pid" "$demo/tamberly.log"
    trap - EXIT
    exit 0
fi

cd "$(dirname "$0")/.."
scripts/deps.sh build-essential cmake ninja-build qtbase5-dev qtbase5-dev-tools \
    xvfb xauth xdotool x11-utils imagemagick
if [ $# -ge 1 ]; then
    build=$(cd "$1" && pwd)
else
    cmake --preset release >/dev/null
    cmake --build --preset release --target tamberly sdkmanager-standin
    build=$PWD/build/release
fi
if [ ! -x "$build/bin/tamberly" ] || [ ! -x "$build/bin/sdkmanager-standin" ]; then
    fail "$build has no bin/tamberly and bin/sdkmanager-standin"
fi

demo=$(mktemp -d)
trap 'rm -rf "$demo"' EXIT
mkdir -p "$demo/cmdline-tools/latest/bin" "$demo/.standin"
cp tests/standin/demo-catalogue.tsv "$demo/.standin/catalogue"
for text in tests/standin/demo-licences/*; do
    cp "$text" "$demo/.standin/licence-$(basename "$text")"
done
echo "licences=1" > "$demo/.standin/control"
cp "$demo/.standin/control" "$demo/control"
cp tests/data/tool-errors/java-missing.stderr "$demo/java-missing.stderr"
install -m 755 "$build/bin/sdkmanager-standin" "$demo/cmdline-tools/latest/bin/sdkmanager"

mkdir -p docs
# A usual screen: a first start opens the window at about 60 % of it.
xvfb-run -a -s "-screen 0 1600x1000x24" "$0" --under-x "$build/bin/tamberly" "$demo" \
    "$demo/shot.png" "$demo/licences.png" "$demo/failed.png" "$demo/overview.png" \
    "$demo/uninstalled.png"
# Strip the time stamps ImageMagick writes, so that an unchanged picture stays unchanged.
convert "$demo/shot.png" -strip "$PWD/docs/screenshot.png"
convert "$demo/licences.png" -strip "$PWD/docs/licence-page.png"
convert "$demo/failed.png" -strip "$PWD/docs/failed-listing.png"
convert "$demo/overview.png" -strip "$PWD/docs/overview-update.png"
convert "$demo/uninstalled.png" -strip "$PWD/docs/uninstall-all.png"
for picture in docs/screenshot.png docs/licence-page.png docs/failed-listing.png \
    docs/overview-update.png docs/uninstall-all.png; do
    echo "wrote $picture ($(identify -format '%wx%h' "$picture"))"
done
