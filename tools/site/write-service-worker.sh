#!/usr/bin/env bash
# Writes SITE/sw.js from web/page/sw.js: the files to cache are "./" (the page as
# navigated to, index.html) and every file of the site but the worker itself, each with
# its SHA-256, which the worker checks before it keeps a file; the version is drawn from
# their contents and the worker's own code, so any change makes a new worker that a
# visit with network installs. Usage: write-service-worker.sh SITE
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
site=$1
template=$root/web/page/sw.js
rm -f "$site/sw.js"
files=$(cd "$site" && find . -type f | LC_ALL=C sort)
sums=$(cd "$site" && sha256sum $files)
version=$( (echo "$sums"; sha256sum < "$template") | sha256sum | cut -c1-16)
manifest=$(echo "$sums" | while read -r sum file; do
    [[ $file == ./index.html ]] && printf '"./": "%s", ' "$sum"
    printf '"%s": "%s", ' "$file" "$sum"
done)
sed -e "s|@SITE_VERSION@|$version|" -e "s|@SITE_MANIFEST@|{${manifest%, }}|" "$template" > "$site/sw.js"
echo "site: $site (version $version)"
