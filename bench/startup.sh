#!/usr/bin/env bash
# Start-up of the program against bench/reference_window (the main window's own widgets,
# texts, layout and Song/Ming font written with Qt alone), side by side under one Xvfb:
# time from exec to the first painted window (bench/first_paint, X DAMAGE) and peak
# memory (/usr/bin/time -v, maximum resident set size, the program ended 300 ms after
# its first paint). Alternating order, one warm-up round discarded; medians, the ratio of
# the medians and the median of each round's ratio printed, with the load average before
# and after. Exit status 1 when the rounds' median ratio misses a target (time <= 1.05x,
# memory <= 1.05x). A third column, for information only: a bare Qt window showing one
# CJK label.
#
#   bench/startup.sh [runs]      (default 15; DXT_BENCH_BUILD_DIR: build folder, default build/bench)
#
# DXT_BENCH_AGAINST=PROGRAM puts another build of the program in the reference's place,
# to see whether a change made start-up grow (the targets then mean nothing).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
time_target=1.05
memory_target=1.05

build=${DXT_BENCH_BUILD_DIR:-build/bench}
options=(-DCMAKE_BUILD_TYPE=Release -DDXT_BUILD_BENCHMARKS=ON -DDXT_BUILD_GUI=ON)
# A new folder builds no tests; an existing one keeps its own choice.
[[ -f $build/CMakeCache.txt ]] || options+=(-DDXT_BUILD_TESTS=OFF)
cmake -S . -B "$build" -G Ninja "${options[@]}" >/dev/null
cmake --build "$build" --target diexiangtong reference_window bare_window first_paint >/dev/null
probe=$build/bench/first_paint
program=$build/window/diexiangtong
reference=$build/bench/reference_window
bare=$build/bench/bare_window
reference_name="reference"
if [[ -n ${DXT_BENCH_AGAINST:-} ]]; then
    reference=$DXT_BENCH_AGAINST
    reference_name="against"
fi

work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
read -r -u "$displayfd" display
export DISPLAY=:$display
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# measure NAME BINARY [ARGS...]: one run, appends "ms kb" to $work/NAME
measure() {
    local name=$1 out
    shift
    out=$("$probe" -- /usr/bin/time -v -o "$work/time.txt" "$@")
    local kb
    kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
    echo "${out#first_paint_ms } $kb" >>"$work/$name"
}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
measure program "$program" && measure reference "$reference" && measure bare "$bare"  # warm-up
rm -f "$work/program" "$work/reference" "$work/bare"
for ((i = 0; i < runs; ++i)); do
    if ((i % 2)); then
        measure program "$program"; measure reference "$reference"; measure bare "$bare"
    else
        measure bare "$bare"; measure reference "$reference"; measure program "$program"
    fi
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
p_ms=$(cut -d' ' -f1 "$work/program" | median); r_ms=$(cut -d' ' -f1 "$work/reference" | median)
p_kb=$(cut -d' ' -f2 "$work/program" | median); r_kb=$(cut -d' ' -f2 "$work/reference" | median)
b_ms=$(cut -d' ' -f1 "$work/bare" | median); b_kb=$(cut -d' ' -f2 "$work/bare" | median)
# Each round's two runs share that moment's load: the median of the rounds' ratios is what
# the target is checked against, the ratio of the medians is printed beside it.
paired_ms=$(paste -d' ' "$work/program" "$work/reference" | awk '{print $1 / $3}' | median)
paired_kb=$(paste -d' ' "$work/program" "$work/reference" | awk '{print $2 / $4}' | median)
echo "runs: $runs each (medians); load average (1, 5, 15 min) before: $load_before, after: $load_after"
printf '%-26s %12s %12s %8s %8s %8s   %-12s %s\n' "" "diexiangtong" "$reference_name" "ratio" "rounds" "target" "bare window" "ratio"
awk -v pm="$p_ms" -v rm="$r_ms" -v pk="$p_kb" -v rk="$r_kb" -v bm="$b_ms" -v bk="$b_kb" -v t="$paired_ms" -v m="$paired_kb" \
    -v tt="$time_target" -v mt="$memory_target" 'BEGIN {
    printf "%-26s %12.1f %12.1f %7.3fx %7.3fx %7.2fx %-6s %12.1f %5.2fx\n", "exec to first paint (ms)", pm, rm, pm / rm, t, tt, (t <= tt ? "met" : "MISSED"), bm, pm / bm
    printf "%-26s %12d %12d %7.3fx %7.3fx %7.2fx %-6s %12d %5.2fx\n", "peak memory (KiB)", pk, rk, pk / rk, m, mt, (m <= mt ? "met" : "MISSED"), bk, pk / bk
    exit (t <= tt && m <= mt) ? 0 : 1
}'
