#!/usr/bin/env bash
# Builds the libFuzzer targets (clang++, ASan + UBSan) in build/fuzz and runs each
# for a fixed number of runs, starting from its committed seed corpus.
#
#   fuzz/run.sh                 the CI runs (fixed counts, fixed seed)
#   FUZZ_SCALE=20 fuzz/run.sh   twenty times as many runs
#   FUZZ_SEED=0 fuzz/run.sh     a fresh random seed
#
# Inputs found on the way go to build/fuzz/scratch, never into fuzz/corpus; a
# failing input is written to build/fuzz/artifacts and replays with
# build/fuzz/fuzz/<target> <file>. Add new seeds with
# build/fuzz/fuzz/<target> -merge=1 fuzz/corpus/<target> <dir>.
set -euo pipefail
cd "$(dirname "$0")/.."

scale=${FUZZ_SCALE:-1}
seed=${FUZZ_SEED:-1}

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DDXT_BUILD_GUI=OFF -DDXT_BUILD_TESTS=OFF -DDXT_BUILD_FUZZERS=ON -DDXT_SANITIZE=address,undefined
cmake --build build/fuzz

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run() {
    local target=$1 runs=$2 max_len=$3
    local scratch=build/fuzz/scratch/$target
    rm -rf "$scratch"
    mkdir -p "$scratch" build/fuzz/artifacts
    echo "== $target: $((runs * scale)) runs"
    local status=0
    build/fuzz/fuzz/"$target" "$scratch" "fuzz/corpus/$target" \
        -runs=$((runs * scale)) -seed="$seed" -max_len="$max_len" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix=build/fuzz/artifacts/"$target"- -print_final_stats=1 \
        >"$scratch.log" 2>&1 || status=$?
    if ((status != 0)); then
        tail -n 60 "$scratch.log"
        echo "$target FAILED (status $status); log: $scratch.log"
        return "$status"
    fi
    grep -E '^(Done|stat::(number_of_executed_units|peak_rss_mb))' "$scratch.log"
}

run fuzz_parse_number 300000 64
run fuzz_format_fixed2 30000 11
run fuzz_actions 100000 512
run fuzz_cli_arguments 30000 256
# Each run that succeeds searches two seasons a satellite: fewer runs.
run fuzz_sun_arguments 10000 256
# The page's engine: a 日凌 search at most once an input.
run fuzz_engine 5000 512
echo "fuzz: all targets ran clean"
