#!/usr/bin/env bash
# Runs ./test.sh on a fresh Debian 12: a root made by `debootstrap --variant=minbase bookworm`
# from Debian's archive (nothing else installed), a clone of one commit copied in, /proc,
# /sys and /dev bound in, ./test.sh as root through chroot. Reports its wall time.
#
# Usage: tools/fresh-machine-check.sh [--root DIR] [--new] [--keep] [--jobs N] [REF]
#   REF      the commit to test (default HEAD of this repository); uncommitted changes are not in it
#   --root   where the roots live, outside any work tree
#            (default $DXT_FRESH_ROOT or /var/tmp/diexiangtong-fresh-root):
#            DIR/base is the debootstrap root, made once and never changed afterwards;
#            DIR/run a copy of it for each check, DIR/apt-archives the .debs apt fetched
#   --new    make DIR/base anew
#   --keep   reuse DIR/run with the packages the last check installed (quicker; not fresh)
#   --jobs   build jobs (CMAKE_BUILD_PARALLEL_LEVEL; default: all cores)
# Needs root. The log: DIR/run/root/test.log.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

top=${DXT_FRESH_ROOT:-/var/tmp/diexiangtong-fresh-root}
new=0 keep=0 jobs= ref=HEAD
while (($#)); do
    case $1 in
        --root) top=${2:?--root needs a folder}; shift 2 ;;
        --new) new=1; shift ;;
        --keep) keep=1; shift ;;
        --jobs) jobs=${2:?--jobs needs a number}; shift 2 ;;
        -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
        -*) echo "fresh-machine-check: unknown option $1" >&2; exit 2 ;;
        *) ref=$1; shift ;;
    esac
done
((EUID == 0)) || { echo "fresh-machine-check: needs root (debootstrap, mount, chroot)" >&2; exit 2; }
top=$(realpath -m "$top")
case $top/ in
    "$here"/*) echo "fresh-machine-check: $top is inside the work tree; give --root elsewhere" >&2; exit 2 ;;
esac
commit=$(git -C "$here" rev-parse --verify "$ref^{commit}")
[[ -z $(git -C "$here" status --porcelain --untracked-files=no) ]] \
    || echo "fresh-machine-check: note: uncommitted changes are not tested, only $commit"

source "$here/tools/setup-packages.sh"
install_packages "${FRESH_CHECK_PACKAGES[@]}"

base=$top/base run=$top/run archives=$top/apt-archives
mounted=()
unmount_all() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" || true
    done
    mounted=()
}
trap unmount_all EXIT
# Never delete a root while anything is mounted in it: /dev bound in would go with it.
assert_nothing_mounted() {
    if findmnt -rn -o TARGET | grep -q "^$1\(/\|$\)"; then
        echo "fresh-machine-check: something is still mounted under $1:" >&2
        findmnt -rn -o TARGET | grep "^$1\(/\|$\)" >&2
        exit 1
    fi
}
bind() {  # bind SOURCE TARGET-INSIDE-RUN [mount options...]
    local target=$run$2
    mkdir -p "$target"
    mount "${@:3}" "$1" "$target"
    mounted+=("$target")
}

if ((new)) || [[ ! -f $base/.fresh-machine-check-base ]]; then
    assert_nothing_mounted "$base"
    rm -rf "$base"
    echo "== debootstrap --variant=minbase bookworm $base"
    debootstrap --variant=minbase bookworm "$base" http://deb.debian.org/debian
    # As the installer sets up a Debian 12 machine: the release, its updates and security.
    rm -f "$base/etc/apt/sources.list"
    cat >"$base/etc/apt/sources.list.d/debian.sources" <<'SOURCES'
Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    date -u +%FT%TZ >"$base/.fresh-machine-check-base"
fi

if ((keep)) && [[ -d $run ]]; then
    echo "== reusing $run (packages from the last check)"
else
    assert_nothing_mounted "$run"
    rm -rf "$run"
    echo "== copying $base to $run"
    cp -a "$base" "$run"
fi
# What the installer writes and debootstrap does not (chromedriver is reached at localhost).
[[ -e $run/etc/hosts ]] || printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' >"$run/etc/hosts"
# The network is this machine's: its name servers, and the local certificate authorities
# it trusts (a network that inspects TLS), taken in when ca-certificates installs.
cp /etc/resolv.conf "$run/etc/resolv.conf"
if compgen -G '/usr/local/share/ca-certificates/*.crt' >/dev/null; then
    mkdir -p "$run/usr/local/share/ca-certificates"
    cp /usr/local/share/ca-certificates/*.crt "$run/usr/local/share/ca-certificates/"
fi
mkdir -p "$archives/partial"

bind proc /proc -t proc
bind /sys /sys --bind
bind /dev /dev --bind
bind /dev/pts /dev/pts --bind
bind /dev/shm /dev/shm --bind
# Only the download cache is shared between checks; every package is installed anew.
bind "$archives" /var/cache/apt/archives --bind

clone=$run/root/diexiangtong
rm -rf "$clone"
git clone --quiet --no-checkout "$here" "$clone"
git -C "$clone" checkout --quiet --detach "$commit"
echo "== ./test.sh of $(git -C "$clone" log -1 --format='%h %s' | cut -c1-100)"

environment=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb LANG=C.UTF-8)
[[ -n $jobs ]] && environment+=(CMAKE_BUILD_PARALLEL_LEVEL="$jobs")
start=$(date +%s)
status=0
chroot "$run" /usr/bin/env -i "${environment[@]}" /bin/bash -c 'cd /root/diexiangtong && ./test.sh' 2>&1 \
    | tee "$run/root/test.log" || status=$?
seconds=$(($(date +%s) - start))
wall=$(printf '%d min %02d s' $((seconds / 60)) $((seconds % 60)))
if ((status == 0)); then
    echo "fresh-machine-check: ./test.sh passed in a fresh Debian 12 root, wall time $wall ($commit)"
else
    echo "fresh-machine-check: ./test.sh FAILED (status $status) in a fresh Debian 12 root after $wall ($commit); log: $run/root/test.log"
fi
exit "$status"
