#pragma once

#include "platform/file_sharing.h"

#include <QString>
#include <QStringList>

// A database file the program keeps under a name of its own (a restored copy Dados.BKR, the copies set aside) and the
// files SQLite keeps beside it: its rollback journal ("-journal") or write-ahead log ("-wal"), which hold the other
// half of an unfinished transaction, and the log's index ("-shm"). A journal belongs to its file: one left beside a
// new file of the same name is rolled into it at its first open and ruins it, and a file moved without its journal
// loses the half that puts it right. So the journal goes wherever its file goes.

// The suffixes SQLite adds to a database's name for its companions: the rollback journal and the write-ahead log, which
// hold the other half of an unfinished transaction, and the log's index. Spelled here only.
inline const QString kJournalSuffix = QStringLiteral("-journal");
inline const QString kLogSuffix = QStringLiteral("-wal");
inline const QString kLogIndexSuffix = QStringLiteral("-shm");
inline const QString kCompanionSuffixes[] = {kJournalSuffix, kLogSuffix, kLogIndexSuffix};
// The two that hold a transaction's other half.
inline const QString kUnfinishedHalfSuffixes[] = {kJournalSuffix, kLogSuffix};

// The companions of `path` that exist, whatever they are.
QStringList companionsOf(const QString& path);

// The first companion of `path` that is not a plain file; empty when there is none. Such a thing is nobody's
// journal, and is left alone.
QString strangeCompanionOf(const QString& path);

// Whether `path` has a journal or a log that is not empty: the file alone is not what it holds.
bool hasUnfinishedTransaction(const QString& path);

// Removes the companions of `path`; false, with errno, when one stays (EPERM: it is no plain file, and is left alone).
bool removeCompanions(const QString& path);

// Moves the companions of `from` to the same names beside `to`, never over anything there; false, with errno, when
// one could not be moved (EPERM: it is no plain file).
bool moveCompanions(const QString& from, const QString& to, FileSharing sharing = FileSharing::Personal);
