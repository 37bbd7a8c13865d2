#pragma once

#include "core/month_balances.h"
#include "core/text_columns.h"
#include "platform/dao/database.h"

#include <QString>
#include <memory>

namespace modGENERAL {

// The program folder, ending in '/'.
QString CaminhoApp();

// Opens CaminhoBanco shared and read-write. A file held by another user: string 121 and the
// program ends. Any other failure: the plain error box naming OpendDB. Either way none comes back,
// and the caller's next use fails in its own error handling (see requireDatabase).
std::unique_ptr<dao::Database> OpendDB();

} // namespace modGENERAL

namespace modHoralis {

// Adds the fields of kFieldsAddedAtStart and the indexes of kIndexesAddedAtStart when missing; run at every start,
// silent when there is nothing to do.
void AtualizaBanco();

struct AddedField {
    const char* table;
    const char* field;
    dao::FieldType type;
};
// Fields that databases of earlier installations lack and every start adds.
inline constexpr AddedField kFieldsAddedAtStart[] = {{"FUNCS", "VALOR_HORA", dao::FieldType::Currency}};
// The indexes on HORAS that every start adds to databases of earlier installations: the one the bank balances are
// summed through, and the one of the month rows whose balances they leave to the program (core/month_balances.h).
inline constexpr char kBalanceIndex[] = "HORAS_Saldo";
inline constexpr const char* kIndexesAddedAtStart[] = {kBalanceIndex, month_balances::kUnsummableRowsIndex};

} // namespace modHoralis

// The schema of a database the program has started on: the delivered one and the index of the month rows the bank
// balances do not sum, whose condition is built from the month key rule and so is not written in the schema file. The
// one the restore compares a copy with, and the tests' databases are made from.
QString programSchema();

// ";pwd=" and the database password setting.
QString databaseConnectString();

// The open database, or error 91 as VB raises it for a database that OpendDB could not open.
dao::Database& requireDatabase(const std::unique_ptr<dao::Database>& database);
