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
# printing/'s layers: engine, then convert, then dialogs; no file outside them.
expect fail printing/engine printing/dialogs/frmPrint.h || status=1
expect fail printing/engine printing/convert/html_export.h || status=1
expect fail printing/convert printing/dialogs/frmPrinting.h || status=1
expect fail printing/dialogs printing/page_range.h || status=1
expect fail printing core/minutes.h || status=1
expect pass printing/dialogs printing/convert/html_export.h || status=1
expect pass printing/convert printing/engine/qcPrinter.h || status=1
expect pass printing/engine core/minutes.h || status=1
expect fail core main/FrmMain.h || status=1
expect fail platform controls/text_box.h || status=1
expect fail main entries/lManual.h || status=1
expect fail entries reports/rlt_espelho.h || status=1
expect fail core minutes.h || status=1
expect pass reports entries/lManual.h || status=1
expect pass entries main/locOperador.h || status=1
expect pass grid core/minutes.h || status=1
exit $status
