#!/usr/bin/env bash
# Fails when a folder includes a header of a folder that comes later in the dependency order
# platform → controls → core → grid → document → printing → export → main → entries/reports → app,
# or a sibling other than the allowed ones: reports/ may include entries/, never the reverse.
# Tests, benchmarks and tools may include any folder. Usage: check_include_order.sh <source root>
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

declare -A rank=([platform]=0 [controls]=1 [core]=2 [grid]=3 [document]=4 [printing]=5 [export]=6
                 [main]=7 [entries]=8 [reports]=8 [app]=9 [resources]=0)

allowed() { # including folder, included folder
    local from=$1 to=$2
    [[ $from == "$to" ]] && return 0
    [[ -z ${rank[$to]+x} ]] && return 1
    [[ $from == reports && $to == entries ]] && return 0
    ((rank[$to] < rank[$from]))
}

status=0
for folder in "${!rank[@]}"; do
    [[ -d $folder ]] || continue
    while IFS=: read -r file line text; do
        target=$(sed -E 's/.*#[[:space:]]*include[[:space:]]+"([^"]+)".*/\1/' <<<"$text")
        to=${target%%/*}
        if [[ $target != */* ]]; then
            echo "$file:$line: include without its folder: \"$target\""
            status=1
        elif ! allowed "$folder" "$to"; then
            echo "$file:$line: $folder/ may not include $to/ (\"$target\")"
            status=1
        fi
    done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' "$folder" --include='*.h' --include='*.cpp' || true)
done
exit $status
