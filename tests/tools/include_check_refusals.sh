#!/usr/bin/env bash
# The include check must refuse each of these small trees and accept the allowed sibling.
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

# A testing header: refused in every program file, its own implementation file excepted.
expect_in_file() { # expected result (pass|fail), file, included text
    local expected=$1 file=$2 include=$3
    rm -rf "${tree:?}"/*
    mkdir -p "$tree/$(dirname "$file")"
    printf '#include "%s"\n' "$include" >"$tree/$file"
    if bash "$check" "$tree" >/dev/null; then actual=pass; else actual=fail; fi
    if [[ $actual != "$expected" ]]; then
        echo "$file including \"$include\": expected $expected, got $actual"
        return 1
    fi
}
expect_in_file fail main/FrmMain.cpp grid/CellGrid_testing.h || status=1
expect_in_file fail grid/CellGrid.cpp grid/CellGrid_testing.h || status=1
expect_in_file fail grid/CellGrid_p.h grid/CellGrid_testing.h || status=1
expect_in_file pass grid/CellGrid_testing.cpp grid/CellGrid_testing.h || status=1

expect fail core main/FrmMain.h || status=1
expect fail platform controls/text_box.h || status=1
expect fail main entries/lManual.h || status=1
expect fail entries reports/rlt_espelho.h || status=1
expect fail core minutes.h || status=1
expect pass reports entries/lManual.h || status=1
expect pass entries main/locOperador.h || status=1
expect pass grid core/minutes.h || status=1
exit $status
