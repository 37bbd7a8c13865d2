#pragma once

#include "tests/support/jet4_writer.h"

#include "platform/legacy_source.h"

#include <QString>

// Files of the earlier version (VuruvEd.mdb) for tests of the real reader and of the import, written by the
// Jet 4 writer: FUNCS with codigo, Nome, CTPS, DEPTO (a department code) and OBS, which the import ignores,
// and DEPTOS with CODIGO and NOME.

// Rows of FUNCS give codigo, Nome, CTPS and DEPTO; rows of DEPTOS give CODIGO and NOME.
std::vector<jet4::Table> legacyTables(const std::vector<jet4::Row>& funcs, const std::vector<jet4::Row>& deptos);

// Writes such a file at `path`, whole.
void writeLegacyFile(const QString& path, const std::vector<jet4::Row>& funcs, const std::vector<jet4::Row>& deptos);

// The reason `read` is refused for; "(not refused)" when it is not.
template <typename Read> QString refusalOf(Read&& read) {
    try {
        read();
    } catch (const LegacyReadError& error) {
        return error.reason();
    }
    return QStringLiteral("(not refused)");
}
