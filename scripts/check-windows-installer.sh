#!/usr/bin/env bash
# Builds the Windows installer and the portable zip from a configured and built windows
# tree, checks the zip's contents, and runs the installer under Wine as a user would, once
# for all users and once for the current user only, each in a fresh copy of a pristine
# Wine prefix: a silent installation (/S), the program, its Start menu shortcut and its
# entry in "Apps & features" where Windows keeps them, the program started through the
# shortcut on a virtual display, the silent uninstallation that entry names, and then
# nothing left behind, neither in the prefix's files or registry nor on this machine.
#
#   scripts/check-windows-installer.sh <windows-build-dir> <version> [<output-dir>]
#
# <version> is the CMake project version the artefacts must carry. With <output-dir>, the
# installer and the zip are written there and kept (scripts/release.sh).
#
# Needs wine64, xvfb, xauth, xdotool, x11-utils, procps, binutils-mingw-w64-x86-64, file
# and icoutils; cpack uses nsis.
set -euo pipefail

fail() { echo "check-windows-installer: FAIL: $*" >&2; exit 1; }

[ $# -eq 2 ] || [ $# -eq 3 ] || { echo "usage: $0 <windows-build-dir> <version> [<output-dir>]" >&2; exit 2; }
build=$(cd "$1" && pwd)
version=$2
scripts=$(cd "$(dirname "$0")" && pwd)
source_dir=$(dirname "$scripts")
[ -f "$build/CPackConfig.cmake" ] || fail "$build is not a configured build tree"

cache="${TAMBERLY_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tamberly}"
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
export WINEDEBUG=-all
# Wine's menu builder would turn the Start menu entry into a desktop entry of this machine.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Generous: Wine on a busy machine. Every wait below ends as soon as its condition holds.
limit=300

work=$(mktemp -d)
cleanup() {
    # Only the Wine server of this check's own prefix, and only when one is left running.
    if [ -n "${WINEPREFIX:-}" ] && [ "${WINEPREFIX#"$work"/}" != "$WINEPREFIX" ]; then
        "$wineserver" -k 2>/dev/null || true
        timeout "$limit" "$wineserver" -w 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
out=${3:-$work/out}
mkdir -p "$out"
out=$(cd "$out" && pwd)

installer=tamberly-$version-win64.exe
zip=tamberly-$version-win64.zip

echo "== cpack: NSIS and ZIP"
# CPack strips the program once for each package, and strip stamps the PE header with the
# time, unless SOURCE_DATE_EPOCH gives it one: so both packages carry the same program.
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null || date +%s)}"
cpack --config "$build/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
made=$(cd "$work/cpack" && find . -maxdepth 1 -type f -printf '%P\n' | sort)
[ "$made" = "$(printf '%s\n' "$installer" "$zip")" ] \
    || fail "cpack made $(echo "$made" | tr '\n' ' ')instead of $installer and $zip"
mv "$work/cpack/$installer" "$work/cpack/$zip" "$out/"
echo "$out/$installer"
echo "$out/$zip"

echo "== the portable zip"
top=tamberly-$version-win64
listing=$(cmake -E tar tf "$out/$zip" | sort)
[ "$listing" = "$(printf '%s\n' "$top/LICENSE.txt" "$top/README.txt" "$top/tamberly.exe")" ] \
    || fail "the zip holds: $(echo "$listing" | tr '\n' ' ')"
echo "$listing"
(cd "$work" && cmake -E tar xf "$out/$zip")
portable=$work/$top
file -b "$portable/tamberly.exe" | grep -q '^PE32+ executable (GUI) x86-64' \
    || fail "the zip's tamberly.exe is not a 64-bit Windows GUI program: $(file -b "$portable/tamberly.exe")"
for text in LICENSE.txt README.txt; do
    [ "$(grep -c $'\r$' "$portable/$text")" -eq "$(wc -l <"$portable/$text")" ] \
        || fail "$text does not have Windows line ends"
done
[ "$(tr -d '\r' <"$portable/LICENSE.txt")" = "$(cat "$source_dir/LICENSE")" ] || fail "LICENSE.txt is not LICENSE"
head -n1 "$portable/README.txt" | grep -q "^tamberly $version " || fail "README.txt is not the one of $version"
"$scripts/check-windows-resource.sh" "$portable/tamberly.exe" "$source_dir/resources/ic_launcher.ico" \
    "$version" >"$work/resource.log" 2>&1 \
    || { cat "$work/resource.log" >&2; fail "the zip's tamberly.exe does not carry the icon and version $version"; }
echo "the program carries version $version"

echo "== the installer's own version record"
file -b "$out/$installer" | grep -q '^PE32+ executable (GUI) x86-64' \
    || fail "$installer is not a 64-bit Windows program: $(file -b "$out/$installer")"
