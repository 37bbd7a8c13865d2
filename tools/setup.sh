#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing) and configures and builds
# the project into ./build: the targets named in build_targets, or everything. Sourced by run.sh and test.sh;
# test.sh sets with_tests=1 to add what only the tests need (independent readers, the format check).
set -euo pipefail

# The program prints through CUPS: `lp` (cups-client) hands it the finished job, and `cups` is the print system
# itself (the scheduler with the usual backends, socket, lpd, usb and ipp, and the filters a printer needs). It
# opens the help, links and the files it wrote with the desktop's opener, `xdg-open` (xdg-utils). On X it asks the X
# server where a window stands (libxcb1-dev; Qt's own libraries link libxcb).
program_packages=(cmake g++ ninja-build ccache pkg-config qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
                  libqt6test6 libsqlite3-dev sqlite3 zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev
                  fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra mdbtools-dev libmdb3 libcups2-dev
                  cups-client cups xdg-utils libxcb1-dev)
# Besides the independent readers and the format check, the tests of what shows only on a real display run on a
# virtual X server (xvfb) with a light window manager that frames windows and publishes the work area (openbox);
# xprop (x11-utils) tells when the manager is ready.
test_packages=(clang-format mdbtools libpoppler-qt6-dev python3-xlrd libreoffice-calc-nogui xvfb openbox x11-utils)

packages=("${program_packages[@]}")
if [[ ${with_tests:-0} == 1 ]]; then
    packages+=("${test_packages[@]}")
fi
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# A caller that builds elsewhere (tools/sanitize.sh) only wants the packages.
[[ ${packages_only:-0} == 1 ]] && return 0

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# A fresh clone in another folder reuses the compiler cache of earlier builds.
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j"$(nproc)" ${build_targets:+--target ${build_targets}}
