#!/usr/bin/env bash
# Builds a static Qt 5.15 qtbase for x86_64-w64-mingw32 from Debian's own
# source package, so the Windows build uses the same Qt version and patches
# as the Linux one and needs nothing from outside Debian's archive.
#
# The result is cached and reused: a finished prefix is left alone.
#   prefix:  $TAMBERLY_CACHE/qt5-mingw-static
#   scratch: $TAMBERLY_CACHE/qt5-mingw-static-work (sources, build tree)
#   log:     $TAMBERLY_CACHE/qt5-mingw-static.log
# TAMBERLY_CACHE defaults to ${XDG_CACHE_HOME:-$HOME/.cache}/tamberly.
set -euo pipefail

CACHE_ROOT="${TAMBERLY_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tamberly}"
PREFIX="$CACHE_ROOT/qt5-mingw-static"
WORK="$CACHE_ROOT/qt5-mingw-static-work"
LOG="$CACHE_ROOT/qt5-mingw-static.log"
STAMP="$PREFIX/.tamberly-build-complete"
# Two jobs by default: developer machines may have only two cores.
JOBS="${TAMBERLY_JOBS:-2}"

# Checked before anything slow so that repeated runs cost nothing.
if [[ -f "$STAMP" ]]; then
    echo "windows-qt: static Qt already built in $PREFIX ($(cat "$STAMP"))"
    exit 0
fi

mkdir -p "$CACHE_ROOT" "$WORK"
exec > >(tee -a "$LOG") 2>&1
echo "=== windows-qt: $(date -u '+%Y-%m-%d %H:%M:%S UTC'), log in $LOG"
START=$(date +%s)

SUDO=()
if [[ $(id -u) -ne 0 ]]; then
    # sudo resets the environment, so the variable goes through env.
    SUDO=(sudo env DEBIAN_FRONTEND=noninteractive)
fi
export DEBIAN_FRONTEND=noninteractive

