#pragma once

#include <QString>

// Whether a file may take the place of the program's database. A restore never installs a file
// that fails here.
struct DatabaseCheck {
    bool ok = false;
    QString problem; // what is wrong, in Portuguese, to show the user; empty when ok
};

// A whole SQLite database that passes its integrity check and holds the program's four tables.
// The file is only read, and nothing is left beside it.
DatabaseCheck checkDatabaseFile(const QString& path);

// The same, and one this installation can use: its password is the one of the connect string in
// use (a file without one is refused when that string names one), its tables have every field of the
// delivered schema (but those every start adds), and it holds nothing the program does not make
// (no trigger, no view, no table or index beyond the program's schema, SQLite's own and the password's).
// For a file that comes from a back-up archive; the database in use is the user's own.
DatabaseCheck checkRestorableDatabase(const QString& path);
