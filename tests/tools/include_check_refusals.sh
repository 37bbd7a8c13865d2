#!/usr/bin/env bash
# The source-tree check must refuse each of these small trees (an include against the order, SQL on a table
# outside its owner, a testing header in program code, a printing layer reaching up, a member defined away from its
# class, files that include one another in a circle, a symbolic link) and accept what is allowed; and the build's step
# that runs it must run it again in a build folder kept between builds whenever a file or link of the ordered folders
# appears, goes or changes.
set -uo pipefail
check=$1
tree=$(mktemp -d)
project=$(mktemp -d)
trap 'rm -rf "$tree" "$project"' EXIT

# Writes the given source files into an empty tree, each described in `written` for the message.
write_sources() { # each file followed by its source text
    written=()
    rm -rf "${tree:?}"/*
    while (($# >= 2)); do
        mkdir -p "$tree/$(dirname "$1")"
        printf '%s\n' "$2" >"$tree/$1"
        written+=("$1 holding $2")
        shift 2
    done
}

# Compares the check's verdict on the tree with the expected one; with a third argument, the check must also say it.
verdict() { # expected result (pass|fail), what the tree holds, text the check's output must contain
    local expected=$1 files=$2 said=${3:-} output
    if output=$(bash "$check" "$tree"); then actual=pass; else actual=fail; fi
    if [[ $actual != "$expected" ]]; then
        echo "$files: expected $expected, got $actual"
        return 1
    fi
    if [[ -n $said && $output != *"$said"* ]]; then
        echo "$files: the check did not say \"$said\" but: $output"
        return 1
    fi
}

described() { local files; printf -v files '%s; ' "${written[@]}"; echo "${files%; }"; }

expect_sources() { # expected result (pass|fail), then each file followed by its source text
    local expected=$1 written
    shift
    write_sources "$@"
    verdict "$expected" "$(described)"
}

# The tree of the given files, and a symbolic link `link` leading to `target`.
expect_with_link() { # expected result (pass|fail), link, target, then each file followed by its source text
    local expected=$1 link=$2 target=$3 written
    shift 3
    write_sources "$@"
    mkdir -p "$tree/$(dirname "$link")"
    ln -s "$target" "$tree/$link"
    verdict "$expected" "$(described); $link a link to $target"
}

# The check refuses the tree and says `said`.
expect_refusal_saying() { # text the check says, then each file followed by its source text
    local said=$1 written
    shift
    write_sources "$@"
    verdict fail "$(described)" "$said"
}

expect_source() { # expected result (pass|fail), file, source text
    expect_sources "$1" "$2" "$3"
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
expect fail printing/convert printing/dialogs/qcPrinter.h || status=1
expect pass printing/dialogs printing/dialogs/qcPrinter.h || status=1
expect pass printing/convert printing/engine/page_loop.h || status=1
expect pass printing/engine core/minutes.h || status=1

# A class's members are defined in the folder, and inside printing/ in the layer, that declares the class.
expect_sources fail printing/engine/qcPrinter.h $'class qcPrinter {\npublic:\n    void PrintDoc();\n};' \
    printing/dialogs/print_run.cpp $'#include "printing/engine/qcPrinter.h"\nvoid qcPrinter::PrintDoc() {}' || status=1
expect_sources fail core/access.h $'class Access final : public Base {\n    bool ask();\n};' \
    main/access_prompt.cpp $'#include "core/access.h"\nbool Access::ask() { return true; }' || status=1
expect_sources pass printing/dialogs/qcPrinter.h $'class qcPrinter {\npublic:\n    void PrintDoc();\n};' \
    printing/dialogs/qcPrinter_print.cpp $'#include "printing/dialogs/qcPrinter.h"\nvoid qcPrinter::PrintDoc() {}' || status=1
expect_sources pass core/a.h $'namespace a {\nstruct Row {\n    int f();\n};\n}' main/b.h $'namespace b {\nstruct Row {\n    int f();\n};\n}' \
    main/b.cpp $'#include "main/b.h"\nint b::Row::f() { return 0; }\nint Row::f() { return 1; }' || status=1
# A constructor and a destructor are members too, and a class whose "{" stands on a later line is declared there.
expect_sources fail core/access.h $'class Access {\npublic:\n    Access();\n};' \
    main/access_prompt.cpp $'#include "core/access.h"\nAccess::Access() {}' || status=1
expect_sources fail core/access.h $'class Access {\npublic:\n    ~Access();\n};' \
    main/access_prompt.cpp $'#include "core/access.h"\nAccess::~Access() = default;' || status=1
expect_sources fail core/access.h $'class Access\n    : public Base {\n    bool ask();\n};' \
    main/access_prompt.cpp $'#include "core/access.h"\nbool Access::ask() { return true; }' || status=1
expect_sources fail core/access.h $'class Access final : public Base\n{\n    bool ask();\n};' \
    main/access_prompt.cpp $'#include "core/access.h"\nbool Access::ask() { return true; }' || status=1
expect_sources pass core/access.h $'class Access {\npublic:\n    Access();\n    ~Access();\n};' \
    core/access.cpp $'#include "core/access.h"\nAccess::Access() {}\nAccess::~Access() = default;' || status=1
expect_sources pass core/access.h $'class Access;\nstruct Prompt\n{\n};' \
    main/access_prompt.cpp $'#include "core/access.h"\nAccess::Access() {}' || status=1

# No circle among the files of any folder: one rule stands on the other. A header and its source are one file, and a
# class's private header (name_p.h) is one with the class.
expect_sources fail core/employees.cpp '#include "core/record_helpers.h"' core/record_helpers.cpp '#include "core/employees.h"' || status=1
expect_sources fail core/access_password.cpp '#include "core/frmSenha.h"' core/frmSenha.h '#include "core/access_password.h"' || status=1
expect_sources pass core/employees.cpp '#include "core/field_text.h"' core/record_helpers.cpp $'#include "core/employees.h"\n#include "core/field_text.h"' || status=1
expect_sources fail document/qcFormatBlock.h '#include "document/format_text.h"' \
    document/format_text.cpp '#include "document/qcFormatBlock.h"' || status=1
expect_sources fail platform/dao/connection.cpp '#include "platform/dao/database.h"' \
    platform/dao/database.cpp '#include "platform/dao/connection.h"' || status=1
expect_sources fail platform/dao/connection.cpp '#include "platform/dao/database.h"' \
    platform/dao/database.h '#include "platform/dao/recordset.h"' platform/dao/recordset.cpp '#include "platform/dao/connection.h"' || status=1
expect_sources fail main/FrmMain_menus.cpp '#include "main/FrmMain.h"' main/FrmMain.h '#include "main/FrmMain_menus.h"' || status=1
expect_sources pass document/qcFormatBlock.h '#include "document/markup_state.h"' \
    document/format_text.h '#include "document/markup_state.h"' document/format_text.cpp '#include "document/qcFormatBlock.h"' || status=1
expect_sources pass grid/CellGrid_p.h '#include "grid/CellGrid.h"' grid/CellGrid.cpp '#include "grid/CellGrid_p.h"' || status=1

# A testing header: refused in every program file, its own implementation file excepted.
expect_in_file() { # expected result (pass|fail), file, included text
    expect_source "$1" "$2" "#include \"$3\""
}
expect_in_file fail main/FrmMain.cpp grid/CellGrid_testing.h || status=1
expect_in_file fail grid/CellGrid.cpp grid/CellGrid_testing.h || status=1
expect_in_file fail grid/CellGrid_p.h grid/CellGrid_testing.h || status=1
expect_in_file pass grid/CellGrid_testing.cpp grid/CellGrid_testing.h || status=1

# Every form of include is read, wherever it stands: a header that no source of its own folder includes is held to
# its folder's order as a source is; an include in angle brackets, spaced or continued on the next line, with a
# comment inside or before it, or written with the digraph "%:" or as GCC's #import, names the same header; an
# include through a macro is refused, since only the preprocessor can tell what it names.
expect_source fail forms/panel.h '#include "main/FrmMain.h"' || status=1
expect_source fail core/rows.h '#include <reports/rlt_Manual.h>' || status=1
expect_source fail forms/panel.cpp '#include <main/FrmMain.h>' || status=1
expect_source fail forms/panel.cpp '#  include "main/FrmMain.h"' || status=1
expect_source fail forms/panel.cpp '  # include<main/FrmMain.h>' || status=1
expect_source fail forms/panel.cpp '#include"main/FrmMain.h"' || status=1
expect_source fail forms/panel.cpp $'#include \\\n    "main/FrmMain.h"' || status=1
expect_source fail forms/panel.cpp '#include /* the window */ "main/FrmMain.h"' || status=1
expect_source fail forms/panel.cpp '#include_next <main/FrmMain.h>' || status=1
expect_source fail forms/panel.cpp $'#define HEADER "main/FrmMain.h"\n#include HEADER' || status=1
expect_source fail forms/panel.h '%:include "main/FrmMain.h"' || status=1
expect_source fail forms/panel.cpp '  %: include <main/FrmMain.h>' || status=1
expect_source fail forms/panel.cpp '#import "main/FrmMain.h"' || status=1
expect_source fail forms/panel.cpp '#/* the window */include "main/FrmMain.h"' || status=1
expect_source fail forms/panel.cpp '/* the window */ #include "main/FrmMain.h"' || status=1
expect_source fail forms/panel.cpp $'#include /* the\n   window */ "main/FrmMain.h"' || status=1
expect_source fail forms/panel.cpp $'/* the window\n */ #include "main/FrmMain.h"' || status=1
expect_source pass forms/panel.cpp $'/*\n#include "main/FrmMain.h"\n*/\n#include "forms/./day_rows.h"' || status=1
# A path is read as the compiler finds it: one that climbs with ".." is refused outright (it names the folder it
# leaves, and through the include roots' links it reaches any folder), and so is one from "/"; "." and doubled
# slashes are passed over before the folder is taken.
expect_source fail core/minutes.cpp '#include "core/../reports/mirror_months.h"' || status=1
expect_source fail platform/sample.h '#include "platform/../reports/balance_figures.h"' || status=1
expect_source fail core/minutes.cpp '#include "../reports/mirror_months.h"' || status=1
expect_source fail core/minutes.cpp '#include <core/../reports/mirror_months.h>' || status=1
expect_source fail core/minutes.cpp '#include <../reports/mirror_months.h>' || status=1
expect_source fail core/minutes.cpp '#include "../core/minutes.h"' || status=1
expect_source fail core/minutes.cpp '#include "/usr/src/horalis/reports/mirror_months.h"' || status=1
expect_source fail core/minutes.cpp '#include <reports//mirror_months.h>' || status=1
expect_source fail core/minutes.cpp '#include "reports//mirror_months.h"' || status=1
expect_source fail core/minutes.cpp '#include "./reports/mirror_months.h"' || status=1
expect_source pass core/minutes.cpp '#include "core//minutes.h"' || status=1
expect_source fail core/rows.cpp $'#define HEADER "core/minutes.h"\n#include HEADER' || status=1
expect_source fail main/sample.cpp '#include <tests/support/database_fixture.h>' || status=1
expect_source fail main/FrmMain.cpp '#include <grid/CellGrid_testing.h>' || status=1
expect_source fail forms/panel.cpp '#include <grid/grid_model.h>' || status=1
expect_sources fail core/employees.cpp '#include <core/record_helpers.h>' core/record_helpers.h '#include "core/employees.h"' || status=1
expect_source fail printing/engine/sample.cpp '#include <printing/dialogs/frmPrint.h>' || status=1
expect_source pass main/sample.cpp $'#include <QString>\n#include <forms/locOperador.h>\n#include <vector>' || status=1
expect_source pass forms/panel.h $'#include "export/report_output.h" // the report\n#include <core/minutes.h>' || status=1
expect_source pass main/sample.cpp '// #include "entries/lManual.h" is what the openers table spares main/' || status=1

# Every file an include can name is read, whatever its ending, for every rule: the compiler reads a .hpp, an .inc,
# an .ipp or a file with no ending as it reads a .h, with the roots of the file that includes it.
for name in rows.hpp rows.inc rows.ipp rows; do
    expect_source fail "core/$name" '#include "reports/rlt_Manual.h"' || status=1
    expect_source pass "core/$name" '#include "core/minutes.h"' || status=1
done
expect_source fail forms/panel.inc '#include <grid/grid_model.h>' || status=1
expect_source fail main/FrmMain.ipp '#include "grid/CellGrid_testing.h"' || status=1
expect_source fail core/rows.inc '#include "../reports/mirror_months.h"' || status=1
expect_source fail main/queries.inc 'auto k = QStringLiteral("SELECT Nome FROM FUNCS");' || status=1
expect_source fail printing/page_range.hpp '#include "printing/engine/page_loop.h"' || status=1
expect_sources fail core/employees.cpp '#include "core/record_helpers.inc"' core/record_helpers.inc '#include "core/employees.h"' || status=1
expect_sources pass core/employees.h '#include "core/employees.ipp"' core/employees.ipp '#include "core/employees.h"' || status=1
expect_sources fail core/access.hpp $'class Access {\n    bool ask();\n};' \
    main/access_prompt.ipp $'#include "core/access.hpp"\nbool Access::ask() { return true; }' || status=1
expect_sources fail main/tables 'inline const QString kHorasTable = QStringLiteral("HORAS");' \
    main/sample.cpp 'auto k = QStringLiteral("DELETE FROM ") + kHorasTable;' || status=1

# A symbolic link among the sources is refused, whatever it leads to: the compiler reads the file as one of the folder
# the link stands in, with that folder's roots, so "core/x.h" leading to "../reports/y.h" would bring reports/ into
# core/ unseen. A linked folder is refused alike.
expect_with_link fail core/x.h ../reports/y.h reports/y.h '#include "forms/day_rows.h"' \
    core/minutes.cpp '#include "core/x.h"' || status=1
expect_with_link fail core/x.h minutes.h core/minutes.h 'int minutes();' || status=1
expect_with_link fail core/views ../reports reports/y.h 'int y();' core/minutes.cpp '#include "core/views/y.h"' || status=1
expect_with_link fail core elsewhere elsewhere/minutes.h '#include "reports/y.h"' || status=1
expect_with_link fail core/gone.h nowhere.h core/minutes.h 'int minutes();' || status=1

# A circle across folders is told as a circle, besides the include against the order it holds.
expect_refusal_saying 'files include one another in a circle' core/a.h '#include "reports/b.h"' \
    reports/b.h '#include "core/a.h"' || status=1
expect_refusal_saying 'files include one another in a circle' entries/a.cpp '#include "reports/b.h"' \
    reports/b.cpp '#include "entries/a.h"' || status=1

# The grid's inner pieces stay inside grid/.
expect fail forms grid/grid_model.h || status=1
expect fail main grid/CellGrid_p.h || status=1
expect pass main grid/grid_types.h || status=1
expect pass grid/sample grid/grid_model.h || status=1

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

# A table name held in a name or filled in by .arg() is seen as the compiler and Qt would put it into the text.
expect_source fail main/sample.cpp 'const QString kTable = "HORAS"; const QString k = "SELECT * FROM " + kTable;' || status=1
expect_source fail reports/sample.cpp 'auto k = QStringLiteral("SELECT * FROM %1").arg("FUNCS");' || status=1
expect_source fail entries/sample.cpp 'static const char kTable[] = "HORAS";
void clear(dao::Database& db) {
    db.Execute(QStringLiteral("DELETE FROM %1 WHERE mesano = ?").arg(QLatin1String(kTable)), {month});
}' || status=1
expect_source fail main/sample.cpp 'const auto kTable = QStringLiteral("EMPRESAS");
auto k = QStringLiteral("UPDATE ") % kTable % QStringLiteral(" SET Nome = ?");' || status=1
expect_source fail reports/sample.cpp 'auto k = QString("SELECT %1 FROM %2").arg(field(), "funcs");' || status=1
expect_source fail reports/sample.cpp 'const QString kTable(QStringLiteral("HORAS"));
auto k = QStringLiteral("SELECT ATrab_%1 FROM %2").arg(day, 2, 10, QChar('"'"'0'"'"')).arg(kTable);' || status=1
expect_source fail main/sample.cpp $'#define TABLE "FUNCS"
auto k = "SELECT Nome FROM " TABLE " ORDER BY Nome";' || status=1
expect_source fail main/sample.cpp 'const QString kTable = "FUNCS"; auto rows = database->OpenRecordset(kTable);' || status=1
expect_source fail main/sample.cpp 'const QString kTable = "HORAS"; const QString kSelect = QStringLiteral("SELECT * FROM %1");
auto k = kSelect.arg(kTable);' || status=1
expect_sources fail core/tables.h 'inline const QString kHorasTable = QStringLiteral("HORAS");' \
    main/sample.cpp 'auto k = QStringLiteral("DELETE FROM ") + kHorasTable + " WHERE Matricula = ?";' || status=1
expect_source pass main/sample.cpp 'const QString kTable = "HORAS"; auto m = QStringLiteral("A tabela %1 está vazia.").arg(kTable);' || status=1
expect_source pass main/sample.cpp 'auto k = QStringLiteral("SELECT * FROM %1").arg("Config");
auto f = QStringLiteral("ATrab_%1").arg(day, 2, 10, QChar('"'"'0'"'"'));' || status=1
expect_source pass main/sample.cpp 'const QString kFrom = "SELECT * FROM "; auto k = kFrom + tableName();' || status=1
expect_source pass core/sample.cpp 'const QString kTable = "HORAS"; auto k = "SELECT * FROM " + kTable;' || status=1
# A name given its text in a source file is that file's own.
expect_sources pass main/a.cpp 'const QString kTable = "HORAS";' main/b.cpp 'auto k = "SELECT * FROM " + kTable;' || status=1

# The build's step, in a build folder kept from one build to the next as ./run.sh keeps build/: a small project that
# takes the check, the folder order and the step from this tree builds a target the step comes before. What appears
# among its sources after the first build must be refused by the next one, however it appears: a link beside the
# files, a link in a file's place to an older file, a dangling link, a linked folder, a file copied in with an old time.
# When nothing changed, the check is not run again. The project is built anew for each case, since a refused one fails
# every build until it goes.
source_root=$(cd "$(dirname "$check")/.." && pwd)
checking='Checking every include against the folder order'

build_project() { # sets `built` to pass or fail and `said` to what the build printed
    if said=$(cmake --build "$project/build" 2>&1); then built=pass; else built=fail; fi
}

# A fresh project of two allowed files, configured and built once; false when that first build does not pass.
fresh_project() {
    rm -rf "${project:?}"/*
    mkdir -p "$project/cmake" "$project/tools" "$project/core" "$project/reports"
    cp "$source_root/cmake/folder_order.cmake" "$project/cmake/"
    cp "$source_root"/tools/{check_include_order.sh,folder_order.sh,table_sql.pl,list_ordered_folders.sh} "$project/tools/"
    printf '%s\n' 'cmake_minimum_required(VERSION 3.25)' 'project(sample NONE)' 'include(cmake/folder_order.cmake)' \
        'add_custom_target(program ALL)' 'horalis_check_include_order_before(program)' >"$project/CMakeLists.txt"
    printf 'int minutes();\n' >"$project/core/minutes.h"
    printf '#include "core/minutes.h"\n' >"$project/reports/y.h"
    touch -d 2000-01-01 "$project/core/minutes.h" "$project/reports/y.h"
    if ! said=$(cmake -S "$project" -B "$project/build" -G Ninja 2>&1); then
        echo "the sample project was not configured: $said"
        return 1
    fi
    build_project
    if [[ $built != pass ]]; then
        echo "the sample project's first build failed: $said"
        return 1
    fi
}

# After the first build, `change` (run in the project) must make the next build fail saying `refusal`.
expect_next_build_refuses() { # what changed, refusal the check says, change
    local what=$1 refusal=$2 change=$3
    fresh_project || return 1
    (cd "$project" && eval "$change")
    build_project
    if [[ $built != fail || $said != *"$refusal"* ]]; then
        echo "the build after $what in a kept build folder: expected it refused saying \"$refusal\", got $built: $said"
        return 1
    fi
}

expect_next_build_refuses "a link added beside the files" 'core/x.h: a symbolic link' \
    'ln -s minutes.h core/x.h' || status=1
expect_next_build_refuses "a file replaced by a link to an older file" 'core/minutes.h: a symbolic link' \
    'printf "int older();\n" >core/older.h && touch -d 1999-01-01 core/older.h && ln -sf older.h core/minutes.h' || status=1
expect_next_build_refuses "a dangling link added" 'core/gone.h: a symbolic link' 'ln -s nowhere.h core/gone.h' || status=1
expect_next_build_refuses "a linked folder added" 'core/views: a symbolic link' 'ln -s ../reports core/views' || status=1
expect_next_build_refuses "a file with an include against the order copied in with its old time" \
    'core/ may not include reports/' \
    'printf "#include \"reports/y.h\"\n" >core/rows.h && touch -d 1999-01-01 core/rows.h' || status=1

# Unchanged, the next build leaves the check alone; a link that goes again lets the build pass.
if fresh_project; then
    build_project
    if [[ $built != pass || $said == *"$checking"* ]]; then
        echo "a build with nothing changed: expected it to pass without running the check, got $built: $said"
        status=1
    fi
    ln -s minutes.h "$project/core/x.h"
    build_project
    rm "$project/core/x.h"
    build_project
    if [[ $built != pass || $said != *"$checking"* ]]; then
        echo "a build after a refused link went again: expected the check run and passed, got $built: $said"
        status=1
    fi
else
    status=1
fi
exit $status
