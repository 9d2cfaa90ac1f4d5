#!/usr/bin/env bash
# Builds the WebAssembly core (build/wasm) and checks it against the native one:
#   1. the 80-bit arithmetic table (extended_table) of both backends;
#   2. the edge-case tables (edge_cases.txt) and COUNT random cases from SEED
#      (engine_replay), every field text, colour, enabled state, verdict and message;
#   3. the engine module as the page loads it, and the check's module with the readers
#      only the check uses (engine-module-check.mjs);
#   4. the Sun (sun_sections): every text the same, the numbers' differences reported;
#   5. the declaration test (tests/declarations): the engine's and the command line's JSON
#      type-checked against web/engine/engine.d.ts.
# Usage: tests/wasm/run.sh NATIVE_BUILD_DIR [COUNT] [SEED]
#   NATIVE_BUILD_DIR holds tests/wasm/engine_replay and extended_table (a build with tests).
#   DXT_WASM_BUILD names the WebAssembly build folder (build/wasm by default).
set -euo pipefail
cd "$(dirname "$0")/../.."
native=${1:?usage: $0 NATIVE_BUILD_DIR [COUNT] [SEED]}
count=${2:-20000}
seed=${3:-20261215}
wasm=${DXT_WASM_BUILD:-build/wasm}
out=$wasm/differential
# emscripten's optimiser needs Debian's acorn; Node 20 would fetch() the .wasm by path.
export NODE_PATH=/usr/share/nodejs
node=(node --no-experimental-fetch)

tools/configure-wasm.sh "$wasm"
cmake --build "$wasm" --target engine_replay extended_table sun_sections diexiangtong-engine diexiangtong-engine-check
cmake --build "$native" --target engine_replay extended_table sun_sections diexiangtong-cli
mkdir -p "$out"

"$native/tests/wasm/extended_table" > "$out/table-native.txt"
"${node[@]}" "$wasm/tests/wasm/extended_table.js" > "$out/table-wasm.txt"
node tests/wasm/compare-table.mjs "$out/table-native.txt" "$out/table-wasm.txt"

"$native/tests/wasm/engine_replay" script tests/wasm/edge_cases.txt > "$out/edge-native.txt"
"${node[@]}" "$wasm/tests/wasm/engine_replay.js" script tests/wasm/edge_cases.txt > "$out/edge-wasm.txt"
node tests/wasm/compare-replay.mjs "$out/edge-native.txt" "$out/edge-wasm.txt"

"$native/tests/wasm/engine_replay" random "$seed" "$count" > "$out/random-native.txt"
"${node[@]}" "$wasm/tests/wasm/engine_replay.js" random "$seed" "$count" > "$out/random-wasm.txt"
node tests/wasm/compare-replay.mjs "$out/random-native.txt" "$out/random-wasm.txt"
rm -f "$out"/random-*.txt  # large; the run is repeatable from the seed

node tests/wasm/engine-module-check.mjs "$wasm/web/engine/diexiangtong-engine-check.mjs" \
    "$wasm/web/engine/diexiangtong-engine.mjs"

"$native/tests/wasm/sun_sections" > "$out/sun-native.txt"
"${node[@]}" "$wasm/tests/wasm/sun_sections.js" > "$out/sun-wasm.txt"
node tests/wasm/compare-sun.mjs "$out/sun-native.txt" "$out/sun-wasm.txt"

tests/declarations/run.sh "$native" "$wasm"
