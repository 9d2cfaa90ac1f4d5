#!/usr/bin/env bash
# Builds the page into one folder that any static web server can publish: the engine
# (web/engine, by emscripten), the page's files (web/page) and its icons, and the
# service worker with the list of every file and a version drawn from their contents;
# then, beside each file, its brotli (FILE.br) and gzip (FILE.gz) copies for a server that
# sends precompressed files (tools/site/serve-site.py; nginx's brotli_static and
# gzip_static), outside the worker's list and version: what is cached is the file itself.
# Usage: tools/site/build-site.sh [site-folder]   (default build/site)
#   ENGINE_BUILD: the emscripten build folder (default build/wasm)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
site=$(realpath -m "${1:-$root/build/site}")
engine_build=$(realpath -m "${ENGINE_BUILD:-$root/build/wasm}")

"$root/tools/configure-wasm.sh" "$engine_build"
export NODE_PATH=/usr/share/nodejs  # emscripten's optimiser finds Debian's acorn only here
cmake --build "$engine_build" --target diexiangtong-engine

rm -rf "$site"
mkdir -p "$site/icons"
page=$root/web/page
cp "$page"/index.html "$page"/style.css "$page"/camera.css "$page"/manifest.webmanifest "$site/"
cp "$page"/engine.js "$page"/engine-worker.js "$page"/camera.js "$page"/words.js "$site/"
# app.js with the page's modules it imports, as one file: on a slow link each module more
# is a request more (its headers, its own compression). Not minified. The bridge and the
# camera view stay files of their own (the camera's is loaded on its first opening), with
# the page's words that both read.
esbuild "$page/app.js" --bundle --format=esm --charset=utf8 --log-level=warning \
    --external:./engine.js --external:./camera.js --external:./words.js --outfile="$site/app.js"
cp "$page"/icons/* "$site/icons/"
engine_module=$(find "$engine_build/web/engine" -maxdepth 1 -name 'diexiangtong-engine.mjs' -print -quit)
if [[ -z "$engine_module" ]]; then
    echo "build-site.sh: no diexiangtong-engine.mjs in $engine_build/web/engine" >&2
    exit 1
fi
cp "$engine_module" "${engine_module%.mjs}.wasm" "$engine_build/web/engine/diexiangtong-gazetteer.txt" "$site/"
# The page's own sentences, from the core's table, before the worker's list hashes the page.
node "$root/tools/site/write-page-words.mjs" "$site"

"$root/tools/site/write-service-worker.sh" "$site"

"$root/tools/site/compress-site.sh" "$site"
