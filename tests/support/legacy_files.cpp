/*
 * Describes the FUNCS and DEPTOS tables with the rows given and has the Jet 4 writer turn them
 * into one file.
 */
#include "tests/support/legacy_files.h"

#include "tests/support/ui_test.h"

std::vector<jet4::Table> legacyTables(const std::vector<jet4::Row>& funcs, const std::vector<jet4::Row>& deptos) {
    using jet4::ColumnType;
    jet4::Table employees{QStringLiteral("FUNCS"),
                          {{QStringLiteral("codigo"), ColumnType::LongInt},
                           {QStringLiteral("Nome"), ColumnType::Text, 50},
                           {QStringLiteral("CTPS"), ColumnType::Text, 50},
                           {QStringLiteral("DEPTO"), ColumnType::LongInt},
                           {QStringLiteral("OBS"), ColumnType::Text, 100}},
                          {}};
    // Each row is copied and gets the OBS text as its fifth value. Callers must give exactly four,
    // since the writer throws when a row's count differs from the columns.
    for (jet4::Row row : funcs) {
        row.push_back(QStringLiteral("ignorado pela importação"));
        employees.rows.push_back(std::move(row));
    }
    jet4::Table departments{
        QStringLiteral("DEPTOS"),
        {{QStringLiteral("CODIGO"), ColumnType::LongInt}, {QStringLiteral("NOME"), ColumnType::Text, 50}},
        deptos};
    return {employees, departments};
}

void writeLegacyFile(const QString& path, const std::vector<jet4::Row>& funcs, const std::vector<jet4::Row>& deptos) {
    // The bytes are complete before writeFile is called, so rows the writer refuses leave the path
    // untouched.
    writeFile(path, jet4::databaseBytes(legacyTables(funcs, deptos)));
}
