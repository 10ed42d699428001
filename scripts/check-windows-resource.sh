#!/usr/bin/env bash
# Compiles the configured Windows resource script with the MinGW resource compiler and
# checks the icon and version data that Windows shows for tamberly.exe. Given the built
# tamberly.exe instead of the script, reads the same data out of the program itself.
#
#   scripts/check-windows-resource.sh <configured tamberly.rc | tamberly.exe> <ic_launcher.ico> <version>
#
# <version> is the CMake project version (major.minor.patch) the version record must carry.
# Exits 77 (skipped) when x86_64-w64-mingw32-windres is not installed. windres runs the
# MinGW C preprocessor (gcc-mingw-w64-x86-64-win32) over the script; the icon is read
# with icotool (icoutils).
set -euo pipefail

fail() { echo "check-windows-resource: FAIL: $*" >&2; exit 1; }

[ $# -eq 3 ] || { echo "usage: $0 <tamberly.rc | tamberly.exe> <ic_launcher.ico> <version>" >&2; exit 2; }
rc=$1
ico=$2
version=$3
[[ $version =~ ^([0-9]+)\.([0-9]+)\.([0-9]+)$ ]] || fail "version $version is not major.minor.patch"
version_numbers="${BASH_REMATCH[1]}, ${BASH_REMATCH[2]}, ${BASH_REMATCH[3]}, 0"
windres=x86_64-w64-mingw32-windres

if ! command -v "$windres" >/dev/null; then
    echo "check-windows-resource: $windres not found (binutils-mingw-w64-x86-64); skipped"
    exit 77
fi
command -v icotool >/dev/null || fail "icotool not found (icoutils)"

case "$rc" in
*.exe) ;;
*) grep -qF "\"$ico\"" "$rc" || fail "$rc does not name the icon by its absolute path $ico" ;;
esac

# Fails unless the icon file $1 holds 64, 32, 24 and 16 pixel images at 32 bits per pixel;
# $2 names it in the message.
check_icon_images() {
    local images
    images=$(icotool -l "$1")
    echo "$images"
    for size in 64 32 24 16; do
        echo "$images" | grep -q -- "--width=$size --height=$size --bit-depth=32 " \
            || fail "$2 has no ${size}x$size image at 32 bits per pixel"
    done
}

echo "== icotool -l $ico"
check_icon_images "$ico" "the icon"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

case "$rc" in
*.exe)
    echo "== $windres -i $rc -O rc"
    "$windres" -i "$rc" -O rc -o "$work/decompiled.rc" || fail "$windres could not read $rc"
    # The icon Explorer shows is the group's images, as the program carries them.
    echo "== wrestool -x -t14 -n IDI_ICON1 $rc | icotool -l"
    wrestool -x -t14 -n IDI_ICON1 "$rc" >"$work/carried.ico" || fail "$rc has no IDI_ICON1"
    check_icon_images "$work/carried.ico" "the icon group $rc carries"
    ;;
*)
    echo "== $windres $rc"
    "$windres" -i "$rc" -O coff -o "$work/tamberly.res.o" || fail "$windres could not compile $rc"
    # Reading the object back proves it holds what the linker would put in the .exe.
    "$windres" -i "$work/tamberly.res.o" -O rc -o "$work/decompiled.rc" \
        || fail "$windres could not read back the compiled resource"
    ;;
esac
grep -v '^  0x' "$work/decompiled.rc" | grep -v '^$'

has() { grep -qF -- "$1" "$work/decompiled.rc" || fail "the compiled resource lacks: $1"; }
has '"IDI_ICON1" 14 /* RT_GROUP_ICON */'
has 'Has 4 elements.'
# Group entries: width and height as octal bytes, then planes, bits per pixel.
for dims in '\100\100' '\040\040' '\030\030' '\020\020'; do
    has "\"$dims\\000\\000\", 1, 32,"
done
has '1 VERSIONINFO'
has "FILEVERSION $version_numbers"
has "PRODUCTVERSION $version_numbers"
has 'BLOCK "040904b0"'
has "VALUE \"FileVersion\", \"$version.0\""
has "VALUE \"ProductVersion\", \"$version.0\""
has 'VALUE "ProductName", "tamberly"'
has 'VALUE "FileDescription", "SDK Manager"'
has 'VALUE "CompanyName", "The tamberly developers"'
has 'VALUE "OriginalFilename", "tamberly.exe"'
has 'VALUE "Translation", 0x409, 1200'

echo "check-windows-resource: all checks passed"
