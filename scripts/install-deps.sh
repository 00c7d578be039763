#!/usr/bin/env bash
# install-deps.sh editor|test: installs the Debian packages that are missing.
#   editor  what building and running the editor and quilbo-data needs
#   test    that, and what the tests, the sanitizer and fuzzer runs, the benchmarks, the formatting
#           check, the Debian package and its checks need
set -euo pipefail

editor_packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    qt6-svg-dev     # the scalable icon is drawn with QSvgGenerator at build time
    qt6-l10n-tools  # lupdate and lrelease: the translations of the windows' texts
    fonts-liberation
    xdg-utils       # the banner pictures open their pages with xdg-open
)
test_packages=(
    clang-14 libclang-rt-14-dev clang-format
    libbenchmark-dev
    libxcb-damage0-dev libxcb-xtest0-dev  # bench/outside.sh: painted pixels and input on the X server
    dbus-daemon                           # bench/outside.sh: a session bus, as a desktop has
    xvfb xauth imagemagick
    dpkg-dev file                 # cpack's dpkg-shlibdeps
    desktop-file-utils appstream  # the validators of the desktop entry and the metainfo
    groff-base                    # reads the manual pages for warnings
    lintian                       # checks the Debian package against Debian's policy
)

case "${1:-}" in
    editor) packages=("${editor_packages[@]}") ;;
    test) packages=("${editor_packages[@]}" "${test_packages[@]}") ;;
    *)
        echo "usage: $0 editor|test" >&2
        exit 2
        ;;
esac

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
