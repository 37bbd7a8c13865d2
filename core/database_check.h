#pragma once

#include <QString>

// Whether a file may take the place of the program's database: a whole SQLite database that passes
// its integrity check and holds the program's four tables. A restore never installs a file that
// fails here.
struct DatabaseCheck {
    bool ok = false;
    QString problem; // what is wrong, in Portuguese, to show the user; empty when ok
};

DatabaseCheck checkDatabaseFile(const QString& path);
