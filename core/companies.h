#pragma once

#include "platform/dao/database.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// The companies: the one place that reads EMPRESAS or deletes its rows. Windows and reports call these with the
// connection they hold and write no SQL of their own on the table. Every value is a bound parameter; none of these
// begins or commits a transaction. All raise the database's errors.
namespace companies {

// A company as the company lists show it.
struct Listed {
    int64_t Codigo = 0; // whole, as stored: a code beyond a company's range is the caller's to refuse, never cut
    QString Nome{};     // empty for Null
    QString CNPJ_CPF{}; // empty for Null
};

// Every company by name.
std::vector<Listed> inNameOrder(dao::Database& database);
// Every company of the database `schema` of the connection (main, or one attached to it) by code, as stored.
std::vector<Listed> inCodeOrder(dao::Database& database, const QString& schema);

// Whether two companies, of two databases, are one. The CNPJ (or CPF) is a company's identity where both have one: a
// company renamed after one of the two was made is still itself, and one of the same name with another number is
// another. Without a number on either side, the name tells, case aside, and blanks as a reader sees them: none at
// either end, one between words however many were typed; a blank name tells nothing.
bool sameCompany(const Listed& one, const Listed& other);
// "Padaria Silva (CNPJ 11.444.777/0001-61)": a company as a box names it; a number of eleven digits is a person's, a
// CPF.
QString namedWithTaxId(const Listed& company);

// The register's set: every field of every company by name, a recordset whose rows the register edits, adds
// and deletes.
dao::Recordset registerSet(dao::Database& database);

// Deletes the company current in `registered` (a set registerSet opened), and only its row: its employees and
// their month rows stay, still carrying its code, so that deleting a company never takes away the hours typed for
// anyone. The row leaves the set. Raises 3167 when another user deleted it first (it has left the set all the
// same), and the database's other errors.
void deleteCurrent(dao::Recordset& registered);

// Every field of the company `code`; no current record when there is none.
dao::Recordset byCode(dao::Database& database, int32_t code);

// The code the next company stored gets (row_limits::nextCode), which may lie past the highest a company can have.
int64_t nextCode(dao::Database& database);

// The lowest company code; none when there is no company.
std::optional<qlonglong> lowestCode(dao::Database& database);

// The code of the first company by name (then code) whose CNPJ/CPF begins with `text`; the comparison stands
// where a pattern would, so "%", "_" or "[" are only characters.
std::optional<int32_t> firstWithTaxIdPrefix(dao::Database& database, const QString& text);

} // namespace companies
