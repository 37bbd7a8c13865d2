#!/usr/bin/env bash
# Fails when a folder includes a header of a folder that comes later in the dependency order
# platform → controls → core → grid → document → printing → export → forms → main → entries/reports → app,
# or a sibling: entries/ and reports/ include neither each other.
# Tests, benchmarks and tools may include any folder. Usage: check_include_order.sh <source root>
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

folders=(resources platform controls core grid document printing export forms main entries reports app)
present=()
for folder in "${folders[@]}"; do [[ -d $folder ]] && present+=("$folder"); done
((${#present[@]})) || exit 0

grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' "${present[@]}" --include='*.h' --include='*.cpp' |
    awk -F: '
    BEGIN {
        split("resources=0 platform=0 controls=1 core=2 grid=3 document=4 printing=5 export=6 forms=7 main=8 entries=9 reports=9 app=10", pairs, " ")
        for (i in pairs) { split(pairs[i], kv, "="); rank[kv[1]] = kv[2] }
        status = 0
    }
    {
        file = $1; line = $2
        text = $0; sub(/^[^:]*:[^:]*:/, "", text)
        match(text, /"[^"]+"/); target = substr(text, RSTART + 1, RLENGTH - 2)
        split(file, fromParts, "/"); from = fromParts[1]
        if (index(target, "/") == 0) { printf "%s:%s: include without its folder: \"%s\"\n", file, line, target; status = 1; next }
        split(target, toParts, "/"); to = toParts[1]
        if (from == to) next
        if (!(to in rank) || rank[to] >= rank[from]) {
            printf "%s:%s: %s/ may not include %s/ (\"%s\")\n", file, line, from, to, target; status = 1
        }
    }
    END { exit status }'
