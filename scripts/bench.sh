#!/usr/bin/env bash
# Builds the optimised preset with the benchmarks, runs them and writes docs/benchmarks.md
# from this run's figures alone: reading and showing listings of 1,000 to 100,000 packages,
# a decision on the licence page among 100 to 10,000 licences, the longest stall of the window
# while the tool floods the output area, its cost per byte with and without line feeds,
# start-up against an empty Qt window, and measuring disk use beside du.
# Usage: scripts/bench.sh [repetitions] (default 10)
set -euo pipefail
cd "$(dirname "$0")/.."
repetitions=${1:-10}

scripts/deps.sh build-essential cmake ninja-build qtbase5-dev qtbase5-dev-tools \
    libbenchmark-dev hyperfine jq xvfb util-linux pkg-config
cmake --preset release -DTAMBERLY_BENCHMARKS=ON >/dev/null
cmake --build --preset release --target bench_catalogue bench_output bench_licences \
    startup_tamberly startup_minimal disk_size
bin=build/release/bin
raw=build/release/bench-results
mkdir -p "$raw"
# Without an SDK the window starts no scan; the start-up probes refuse to run otherwise.
# A scratch home keeps ~/Android/Sdk out, and the geometry the windows measured remember
# out of the user's settings.
unset ANDROID_SDK_HOME ANDROID_HOME ANDROID_SDK_ROOT
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch" XDG_CONFIG_HOME="$scratch/config"
mkdir -p "$XDG_CONFIG_HOME"
export QT_QPA_PLATFORM=offscreen
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

# Arithmetic and verdicts on the figures, which the shell cannot do itself.
calc() { awk "BEGIN { printf \"%.${2:-1}f\", $1 }"; }
holds() { awk "BEGIN { exit !($1) }"; }
verdict() { if holds "$1"; then echo met; else echo "**not met**"; fi; }

# --- Catalogue: parse and whole rebuild ---------------------------------------------------
echo "== catalogue (${repetitions} repetitions)"
"$bin/bench_catalogue" --benchmark_repetitions="$repetitions" \
    --benchmark_report_aggregates_only=true --benchmark_out="$raw/catalogue.json" \
    --benchmark_out_format=json 2>/dev/null | grep -E "median"
sizes=(1000 2500 10000 100000)
# A benchmark's median in milliseconds (of bench_catalogue, or of the file given), and its
# throughput in MB/s (10^6 bytes).
median_ms() {
    jq -r --arg n "$1_median" '.benchmarks[] | select(.name == $n)
        | .real_time * ({"ns": 1e-6, "us": 1e-3, "ms": 1, "s": 1e3}[.time_unit])' \
        "${2:-$raw/catalogue.json}"
}
median_mbs() {
    jq -r --arg n "$1_median" '.benchmarks[] | select(.name == $n) | .bytes_per_second / 1e6' \
        "$raw/catalogue.json"
}
number() { [[ $1 =~ ^[0-9.e+-]+$ ]] || { echo "bench: no figure for $2" >&2; exit 1; }; }
declare -A parse_ms parse_mbs rebuild_ms
for size in "${sizes[@]}"; do
    parse_ms[$size]=$(median_ms "parse/$size")
    parse_mbs[$size]=$(median_mbs "parse/$size")
    rebuild_ms[$size]=$(median_ms "rebuild/$size")
    for value in "${parse_ms[$size]}" "${parse_mbs[$size]}" "${rebuild_ms[$size]}"; do
        number "$value" "$size packages"
    done
done
filter_sizes=(10000 100000)
declare -A typing_ms change_ms
for size in "${filter_sizes[@]}"; do
    typing_ms[$size]=$(median_ms "filterTyping/$size")
    change_ms[$size]=$(median_ms "filterLargestChange/$size")
    number "${typing_ms[$size]}" "filtering $size packages"
    number "${change_ms[$size]}" "filtering $size packages"
done

