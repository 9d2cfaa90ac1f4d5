#!/usr/bin/env bash
# Builds the site (the engine by emscripten, in build/wasm) and runs the camera view's
# browser tests against it and the native command line.
# Usage: run-camera-tests.sh NATIVE-CLI BUILD-FOLDER [unittest names...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cli=$(realpath "$1")
build=$(realpath -m "$2")
shift 2
"$here/../../tools/site/build-site.sh" "$build/web-camera-site"
cd "$here"
exec /usr/bin/python3 test_camera.py "$build/web-camera-site" "$cli" "$build/web-camera-artifacts" "$@"
