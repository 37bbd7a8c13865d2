#!/usr/bin/env bash
# Builds Horalis and runs every test, windows included, on Qt's offscreen platform.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
with_tests=1
source "$root/tools/setup.sh"
export QT_QPA_PLATFORM=offscreen
cd "$root/build"
ctest --output-on-failure -j"$(nproc)"
