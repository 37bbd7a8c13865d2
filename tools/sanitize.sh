#!/usr/bin/env bash
# Builds the test executables with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and
# runs every test there. Not part of test.sh (it takes several times as long); run it before resolving
# work that touches memory, sizes, parsing or the life of windows.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
with_tests=1
packages_only=1
source "$root/tools/setup.sh"
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1

flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DHORALIS_TESTS=ON >/dev/null
cmake --build "$root/build-asan" -j"$(nproc)"

# Qt and fontconfig keep caches for the life of the process; leaks are not what this run looks for.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
cd "$root/build-asan"
ctest --output-on-failure -j"$(nproc)" "$@"
