#!/usr/bin/env bash
# The include check must refuse each of these small trees and accept the includes the order allows.
set -uo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

expect() { # expected result (pass|fail), folder, included text
    local expected=$1 folder=$2 include=$3
    rm -rf "${tree:?}"/*
    mkdir -p "$tree/$folder"
    printf '#include "%s"\n' "$include" >"$tree/$folder/sample.cpp"
    if bash "$check" "$tree" >/dev/null; then actual=pass; else actual=fail; fi
    if [[ $actual != "$expected" ]]; then
        echo "$folder/ including \"$include\": expected $expected, got $actual"
        return 1
    fi
}

status=0
expect fail core main/FrmMain.h || status=1
expect fail platform controls/text_box.h || status=1
expect fail main entries/lManual.h || status=1
expect fail entries reports/rlt_espelho.h || status=1
expect fail core minutes.h || status=1
expect fail reports entries/lManual.h || status=1
expect fail forms main/FrmMain.h || status=1
expect fail forms reports/hours_statement.h || status=1
expect fail export forms/day_rows.h || status=1
expect pass main forms/locOperador.h || status=1
expect pass entries forms/day_rows.h || status=1
expect pass reports forms/statement_source.h || status=1
expect pass forms export/report_output.h || status=1
expect pass entries main/window_openers.h || status=1
expect pass reports main/FrmMain.h || status=1
expect pass grid core/minutes.h || status=1
exit $status
