#pragma once

#include <QString>

// The files the program keeps under its own names (in its folder: Config.cfg, a restored copy Dados.BKR and its
// journal, the copies it sets aside, its working files) are plain files: regular files with that one name. Anything
// else under such a name was put there by someone else: a symbolic link leads to another file, a hard link is another
// file's name too, a FIFO blocks whoever opens it, a folder or a device is no file at all. The program neither reads,
// writes, locks, moves nor removes it, and names it to the user instead.

// What is at `path` when it is there but is no plain file, as the user reads it after "é" ("um link simbólico",
// "uma pasta", "um FIFO (pipe nomeado)", …); empty for a plain file or nothing. Never follows a link.
QString notAPlainFile(const QString& path);

// What is at `path` when it is there and is neither a regular file nor a symbolic link to one (nor to nothing yet):
// "um FIFO (pipe nomeado)", "uma pasta", "um link simbólico para um FIFO (pipe nomeado)", …; empty otherwise. For a
// file of the user's own that may be reached through a link, as a settings file kept elsewhere may.
QString notARegularFile(const QString& path);

// Opens the plain file at `path` with `flags` (O_RDONLY, O_RDWR, and O_CREAT for a file the program makes, mode
// 0666 before the umask) without following a link and without waiting on a FIFO. -1 when there is no plain file to
// open: errno says why (EPERM for something that is no plain file), and `found`, when given, what is there instead
// (empty when nothing is, or it could not be opened for another reason).
int openPlainFile(const QString& path, int flags, QString* found = nullptr);
// The same for a file the program only reads, which the user may keep under other names too (a back-up archive): a
// hard link is opened as the file it is.
int openRegularFile(const QString& path, int flags, QString* found = nullptr);