# apt-get source needs deb-src entries; mirror the deb ones exactly so the
# source matches the binary Qt installed on this machine.
DEB_SRC_FILE=/etc/apt/sources.list.d/tamberly-deb-src.sources
if ! grep -qsE '^[[:space:]]*Types:.*\bdeb-src\b' /etc/apt/sources.list.d/*.sources \
   && ! grep -qsE '^[[:space:]]*deb-src[[:space:]]' /etc/apt/sources.list /etc/apt/sources.list.d/*.list; then
    if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
        echo "windows-qt: adding $DEB_SRC_FILE"
        sed -e 's/^Types:[[:space:]]*deb[[:space:]]*$/Types: deb-src/' -e '/^#/d' \
            /etc/apt/sources.list.d/debian.sources | "${SUDO[@]}" tee "$DEB_SRC_FILE" >/dev/null
    elif grep -qsE '^[[:space:]]*deb[[:space:]]' /etc/apt/sources.list; then
        # The one-line format the installer writes.
        DEB_SRC_FILE=/etc/apt/sources.list.d/tamberly-deb-src.list
        echo "windows-qt: adding $DEB_SRC_FILE"
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list \
            | "${SUDO[@]}" tee "$DEB_SRC_FILE" >/dev/null
    else
        echo "windows-qt: no deb entries in /etc/apt to copy deb-src entries from" >&2
        exit 1
    fi
fi

"${SUDO[@]}" apt-get update
# Host compiler and perl build qmake, moc, rcc, uic and run syncqt; cmake is
# only for consumers of the result.
"${SUDO[@]}" apt-get install -y --no-install-recommends \
    g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev \
    dpkg-dev g++ make perl python3 xz-utils cmake

# The win32 thread model of Debian's mingw g++ 12 lacks std::thread and
# std::mutex. Use the posix variants through a private PATH entry instead of
# changing the machine's update-alternatives choice.
CROSS=x86_64-w64-mingw32-
TOOLBIN="$WORK/bin"
mkdir -p "$TOOLBIN"
for tool in gcc g++; do
    [[ -x "/usr/bin/${CROSS}${tool}-posix" ]] || { echo "windows-qt: /usr/bin/${CROSS}${tool}-posix missing" >&2; exit 1; }
    ln -sfn "/usr/bin/${CROSS}${tool}-posix" "$TOOLBIN/${CROSS}${tool}"
done
export PATH="$TOOLBIN:$PATH"

# Fetch and unpack once; a half-unpacked tree from an interrupted run is
# removed and fetched again.
SRC_PARENT="$WORK/src"
if [[ ! -f "$SRC_PARENT/.unpacked" ]]; then
    rm -rf "$SRC_PARENT"
    mkdir -p "$SRC_PARENT"
    (cd "$SRC_PARENT" && apt-get source qtbase-opensource-src)
    touch "$SRC_PARENT/.unpacked"
fi
SRC=$(find "$SRC_PARENT" -mindepth 1 -maxdepth 1 -type d -name 'qtbase-opensource-src-*' | head -n1)
[[ -n "$SRC" && -x "$SRC/configure" ]] || { echo "windows-qt: no qtbase source in $SRC_PARENT" >&2; exit 1; }
echo "windows-qt: source $SRC"

# Only Core, Gui, Widgets and Test are needed; every module or plugin left
# out shortens the build. Qt's bundled libraries keep the result
# self-contained, since Debian has no mingw builds of them.
CONFIGURE_ARGS=(
    -xplatform win32-g++
    -device-option CROSS_COMPILE="$CROSS"
    -prefix "$PREFIX"
    -release -static -static-runtime
    -opensource -confirm-license
    -nomake examples -nomake tests
    -no-pkg-config -no-icu -no-dbus -no-opengl -no-direct2d -no-fontconfig -no-openssl
    -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz
    -no-feature-network -no-feature-sql -no-feature-xml -no-feature-concurrent
    -no-feature-printer -no-feature-vulkan
    # Debian's source drops src/3rdparty/wintab, whose wintab.h the windows
    # plugin's tablet support includes (mingw-w64 has no copy).
    -no-feature-tabletevent
)

# A configure from an older run may hold other options: start the build
# tree afresh unless it was configured with exactly these.
BUILD="$WORK/build"
ARGS_FILE="$WORK/configure-args"
if [[ ! -f "$BUILD/Makefile" ]] || ! printf '%s\n' "${CONFIGURE_ARGS[@]}" | cmp -s - "$ARGS_FILE"; then
    rm -rf "$BUILD" "$ARGS_FILE"
    mkdir -p "$BUILD"
    echo "windows-qt: configure ${CONFIGURE_ARGS[*]}"
    (cd "$BUILD" && nice -n 19 "$SRC/configure" "${CONFIGURE_ARGS[@]}")
    printf '%s\n' "${CONFIGURE_ARGS[@]}" > "$ARGS_FILE"
fi

(cd "$BUILD" && nice -n 19 make -j"$JOBS")
# Files left by an interrupted install with other options would linger.
rm -rf "$PREFIX"
(cd "$BUILD" && nice -n 19 make install)

# qmake's descriptions of the bundled libraries point into the build tree;
# point them at the installed copies so the scratch directory can go.
sed -i "s|$BUILD/lib/|\$\$[QT_INSTALL_LIBS]/|g" "$PREFIX"/mkspecs/modules/qt_ext_*.pri

END=$(date +%s)
ELAPSED=$((END - START))
printf -v TOOK '%dh%02dm%02ds' $((ELAPSED / 3600)) $((ELAPSED % 3600 / 60)) $((ELAPSED % 60))
echo "$(date -u '+%Y-%m-%d %H:%M:%S UTC'), took $TOOK" > "$STAMP"

# The prefix is all later builds use; the ~1.3 GB of sources and objects
# only matter when debugging this script.
if [[ "${TAMBERLY_KEEP_QT_WORK:-0}" != 1 ]]; then
    rm -rf "$WORK"
fi
echo "windows-qt: built and installed in $TOOK"
for dir in "$PREFIX" "$WORK" "$CACHE_ROOT"; do
    if [[ -e "$dir" ]]; then du -sh "$dir"; fi
done
