#pragma once

#include "platform/legacy_source.h"

#include <QString>
#include <QStringList>
#include <map>
#include <optional>

// An earlier-version file kept in memory, for tests and benchmarks of the import: tables of named fields,
// read as the real reader reads them (names in any case, a missing table or field refused with its reason).
class FakeLegacySource : public LegacySource {
public:
    struct Table {
        QStringList fields;
        std::vector<LegacyRow> rows;
    };

    // The old file's two tables as the import reads them: FUNCS (codigo, Nome, CTPS, DEPTO) and DEPTOS
    // (CODIGO, NOME).
    static FakeLegacySource withTables(std::vector<LegacyRow> funcs, std::vector<LegacyRow> deptos);
    // `employees` employees, codes 1…N, in `departments` departments.
    static FakeLegacySource withEmployees(int employees, int departments = 5);

    std::vector<LegacyRow> readTable(const QString& table, const QStringList& fields) override;

    std::map<QString, Table> tables; // by name, as written in the file
    std::optional<QString> failure;  // when set, every read is refused with this reason
    QStringList tablesRead;          // in the order read
};
