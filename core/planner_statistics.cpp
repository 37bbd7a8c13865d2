/*
 * Drops four statistics tables inside one transaction, committed only after the last drop has run.
 */
#include "core/planner_statistics.h"

#include "core/database_connection.h"
#include "platform/dao/database.h"

void dropPlannerStatistics(const QString& path) {
    dao::Database database = dao::Database::open(path, databaseConnectString());
    dao::Transaction dropping(database);
    // IF EXISTS lets a file hold just some of these.
    for (const char* table : {"sqlite_stat1", "sqlite_stat2", "sqlite_stat3", "sqlite_stat4"})
        database.Execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QString::fromLatin1(table)));
    dropping.commit();
}
