#!/usr/bin/env bash
# Fails when a source file differs from the project's .clang-format; exits 77 (skipped) without clang-format.
# Checks every folder of cmake/folder_order.cmake, ordered or not, so a folder added there is checked too.
# Usage: check_format.sh <source root>
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/folder_order.sh"
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
command -v clang-format >/dev/null || { echo "clang-format is not installed"; exit 77; }
folders=()
for folder in $(sed -E 's/=[0-9]+//g' <<<"$folder_ranks") $unordered_folders; do
    [[ -d $folder ]] && folders+=("$folder")
done
find "${folders[@]}" \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 clang-format --dry-run -Werror
