#!/usr/bin/env bash
# The build itself must refuse an include against the folder order: compiled with the flags the build gives a
# folder's sources (from compile_commands.json), a header of a later folder is not found, quoted or in angle brackets,
# and one of an earlier folder is. Usage: build_include_refusals.sh <build folder> <source root>
set -uo pipefail
build=$1
root=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# For each folder, the compiler and the include flags of one of its sources, one per line, in $work/<folder>.
python3 - "$build/compile_commands.json" "$root" "$work" <<'PY'
import json, os, shlex, sys
commands, root, work = sys.argv[1:4]
for entry in json.load(open(commands)):
    path = os.path.relpath(entry["file"], root)
    folder = path.split(os.sep)[0]
    target = os.path.join(work, folder)
    if path.startswith("..") or "_autogen" in path or os.path.exists(target):
        continue
    words = shlex.split(entry["command"])
    if "ccache" in os.path.basename(words[0]):
        words = words[1:]
    flags, pending = [words[0]], False
    for word in words[1:]:
        if pending or word.startswith(("-I", "-isystem", "-iquote")):
            flags.append(word)
            pending = word in ("-I", "-isystem", "-iquote")
    with open(target, "w") as out:
        out.write("\n".join(flags) + "\n")
PY

expect() { # expected result (found|refused), folder, included header ("name" or <name>)
    local expected=$1 folder=$2 header=$3
    [[ $header == \<* ]] || header="\"$header\""
    if [[ ! -f $work/$folder ]]; then
        echo "no compile command for a source of $folder/"
        return 1
    fi
    local -a flags
    mapfile -t flags <"$work/$folder"
    printf '#if !__has_include(%s)\n#error not found\n#endif\n' "$header" >"$work/probe.cpp"
    if "${flags[@]}" -fsyntax-only -x c++ "$work/probe.cpp" 2>/dev/null; then actual=found; else actual=refused; fi
    if [[ $actual != "$expected" ]]; then
        echo "$folder/ including $header: expected $expected, got $actual"
        return 1
    fi
}

status=0
expect refused platform controls/text_box.h || status=1
expect refused core main/FrmMain.h || status=1
expect refused grid document/qcDocument.h || status=1
expect refused main entries/lManual.h || status=1
expect refused entries reports/rlt_espelho.h || status=1
expect refused reports entries/lManual.h || status=1
expect refused forms main/FrmMain.h || status=1
expect refused forms '<main/FrmMain.h>' || status=1
expect refused core '<reports/rlt_Manual.h>' || status=1
expect found grid core/minutes.h || status=1
expect found reports main/FrmMain.h || status=1
expect found main '<forms/locOperador.h>' || status=1
expect found reports forms/statement_source.h || status=1
expect found forms export/report_output.h || status=1
expect found app reports/rlt_espelho.h || status=1
expect found platform platform/version.h || status=1
expect found document platform/version.h || status=1
exit $status