# --- Licence page: one decision among many licences --------------------------------------
echo "== licence page (${repetitions} repetitions)"
"$bin/bench_licences" --benchmark_repetitions="$repetitions" \
    --benchmark_report_aggregates_only=true --benchmark_out="$raw/licences.json" \
    --benchmark_out_format=json 2>/dev/null | grep -E "median"
licence_counts=(100 1000 10000)
declare -A licence_ms
for count in "${licence_counts[@]}"; do
    licence_ms[$count]=$(median_ms "licenceDecision/$count" "$raw/licences.json")
    number "${licence_ms[$count]}" "a decision among $count licences"
done

# --- Output area: largest stall during a flooded installation -----------------------------
stall_runs=5
flood=20000000
echo "== output stall (${stall_runs} runs each)"
stall_rows=()
stall_ok=1
stall() { # label, command...
    local label=$1
    shift
    local log="$raw/stall-${#stall_rows[@]}.txt"
    "$@" --bytes "$flood" --repetitions "$stall_runs" >"$log" 2>/dev/null || true
    sed "s/^/  $label: /" "$log"
    local line median worst complete seconds shown=all
    line=$(grep "^result " "$log" || true)
    field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<"$line"; }
    median=$(field max_gap_ms_median)
    worst=$(field max_gap_ms_worst)
    complete=$(field complete)
    seconds=$(field seconds_median)
    if [ -z "$line" ] || [ "$complete" != "$stall_runs" ]; then
        shown="**${complete:-0} of $stall_runs runs showed all output**"
        stall_ok=0
    fi
    [ -n "$median" ] && holds "$median <= 50" || stall_ok=0
    stall_rows+=("| $label | ${median:-none} | ${worst:-none} | ${seconds:-none} | $shown |")
}
stall "offscreen, 64-byte writes" "$bin/bench_output" --chunk 64
stall "offscreen, 512-byte writes" "$bin/bench_output" --chunk 512
redraws=200000
stall "offscreen, $redraws progress redraws" "$bin/bench_output" --progress "$redraws"
if command -v taskset >/dev/null && [ "$(nproc)" -ge 2 ]; then
    # Window and tool share two processors, as on the machines tamberly is meant for.
    stall "offscreen, 512-byte writes, 2 CPUs" taskset -c 0,1 "$bin/bench_output" --chunk 512
fi

# --- Output area: the cost per byte with and without line feeds ---------------------------
# The same bytes in lines of 80 or without a line feed at all: from the tool in the wizard,
# and handed to the output area alone piece by piece, each laid out and painted before the
# next. The area's own rate is judged: a line feed must not change it.
shape_runs=3
shape_rows=()
declare -A shape_mbs
shape() { # key, label, bytes, command...
    local key=$1 label=$2 bytes=$3
    shift 3
    local log="$raw/shape-$key.txt"
    echo "== output shape, $label ($shape_runs runs)"
    "$@" --bytes "$bytes" --repetitions "$shape_runs" >"$log" 2>/dev/null || true
    sed "s/^/  $key: /" "$log"
    local line seconds worst complete rate=none shown=all
    line=$(grep "^result " "$log" || true)
    field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<"$line"; }
    seconds=$(field seconds_median)
    worst=$(field max_gap_ms_worst)
    complete=$(field complete)
    if [ -z "$line" ] || [ "$complete" != "$shape_runs" ]; then
        shown="**${complete:-0} of $shape_runs runs showed all output**"
    fi
    if [ -n "$seconds" ] && holds "$seconds > 0"; then
        rate=$(calc "$bytes / 1000000 / $seconds" 2)
    fi
    shape_mbs[$key]=$rate
    shape_rows+=("| $label | $(calc "$bytes / 1000000" 0) | ${seconds:-none} | $rate \
| ${worst:-none} | $shown |")
}
shape_big=50000000
shape_small=10000000
shape wizard-lines "in the wizard, offscreen: lines of 80 bytes" "$shape_big" \
    "$bin/bench_output" --chunk 512
