#pragma once

#include "platform/file_identity.h"
#include "platform/file_sharing.h"

#include <QString>
#include <optional>

class QSaveFile;

// Every finished file the program writes takes the place of the old one here. The new file reaches
// the disk before the rename, and the folder that records the rename after it, so a success the
// user was told of survives a power cut.

// Puts the file at `from` in the place of `to` in one step (rename(2)), so a reader finds the old
// file or the new one, never neither; QFile::rename refuses a target that exists. Both must be on
// one file system. False when it fails, with errno saying why.
// The file takes the permissions of the one it replaces, or those the umask gives a new file: files
// are written into private temporaries (0600), and a report in a shared folder must stay readable by
// the colleagues the user's umask lets read it. A file shared WithFolder is then given to the folder's users
// (platform/file_sharing.h).
bool replaceFile(const QString& from, const QString& to, FileSharing sharing = FileSharing::Personal);

// The same, for a name that must not be taken from another file: false with errno EEXIST when `to` exists (a link
// or a folder of that name included), and that stays as it was. The file moved is a plain file of the program's
// (platform/plain_file.h): anything else at `from` is neither changed nor moved (errno EPERM). With `expected`, only
// that very file is moved: another one under `from` now (put there since it was judged) stays (errno ESTALE).
bool moveToNewName(const QString& from, const QString& to, FileSharing sharing = FileSharing::Personal,
                   std::optional<FileIdentity> expected = std::nullopt);

// rename(2) of `from` to `to` that never writes over what is at `to` (errno EEXIST, and both stay), and leaves the
// file's permissions as its maker set them. A file system that knows no such rename gets a look first.
bool renameWithoutReplacing(const QString& from, const QString& to);

// The `number`th name a file set aside under a mark takes: `marked` and `extension` for the first, then "-2", "-3" …
// between them ("Horalis.recusado.BKP", "Horalis.recusado-2.BKP"; "Dados.BKR.recusado", "Dados.BKR.recusado-2"), so
// that every file the program sets aside is numbered alike and an earlier one is never written over.
QString numberedName(const QString& marked, const QString& extension, int number);

// Commits `file` (Qt syncs it and renames it over its target) and syncs its folder. QSaveFile already
// gives the permissions replaceFile gives: the replaced file's, or a new file's.
bool commitReplacement(QSaveFile& file, FileSharing sharing = FileSharing::Personal);

// Syncs the folder that holds `path`, so a rename or a new name in it is on the disk.
bool syncFolderOf(const QString& path);
