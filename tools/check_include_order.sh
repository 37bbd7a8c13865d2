#!/usr/bin/env bash
# Fails when a folder includes a header of a folder that comes later in the dependency order of
# cmake/folder_order.cmake (the build's own), or a folder beside it on the same level: entries/ and reports/
# include neither each other; when a class's member (a constructor and a destructor too) is defined outside the folder
# (or printing/ layer) that declares the class; and when files include one another in a circle. Tests, benchmarks and
# tools may include any folder.
# Usage: check_include_order.sh <source root>
set -euo pipefail
order_file=$(cd "$(dirname "$0")/.." && pwd)/cmake/folder_order.cmake
table_sql=$(cd "$(dirname "$0")" && pwd)/table_sql.pl
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

# "folder=level" for each folder of the order, folders on one line sharing their level.
ranks=$(awk '/^set\(horalis_folder_order$/ { inside = 1; next }
    inside && /^\)/ { exit }
    inside { gsub(/"/, ""); ++level; for (i = 1; i <= NF; ++i) printf "%s=%d ", $i, level }' "$order_file")
[[ -n $ranks ]] || { echo "$order_file: no folder order (set(horalis_folder_order ...) over several lines)"; exit 1; }
read -ra folders <<<"$(sed -E 's/=[0-9]+//g' <<<"$ranks")"
present=()
for folder in "${folders[@]}"; do [[ -d $folder ]] && present+=("$folder"); done
((${#present[@]})) || exit 0
status=0

# Only core/ and platform/dao/ write SQL on the program's tables; everyone else calls the table's owner in core/.
# tools/table_sql.pl reads the SQL each file builds (literals joined, .arg() filled, names holding a text read as
# their text) and tells where it names a table; of the owners it reads only the names their headers define.
mapfile -t sql_sources < <(find "${present[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
if ((${#sql_sources[@]})); then
    perl "$table_sql" "${sql_sources[@]}" || status=1
fi

# A testing header (name_testing.h) opens a class's inner state to the tests and benchmarks, as Qt's private
# headers do: no program file includes one but the file that implements it (name_testing.cpp).
testing_includes=$(
    { grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^"]*_testing\.h"' "${present[@]}" \
        --include='*.h' --include='*.cpp' || true; } |
        awk -F: '{
            text = $0; sub(/^[^:]*:[^:]*:/, "", text)
            match(text, /"[^"]+"/); target = substr(text, RSTART + 1, RLENGTH - 2)
            if ($1 != substr(target, 1, length(target) - 2) ".cpp")
                printf "%s:%s: only tests and benchmarks may include \"%s\"\n", $1, $2, target
        }'
)
if [[ -n $testing_includes ]]; then
    echo "$testing_includes"
    status=1
fi

# Outside grid/ the program includes only the grid's public headers: the control, its types, the property set a
# grid built in code is loaded from, the search of a row by text and a cell read as a number (and the two they
# include). The rest are the control's inner pieces.
grid_public='CellGrid.h grid_types.h property_bag.h grid_search.h cell_number.h grid_fwd.h grid_font.h'
grid_inner=$(
    { grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"grid/' "${present[@]}" --include='*.h' --include='*.cpp' || true; } |
        awk -F: -v public="$grid_public" '
        BEGIN { split(public, names, " "); for (i in names) allowed["grid/" names[i]] = 1 }
        $1 !~ /^grid\// {
            text = $0; sub(/^[^:]*:[^:]*:/, "", text)
            match(text, /"[^"]+"/); target = substr(text, RSTART + 1, RLENGTH - 2)
            if (!(target in allowed)) printf "%s:%s: \"%s\" is inside the grid; include its public headers\n", $1, $2, target
        }'
)
if [[ -n $grid_inner ]]; then
    echo "$grid_inner"
    status=1
fi

# A class's members are defined where the class is declared: in its folder and, inside printing/, in its layer, so
# that a reader of a folder finds every member of the classes it declares there. A class is declared where its name
# is followed by its "{", on that line or a later one (its bases may take several lines). A name declared as a class
# in two places is passed over: which one a definition belongs to is the namespace's to say.
mapfile -t headers < <(find "${present[@]}" -type f -name '*.h' | sort)
class_homes=$(
    ((${#headers[@]})) || exit 0
    awk '
        function home(file,   parts, n) {
            n = split(file, parts, "/")
            return (parts[1] == "printing" && n > 2) ? parts[1] "/" parts[2] : parts[1]
        }
        function declare(name) {
            if (name in homes && homes[name] != home(FILENAME)) clash[name] = 1
            homes[name] = home(FILENAME)
        }
        # Whether the text opens a body before it ends a declaration: 1 opens, -1 ends, 0 neither yet.
        function opens(text,   brace, semicolon) {
            brace = index(text, "{"); semicolon = index(text, ";")
            if (brace && (!semicolon || brace < semicolon)) return 1
            return semicolon ? -1 : 0
        }
        FNR == 1 { pending = "" }
        pending != "" {
            state = opens($0)
            if (state == 1) declare(pending)
            if (state != 0) pending = ""
            next
        }
        match($0, /^(class|struct) [A-Za-z_][A-Za-z0-9_]*/) {
            split(substr($0, RSTART, RLENGTH), words, " ")
            state = opens(substr($0, RSTART + RLENGTH))
            if (state == 1) declare(words[2])
            else if (state == 0) pending = words[2]
        }
        END { for (name in homes) if (!(name in clash)) print name, homes[name] }' "${headers[@]}"
)
foreign_members=$(
    { grep -rnE '^([A-Za-z_][^(;]*\b)?[A-Za-z_][A-Za-z0-9_]*::~?[A-Za-z_][A-Za-z0-9_]*\(' "${present[@]}" --include='*.cpp' || true; } |
        awk -v homes="$class_homes" '
        BEGIN { n = split(homes, pairs, "\n"); for (i = 1; i <= n; ++i) { split(pairs[i], kv, " "); home[kv[1]] = kv[2] } }
        {
            colon = index($0, ":"); file = substr($0, 1, colon - 1); rest = substr($0, colon + 1)
            colon = index(rest, ":"); line = substr(rest, 1, colon - 1); text = substr(rest, colon + 1)
            if (!match(text, /[A-Za-z_][A-Za-z0-9_]*::~?[A-Za-z_][A-Za-z0-9_]*\(/)) next
            qualified = substr(text, RSTART, RLENGTH - 1); split(qualified, names, "::"); cls = names[1]
            if (!(cls in home)) next
            n = split(file, parts, "/"); from = (parts[1] == "printing" && n > 2) ? parts[1] "/" parts[2] : parts[1]
            if (from != home[cls])
                printf "%s:%s: %s is a member of %s, declared in %s/; define it there\n", file, line, qualified, cls, home[cls]
        }'
)
if [[ -n $foreign_members ]]; then
    echo "$foreign_members"
    status=1
fi

{ grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' "${present[@]}" --include='*.h' --include='*.cpp' || true; } |
    awk -F: -v ranks="$ranks" '
    BEGIN {
        split(ranks, pairs, " ")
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
    END { exit status }' || status=1

# The files of a folder include one another in no circle: of two rules that need each other, one is made to stand on
# the other (what both need goes into a file of its own), and a rule never includes the window that asks for it. A
# header and its source are one file here, and so is a class's private header (name_p.h) with the class's own.
loops=$(
    { grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' "${present[@]}" --include='*.h' --include='*.cpp' || true; } |
        awk -F: '
        function unit(path) { sub(/\.(h|cpp)$/, "", path); sub(/_p$/, "", path); return path }
        {
            text = $0; sub(/^[^:]*:[^:]*:/, "", text)
            match(text, /"[^"]+"/); from = unit($1); target = unit(substr(text, RSTART + 1, RLENGTH - 2))
            if (from != target) print from, target
        }' | sort -u | tsort 2>&1 >/dev/null |
        awk '/input contains a loop/ { if (loop != "") print loop; loop = ""; next }
            { sub(/^tsort: /, ""); loop = loop (loop == "" ? "" : ", ") $0 }
            END { if (loop != "") print loop }' || true
)
if [[ -n $loops ]]; then
    while IFS= read -r loop; do echo "files include one another in a circle: $loop"; done <<<"$loops"
    status=1
fi

# Inside printing/ the same holds for its layers, engine → convert → dialogs: the drawing engine includes neither
# the converters nor the dialogs, and the converters do not include the dialogs. Every file of printing/ lies in
# one of them.
if [[ -d printing ]]; then
    unlayered=$(find printing -type f \( -name '*.h' -o -name '*.cpp' \) | grep -vE '^printing/(engine|convert|dialogs)/' || true)
    [[ -z $unlayered ]] || { printf '%s: printing/ files lie in engine/, convert/ or dialogs/\n' $unlayered; status=1; }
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
        END { exit status }' || status=1
fi

exit "$status"