shape wizard-unbroken "in the wizard, offscreen: no line feed" "$shape_big" \
    "$bin/bench_output" --chunk 512 --unbroken
shape area-lines "the output area alone: lines of 80 bytes" "$shape_small" \
    "$bin/bench_output" --direct --chunk 512
shape area-unbroken "the output area alone: no line feed" "$shape_small" \
    "$bin/bench_output" --direct --chunk 512 --unbroken

# An X server of its own, on a free display, for the xcb figures.
xvfb_pid=""
display=""
stop_xvfb() {
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
}
trap 'stop_xvfb; rm -rf "$scratch"' EXIT
if command -v Xvfb >/dev/null; then
    for n in $(seq 90 120); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=":$n"; break; }
    done
    if [ -n "$display" ]; then
        Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 50); do
            [ -e "/tmp/.X11-unix/X${display#:}" ] && break
            sleep 0.1
        done
        [ -e "/tmp/.X11-unix/X${display#:}" ] || { stop_xvfb; display=""; }
    fi
fi
if [ -n "$display" ]; then
    stall "xcb on Xvfb, 512-byte writes" env DISPLAY="$display" QT_QPA_PLATFORM=xcb \
        "$bin/bench_output" --chunk 512
    stall "xcb on Xvfb, $redraws progress redraws" env DISPLAY="$display" QT_QPA_PLATFORM=xcb \
        "$bin/bench_output" --progress "$redraws"
    shape xcb-lines "in the wizard, xcb on Xvfb: lines of 80 bytes" "$shape_big" \
        env DISPLAY="$display" QT_QPA_PLATFORM=xcb "$bin/bench_output" --chunk 512
    shape xcb-unbroken "in the wizard, xcb on Xvfb: no line feed" "$shape_big" \
        env DISPLAY="$display" QT_QPA_PLATFORM=xcb "$bin/bench_output" --chunk 512 --unbroken
fi

# --- Start-up: tamberly's window against an empty one -------------------------------------
startup_runs=$((repetitions * 5))
startup_rows=()
startup_summary=()
startup_ratios=()
startup() { # label, environment...
    local label=$1
    shift
    local json="$raw/startup-${#startup_rows[@]}.json"
    echo "== start-up, $label ($startup_runs runs)"
    env "$@" hyperfine -N --warmup 5 --runs "$startup_runs" --export-json "$json" \
        "$bin/startup_minimal" "$bin/startup_tamberly" 2>/dev/null | grep -E "Benchmark|Time"
    local minimal tamberly ratio
    minimal=$(jq '.results[0].median * 1000' "$json")
    tamberly=$(jq '.results[1].median * 1000' "$json")
    ratio=$(calc "$tamberly / $minimal" 2)
    startup_ratios+=("$ratio")
    startup_summary+=("$label ${ratio}x")
    startup_rows+=("| $label | $(calc "$minimal") | $(calc "$tamberly") | $ratio |")
}
startup "offscreen" QT_QPA_PLATFORM=offscreen
if [ -n "$display" ]; then
    startup "xcb on Xvfb" QT_QPA_PLATFORM=xcb DISPLAY="$display"
fi
stop_xvfb

# --- Disk use: a generated tree sized beside du -------------------------------------------
disk_runs=$((repetitions * 2))
echo "== disk use ($disk_runs runs each)"
disk_tree="$scratch/disk-tree"
disk_expected=$("$bin/disk_size" --generate "$disk_tree")
disk_measured=$("$bin/disk_size" "$disk_tree")
if [ "$disk_measured" != "$disk_expected" ]; then
    echo "bench: disk_size measured $disk_measured bytes of a tree of $disk_expected" >&2
    exit 1
