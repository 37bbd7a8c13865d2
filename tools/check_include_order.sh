#!/usr/bin/env bash
# Fails when a folder includes a header of a folder that comes later in the dependency order of
# cmake/folder_order.cmake (the build's own), or a folder beside it on the same level: entries/ and reports/
# include neither each other; when a class's member (a constructor and a destructor too) is defined outside the folder
# (or printing/ layer) that declares the class; and when files include one another in a circle. Tests, benchmarks and
# tools may include any folder. Every form of include is read: quoted or in angle brackets, "#" or its digraph "%:",
# include, include_next or import, however spaced, continued on the next line, with comments inside or before it. One
# through a macro is refused, since no one can tell what it includes without compiling, and so is a path that climbs
# with ".." or starts at "/": it names no folder the check could hold it to. Every file of the ordered folders is read,
# whatever its ending (.h, .cpp, .hpp, .inc, .ipp, none): an include may name any of them, and the compiler reads it
# with the includer's roots. Only each folder's CMakeLists.txt, which CMake reads and no compiler does, is left out.
# A symbolic link among them is refused: the compiler would read the file it leads to as a file of the folder it
# stands in, under that folder's roots, while the check would hold it to nothing. Headers are read alike whoever
# includes them, so a header no source of its own folder includes is held to its folder's order too. Runs as a step
# of every build of the program, and as a test.
# Usage: check_include_order.sh <source root>
set -euo pipefail
source "$(cd "$(dirname "$0")" && pwd)/folder_order.sh"
table_sql=$(cd "$(dirname "$0")" && pwd)/table_sql.pl
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

