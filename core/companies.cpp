#include "core/companies.h"

#include "core/record_helpers.h"
#include "core/row_limits.h"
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
    dao::Recordset codes = database.OpenRecordset(
        QStringLiteral("SELECT (SELECT seq FROM sqlite_sequence WHERE name = 'EMPRESAS'), (SELECT max(Codigo) FROM "
                       "EMPRESAS)"));
    return row_limits::nextCode(codes.Fields(0).Value(), codes.Fields(1).Value());
}

std::optional<qlonglong> lowestCode(dao::Database& database) {
    dao::Recordset lowest = database.OpenRecordset(QStringLiteral("SELECT MIN(Codigo) AS Codigo FROM EMPRESAS"));
    const QVariant code = lowest("Codigo").Value();
    if (!code.isValid()) return std::nullopt;
    return code.toLongLong();
}

std::optional<int32_t> firstWithTaxIdPrefix(dao::Database& database, const QString& text) {
    dao::Recordset found = database.OpenRecordset(
        QStringLiteral("SELECT Codigo FROM EMPRESAS WHERE substr(CNPJ_CPF, 1, length(?1)) = ?1 COLLATE PTBR "
                       "ORDER BY Nome, Codigo"),
        {text});
    if (found.Eof()) return std::nullopt;
    return found.Fields(0).Value().toInt();
}

} // namespace companies
