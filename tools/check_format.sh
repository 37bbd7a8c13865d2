#!/usr/bin/env bash
# Fails when a source file differs from the project's .clang-format; exits 77 (skipped) without clang-format.
# Usage: check_format.sh <source root>
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"
command -v clang-format >/dev/null || { echo "clang-format is not installed"; exit 77; }
folders=()
for folder in platform controls core grid document printing export main entries reports app resources tools tests bench; do
    [[ -d $folder ]] && folders+=("$folder")
done
find "${folders[@]}" \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 clang-format --dry-run -Werror
