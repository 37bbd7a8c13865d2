/*
 * Queries the EMPRESAS table over the caller's connection and tells whether two companies are the
 * same. The two list functions copy their rows into vectors, while the register's set and the
 * lookup by code hand back an open recordset for the caller to move through. Deletion acts on
 * whichever row that set stands at. The comparison and the display text work on listed values
 * alone and run no query.
 */
#include "core/companies.h"

#include "core/record_helpers.h"
#include "core/row_limits.h"
#include "core/unreadable_values.h"
#include "platform/dao/recordset.h"

namespace companies {

std::vector<Listed> inNameOrder(dao::Database& database) {
    std::vector<Listed> listed;
    for (dao::Recordset rows =
             database.OpenRecordset(QStringLiteral("SELECT Nome, Codigo, CNPJ_CPF FROM EMPRESAS ORDER BY Nome"));
         !rows.Eof(); rows.MoveNext())
        listed.push_back({rows("Codigo").Value().toLongLong(), modGENERAL::SemNulo(rows("Nome").Value()),
                          modGENERAL::SemNulo(rows("CNPJ_CPF").Value())});
    return listed;
}

std::vector<Listed> inCodeOrder(dao::Database& database, const QString& schema) {
    std::vector<Listed> listed;
    // A schema name cannot be a bound parameter, so it goes into the text as a quoted identifier.
    for (dao::Recordset rows = database.OpenRecordset(
             QStringLiteral("SELECT Codigo, Nome, CNPJ_CPF FROM %1.EMPRESAS ORDER BY Codigo").arg(dao::quoted(schema)));
         !rows.Eof(); rows.MoveNext())
        listed.push_back({rows.Fields(0).Value().toLongLong(), rows.Fields(1).Value().toString(),
                          rows.Fields(2).Value().toString()});
    return listed;
}

namespace {

QString digitsOf(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if (c.isDigit()) digits += c;
    return digits;
}

} // namespace

bool sameCompany(const Listed& one, const Listed& other) {
    const QString taxId = digitsOf(one.CNPJ_CPF);
    const QString otherTaxId = digitsOf(other.CNPJ_CPF);
    // Only digits count: "11.444.777/0001-61" and "11444777000161" match. Once both sides have
    // digits, the names are not consulted.
    if (!taxId.isEmpty() && !otherTaxId.isEmpty()) return taxId == otherTaxId;
    const QString name = one.Nome.simplified();
    // Without the empty check, two blank names would compare as equal.
    return !name.isEmpty() && name.compare(other.Nome.simplified(), Qt::CaseInsensitive) == 0;
}

QString namedWithTaxId(const Listed& company) {
    const QString name = unreadable_values::shownName(company.Nome);
    const QString taxId = company.CNPJ_CPF.trimmed();
    if (taxId.isEmpty()) return name;
    const QString kind = digitsOf(taxId).size() == 11 ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
    // The three texts are filled in by one call, so a "%2" inside a company's name stays as typed.
    return QStringLiteral("%1 (%2 %3)").arg(name, kind, unreadable_values::shownName(taxId));
}

dao::Recordset registerSet(dao::Database& database) {
    return database.OpenRecordset(QStringLiteral("SELECT * FROM EMPRESAS ORDER BY Nome"));
}

void deleteCurrent(dao::Recordset& registered) {
    registered.Delete();
}

dao::Recordset byCode(dao::Database& database, int32_t code) {
    return database.OpenRecordset(QStringLiteral("SELECT * FROM EMPRESAS WHERE CODIGO = ?"), {code});
}

int64_t nextCode(dao::Database& database) {
    // Two scalar subqueries always give one row, so Eof needs no test; max is Null when the table
    // is empty.
    dao::Recordset codes = database.OpenRecordset(
        QStringLiteral("SELECT (SELECT seq FROM sqlite_sequence WHERE name = 'EMPRESAS'), (SELECT max(Codigo) FROM "
                       "EMPRESAS)"));
    return row_limits::nextCode(codes.Fields(0).Value(), codes.Fields(1).Value());
}

std::optional<qlonglong> lowestCode(dao::Database& database) {
    dao::Recordset lowest = database.OpenRecordset(QStringLiteral("SELECT MIN(Codigo) AS Codigo FROM EMPRESAS"));
    const QVariant code = lowest("Codigo").Value();
    // MIN over an empty table still returns a row, holding Null, so the value is tested instead of
    // Eof.
    if (!code.isValid()) return std::nullopt;
    return code.toLongLong();
}

std::optional<int32_t> firstWithTaxIdPrefix(dao::Database& database, const QString& text) {
    // ?1 is bound once and used twice: "11.4" is compared with the first four characters stored.
    // An empty text matches every row whose CNPJ_CPF is not Null.
    dao::Recordset found = database.OpenRecordset(
        QStringLiteral("SELECT Codigo FROM EMPRESAS WHERE substr(CNPJ_CPF, 1, length(?1)) = ?1 COLLATE PTBR "
                       "ORDER BY Nome, Codigo"),
        {text});
    if (found.Eof()) return std::nullopt;
    return found.Fields(0).Value().toInt();
}

} // namespace companies
