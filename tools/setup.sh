#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing) and configures and builds
# the project into ./build: the targets named in build_targets, or everything. Sourced by run.sh and test.sh;
# test.sh sets with_tests=1 to add what only the tests and benchmarks need (their libraries, independent readers,
# the format check), and the build then requires them.
set -euo pipefail

# What the program needs, to be built and to run (./run.sh and ./test.sh install these):
program_packages=(
    cmake ninja-build g++ # the build: CMake generates it, Ninja runs it, g++ compiles C++20
    ccache                # keeps compiled files between builds, and between clones of the project
    pkg-config            # finds libmdb and libxcb for the build, and poppler-qt6 (Poppler for Qt 6) for the tests
    qt6-base-dev          # Qt 6: the windows and controls, drawing, printing to PDF, timers, settings and locale
    qt6-base-dev-tools    # Qt's moc, which the build runs over every class with signals
    qt6-translations-l10n # Qt's own texts (the file chooser, the standard buttons) in Brazilian Portuguese
    libsqlite3-dev        # SQLite 3, the database under Dados.mdb, linked into the program
    libicu-dev            # ICU, which Qt collates with too: the database's name order compares with it directly
    zlib1g-dev            # zlib, which compresses the back-up archive Horalis.BKP and expands it on restore
    fonts-liberation2     # Arial, Times New Roman and Courier New, in faces of the same widths
    fonts-dejavu-core     # DejaVu Sans, drawn for Verdana
    fonts-dejavu-extra    # DejaVu Sans Condensed, drawn for Tahoma
    mdbtools-dev libmdb3  # libmdb, which the import reads the earlier version's Access file with (built against
                          # mdbtools-dev, opened from libmdb3 when the import runs)
    libcups2-dev          # libcups, which lists the print queues (built against it, opened when first needed)
    cups-client           # lp, which hands a finished print job to its queue
    cups                  # the print system itself: the scheduler, its backends and the printers' filters
    xdg-utils             # xdg-open, which opens the help pages, the links and the files the program wrote
    libxcb1-dev           # libxcb, through which the program asks the X server where a window stands
)
# What only the tests and the benchmarks need (./test.sh installs these too; ./run.sh does not):
test_packages=(
    libgtest-dev libgmock-dev # GoogleTest and GMock, which every test program is written with
    libbenchmark-dev          # Google Benchmark, which the benchmarks are written with
    libqt6test6               # Qt Test, which the window tests click and type with
    clang-format              # the format check of the sources
    python3                   # reads the compile commands in the test that the build refuses a wrong include
    mdbtools                  # mdb-tables and mdb-export, read against what the import reads of an Access file
    libpoppler-qt6-dev        # Poppler, which reads the printed PDFs back
    python3-xlrd              # xlrd and LibreOffice, readers written apart from the program, open the worksheets
    libreoffice-calc-nogui    # the export writes
    xvfb openbox x11-utils    # an X server; a window manager that frames windows and publishes the work area; and
                              # x11-utils' xprop, which tells when the manager is ready, and xwininfo, which tells
                              # where the server put a window: the tests of what shows only on a real display
    sqlite3                   # the sqlite3 shell, one of the tools the back-up benchmark is timed against
)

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
# Without with_tests the tests and benchmarks are built only where their libraries are installed (HORALIS_TESTS).
horalis_tests=AUTO
[[ ${with_tests:-0} == 1 ]] && horalis_tests=ON
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHORALIS_TESTS=$horalis_tests >/dev/null
cmake --build "$root/build" -j"$(nproc)" ${build_targets:+--target ${build_targets}}
