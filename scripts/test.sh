#!/usr/bin/env bash
# Builds tamberly and its tests and runs them all.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh build-essential cmake ninja-build qtbase5-dev qtbase5-dev-tools qttools5-dev-tools
cmake --preset dev
cmake --build --preset dev
ctest --preset dev

# --- Sanitizers ----------------------------------------------------------------------
# The whole suite once more with AddressSanitizer (leaks included) and UBSan: any report
# fails its test.
cmake --preset asan
cmake --build --preset asan
ctest --preset asan

# --- Fuzzing ----------------------------------------------------------------------
# A short bounded run of the listing parser's fuzzer; scripts/fuzz.sh takes longer runs.
scripts/fuzz.sh 50

# --- Windows ---------------------------------------------------------------------
# Building the static Qt for Windows takes long and is left to scripts/windows-qt.sh; once
# it is there, the Windows build and its tests under Wine run here too.
cache="${TAMBERLY_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tamberly}"
if [ -f "$cache/qt5-mingw-static/.tamberly-build-complete" ]; then
    scripts/windows-build.sh
else
    echo "No static Qt for Windows in $cache: the Windows build is skipped (scripts/windows-qt.sh)"
fi

# --- Packaging ---------------------------------------------------------------------
# The .deb (built, checked by lintian, unpacked, validated, its program started under
# Xvfb) and the Windows resource script compiled with MinGW: the tests labelled "packaging".
scripts/deps.sh dpkg-dev lintian file desktop-file-utils appstream xvfb xauth xdotool x11-utils \
    binutils-mingw-w64-x86-64 gcc-mingw-w64-x86-64-win32 icoutils
ctest --preset packaging
# --- end of packaging --------------------------------------------------------------
