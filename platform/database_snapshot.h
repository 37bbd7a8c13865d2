#pragma once

#include <QString>

// Copies the database at `databasePath` into a new file at `targetPath` through SQLite's online
// back-up, which reads every page inside one read transaction: the copy is the database as it stood
// at one moment, even while other connections write to it. Throws VbError when it cannot.
void snapshotDatabase(const QString& databasePath, const QString& targetPath);
