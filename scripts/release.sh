#!/usr/bin/env bash
# Builds the release artefacts of the checked-out commit into dist/, each checked as the
# packaging tests check it, with their SHA-256 sums:
#
#   dist/tamberly_<version>_<arch>.deb       the Debian package (lintian-clean)
#   dist/tamberly-<version>-win64.exe        the Windows installer    } when the static Qt of
#   dist/tamberly-<version>-win64.zip        the portable Windows zip } scripts/windows-qt.sh
#   dist/SHA256SUMS                          for sha256sum -c            is in the cache
#
# Refuses to run on a tree with changes or untracked files, when CHANGELOG.md does not
# record the version being released, and while its Unreleased section lists changes. Builds in build/dist-* from scratch; dist/ is emptied
# first. Time stamps inside the artefacts come from the commit (SOURCE_DATE_EPOCH).
set -euo pipefail
cd "$(dirname "$0")/.."

fail() { echo "release: $*" >&2; exit 1; }

if [ -n "$(git status --porcelain)" ]; then
    git status --short >&2
    fail "the tree has changes or untracked files; commit or remove them first"
fi
commit=$(git rev-parse --short HEAD)
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)

scripts/deps.sh build-essential cmake ninja-build qtbase5-dev qtbase5-dev-tools dpkg-dev lintian \
    file desktop-file-utils appstream xvfb xauth xdotool x11-utils

rm -rf dist build/dist-linux build/dist-windows
mkdir dist

echo "== Linux: build/dist-linux"
cmake -S . -B build/dist-linux -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build build/dist-linux
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' build/dist-linux/CPackConfig.cmake)
[ -n "$version" ] || fail "no version in build/dist-linux/CPackConfig.cmake"
grep -q "^## \[$version\] - [0-9]" CHANGELOG.md \
    || fail "CHANGELOG.md has no section for $version: move the changes out of Unreleased first"
# Changes still under Unreleased are in this build but not in $version's notes: the
# artefacts would carry a version that does not describe them.
awk '/^## \[Unreleased\]/ { open = 1; next } /^## / { open = 0 } open && /^- / { found = 1 }
    END { exit !found }' CHANGELOG.md \
    && fail "CHANGELOG.md lists unreleased changes: give them a version (the project version and a section) first"
echo "tamberly $version from commit $commit"
scripts/check-package.sh build/dist-linux "$version" dist

cache="${TAMBERLY_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tamberly}"
if [ -f "$cache/qt5-mingw-static/.tamberly-build-complete" ]; then
    echo "== Windows: build/dist-windows"
    scripts/deps.sh g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev nsis \
        wine64 icoutils procps
    TAMBERLY_QT_PREFIX="$cache/qt5-mingw-static" cmake -S . -B build/dist-windows -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_TESTING=OFF >/dev/null
    cmake --build build/dist-windows
    scripts/check-windows-installer.sh build/dist-windows "$version" dist
else
    echo "== Windows: no static Qt in $cache, so no installer and no zip (scripts/windows-qt.sh)"
fi

# The build must not have touched the sources.
[ -z "$(git status --porcelain)" ] || { git status --short >&2; fail "the build changed the tree"; }

(cd dist && sha256sum -- * >SHA256SUMS && sha256sum --quiet -c SHA256SUMS)
echo "== dist/ ($version, $commit)"
(cd dist && cat SHA256SUMS)
