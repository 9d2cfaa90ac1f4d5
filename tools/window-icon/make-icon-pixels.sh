#!/usr/bin/env bash
# Redraws window/resources/diexiangtong-pixels.rgba from window/resources/diexiangtong.svg
# (deterministic: same Qt, same bytes). Run it after changing the picture;
# tests/test_program_icon.cpp fails while the two disagree.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake -S tools/window-icon -B build/window-icon -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/window-icon >/dev/null
build/window-icon/make_window_icon_pixels window/resources/diexiangtong.svg window/resources/diexiangtong-pixels.rgba
sha256sum window/resources/diexiangtong-pixels.rgba
