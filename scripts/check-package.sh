#!/usr/bin/env bash
# Builds the Debian package from a configured and built tree, unpacks it into a scratch
# root and checks it as a user would get it: its control data, its contents, the desktop
# files against the freedesktop validators, and the installed program showing its window
# on a real X server.
#
#   scripts/check-package.sh <build-dir>
#
# Needs dpkg-dev, desktop-file-utils, appstream, file, xvfb, xauth, xdotool and x11-utils.
set -euo pipefail

app_id=io.github.tamberly.tamberly
title="SDK Manager"

fail() { echo "check-package: FAIL: $*" >&2; exit 1; }
# shellcheck source=x11-helpers.sh
. "$(dirname "$0")/x11-helpers.sh"

# Runs under xvfb-run: starts the installed program, waits for its window, then leaves
# through Packages > Exit as a user would, so that a clean exit can be checked.
if [ "${1:-}" = "--under-x" ]; then
    program=$2
    log=$3
    wm_class=$4
    # Leaving through the menu stores the window's geometry: in the scratch root, not the
    # user's settings.
    env -u ANDROID_SDK_HOME QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$(dirname "$log")/config" \
        "$program" >"$log" 2>&1 &
    pid=$!
    window=$(wait_for_window "$title" "$pid" "$log")
    echo "window $window: $(xwininfo -id "$window" | awk '/Width|Height/ {printf "%s%s ", $1, $2}')"
    [ "$(xdotool getwindowpid "$window")" = "$pid" ] || fail "the window belongs to another process"
    # Desktops match the window to its entry through StartupWMClass.
    xprop -id "$window" WM_CLASS | grep -qF "\"$wm_class\"" \
        || fail "WM_CLASS is not the entry's StartupWMClass $wm_class: $(xprop -id "$window" WM_CLASS)"
    # The window icon comes from the compiled-in resources; 192x192 is its only size.
    xprop -id "$window" 32c _NET_WM_ICON | grep -q '= 192, 192,' || fail "the window has no 192x192 icon"

    leave_through_menu "$window" "$pid" "$log"
    echo "the program showed \"$title\" and exited with status 0"
    exit 0
fi

[ $# -eq 1 ] || { echo "usage: $0 <build-dir>" >&2; exit 2; }
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
[ -f "$build/CPackConfig.cmake" ] || fail "$build is not a configured build tree"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== cpack -G DEB"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
shopt -s nullglob
debs=("$work"/out/*.deb)
shopt -u nullglob
[ ${#debs[@]} -eq 1 ] || fail "expected one .deb, got ${#debs[@]}"
deb=${debs[0]}
basename "$deb"

echo "== control"
dpkg-deb -I "$deb"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tamberly ] || fail "Package is $(field Package)"
[ "$(field Version)" = 1.0.0 ] || fail "Version is $(field Version)"
[ "$(field Section)" = devel ] || fail "Section is $(field Section)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is $(field Architecture)"
field Maintainer | grep -q '^The tamberly developers <.*@.*>$' || fail "Maintainer is $(field Maintainer)"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
# dpkg-shlibdeps writes versioned dependencies on the libraries the binary links; a hand
# typed list or a missing one would not look like this.
for library in libqt5widgets5 libqt5gui5 libqt5core5a libstdc\\+\\+6 libc6; do
    echo "$depends" | grep -Eq "(^|, )$library \(>= [0-9]" \
        || fail "Depends lacks a computed entry for $library: $depends"
done

echo "== contents"
# Exactly the program and its desktop files: no stand-in tool, no test binaries.
expected="./usr/bin/tamberly
./usr/share/applications/$app_id.desktop
./usr/share/doc/tamberly/copyright
./usr/share/icons/hicolor/192x192/apps/$app_id.png
./usr/share/man/man1/tamberly.1.gz
./usr/share/metainfo/$app_id.metainfo.xml"
actual=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sort)
if [ "$actual" != "$expected" ]; then
    diff <(echo "$expected") <(echo "$actual") >&2 || true
    fail "unexpected package contents"
fi
echo "$actual"

root="$work/root"
dpkg -x "$deb" "$root"
share="$root/usr/share"

echo "== desktop-file-validate"
desktop="$share/applications/$app_id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate reports errors"
key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Name)" = "$title" ] || fail "Name is $(key Name)"
[ "$(key Icon)" = "$app_id" ] || fail "Icon is $(key Icon)"
[ -x "$root/usr/bin/$(key Exec | cut -d' ' -f1)" ] || fail "Exec $(key Exec) is not the installed program"
key Categories | grep -q 'Development;' || fail "Categories lack Development"
[ -n "$(key StartupWMClass)" ] || fail "no StartupWMClass"
file -b "$share/icons/hicolor/192x192/apps/$app_id.png" | grep -q '^PNG image data, 192 x 192' \
    || fail "the icon is not a 192x192 PNG"

echo "== appstreamcli validate --no-net"
metainfo="$share/metainfo/$app_id.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli reports problems"
grep -q "<id>$app_id</id>" "$metainfo" || fail "metainfo id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" \
    || fail "metainfo does not launch $app_id.desktop"
homepage=$(sed -n 's/^TAMBERLY_HOMEPAGE:[A-Z]*=//p' "$build/CMakeCache.txt")
[ -n "$homepage" ] || fail "no TAMBERLY_HOMEPAGE in the build's cache"
grep -qF "<url type=\"homepage\">$homepage</url>" "$metainfo" || fail "metainfo homepage is not $homepage"
grep -qF "<image>$homepage/raw/main/docs/screenshot.png</image>" "$metainfo" \
    || fail "metainfo screenshot is not under $homepage"
[ -f "$source_dir/docs/screenshot.png" ] || fail "docs/screenshot.png, which the metainfo names, is missing"
grep -q '<release version="1.0.0" date="2026-12-22"' "$metainfo" || fail "metainfo lacks the 1.0.0 release"

echo "== manual page"
manpage=$(gzip -dc "$share/man/man1/tamberly.1.gz")
echo "$manpage" | grep -q '^\.TH TAMBERLY 1 ' || fail "the manual page is not tamberly(1)"
echo "$manpage" | grep -q 'ANDROID_SDK_HOME' || fail "the manual page does not explain ANDROID_SDK_HOME"

echo "== the installed program under Xvfb"
xvfb-run -a -s "-screen 0 1024x768x24" "$0" --under-x "$root/usr/bin/tamberly" "$work/program.log" \
    "$(key StartupWMClass)"

echo "check-package: all checks passed"
