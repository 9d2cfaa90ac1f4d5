# Sourced by run.sh and test.sh: the Debian packages the project needs, and a
# function that installs the missing ones with apt-get (as root or through sudo).

BUILD_PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev libqt6svg6-dev
                fonts-arphic-uming)
RUN_PACKAGES=(xvfb xauth)
TEST_PACKAGES=(xvfb xauth locales desktop-file-utils appstream dpkg-dev)

install_packages() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
            || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}
