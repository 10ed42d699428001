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
[[ $program == */tst_*.exe ]] && log=$(mktemp --suffix=.txt)
run() {
    if [ -n "$log" ]; then
        "$wine" "$program" -o "Z:$log,txt" "$@" </dev/null >"$output" 2>&1
    else
        "$wine" "$program" "$@" </dev/null >"$output" 2>&1
    fi
}
run "$@"
status=$?
# Now and then Wine fails to create a process that it creates every other time, with an
# error no Windows gives for a program that exists. Only that failure earns a second run.
if [ $status -ne 0 ] && grep -q 'Process failed to start: Internal error' "$output" ${log:+"$log"}; then
    echo "wine-test: Wine failed to start a process (\"Internal error\"); running it once more"
    run "$@"
    status=$?
fi
tr -d '\r' <"$output"
[ -z "$log" ] || tr -d '\r' <"$log"
rm -f "$output" "$log"
exit $status