ranks=$folder_ranks
read -ra folders <<<"$(sed -E 's/=[0-9]+//g' <<<"$ranks")"
present=()
for folder in "${folders[@]}"; do [[ -d $folder ]] && present+=("$folder"); done
((${#present[@]})) || exit 0

status=0

# A link "core/x.h" -> "../reports/y.h" included as "core/x.h" compiles against core/'s roots with reports/'s text;
# a linked folder does so for every file in it. The file itself belongs where it stands, or the include names it.
links=$(find "${present[@]}" -type l | sort)
if [[ -n $links ]]; then
    while IFS= read -r link; do
        printf '%s: a symbolic link (to %s); put the file itself here, or include it where it lies\n' \
            "$link" "$(readlink "$link")"
    done <<<"$links"
    status=1
fi

mapfile -t sources < <(find "${present[@]}" -type f ! -name CMakeLists.txt | sort)
((${#sources[@]})) || exit "$status"

# Every include of the program's files, one per line as "file:line:form:target". The form is quote or angle, with
# the path written plainly ("." and empty segments dropped); climbing or absolute, for a path with a ".." segment or
# one from the file system's root; or macro, the target then the text after the directive. The directive may start
# with "#" or its digraph "%:" and name include, include_next or import (GCC's). A line continued with a backslash
# is read joined, at its first line, and so is a comment that opens before the path and closes on a later line; a
# comment before the path, or before or after the "#", is passed over.
includes=$(awk '
    # The text after the blanks and whole comments it starts with; an open comment is kept for the caller to see.
    function skipped(text,   end) {
        while (1) {
            sub(/^[ \t]+/, "", text)
            if (substr(text, 1, 2) != "/*") return text
            end = index(substr(text, 3), "*/")
            if (end == 0) return text
            text = substr(text, end + 4)
        }
    }
    function opensComment(text) { return substr(text, 1, 2) == "/*" }
    function uncommented(text,   start, end) {
        while ((start = index(text, "/*")) > 0) {
            end = index(substr(text, start + 2), "*/")
            if (end == 0) return substr(text, 1, start - 1)
            text = substr(text, 1, start - 1) " " substr(text, start + end + 3)
        }
        sub(/\/\/.*/, "", text)
        return text
    }
    # The form of a quoted or angle-bracket path: climbing, absolute, or the form given.
    function pathForm(path, form) {
        if (substr(path, 1, 1) == "/") return "absolute"
        if (("/" path "/") ~ /\/\.\.\//) return "climbing"
        return form
    }
    function plain(path,   parts, n, i, out) {
        n = split(path, parts, "/")
        out = ""
        for (i = 1; i <= n; ++i)
            if (parts[i] != "" && parts[i] != ".") out = out (out == "" ? "" : "/") parts[i]
        return out
    }
    FNR == 1 { joined = "" }
    {
        text = $0
        if (joined != "") text = joined text; else first = FNR
        if (text ~ /\\$/) { joined = substr(text, 1, length(text) - 1); next }
        joined = ""
        rest = skipped(text)
        if (opensComment(rest)) { joined = text " "; next }
        if (substr(rest, 1, 1) == "#") rest = substr(rest, 2)
        else if (substr(rest, 1, 2) == "%:") rest = substr(rest, 3)
        else next
        rest = skipped(rest)
        if (opensComment(rest)) { joined = text " "; next }
        if (!match(rest, /^(include_next|include|import)/) || substr(rest, RLENGTH + 1) ~ /^[A-Za-z0-9_]/) next
        rest = skipped(substr(rest, RLENGTH + 1))
        if (opensComment(rest)) { joined = text " "; next }
        if (rest ~ /^"[^"]*"/) { target = substr(rest, 2, index(substr(rest, 2), "\"") - 1); form = pathForm(target, "quote") }
        else if (rest ~ /^<[^>]*>/) { target = substr(rest, 2, index(rest, ">") - 2); form = pathForm(target, "angle") }
        else if (rest ~ /^[A-Za-z_]/) { form = "macro"; target = uncommented(rest); sub(/[ \t]+$/, "", target) }
        else next
        if (form == "quote" || form == "angle") target = plain(target)
        printf "%s:%d:%s:%s\n", FILENAME, first, form, target
    }' "${sources[@]}")

# The includes of the program's own headers, "file:line:target": every quoted one, and those in angle brackets that
# name one of the tree's folders (an angle-bracket include finds a program header on the same include roots).
project_folders=" ${folders[*]} $(tr '\n' ' ' <<<"$unordered_folders")"
project_includes=$(awk -F: -v folders="$project_folders" '
    $3 == "quote" || ($3 == "angle" && index($4, "/") && index(folders, " " substr($4, 1, index($4, "/") - 1) " ")) { print $1 ":" $2 ":" $4 }' \
    <<<"$includes")

# An include through a macro names its header only once the preprocessor has run.
macro_includes=$(awk -F: '$3 == "macro" {
        text = $0; sub(/^[^:]*:[^:]*:[^:]*:/, "", text)
        printf "%s:%s: include through a macro (%s); name the header\n", $1, $2, text
    }' <<<"$includes")
if [[ -n $macro_includes ]]; then
    echo "$macro_includes"
    status=1
fi

# A path that climbs out of a folder with ".." names the folder it leaves, not the one it reaches, and one from the
# file system's root names none: the check could not tell what either reaches, and the include roots do not stop them
# (cmake/folder_order.cmake).
roundabout_includes=$(awk -F: '
    $3 == "climbing" { printf "%s:%s: \"%s\" climbs with ..; name the header from the source root\n", $1, $2, $4 }
    $3 == "absolute" { printf "%s:%s: \"%s\" is a path from /; name the header from the source root\n", $1, $2, $4 }' \
    <<<"$includes")
if [[ -n $roundabout_includes ]]; then
    echo "$roundabout_includes"
    status=1
fi

# Only core/ and platform/dao/ write SQL on the program's tables; everyone else calls the table's owner in core/.
# tools/table_sql.pl reads the SQL each file builds (literals joined, .arg() filled, names holding a text read as
# their text) and tells where it names a table; of the owners it reads only the names their headers define.
perl "$table_sql" "${sources[@]}" || status=1

# A testing header (name_testing.h) opens a class's inner state to the tests and benchmarks, as Qt's private
# headers do: no program file includes one but the file that implements it (name_testing.cpp).
testing_includes=$(awk -F: '$3 ~ /_testing\.h$/ && $1 != substr($3, 1, length($3) - 2) ".cpp" {
        printf "%s:%s: only tests and benchmarks may include \"%s\"\n", $1, $2, $3
    }' <<<"$project_includes")
if [[ -n $testing_includes ]]; then
    echo "$testing_includes"
    status=1
fi

# Outside grid/ the program includes only the grid's public headers: the control, its types, the property set a
# grid built in code is loaded from, the search of a row by text and a cell read as a number (and the two they
# include). The rest are the control's inner pieces.
grid_public='CellGrid.h grid_types.h property_bag.h grid_search.h cell_number.h grid_fwd.h grid_font.h'
grid_inner=$(awk -F: -v public="$grid_public" '
    BEGIN { split(public, names, " "); for (i in names) allowed["grid/" names[i]] = 1 }
    $1 !~ /^grid\// && $3 ~ /^grid\// && !($3 in allowed) {
        printf "%s:%s: \"%s\" is inside the grid; include its public headers\n", $1, $2, $3
    }' <<<"$project_includes")
if [[ -n $grid_inner ]]; then
    echo "$grid_inner"
    status=1
fi

# A class's members are defined where the class is declared: in its folder and, inside printing/, in its layer, so
# that a reader of a folder finds every member of the classes it declares there. A class is declared where its name
# is followed by its "{", on that line or a later one (its bases may take several lines). A name declared as a class
# in two places is passed over: which one a definition belongs to is the namespace's to say. Every file but a .cpp
# may declare a class; every file may define a member.
mapfile -t headers < <(printf '%s\n' "${sources[@]}" | grep -v '\.cpp$' || true)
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
    { grep -nHE '^([A-Za-z_][^(;]*\b)?[A-Za-z_][A-Za-z0-9_]*::~?[A-Za-z_][A-Za-z0-9_]*\(' "${sources[@]}" || true; } |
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

awk -F: -v ranks="$ranks" '
    BEGIN {
        split(ranks, pairs, " ")
        for (i in pairs) { split(pairs[i], kv, "="); rank[kv[1]] = kv[2] }
        status = 0
    }
    NF >= 3 {
        file = $1; line = $2; target = $3
        split(file, fromParts, "/"); from = fromParts[1]
        if (index(target, "/") == 0) { printf "%s:%s: include without its folder: \"%s\"\n", file, line, target; status = 1; next }
        split(target, toParts, "/"); to = toParts[1]
        if (from == to) next
        if (!(to in rank) || rank[to] >= rank[from]) {
            printf "%s:%s: %s/ may not include %s/ (\"%s\")\n", file, line, from, to, target; status = 1
        }
    }
    END { exit status }' <<<"$project_includes" || status=1

# Files include one another in no circle: of two rules that need each other, one is made to stand on the other (what
# both need goes into a file of its own), and a rule never includes the window that asks for it. A circle across
# folders is told too, besides the include against the order it always holds. Files of one name and different endings
# (a header, its source, its .ipp) are one file here, and so is a class's private header (name_p.h) with the class's.
loops=$(
    awk -F: '
        function unit(path) { sub(/\.[^.\/]*$/, "", path); sub(/_p$/, "", path); return path }
        NF >= 3 { from = unit($1); target = unit($3); if (from != target) print from, target }' <<<"$project_includes" |
        sort -u | tsort 2>&1 >/dev/null |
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
    unlayered=$(printf '%s\n' "${sources[@]}" | grep -E '^printing/' | grep -vE '^printing/(engine|convert|dialogs)/' || true)
    [[ -z $unlayered ]] || { printf '%s: printing/ files lie in engine/, convert/ or dialogs/\n' $unlayered; status=1; }
    awk -F: '
        BEGIN { rank["engine"] = 0; rank["convert"] = 1; rank["dialogs"] = 2; status = 0 }
        $1 ~ /^printing\// && $3 ~ /^printing\// {
            file = $1; line = $2; target = $3
            split(file, fromParts, "/"); from = fromParts[2]
            if (split(target, toParts, "/") < 3 || !(toParts[2] in rank)) {
                printf "%s:%s: \"%s\" lies in no layer of printing/\n", file, line, target; status = 1; next
            }
            to = toParts[2]
            if (rank[to] > rank[from]) {
                printf "%s:%s: printing/%s/ may not include printing/%s/ (\"%s\")\n", file, line, from, to, target; status = 1
            }
        }
        END { exit status }' <<<"$project_includes" || status=1
fi

exit "$status"