fi
# Warm-up runs fill the file system's caches for both alike.
hyperfine -N --warmup 3 --runs "$disk_runs" --export-json "$raw/disk.json" \
    "$bin/disk_size $disk_tree" "du --apparent-size -sb $disk_tree" 2>/dev/null \
    | grep -E "Benchmark|Time"
disk_tamberly=$(jq '.results[0].median * 1000' "$raw/disk.json")
disk_du=$(jq '.results[1].median * 1000' "$raw/disk.json")
number "$disk_tamberly" "disk use"
number "$disk_du" "du"
disk_ratio=$(calc "$disk_tamberly / $disk_du" 2)
rm -rf "$disk_tree"
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# --- docs/benchmarks.md -------------------------------------------------------------------
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
qt=$(pkg-config --modversion Qt5Core 2>/dev/null || echo unknown)
compiler=$(c++ --version | head -n 1)
growth_rows=()
for i in 1 2 3; do
    from=${sizes[$((i - 1))]}
    to=${sizes[$i]}
    growth_rows+=("| $from → $to | $(calc "$to / $from") x \
| $(calc "${parse_ms[$to]} / ${parse_ms[$from]}" 2) x \
| $(calc "${rebuild_ms[$to]} / ${rebuild_ms[$from]}" 2) x |")
done
slowest_parse=$(printf '%s\n' "${parse_mbs[@]}" | sort -g | head -n 1)
rebuild_growth=$(calc "${rebuild_ms[100000]} / ${rebuild_ms[10000]}" 2)
rebuild_2500=$(calc "${rebuild_ms[2500]}")
rebuild_100000=$(calc "${rebuild_ms[100000]} / 1000" 3)
startup_measured="$(IFS=';'; echo "${startup_summary[*]}" | sed 's/;/; /g') (tamberly / empty)"
# Judged where a user sees the window, on an X display; the offscreen platform paints
# into memory only and is shown for comparison. Without Xvfb, offscreen is all there is.
startup_verdict=$(verdict "${startup_ratios[-1]} <= 1.10")
startup_judged=$([ -n "$display" ] && echo "xcb on Xvfb" || echo "offscreen")
stall_verdict=$( ((stall_ok)) && echo met || echo "**not met**")
shape_ratio=none
shape_verdict="**not met**"
if [ "${shape_mbs[area-lines]}" != none ] && [ "${shape_mbs[area-unbroken]}" != none ]; then
    shape_ratio=$(calc "${shape_mbs[area-unbroken]} / ${shape_mbs[area-lines]}" 2)
    shape_verdict=$(verdict "$shape_ratio >= 0.75")
fi

