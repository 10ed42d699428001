#!/usr/bin/env bash
# Runs one cross-built test program under Wine for CTest (the Windows build's emulator).
# Under Wine a static QtTest program's standard output is lost when it is a pipe, so the
# log goes through a file and is printed afterwards; the program's exit code is kept.
# Wine's own output goes through a file as well: the first Wine program of a session starts
# Wine's background services, which inherit its output and would keep CTest's pipe open
# until the test times out.
# Wine hands no QT_ variable on to Windows programs; it does hand WINEQT_ ones on as QT_.
set -uo pipefail
cache="${TAMBERLY_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tamberly}"
export WINEPREFIX="${WINEPREFIX:-$cache/wineprefix}" WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=wine64

while IFS='=' read -r name value; do
    export "WINE$name=$value"
done < <(env | grep '^QT_')

program=$1
shift
output=$(mktemp)
log=""
case "$program" in
*/tst_*.exe)
    log=$(mktemp --suffix=.txt)
    "$wine" "$program" -o "Z:$log,txt" "$@" </dev/null >"$output" 2>&1
    ;;
*)
    "$wine" "$program" "$@" </dev/null >"$output" 2>&1
    ;;
esac
status=$?
tr -d '\r' <"$output"
[ -z "$log" ] || tr -d '\r' <"$log"
rm -f "$output" "$log"
exit $status
