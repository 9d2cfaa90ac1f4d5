#!/usr/bin/env bash
# Start-up of the program against a bare Qt window showing one CJK label, side by
# side under one Xvfb: time from exec to the first painted window (bench/first_paint,
# X DAMAGE) and peak memory (/usr/bin/time -v, maximum resident set size, the
# program ended 300 ms after its first paint). Alternating order, one warm-up pair
# discarded; medians and ratios printed. Exit status 1 when a target is missed
# (time <= 1.10x, memory <= 1.15x).
#
#   bench/startup.sh [runs]      (default 15)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}

cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DDXT_BUILD_TESTS=OFF \
    -DDXT_BUILD_BENCHMARKS=ON -DDXT_BUILD_GUI=ON >/dev/null
cmake --build build/bench >/dev/null
probe=build/bench/bench/first_paint
program=build/bench/window/qt/diexiangtong
bare=build/bench/bench/bare_window

work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
read -r -u "$displayfd" display
export DISPLAY=:$display
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# measure NAME BINARY: one run, appends "ms kb" to $work/NAME
measure() {
    local out
    out=$("$probe" -- /usr/bin/time -v -o "$work/time.txt" "$2")
    local kb
    kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
    echo "${out#first_paint_ms } $kb" >>"$work/$1"
}

measure program "$program" && measure bare "$bare"   # warm-up, discarded
rm -f "$work/program" "$work/bare"
for ((i = 0; i < runs; ++i)); do
    if ((i % 2)); then
        measure program "$program"; measure bare "$bare"
    else
        measure bare "$bare"; measure program "$program"
    fi
done

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
p_ms=$(cut -d' ' -f1 "$work/program" | median); b_ms=$(cut -d' ' -f1 "$work/bare" | median)
p_kb=$(cut -d' ' -f2 "$work/program" | median); b_kb=$(cut -d' ' -f2 "$work/bare" | median)
echo "runs: $runs each (medians)"
printf '%-26s %12s %12s %8s %8s\n' "" "diexiangtong" "bare window" "ratio" "target"
awk -v pm="$p_ms" -v bm="$b_ms" -v pk="$p_kb" -v bk="$b_kb" 'BEGIN {
    t = pm / bm; m = pk / bk
    printf "%-26s %12.1f %12.1f %7.2fx %7.2fx %s\n", "exec to first paint (ms)", pm, bm, t, 1.10, (t <= 1.10 ? "met" : "MISSED")
    printf "%-26s %12d %12d %7.2fx %7.2fx %s\n", "peak memory (KiB)", pk, bk, m, 1.15, (m <= 1.15 ? "met" : "MISSED")
    exit (t <= 1.10 && m <= 1.15) ? 0 : 1
}'