{
    cat <<EOF
# Benchmarks

Written by \`scripts/bench.sh\` from the figures of its own run; run it again to renew
them. Figures are medians over the repetitions stated, except where a column says "worst".
The machine runs other work at the same time, so figures move from run to run: the load
average is given below.

## Machine

| | |
| --- | --- |
| date | $(date -u '+%Y-%m-%d %H:%M UTC') |
| processors (nproc) | $(nproc) |
| CPU model | ${cpu:-unknown} |
| load average (1, 5, 15 min) before / after | $load_before / $load_after |
| Qt | $qt |
| compiler | $compiler |
| build | preset \`release\` (RelWithDebInfo) with \`-DTAMBERLY_BENCHMARKS=ON\` |

## Targets

| target | measured | verdict |
| --- | --- | --- |
| whole rebuild of 2,500 packages ≤ 16 ms | $rebuild_2500 ms | $(verdict "${rebuild_ms[2500]} <= 16") |
| whole rebuild of 100,000 packages ≤ 0.3 s | $rebuild_100000 s | $(verdict "${rebuild_ms[100000]} <= 300") |
| rebuild growth from 10,000 to 100,000 packages ≤ 12x | ${rebuild_growth}x | $(verdict "$rebuild_growth <= 12") |
| parser well above 200 MB/s (taken as ≥ 300 MB/s at every size) | $(calc "$slowest_parse" 0) MB/s at the slowest size | $(verdict "$slowest_parse >= 300") |
| filtering 100,000 packages answers a keystroke within 50 ms: typing a word | $(calc "${typing_ms[100000]}") ms per keystroke | $(verdict "${typing_ms[100000]} <= 50") |
| the same, at the word's keystroke that changes the most | $(calc "${change_ms[100000]}") ms | $(verdict "${change_ms[100000]} <= 50") |
| start-up within 10 % of an empty Qt window (judged on $startup_judged) | $startup_measured | $startup_verdict |
| output-area stall ≤ 50 ms with all output shown (median of each setting) | see below | $stall_verdict |
| sizing 200,000 files in 2,000 folders within 1.5 times \`du --apparent-size -sb\` | ${disk_ratio}x ($(calc "$disk_tamberly" 0) ms against $(calc "$disk_du" 0) ms) | $(verdict "$disk_ratio <= 1.5") |
| a licence decision costs the same among 10,000 licences as among 100 (within 2x) | $(calc "${licence_ms[10000]}" 2) against $(calc "${licence_ms[100]}" 2) ms | $(verdict "${licence_ms[10000]} <= 2 * ${licence_ms[100]}") |
| output without a line feed shown as fast per byte as output in lines (the output area alone, within 25 %) | ${shape_mbs[area-unbroken]} against ${shape_mbs[area-lines]} MB/s (${shape_ratio}x) | $shape_verdict |

## Reading and showing a listing

\`bench_catalogue\` (Google Benchmark, ${repetitions} repetitions) on synthetic listings shaped
like the tool's \`--list --verbose\`. *Parse* is \`parsePackageListing\` alone; *rebuild* is
\`MainWindow::finishScan\` on a shown window: clearing the previous tree of the same size,
parsing, building, ordering and expanding the new one and sizing its columns.

| packages | parse (ms) | parse (MB/s) | rebuild (ms) |
| --- | --- | --- | --- |
EOF
    for size in "${sizes[@]}"; do
        echo "| $size | $(calc "${parse_ms[$size]}" 2) | $(calc "${parse_mbs[$size]}" 0) \
| $(calc "${rebuild_ms[$size]}") |"
    done
    cat <<EOF

Growth from one size to the next, as the ratio of medians (linear growth equals the size
ratio). The growth target is judged on the whole rebuild; the parser's is shown beside it.

| sizes | size ratio | parse | rebuild |
| --- | --- | --- | --- |
EOF
    printf '%s\n' "${growth_rows[@]}"
    cat <<EOF

## Filtering the tree

\`bench_catalogue\` again, on the shown tree of the same synthetic listings: the filter field's
text is set as by a keystroke and the events that follow are handled (the view's layout and
painting), so the figure is the time from the keystroke to the tree that shows its result.
*Typing* is the mean over typing \`google_apis-7\` letter by letter and taking it back;
*largest change* is its keystroke that changes the most (\`google_apis-\` to
\`google_apis-7\` and back), which in the listing of 100,000 packages hides or shows some
60,000 groups of one package each. Real SDKs list a few hundred packages.

| packages | typing, per keystroke (ms) | largest change (ms) |
| --- | --- | --- |
EOF
    for size in "${filter_sizes[@]}"; do
        echo "| $size | $(calc "${typing_ms[$size]}") | $(calc "${change_ms[$size]}") |"
    done
    cat <<EOF

## Deciding on a licence

\`bench_licences\` (Google Benchmark, ${repetitions} repetitions) opens the apply-changes wizard
on its licence page with that many licences pending, as the page reads them from the stand-in
tool, and times one decision: a row selected and its licence accepted or declined, by turns
and each the other way on the next round, so that about half the licences stand declined and
the note of declined licences is written each time, with the view's updates that follow.

| licences | one decision (ms) |
| --- | --- |
EOF
    for count in "${licence_counts[@]}"; do
        echo "| $count | $(calc "${licence_ms[$count]}" 2) |"
    done
    cat <<EOF

## Output area during a flooded installation

\`bench_output\` runs the apply-changes wizard through one installation with the stand-in
tool, which prints $flood bytes of output in writes of the size given before it ends. A 1 ms
timer ticks all along; the stall is the largest gap between two ticks, measured with
QElapsedTimer. Each run also checks that the output area shows the flood as the tool wrote
it: each of its lines whole, its "end of flood" line and, last, the tool's final line. The area
keeps the last 100,000 lines (trimmed in steps of a quarter of that); a flood longer than that
must show its last lines and the notice that earlier ones were dropped. In the *progress
redraws* settings the tool
instead redraws its progress line $redraws times (80 columns and a carriage return each, about
16 MB), and the check is that the redraws replaced one another: one progress line is left, its
last state, before the tool's final line. ${stall_runs} runs per setting.

| setting | max gap, median (ms) | max gap, worst run (ms) | run time, median (s) | output shown |
| --- | --- | --- | --- | --- |
EOF
    printf '%s\n' "${stall_rows[@]}"
    cat <<EOF

## Output with and without line feeds

\`bench_output\` again, on the same bytes in two shapes: lines of about 80 bytes, and one line
without a line feed (the flood with blanks for its line feeds), which the output area breaks
into lines of 1,024 characters as they arrive. *In the wizard*, the stand-in tool prints
$(calc "$shape_big / 1000000" 0) MB of them in writes of 512 bytes during one installation,
as above. *The output area alone* is handed $(calc "$shape_small / 1000000" 0) MB in pieces of
512 bytes, each piece laid out and painted before the next, as when a tool writes more slowly
than the window reads: its rate is the area's own cost per byte. Each run checks that the
output shows whole and in order, and without line feeds in lines of 1,024 characters.
${shape_runs} runs per row; the stall is the longest gap of the event loop (for the area
alone, the longest a piece took).

| output | MB | run time, median (s) | MB/s | longest stall, worst run (ms) | output shown |
| --- | --- | --- | --- | --- | --- |
EOF
    printf '%s\n' "${shape_rows[@]}"
    cat <<EOF

## Start-up

\`startup_tamberly\` makes tamberly's window as \`src/app/main.cpp\` does, without an SDK;
\`startup_minimal\` shows an empty QMainWindow the same way. Both end at their window's first
paint. Timed with hyperfine, ${startup_runs} runs each after 5 warm-up runs. The target is
judged on the X display, where users see the window. Offscreen, the gap shows what an empty
window never does: the layout, shaping and drawing of the menu, tool bar, header and status
texts, and the decoding of the window icon.

| platform | empty window (ms) | tamberly (ms) | ratio |
| --- | --- | --- | --- |
EOF
    printf '%s\n' "${startup_rows[@]}"
    cat <<EOF

## Disk use

\`disk_size\` measures a folder as the disk usage dialog measures an installed package's
folder (the sizes of its regular files, each hard-linked file once, symbolic links not
followed), in a process of its own; \`du --apparent-size -sb\` sizes the same folder beside it.
The folder is generated afresh: 2,000 folders of 100 files each, 200,000 files in all, in 50
groups of 40 folders, of sizes from 0 to 64 KiB (sparse, so that the tree costs no room but its
inodes). Both read it from the file system's caches, warmed by 3 runs each; timed with
hyperfine, ${disk_runs} runs each. Both programs' start-up is in their figures. \`du\` also
adds the folders' own sizes; \`disk_size\` counted exactly the $disk_expected bytes of the
files.

| program | median (ms) |
| --- | --- |
| tamberly's walk (\`disk_size\`) | $(calc "$disk_tamberly") |
| \`du --apparent-size -sb\` | $(calc "$disk_du") |
| ratio | ${disk_ratio}x |
EOF
} >docs/benchmarks.md
echo "== wrote docs/benchmarks.md"
