#pragma once

#include <QString>

// Whether a file may take the place of the program's database. A restore never installs a file
// that fails here.
struct DatabaseCheck {
    bool ok = false;
    QString problem; // what is wrong, in Portuguese, to show the user; empty when ok
};

// A whole SQLite database, in a format this SQLite reads and writes, that passes its integrity check and holds the
// program's four tables.
// The file is only read, and nothing is left beside it. A link, or a file with a journal or a log beside it that is
// not empty, is refused: the check reads the file at its name as it stands, and would read neither.
DatabaseCheck checkDatabaseFile(const QString& path);

// The same, and one this installation can use: its password is the one of the connect string in
// use (a file without one is refused when that string names one); its tables and indexes are defined
// as the program defines them, column by column and constraint by constraint (a database of an
// earlier installation may lack what every start adds); it holds nothing the program does not make
// (no trigger, no view, no other table or index, nothing under SQLite's names but SQLite's own); the
// counter of each table with AUTOINCREMENT is a code the program holds, its highest included (the registers
// refuse a code past it); and its rows hold only what the program can (core/database_rows.h). For a file that
// comes from a back-up archive, and for the copy a back-up makes, which is checked whole as its restore will
// check it; the database in use is the user's own, and never checked so.
DatabaseCheck checkRestorableDatabase(const QString& path);
