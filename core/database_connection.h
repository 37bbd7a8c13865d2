#pragma once

#include "core/month_balances.h"
#include "core/text_columns.h"
#include "platform/dao/database.h"
#include "platform/file_identity.h"

#include <QString>
#include <memory>

namespace modGENERAL {

// The program folder, ending in '/'.
QString CaminhoApp();

// Opens CaminhoBanco shared and read-write. A file held by another user: string 121 and the
// program ends. A name that no longer leads to the file this copy holds its lock on (replaced or removed outside the
// program): one box, nothing written, and the program ends (stillTheDatabaseHeld, core/database_lock.h). Any other
// failure: the plain error box naming OpendDB. Either way none comes back, and the caller's next use fails in its own
// error handling (see requireDatabase).
std::unique_ptr<dao::Database> OpendDB();

} // namespace modGENERAL

// A connection kept for a read a window repeats (the main window's list, read again after every change), so that
// SQLite's cache of the file's pages outlives one read: a connection opened for each read finds its cache empty and
// reads every page of the list's index from the file again. What is read stays current, as SQLite checks at the start
// of every read whether another connection changed the file and drops its cache when one did. A database that is
// another file now (another path, or the file replaced, as a restore replaces it) is opened anew.
class KeptDatabase {
public:
    KeptDatabase();
    ~KeptDatabase();
    KeptDatabase(const KeptDatabase&) = delete;
    KeptDatabase& operator=(const KeptDatabase&) = delete;

    // The connection kept, or one OpendDB opens when there is none for CaminhoBanco's file; nullptr when OpendDB
    // failed (it has said why).
    dao::Database* get();
    bool isOpen() const { return m_database != nullptr; }
    // The next get opens a new connection: the one kept may be what a read failed on.
    void forget();

private:
    std::unique_ptr<dao::Database> m_database;
    QString m_path;
    FileIdentity m_file;
};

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
// Where that setting is kept, as a box names it: "a configuração SenhaBanco, na seção [Base] de '…'".
QString databasePasswordSetting();

// The open database, or error 91 as VB raises it for a database that OpendDB could not open.
dao::Database& requireDatabase(const std::unique_ptr<dao::Database>& database);
