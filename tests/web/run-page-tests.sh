#!/usr/bin/env bash
# Builds the site (the engine by emscripten, in build/wasm) and runs the page's
# browser tests against it and the native command line.
# Usage: run-page-tests.sh NATIVE-CLI BUILD-FOLDER [unittest names...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cli=$(realpath "$1")
build=$(realpath -m "$2")
shift 2
"$here/../../tools/site/build-site.sh" "$build/web-site"
cd "$here"
# axe-core, at the version package-lock.json pins.
[[ -f node_modules/axe-core/axe.min.js ]] || npm ci --no-audit --no-fund --loglevel=error
exec /usr/bin/python3 test_page.py "$build/web-site" "$cli" "$build/web-page-artifacts" "$@"
