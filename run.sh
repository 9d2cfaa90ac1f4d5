#!/usr/bin/env bash
# Installs what is missing (Debian 12), builds the program (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")"

# ./run.sh web [PORT]: the page built into one folder (build/site) and served on
# http://127.0.0.1:PORT (8080 by default; no display needed).
if [[ "${1:-}" == web ]]; then
    port=${2:-8080}
    source tools/setup-packages.sh
    install_packages "${BUILD_PACKAGES[@]}" "${WEB_PACKAGES[@]}"
    tools/site/build-site.sh build/site
    echo "碟向通: http://127.0.0.1:$port/   (Ctrl+C stops the server)"
    exec /usr/bin/python3 tools/site/serve-site.py build/site "$port"
fi

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    cat >&2 <<'MESSAGE'
run.sh: there is no display to open the window on (DISPLAY and WAYLAND_DISPLAY are empty).
Start it from a desktop session, or under a virtual X server:
    xvfb-run -a ./run.sh
MESSAGE
    exit 2
fi

source tools/setup-packages.sh
install_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}"

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release --target diexiangtong diexiangtong-cli
exec build/release/window/diexiangtong
