#!/usr/bin/env bash
# Redraws web/page/icons/*.png from window/resources/diexiangtong.svg (deterministic:
# same Qt, same pixels; PNGs without time stamps), recompressed losslessly by optipng
# (a fifth fewer bytes, the same pixels), and copies the SVG beside them.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake -S tools/page-icons -B build/page-icons -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/page-icons >/dev/null
mkdir -p web/page/icons
build/page-icons/make_page_icons window/resources/diexiangtong.svg web/page/icons
optipng -quiet -o7 -strip all web/page/icons/*.png
cp window/resources/diexiangtong.svg web/page/icons/diexiangtong.svg
sha256sum web/page/icons/*
