#!/usr/bin/env bash
# Shared set-up of ./test and ./run: installs what a fresh Debian 12 machine lacks, then configures a build tree.
set -euo pipefail

# clang with its runtimes builds the fuzz targets; llvm's symbolizer names the frames in their reports. xwd and
# ImageMagick let the end-to-end checks look at the virtual screen.
packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libgl-dev libgsf-1-dev fonts-liberation
    googletest libgtest-dev libgmock-dev libbenchmark-dev python3 python3-olefile libolecf-utils poppler-utils
    shared-mime-info xvfb xauth xdotool xclip x11-apps imagemagick clang libclang-rt-14-dev llvm)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    ((${#missing[@]})) || return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure <build dir> [extra cmake args...]
configure() {
    local dir=$1
    shift
    cmake -S "$TOP" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
}

# configure_fuzz <build dir>: the clang build of the fuzz targets in fuzz/.
configure_fuzz() {
    configure "$1" -DCMAKE_CXX_COMPILER=clang++ -DTEZOMA_FUZZ=ON -DTEZOMA_BENCH=OFF
}

TOP=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
install_missing
