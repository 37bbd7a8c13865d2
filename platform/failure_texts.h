#pragma once

#include <QString>

// A failure of the system's or of SQLite's as the user reads it: what happened, in Portuguese, and then the
// original text as a technical detail, "não há espaço suficiente em disco (No space left on device)". Starts in
// lower case, to follow a colon.
QString systemFailureText(int errnoValue);
QString sqliteFailureText(int resultCode);
// The same with SQLite's own message for the failure in place of the code's general text ("unsupported file format"
// for an error of SQLite's): what SQLite found, in its words.
QString sqliteFailureText(int resultCode, const QString& sqliteMessage);

// A failure's description (a sentence of its own, "Disco cheio.") to follow a colon inside another sentence: its first
// letter in lower case where the second is, or where it is the article "O" or "A", and no full stop.
QString afterColon(QString description);

// Raises VbError 75, "Não foi possível ler '…': …": `what` ("ler", "gravar", "criar") could not be done to the file at
// `path`, for `why`, which follows the colon.
[[noreturn]] void failFile(const QString& what, const QString& path, const QString& why);
// The same of a read of the file at `path` that failed with errno `error`, or, where that is 0, found the file ending
// before what was found of it was read (readData, platform/file_data.h): it was changed meanwhile.
[[noreturn]] void failToRead(const QString& path, int error);
