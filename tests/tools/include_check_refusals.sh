#!/usr/bin/env bash
# The source-tree check must refuse each of these small trees (an include against the order, SQL on a table
# outside its owner, a testing header in program code, a printing layer reaching up) and accept what is allowed.
set -uo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# Writes one source file of the given text into an empty tree and compares the check's verdict with the expected.
expect_source() { # expected result (pass|fail), file, source text
    local expected=$1 file=$2 source=$3
    rm -rf "${tree:?}"/*
    mkdir -p "$tree/$(dirname "$file")"
    printf '%s\n' "$source" >"$tree/$file"
    if bash "$check" "$tree" >/dev/null; then actual=pass; else actual=fail; fi
    if [[ $actual != "$expected" ]]; then
        echo "$file holding $source: expected $expected, got $actual"
        return 1
    fi
}

expect() { # expected result (pass|fail), folder, included text
    expect_source "$1" "$2/sample.cpp" "#include \"$3\""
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

# A testing header: refused in every program file, its own implementation file excepted.
expect_in_file() { # expected result (pass|fail), file, included text
    expect_source "$1" "$2" "#include \"$3\""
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

# SQL on the program's tables belongs to core/ and platform/dao/ alone; the samples include nothing, which the
# include check takes as it is.
expect_source fail main/sample.cpp 'const QString k = QStringLiteral("SELECT Nome FROM FUNCS WHERE Codigo = ?");' || status=1
expect_source fail reports/sample.cpp $'const char* k = "SELECT Nome FROM "\n    /* joined */ "empresas ORDER BY Nome";' || status=1
expect_source fail entries/sample.cpp 'db.Execute("DELETE FROM [HORAS] WHERE mesano = ?");' || status=1
expect_source fail entries/sample.cpp 'db.Execute("INSERT OR IGNORE INTO \"Horas\" (Matricula) VALUES (?)");' || status=1
expect_source fail export/sample.cpp 'auto k = R"sql(UPDATE FUNCS SET Nome = ?)sql";' || status=1
expect_source fail main/sample.cpp 'auto k = "SELECT f.Nome FROM Config c, main.FUNCS f";' || status=1
expect_source fail platform/sample.cpp 'auto k = "SELECT 1 FROM x LEFT JOIN horas h ON h.Matricula = 1";' || status=1
expect_source fail main/sample.cpp 'auto rows = database->OpenRecordset(QStringLiteral("FUNCS"));' || status=1
expect_source pass core/sample.cpp 'auto k = "SELECT Nome FROM FUNCS";' || status=1
expect_source pass platform/dao/sample.cpp 'auto k = "DELETE FROM HORAS";' || status=1
expect_source pass tests/main/sample.cpp 'auto k = "SELECT * FROM EMPRESAS";' || status=1
expect_source pass bench/sample.cpp 'auto k = "SELECT * FROM EMPRESAS";' || status=1
expect_source pass main/sample.cpp '// SELECT Nome FROM FUNCS is core/employees'"'"'s' || status=1
expect_source pass main/sample.cpp 'auto k = QStringLiteral("da linha %1 da tabela FUNCS"); source.readTable("FUNCS", {});' || status=1
expect_source pass main/sample.cpp 'auto k = "SELECT Nome FROM FUNCSX ORDER BY Nome, Horas"; auto c = '"'"'"'"'"'; auto n = 1'"'"'000;' || status=1
exit $status
