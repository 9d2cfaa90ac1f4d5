#!/usr/bin/env bash
# Builds the Debian package from a finished build tree, unpacks it into a scratch root
# and checks that every file lands where a desktop expects it.
set -euo pipefail
build_dir=$1
app_id=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

(cd "$build_dir" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; exit 1; }
package=$(ls "$scratch"/out/*.deb)
dpkg-deb -x "$package" "$scratch/root"

fail=0
expect() {
    if [[ -e "$scratch/root/$1" ]]; then echo "ok: /$1"; else echo "missing: /$1"; fail=1; fi
}
expect usr/bin/diexiangtong
expect "usr/share/applications/$app_id.desktop"
expect "usr/share/metainfo/$app_id.metainfo.xml"
expect "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
[[ -x "$scratch/root/usr/bin/diexiangtong" ]] || { echo "not executable: /usr/bin/diexiangtong"; fail=1; }

depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
# Computed from the program's libraries, plus a CJK font.
for needed in libqt6widgets6 libc6 fonts-arphic-uming; do
    [[ $depends == *"$needed"* ]] || { echo "Depends lacks $needed"; fail=1; }
done
desktop-file-validate "$scratch/root/usr/share/applications/$app_id.desktop" || fail=1
exit $fail
