#!/usr/bin/env bash
# The format check must cover every folder of cmake/folder_order.cmake, ordered or not: a file formatted against
# .clang-format in any of them fails it, and the same file formatted passes. Exits 77 (skipped) without clang-format.
# Usage: format_check_refusals.sh <source root>
set -uo pipefail
root=$(cd "$1" && pwd)
command -v clang-format >/dev/null || { echo "clang-format is not installed"; exit 77; }
source "$root/tools/folder_order.sh" || exit 1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cp "$root/.clang-format" "$tree/"

folders=$(sed -E 's/=[0-9]+//g' <<<"$folder_ranks")" "$unordered_folders
formatted() { printf 'int sample() {\n    return 1;\n}\n' >"$1"; }
# Every folder holds a formatted file; one at a time gets a file against the format, then has it formatted.
for folder in $folders; do
    mkdir -p "$tree/$folder"
    formatted "$tree/$folder/sample.cpp"
done
status=0
for folder in $folders; do
    printf 'int  sample( ) {return 1;}\n' >"$tree/$folder/sample.cpp"
    if bash "$root/tools/check_format.sh" "$tree" >/dev/null 2>&1; then
        echo "$folder/: a file against .clang-format passed"
        status=1
    fi
    formatted "$tree/$folder/sample.cpp"
    if ! bash "$root/tools/check_format.sh" "$tree" >/dev/null 2>&1; then
        echo "$folder/: a formatted file failed"
        status=1
    fi
done
exit $status
