#!/usr/bin/env bash
# Installs the Debian packages Gralon needs to build, run and test.
# Idempotent: when every package is present it only checks and returns.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libqt6gui6 libgl-dev qt6-translations-l10n
    qt6-base-private-dev qt6-svg-dev
    libjpeg-dev
    fonts-liberation2 fonts-dejavu-core
    libgtest-dev libgmock-dev libbenchmark-dev libtinyobjloader-dev
    clang libclang-rt-14-dev
    xvfb xauth xdotool x11-utils poppler-utils
    dbus at-spi2-core python3-gi gir1.2-atspi-2.0
    dpkg-dev desktop-file-utils appstream lintian devscripts man-db
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
    sudo=sudo
else
    sudo=
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
