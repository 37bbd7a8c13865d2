// Builds an empty Horalis database from the schema file: the Dados.mdb delivered next to the
// executable, or a fixture for a test.
//   make_database <schema.sql> <Dados.mdb> [database password]
#include "platform/dao/database.h"

#include <QFile>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s <schema.sql> <database file> [database password]\n", argv[0]);
        return 2;
    }
    QFile schema(QString::fromLocal8Bit(argv[1]));
    if (!schema.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    try {
        dao::createDatabaseFile(QString::fromLocal8Bit(argv[2]), QString::fromUtf8(schema.readAll()),
                                argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString());
    } catch (const dao::DaoError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.description()));
        return 1;
    }
    return 0;
}
