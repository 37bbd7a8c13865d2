#!/usr/bin/env bash
# Fails when a folder includes a header of a folder that comes later in the dependency order
# platform → controls → core → grid → document → printing → export → main → entries/reports → app,
# or a sibling other than the allowed ones: reports/ may include entries/, never the reverse.
# Tests, benchmarks and tools may include any folder. Usage: check_include_order.sh <source root>
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

folders=(resources platform controls core grid document printing export main entries reports app)
present=()
for folder in "${folders[@]}"; do [[ -d $folder ]] && present+=("$folder"); done
((${#present[@]})) || exit 0

grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' "${present[@]}" --include='*.h' --include='*.cpp' |
    awk -F: '
    BEGIN {
        split("resources=0 platform=0 controls=1 core=2 grid=3 document=4 printing=5 export=6 main=7 entries=8 reports=8 app=9", pairs, " ")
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
        if (from == to || (from == "reports" && to == "entries")) next
        if (!(to in rank) || rank[to] >= rank[from]) {
            printf "%s:%s: %s/ may not include %s/ (\"%s\")\n", file, line, from, to, target; status = 1
        }
    }
    END { exit status }'

# Inside printing/ the same holds for its layers, engine → convert → dialogs: the drawing engine includes neither
# the converters nor the dialogs, and the converters do not include the dialogs. Every file of printing/ lies in
# one of them.
if [[ -d printing ]]; then
    unlayered=$(find printing -type f \( -name '*.h' -o -name '*.cpp' \) | grep -vE '^printing/(engine|convert|dialogs)/' || true)
    [[ -z $unlayered ]] || { printf '%s: printing/ files lie in engine/, convert/ or dialogs/\n' $unlayered; exit 1; }
    { grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"printing/' printing --include='*.h' --include='*.cpp' || true; } |
        awk -F: '
        BEGIN { rank["engine"] = 0; rank["convert"] = 1; rank["dialogs"] = 2; status = 0 }
        {
            file = $1; line = $2
            text = $0; sub(/^[^:]*:[^:]*:/, "", text)
            match(text, /"[^"]+"/); target = substr(text, RSTART + 1, RLENGTH - 2)
            split(file, fromParts, "/"); from = fromParts[2]
            if (split(target, toParts, "/") < 3 || !(toParts[2] in rank)) {
                printf "%s:%s: \"%s\" lies in no layer of printing/\n", file, line, target; status = 1; next
            }
            to = toParts[2]
            if (rank[to] > rank[from]) {
                printf "%s:%s: printing/%s/ may not include printing/%s/ (\"%s\")\n", file, line, from, to, target; status = 1
            }
        }
        END { exit status }'
fi
