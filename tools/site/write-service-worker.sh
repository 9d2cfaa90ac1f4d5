#!/usr/bin/env bash
# Writes SITE/sw.js from web/page/sw.js: the files to cache are "./" (the page as
# navigated to, index.html) and every file of the site but the worker itself and the
# manifest's icons that the page does not link (only an install, which has the network,
# fetches those: about 42 KB a first visit would otherwise download), each with its
# SHA-256, which the worker checks before it keeps a file; the version is drawn from
# every file and the worker's own code, so any change makes a new worker that a visit
# with network installs. Usage: write-service-worker.sh SITE
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
site=$1
template=$root/web/page/sw.js
rm -f "$site/sw.js"
files=$(cd "$site" && find . -type f | LC_ALL=C sort)
sums=$(cd "$site" && sha256sum $files)
version=$( (echo "$sums"; sha256sum < "$template") | sha256sum | cut -c1-16)
install_only=$(cd "$site" && grep -o '"src": *"[^"]*"' manifest.webmanifest | sed 's/.*"\([^"]*\)"$/\1/' |
    while read -r icon; do grep -q "href=\"$icon\"" index.html || echo "./$icon"; done)
manifest=$(echo "$sums" | while read -r sum file; do
    grep -qxF "$file" <<< "$install_only" && continue
    [[ $file == ./index.html ]] && printf '"./": "%s", ' "$sum"
    printf '"%s": "%s", ' "$file" "$sum"
done)
sed -e "s|@SITE_VERSION@|$version|" -e "s|@SITE_MANIFEST@|{${manifest%, }}|" "$template" > "$site/sw.js"
echo "site: $site (version $version)"
