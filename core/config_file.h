#pragma once

#include "platform/trusted_links.h"

#include <QDate>
#include <QString>

struct ProfileKey;

// Config.cfg in the program folder: the database location and the month last shown, shared by
// everyone who runs the program from that folder.
namespace modGENERAL {

// The value of `key` in `section`, at most its first 50 characters; the default (also cut to 50)
// when the key is missing, and the default in full when the key is there but empty.
// The database location (Base/Local) is read whole: a long path must not send the program to
// another database.
QString LeIni(const QString& section, const QString& key, const QString& defaultValue);

// Writes the value, creating the file, section or key as needed, replacing the file at once.
// False when it could not be written or the value holds a line break or NUL; the caller says so.
bool GravaIni(const QString& section, const QString& key, const QString& value);

// The file Config.cfg is: the program folder's, or where links there lead that this user, root or their folder's owner
// made (the README's data folder, through root's link); another account's link met on the way, itself.
QString configFilePath();
// The same, with the link met on the way that was not followed, where there was one.
FollowedLinks configFileLinks();

} // namespace modGENERAL

// LeIni and GravaIni for a key the program names in config_keys.
QString readConfig(const ProfileKey& key, const QString& defaultValue = QString());
bool writeConfig(const ProfileKey& key, const QString& value);

// The month last chosen in a month picker. Written as ISO yyyy-MM-dd; read as ISO or as dd/MM/yyyy
// (the form of older files), so a Config.cfg shared between machines never misreads a month.
// Reads today's date when nothing usable is stored.
QDate readMesCorrente();
bool writeMesCorrente(const QDate& date);