x86_64-w64-mingw32-windres -i "$out/$installer" -O rc -o "$work/installer.rc" \
    || fail "the installer's resources cannot be read"
grep -qF "VALUE \"ProductVersion\", \"$version\"" "$work/installer.rc" \
    || fail "the installer's version record does not say $version"
grep -qF 'VALUE "ProductName", "tamberly"' "$work/installer.rc" || fail "the installer is not tamberly's"
echo "ProductVersion $version"

# A prefix as wineboot makes it, made once and then only copied: each round trip starts from
# exactly this state. Made again when Wine is another version, which would update it.
pristine=$cache/wineprefix-pristine
wine_version=$("$wine" --version)
if [ "$(cat "$pristine/.tamberly-pristine" 2>/dev/null)" != "$wine_version" ]; then
    echo "== making the pristine Wine prefix $pristine ($wine_version)"
    rm -rf "$pristine"
    WINEPREFIX=$pristine timeout "$limit" "$wine" wineboot --init >/dev/null 2>&1 || true
    WINEPREFIX=$pristine timeout "$limit" "$wineserver" -w || fail "wineboot did not finish"
    [ -f "$pristine/system.reg" ] || fail "wineboot made no prefix in $pristine"
    echo "$wine_version" >"$pristine/.tamberly-pristine"
fi

user=$(id -un)
menus="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
host_menus() { find "$menus" -iname '*SDK Manager*' 2>/dev/null | sort; }
host_before=$(host_menus)

