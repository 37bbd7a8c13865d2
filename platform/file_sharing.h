#pragma once

#include <QString>
#include <optional>

// Whom a file the program writes is for, and so which permissions it gets.
enum class FileSharing {
    // A file written for the user (a report, an export): a new file takes the permissions the umask gives, and a
    // replaced file keeps its own.
    Personal,
    // One of the program's own files (Config.cfg, a restored copy set aside, a database a restore makes), or a
    // back-up archive and the refused copy beside it. Where the group shares the folder, whoever may write the folder
    // must be able to write it, whatever the umask of the user who happened to make it, or the next user cannot save
    // Config.cfg, use the database, nor replace or restore the back-up. Wherever it lies, other accounts get nothing:
    // it holds the office's names and hours, or where they are kept.
    WithFolder,
};

// Takes every permission for other accounts from the open regular file, and, when `folder` is shared by its group (it
// may write there, or the folder is set-group-ID, so that what is made there is the group's; the README's data folder
// is both), gives it the folder's group, group read, and group write when its owner may write it (a file made
// read-only stays so). Only a file of the running user's with one link is changed (root's start included): anyone
// else's file and a hard link stay as they are. A file that cannot take the folder's group (its owner is not a
// member) keeps its group bits as they were, so no other group gains access.
void shareWithFolder(int descriptor, const QString& folder);

// The same for the regular file at `path` (a link there is left alone).
void shareWithFolder(const QString& path, const QString& folder);

// The group the user is outside of, when that is why they may not `access` (R_OK, W_OK, X_OK, or'ed) the file or
// folder at `path` (a link followed): it is that group's, its group bits allow it, and the user is neither its owner
// nor a member of the group in this login (one added since takes effect at the next). Its name, or its number when it
// has none; nothing when the user may, or when something else is in the way.
std::optional<QString> groupTheUserIsOutside(const QString& path, int access);

// The group of the file or folder at `path` (a link followed): its name, or its number when it has none; empty when
// nothing is there.
QString groupNameOf(const QString& path);

// Whose the file at `path` is and who may do what with it, as a box tells it: "de 'maria', do grupo 'horas', com as
// permissões rw------- (600)". Empty when it cannot be told.
QString ownerAndPermissionsOf(const QString& path);
