#!/usr/bin/env bash
# Regenerates calculator/src/gbk_code_points.cpp from this machine's glibc GBK
# converter (Debian 12: glibc 2.36). tests/test_text_rules checks the table against the
# converter for every code point.
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O2 -Wall -Wextra -o "$work/generate" tools/gbk-lengths/generate.cpp
"$work/generate" > calculator/src/gbk_code_points.cpp
echo "wrote calculator/src/gbk_code_points.cpp ($(grep -c '^    {' calculator/src/gbk_code_points.cpp) ranges)"
