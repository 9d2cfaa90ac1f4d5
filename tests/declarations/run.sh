#!/usr/bin/env bash
# The declaration test: real outputs of the engine module (under Node) and of
# diexiangtong-cli type-checked by tsc against web/engine/engine.d.ts, and wrong samples
# that tsc must refuse, so that the check cannot pass by accepting anything; then the
# page's modules (web/page, // @ts-check) against the same declarations.
# Usage: tests/declarations/run.sh NATIVE_BUILD_DIR WASM_BUILD_DIR
#   NATIVE_BUILD_DIR holds cli/diexiangtong-cli; WASM_BUILD_DIR web/engine/diexiangtong-engine.mjs.
# TypeScript comes from the npm registry at the version package-lock.json pins, installed
# under the native build folder.
set -euo pipefail
cd "$(dirname "$0")/../.."
native=$(realpath "${1:?usage: $0 NATIVE_BUILD_DIR WASM_BUILD_DIR}")
wasm=$(realpath "${2:?usage: $0 NATIVE_BUILD_DIR WASM_BUILD_DIR}")
work=$native/declarations
mkdir -p "$work"
if ! cmp -s tests/declarations/package-lock.json "$work/package-lock.json" || [[ ! -x $work/node_modules/.bin/tsc ]]; then
    cp tests/declarations/package.json tests/declarations/package-lock.json "$work/"
    (cd "$work" && npm ci --no-audit --no-fund --loglevel=error)
fi
tsc=("$work/node_modules/.bin/tsc" --noEmit --strict --target es2022 --module es2022 --moduleResolution node)

rm -f "$work"/samples.ts "$work"/wrong-*.ts
node --no-experimental-fetch tests/declarations/generate-samples.mjs \
    "$wasm/web/engine/diexiangtong-engine.mjs" "$native/cli/diexiangtong-cli" "$work"
"${tsc[@]}" "$work/samples.ts"
refused=0
for wrong in "$work"/wrong-*.ts; do
    if "${tsc[@]}" "$wrong" > "$wrong.log" 2>&1; then
        echo "declarations: tsc accepted $(basename "$wrong"), a sample of the wrong shape"
        exit 1
    fi
    grep -q "error TS" "$wrong.log"
    refused=$((refused + 1))
done
# The page's modules (// @ts-check), their engine answers typed from engine.d.ts: the page's
# thread (app.js and what it imports) and the engine's Worker, each with its own globals.
"${tsc[@]}" --allowJs --noImplicitAny false --lib es2022,dom,dom.iterable web/page/app.js
"${tsc[@]}" --allowJs --lib es2022,webworker web/page/engine-worker.js
echo "declarations: every sample has the declared shape; tsc refused all $refused wrong ones; the page's modules check"
