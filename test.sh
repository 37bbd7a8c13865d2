#!/usr/bin/env bash
# Builds Horalis and runs every test through CTest: the test programs, windows included, on Qt's offscreen platform,
# and the tests of what only a real display shows again on a virtual X server of their own with a window manager
# (Xvfb and Openbox, tests/tools/run_on_display.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
with_tests=1
source "$root/tools/setup.sh"
export QT_QPA_PLATFORM=offscreen
cd "$root/build"
ctest --output-on-failure -j"$(nproc)"
