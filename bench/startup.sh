#!/usr/bin/env bash
# Start-up of the program against a bare Qt window showing one CJK label, side by
# side under one Xvfb: time from exec to the first painted window (bench/first_paint,
# X DAMAGE) and peak memory (/usr/bin/time -v, maximum resident set size, the
# program ended 300 ms after its first paint). Alternating order, one warm-up pair
# discarded; medians and ratios printed. Exit status 1 when a target is missed
# (time <= 1.10x, memory <= 1.15x). A third column, for information only: the bare
# window asking for the program's Song/Ming window font.
#
#   bench/startup.sh [runs]      (default 15; DXT_BENCH_BUILD_DIR: build folder, default build/bench)
#
# DXT_BENCH_AGAINST=PROGRAM puts another build of the program in the bare window's place,
# to see whether a change made start-up grow (the targets then mean nothing).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}

build=${DXT_BENCH_BUILD_DIR:-build/bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDXT_BUILD_TESTS=OFF \
    -DDXT_BUILD_BENCHMARKS=ON -DDXT_BUILD_GUI=ON >/dev/null
cmake --build "$build" >/dev/null
probe=$build/bench/first_paint
program=$build/window/diexiangtong
bare_window=$build/bench/bare_window
bare=$bare_window
reference_name="bare window"
if [[ -n ${DXT_BENCH_AGAINST:-} ]]; then
    bare=$DXT_BENCH_AGAINST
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

measure program "$program" && measure bare "$bare" && measure song "$bare_window" --song  # warm-up
rm -f "$work/program" "$work/bare" "$work/song"
for ((i = 0; i < runs; ++i)); do
    if ((i % 2)); then
        measure program "$program"; measure bare "$bare"; measure song "$bare_window" --song
    else
        measure song "$bare_window" --song; measure bare "$bare"; measure program "$program"
    fi
done

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
p_ms=$(cut -d' ' -f1 "$work/program" | median); b_ms=$(cut -d' ' -f1 "$work/bare" | median)
p_kb=$(cut -d' ' -f2 "$work/program" | median); b_kb=$(cut -d' ' -f2 "$work/bare" | median)
s_ms=$(cut -d' ' -f1 "$work/song" | median); s_kb=$(cut -d' ' -f2 "$work/song" | median)
echo "runs: $runs each (medians)"
printf '%-26s %12s %12s %8s %8s   %-12s %s\n' "" "diexiangtong" "$reference_name" "ratio" "target" "bare + Song" "ratio"
awk -v pm="$p_ms" -v bm="$b_ms" -v pk="$p_kb" -v bk="$b_kb" -v sm="$s_ms" -v sk="$s_kb" 'BEGIN {
    t = pm / bm; m = pk / bk
    printf "%-26s %12.1f %12.1f %7.2fx %7.2fx %-6s %12.1f %5.2fx\n", "exec to first paint (ms)", pm, bm, t, 1.10, (t <= 1.10 ? "met" : "MISSED"), sm, pm / sm
    printf "%-26s %12d %12d %7.2fx %7.2fx %-6s %12d %5.2fx\n", "peak memory (KiB)", pk, bk, m, 1.15, (m <= 1.15 ? "met" : "MISSED"), sk, pk / sk
    exit (t <= 1.10 && m <= 1.15) ? 0 : 1
}'
