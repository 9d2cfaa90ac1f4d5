# Sourced by run.sh and test.sh: the Debian packages the project needs, and a
# function that installs the missing ones with apt-get (as root or through sudo).

# libgeographiclib-dev: the magnetic model's synthesis; libcli11-dev, nlohmann-json3-dev:
# the command line and its JSON; liberfa-dev: the Sun's place.
BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev qt6-svg-dev
                fonts-arphic-uming libgeographiclib-dev libcli11-dev nlohmann-json3-dev liberfa-dev)
RUN_PACKAGES=(xvfb xauth)
# The page (./run.sh web): emscripten and Boost build its engine, dpkg-dev unpacks
# GeographicLib's and ERFA's source packages for it; brotli and gzip write the site's
# compressed copies; Debian's python3 serves the folder; esbuild joins the page's modules
# into the site's app.js.
WEB_PACKAGES=(emscripten libboost-dev dpkg-dev brotli gzip python3 esbuild)
# dtv-scan-tables: the current table's scan files (tools/current-satellites, test_current_satellites);
# clang, libclang-rt-14-dev: libFuzzer; llvm: llvm-symbolizer, the sanitizers' stacks with
# function, file and line; strace, xdotool, x11-utils: the no-files /
# no-network test (libx11-dev: its close helper); libbenchmark-dev, libxdamage-dev, time:
# bench/; dbus, at-spi2-core, python3-dbus: the screen-reader test; file: CPack's Debian
# package; man-db: the manual pages; chromium, chromium-driver, python3-selenium: the
# page's browser tests, python3-numpy: the camera's; npm (ca-certificates for its
# registry): axe-core for the page's tests, TypeScript for the declaration test; optipng:
# the page's icons (tools/page-icons).
TEST_PACKAGES=(xvfb xauth locales desktop-file-utils appstream dpkg-dev dtv-scan-tables file
               clang libclang-rt-14-dev llvm strace xdotool x11-utils libx11-dev libbenchmark-dev libxdamage-dev time
               dbus at-spi2-core python3-dbus man-db
               "${WEB_PACKAGES[@]}" chromium chromium-driver python3-selenium python3-numpy npm ca-certificates optipng)
# tools/fresh-machine-check.sh: a clean Debian 12 root and a clone of the project in it.
FRESH_CHECK_PACKAGES=(debootstrap git)

install_packages() {
    local missing=()
    local package
    # A package another installed one provides counts as there: Node.js from NodeSource
    # provides npm and conflicts with Debian's, which apt would put in its place.
    local provided
    provided=$(dpkg-query -W -f='${db:Status-Abbrev}|${Provides}\n' 2>/dev/null \
        | sed -n 's/^ii *|//p' | tr ',' '\n' | sed 's/ *(.*//; s/^ *//')
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
            || grep -qxF "$package" <<<"$provided" || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}
