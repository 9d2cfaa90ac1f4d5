#!/usr/bin/env bash
# Installs what is missing (Debian 12), builds and runs the whole test suite headless.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup-packages.sh
install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

export QT_QPA_PLATFORM=offscreen
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release
ctest --test-dir build/release --output-on-failure
