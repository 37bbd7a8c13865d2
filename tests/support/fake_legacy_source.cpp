/*
 * Answers the import's table reads from memory. The two factories fill the tables, and readTable
 * picks the requested columns out of them, or throws the LegacyReadError a test wants to see.
 */
#include "tests/support/fake_legacy_source.h"

#include <algorithm>

// The values in each row must follow the field order given here, because readTable finds them by
// position.
FakeLegacySource FakeLegacySource::withTables(std::vector<LegacyRow> funcs, std::vector<LegacyRow> deptos) {
    FakeLegacySource source;
    source.tables["FUNCS"] = {{"codigo", "Nome", "CTPS", "DEPTO"}, std::move(funcs)};
    source.tables["DEPTOS"] = {{"CODIGO", "NOME"}, std::move(deptos)};
    return source;
}

// Builds predictable rows: with 5 departments, employee 12 is "Funcionário 00012" with CTPS
// "12/002" in department 12 % 5 + 1 = 3. The departments must not be 0 when there are employees,
// as the remainder divides by them.
FakeLegacySource FakeLegacySource::withEmployees(int employees, int departments) {
    std::vector<LegacyRow> funcs;
    funcs.reserve(static_cast<size_t>(employees));
    for (int code = 1; code <= employees; ++code)
        funcs.push_back({QString::number(code), QStringLiteral("Funcionário %1").arg(code, 5, 10, QChar('0')),
                         QStringLiteral("%1/00%2").arg(code).arg(code % 10), QString::number(code % departments + 1)});
    std::vector<LegacyRow> deptos;
    for (int code = 1; code <= departments; ++code)
        deptos.push_back({QString::number(code), QStringLiteral("Departamento %1").arg(code)});
    return withTables(std::move(funcs), std::move(deptos));
}

std::vector<LegacyRow> FakeLegacySource::readTable(const QString& table, const QStringList& fields) {
    // Noted before any check, so a refused read is listed too.
    tablesRead << table;
    if (failure) throw LegacyReadError(*failure);
    // The map's own lookup is case-sensitive, hence the search through its entries.
    const auto found = std::find_if(tables.begin(), tables.end(), [&](const auto& entry) {
        return entry.first.compare(table, Qt::CaseInsensitive) == 0;
    });
    if (found == tables.end()) throw LegacyReadError::missingTable(table);
    const Table& stored = found->second;
    // Columns are resolved before any row is read, so a missing field is refused even when the
    // table is empty. The picked values follow the order of the request, not that of the table.
    std::vector<qsizetype> columns;
    for (const QString& field : fields) {
        qsizetype column = 0;
        while (column < stored.fields.size() && stored.fields[column].compare(field, Qt::CaseInsensitive) != 0)
            ++column;
        if (column == stored.fields.size()) throw LegacyReadError::missingField(table, field);
        columns.push_back(column);
    }
    std::vector<LegacyRow> rows;
    rows.reserve(stored.rows.size());
    for (const LegacyRow& row : stored.rows) {
        LegacyRow picked;
        for (const qsizetype column : columns)
            picked.push_back(row.at(static_cast<size_t>(column)));
        rows.push_back(std::move(picked));
    }
    return rows;
}
