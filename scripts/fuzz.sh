#!/usr/bin/env bash
# Fuzzes the listing parser for the given number of seconds (default 60), starting from
# the recorded listings. Usage: scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

scripts/deps.sh clang libclang-rt-14-dev cmake ninja-build qtbase5-dev
# Another build directory lets a long run go on beside the short one of the test command.
build=${TAMBERLY_FUZZ_BUILD:-build/fuzz}
CXX=clang++ cmake -S tests/fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"

corpus="$build/corpus"
findings="$build/findings"
# Findings of an earlier run stay in its log; this run judges only its own.
rm -rf "$findings"
mkdir -p "$corpus" "$findings"
cp tests/data/*.txt "$corpus/"
# Leaks in the fuzzed code are findings as well; Qt itself leaves none in the parser.
"$build/fuzz_packagelisting" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" 2>&1 | tee "$build/last-run.log" \
    | grep -E "^(#[0-9]+[[:space:]]+(INITED|DONE)|Done|stat::number_of_executed_units|==[0-9]+==ERROR|SUMMARY)" || true
# libFuzzer's exit status is lost in the pipe above: a finding leaves a crash- file.
if [ -n "$(ls -A "$findings")" ] \
    || grep -q "ERROR: libFuzzer\|ERROR: AddressSanitizer\|runtime error" "$build/last-run.log"; then
    echo "fuzz: finding, see $build/last-run.log and $findings" >&2
    exit 1
fi
echo "fuzz: no finding in ${seconds}s"
