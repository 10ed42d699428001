#!/usr/bin/env bash
# Builds the Debian package from a configured and built tree, checks it as Debian checks
# packages (lintian) and unpacks it into a scratch root to check it as a user would get it:
# its control data, its contents, its copyright and changelog, the desktop files against the
# freedesktop validators, one version everywhere, and the installed program answering its
# command line and showing its window on a real X server.
#
#   scripts/check-package.sh <build-dir> <version> [<output-dir>]
#
# <version> is the CMake project version the package must carry. With <output-dir>, the
# package is written there and kept (scripts/release.sh); otherwise into a scratch folder.
#
# Needs dpkg-dev, lintian, desktop-file-utils, appstream, file, xvfb, xauth, xdotool and
# x11-utils.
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
    # No SDK of this machine is listed: no variable, and a scratch home without
    # ~/Android/Sdk. Leaving through the menu stores the window's geometry: in the scratch
    # root too, not in the user's settings.
    scratch=$(dirname "$log")
    mkdir -p "$scratch/home"
    env -u ANDROID_SDK_HOME -u ANDROID_HOME -u ANDROID_SDK_ROOT HOME="$scratch/home" \
        QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$scratch/config" "$program" >"$log" 2>&1 &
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

[ $# -eq 2 ] || [ $# -eq 3 ] || { echo "usage: $0 <build-dir> <version> [<output-dir>]" >&2; exit 2; }
build=$(cd "$1" && pwd)
version=$2
source_dir=$(cd "$(dirname "$0")/.." && pwd)
[ -f "$build/CPackConfig.cmake" ] || fail "$build is not a configured build tree"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=${3:-$work/out}
mkdir -p "$out"
out=$(cd "$out" && pwd)

echo "== cpack -G DEB"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/cpack" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
shopt -s nullglob
debs=("$work"/cpack/*.deb)
shopt -u nullglob
[ ${#debs[@]} -eq 1 ] || fail "expected one .deb, got ${#debs[@]}"
arch=$(dpkg --print-architecture)
[ "$(basename "${debs[0]}")" = "tamberly_${version}_$arch.deb" ] \
    || fail "the package is $(basename "${debs[0]}"), not tamberly_${version}_$arch.deb"
deb=$out/$(basename "${debs[0]}")
mv "${debs[0]}" "$deb"
echo "$deb"

echo "== lintian"
# Every tag of level warning or error fails; information tags are shown. A tag that had to
# stay would get a one-line override with its reason in the package.
status=0
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.log" 2>&1 || status=$?
grep -v '^running with root privileges' "$work/lintian.log" || true
[ "$status" -eq 0 ] || fail "lintian reports errors or warnings (exit status $status)"
echo "no errors or warnings"

echo "== control"
dpkg-deb -I "$deb"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tamberly ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version), not $version"
[ "$(field Section)" = devel ] || fail "Section is $(field Section)"
[ "$(field Priority)" = optional ] || fail "Priority is $(field Priority)"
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
./usr/share/doc/tamberly/changelog.gz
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

echo "== copyright and changelog"
doc="$share/doc/tamberly"
copyright=$(cat "$doc/copyright")
echo "$copyright" | head -n1 | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    || fail "the copyright file is not in Debian's machine-readable format"
echo "$copyright" | grep -qx 'Files: \*' || fail "the copyright file has no Files: * paragraph"
[ "$(echo "$copyright" | grep -cx 'License: Expat')" -eq 2 ] \
    || fail "the copyright file does not name and hold the Expat licence"
# The licence text, paragraph marks and all, is the one in LICENSE.
licence=$(sed -n '/^Permission is hereby granted/,$p' "$source_dir/LICENSE" | sed 's/^$/./; s/^/ /')
[ "$(echo "$copyright" | sed -n '/^ Permission is hereby granted/,$p')" = "$licence" ] \
    || fail "the copyright file's licence text is not LICENSE's"
# A Debian changelog, newest entry first; its entries are the released sections of CHANGELOG.md.
changelog="$work/changelog"
gzip -dc "$doc/changelog.gz" >"$changelog" || fail "changelog.gz is not gzip data"
[ "$(dpkg-parsechangelog -l "$changelog" -S Version)" = "$version" ] \
    || fail "the changelog's newest entry is $(dpkg-parsechangelog -l "$changelog" -S Version), not $version"
[ "$(dpkg-parsechangelog -l "$changelog" -S Source)" = tamberly ] || fail "the changelog is not tamberly's"
newest=$(sed -n 's/^## \[\([0-9][^]]*\)\] - .*/\1/p' "$source_dir/CHANGELOG.md" | head -n1)
[ "$newest" = "$version" ] || fail "the newest release in CHANGELOG.md is $newest, not $version"
entries=$(awk '/^## \[[0-9]/ { n++ } n == 1 && /^- / { c++ } END { print c + 0 }' "$source_dir/CHANGELOG.md")
[ "$entries" -gt 0 ] || fail "CHANGELOG.md's $version section has no entries"
[ "$(dpkg-parsechangelog -l "$changelog" -S Changes | grep -c '^ *- ')" -eq "$entries" ] \
    || fail "the changelog's $version entry does not hold the $entries entries of CHANGELOG.md"
echo "copyright: Expat; changelog: $version with $entries entries"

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
# The newest release first, with the notes of CHANGELOG.md.
release_date=$(sed -n "s/^## \\[$version\\] - //p" "$source_dir/CHANGELOG.md")
grep -m1 '<release ' "$metainfo" | grep -qF "<release version=\"$version\" date=\"$release_date\">" \
    || fail "the metainfo's newest release is not $version of $release_date"
[ "$(sed -n "/<release version=\"$version\"/,/<\/release>/p" "$metainfo" | grep -c '<li>')" -eq "$entries" ] \
    || fail "the metainfo's $version notes do not hold the $entries entries of CHANGELOG.md"

echo "== manual page"
manpage=$(gzip -dc "$share/man/man1/tamberly.1.gz")
echo "$manpage" | grep -q "^\.TH TAMBERLY 1 [0-9]\{4\}-[0-9]\{2\}-[0-9]\{2\} \"tamberly $version\"" \
    || fail "the manual page is not tamberly(1) of version $version"
echo "$manpage" | grep -q 'ANDROID_SDK_HOME' || fail "the manual page does not explain ANDROID_SDK_HOME"
for option in '\-\-version' '\-\-help'; do
    echo "$manpage" | grep -qF -- "$option" || fail "the manual page does not document $option"
done

echo "== the installed program's command line, with no display"
displayless() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }
program="$root/usr/bin/tamberly"
answer=$(displayless "$program" --version) || fail "tamberly --version failed"
[ "$answer" = "tamberly $version" ] || fail "tamberly --version says \"$answer\", not \"tamberly $version\""
displayless "$program" --help | grep -q '^Usage: ' || fail "tamberly --help shows no usage"
status=0
displayless "$program" --no-such-option 2>/dev/null || status=$?
[ "$status" -eq 2 ] || fail "an unknown option ends with status $status, not 2"
echo "$answer"

echo "== the installed program under Xvfb"
xvfb-run -a -s "-screen 0 1024x768x24" "$0" --under-x "$root/usr/bin/tamberly" "$work/program.log" \
    "$(key StartupWMClass)"

echo "check-package: all checks passed"
