#!/usr/bin/env bash
# Redraws docs/screenshot.png (the main window), docs/diagram.png (its 图示 window) and
# docs/diagram-offset.png (the 图示 window for an offset dish)
# from the real program under a virtual X server, with the fonts ./run.sh uses.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup-packages.sh
install_packages "${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DDXT_BUILD_SCREENSHOT_TOOL=ON
cmake --build build/release --target readme_screenshot
xvfb-run -a -s "-screen 0 1024x768x24" build/release/tools/readme-screenshot/readme_screenshot docs/screenshot.png docs/diagram.png \
    docs/diagram-offset.png
echo "wrote docs/screenshot.png, docs/diagram.png and docs/diagram-offset.png"
