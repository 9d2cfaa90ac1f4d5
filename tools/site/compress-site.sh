#!/usr/bin/env bash
# Writes, beside each file of SITE, its brotli (FILE.br) and gzip (FILE.gz) copies, for a
# server that sends precompressed files by Accept-Encoding (tools/site/serve-site.py;
# nginx's brotli_static and gzip_static). A copy is kept only where it is smaller.
# Usage: compress-site.sh SITE
set -euo pipefail
site=${1:?usage: $0 SITE}
find "$site" -type f ! -name '*.br' ! -name '*.gz' -print0 | while IFS= read -r -d '' file; do
    brotli --quality=11 --stdout "$file" > "$file.br"
    gzip -9 --no-name --stdout "$file" > "$file.gz"
    size=$(stat -c %s "$file")
    for copy in "$file.br" "$file.gz"; do
        (($(stat -c %s "$copy") < size)) || rm "$copy"
    done
done