# Waits until every Windows process of the prefix has ended and the server has saved the
# registry.
settle() { timeout "$limit" "$wineserver" -w || fail "Wine did not settle within $limit seconds"; }
files() { (cd "$WINEPREFIX/drive_c" && find . | sort); }
# The registry keys that hold a mention of tamberly.
mentions() {
    awk '/^\[/ { key = $0; sub(/\] [0-9]+$/, "]", key) } tolower($0) ~ /tamberly/ { print key }' \
        "$WINEPREFIX"/*.reg | sort -u
}
reg_value() {
    "$wine" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^    $2    REG_[A-Z_]*    //p"
}
pending() {
    "$wine" reg query 'HKLM\System\CurrentControlSet\Control\Session Manager' \
        /v PendingFileRenameOperations 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_MULTI_SZ    //p'
}

# round_trip <label> <root of the uninstall entry> <the other root> <installer switch or "">
round_trip() {
    local label=$1 root=$2 other=$3 switch=$4
    local key="$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\tamberly"
    local folder shortcut winfolder mode
    export WINEPREFIX=$work/prefix-$label
    cp -a "$pristine" "$WINEPREFIX"
    case $label in
    all-users)
        winfolder='C:\Program Files\tamberly'
        folder=./"Program Files"/tamberly
        shortcut=./ProgramData/Microsoft/Windows/"Start Menu"/Programs/"SDK Manager.lnk"
        mode=AllUsers
        ;;
    current-user)
        winfolder="C:\\users\\$user\\AppData\\Local\\Programs\\tamberly"
        folder=./users/$user/AppData/Local/Programs/tamberly
        shortcut=./users/$user/AppData/Roaming/Microsoft/Windows/"Start Menu"/Programs/"SDK Manager.lnk"
        mode=CurrentUser
        ;;
    esac
    # What the first start of a session does to a prefix is done before the snapshot.
    timeout "$limit" "$wine" wineboot >/dev/null 2>&1 || fail "wineboot failed"
    settle
    files >"$work/before"
    [ -z "$(mentions)" ] || fail "the pristine prefix already mentions tamberly"

    echo "== $label: $installer /S $switch"
    local status=0
    # shellcheck disable=SC2086 # the switch is one word or none
    timeout "$limit" "$wine" "$out/$installer" /S $switch </dev/null >"$work/install.log" 2>&1 || status=$?
    [ "$status" -eq 0 ] || { cat "$work/install.log" >&2; fail "the installer ended with status $status"; }
    settle

    # The program folder and the shortcut, and no other file.
    files >"$work/installed"
    local added
    added=$(comm -13 "$work/before" "$work/installed")
    local expected
    expected=$(printf '%s\n' "$folder" "$folder/LICENSE.txt" "$folder/Uninstall.exe" "$folder/tamberly.exe" \
        "$shortcut" | sort)
    # The user's programs folder, where Windows has not made it yet.
    grep -qxF "$(dirname "$folder")" "$work/before" || expected=$(printf '%s\n' "$expected" "$(dirname "$folder")" | sort)
    [ "$added" = "$expected" ] || { diff <(echo "$expected") <(echo "$added") >&2 || true; fail "the installer wrote other files"; }
    [ -z "$(comm -23 "$work/before" "$work/installed")" ] || fail "the installer removed files"
    cmp -s "$WINEPREFIX/drive_c/$folder/tamberly.exe" "$portable/tamberly.exe" \
        || fail "the installed tamberly.exe is not the zip's"
    echo "$added"
    # The shortcut starts the installed program.
    grep -qaF "$winfolder\\tamberly.exe" "$WINEPREFIX/drive_c/$shortcut" \
        || fail "the shortcut does not point at $winfolder\\tamberly.exe"

    # "Apps & features": the entry, in the right root only, and no other registry key.
    local value
    for pair in "DisplayName=tamberly" "DisplayVersion=$version" "Publisher=The tamberly developers" \
                "DisplayIcon=\"$winfolder\\tamberly.exe\",0" "InstallLocation=$winfolder" \
                "UninstallString=\"$winfolder\\Uninstall.exe\" /$mode" \
                "QuietUninstallString=\"$winfolder\\Uninstall.exe\" /$mode /S" \
                "NoModify=0x1" "NoRepair=0x1"; do
        value=$(reg_value "$key" "${pair%%=*}")
        [ "$value" = "${pair#*=}" ] || fail "$key ${pair%%=*} is \"$value\", not \"${pair#*=}\""
    done
    # The size Windows shows, in KiB: the folder's files.
    local size actual
    size=$(reg_value "$key" EstimatedSize)
    actual=$(find "$WINEPREFIX/drive_c/$folder" -type f -printf '%s\n' | awk '{ s += $1 } END { print int(s / 1024) }')
    [ -n "$size" ] && [ $((size)) -ge $((actual - 4)) ] && [ $((size)) -le $((actual + 4)) ] \
        || fail "EstimatedSize is $size KiB, the files take $actual KiB"
    "$wine" reg query "$other\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\tamberly" >/dev/null 2>&1 \
        && fail "an uninstall entry in $other as well"
    [ "$(mentions)" = '[Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\tamberly]' ] \
        || fail "the registry mentions tamberly outside the uninstall entry: $(mentions | tr '\n' ' ')"
    echo "$key: DisplayName tamberly, DisplayVersion $version, EstimatedSize $((size)) KiB"

    echo "== $label: the program through its Start menu shortcut"
    "$scripts/check-windows-start.sh" "$WINEPREFIX/drive_c/$shortcut"
    settle

    echo "== $label: the uninstaller the entry names, silently"
    local quiet uninstaller arguments
    quiet=$(reg_value "$key" QuietUninstallString)
    uninstaller=$(echo "$quiet" | sed -n 's/^"\([^"]*\)".*/\1/p')
    arguments=$(echo "$quiet" | sed 's/^"[^"]*" *//')
    status=0
    # shellcheck disable=SC2086 # the switches are words
    timeout "$limit" "$wine" "$uninstaller" $arguments </dev/null >"$work/uninstall.log" 2>&1 || status=$?
    [ "$status" -eq 0 ] || { cat "$work/uninstall.log" >&2; fail "the uninstaller ended with status $status"; }
    # The uninstaller goes on from a copy of itself in the temporary folder; it is done when
    # every process has ended. Read from the prefix's files now: the next Wine program to
    # start is a new start of Windows, which deletes the copy.
    settle
    [ -z "$(mentions)" ] || fail "the registry still mentions tamberly: $(mentions)"
    files >"$work/uninstalled"
    [ -z "$(comm -23 "$work/before" "$work/uninstalled")" ] || fail "the uninstaller removed other files"
    # Nothing but that copy, which Windows is asked to delete at its next start.
    local temp=./users/$user/Temp/
    local left
    left=$(comm -13 "$work/before" "$work/uninstalled")
    if [ -n "$(echo "$left" | grep -v "^$temp" || true)" ]; then
        fail "left behind: $(echo "$left" | grep -v "^$temp" | tr '\n' ' ')"
    fi
    [ -z "$left" ] || echo "until Windows starts again: $(echo "$left" | tr '\n' ' ')"

    echo "== $label: Windows started again (wineboot)"
    timeout "$limit" "$wine" wineboot >/dev/null 2>&1 || fail "wineboot failed"
    settle
    files >"$work/rebooted"
    if ! diff "$work/before" "$work/rebooted" >"$work/left.diff"; then
        cat "$work/left.diff" >&2
        fail "left behind after the restart"
    fi
    "$wine" reg query "$key" >/dev/null 2>&1 && fail "the uninstall entry is still there"
    [ -z "$(pending)" ] || fail "operations still pending: $(pending)"
    [ -z "$(mentions)" ] || fail "the registry still mentions tamberly: $(mentions)"
    [ "$(host_menus)" = "$host_before" ] || fail "an entry for tamberly appeared in $menus"
    echo "nothing left behind"
    rm -rf "$WINEPREFIX"
    unset WINEPREFIX
}

round_trip all-users HKLM HKCU ""
round_trip current-user HKCU HKLM /CurrentUser

echo "check-windows-installer: all checks passed"
