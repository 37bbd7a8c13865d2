#include "core/config_file.h"

#include "core/settings_keys.h"
#include "platform/clock.h"
#include "platform/profile_file.h"
#include "platform/program_info.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <climits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace modGENERAL {
namespace {

constexpr int kProfileReadLimit = 50;

bool isDatabaseLocation(const QString& section, const QString& key) {
    return section.compare(QLatin1String(config_keys::kBaseLocal.section), Qt::CaseInsensitive) == 0 &&
           key.compare(QLatin1String(config_keys::kBaseLocal.key), Qt::CaseInsensitive) == 0;
}

// Where the symbolic link at `path` leads, when no one but root can have put it there: the link is root's, in a folder
// of root's that neither its group nor others may write. None for anything else.
std::optional<QString> whereRootsLinkLeads(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    const QByteArray name = QFile::encodeName(path);
    struct stat link {};
    struct stat folderStatus {};
    if (::lstat(name.constData(), &link) != 0 || !S_ISLNK(link.st_mode) || link.st_uid != 0) return std::nullopt;
    if (::stat(QFile::encodeName(folder).constData(), &folderStatus) != 0 || folderStatus.st_uid != 0 ||
        (folderStatus.st_mode & (S_IWGRP | S_IWOTH)))
        return std::nullopt;
    char target[PATH_MAX];
    const ssize_t length = ::readlink(name.constData(), target, sizeof target);
    if (length <= 0 || length == ssize_t(sizeof target)) return std::nullopt;
    const QString leadsTo = QFile::decodeName(QByteArray(target, length));
    return QDir::isAbsolutePath(leadsTo) ? leadsTo : folder + QLatin1Char('/') + leadsTo;
}

} // namespace

// Config.cfg names the database, so a link under its name could send the program to another file's, and is refused
// (platform/plain_file.h). One only root can have put there is the administrator's: the file then lies beside the
// group's data, outside a program folder the group must not write, and is read, written, checked and shared there,
// as a plain file of its own.
QString configFilePath() {
    const QString inProgramFolder = program_info::folder() + QStringLiteral("Config.cfg");
    return whereRootsLinkLeads(inProgramFolder).value_or(inProgramFolder);
}

QString LeIni(const QString& section, const QString& key, const QString& defaultValue) {
    const int limit = isDatabaseLocation(section, key) ? -1 : kProfileReadLimit;
    const std::optional<QString> found = ProfileFile(configFilePath()).value(section, key);
    if (!found) return defaultValue.left(limit);
    if (found->isEmpty()) return defaultValue;
    return found->left(limit);
}

bool GravaIni(const QString& section, const QString& key, const QString& value) {
    return ProfileFile(configFilePath()).setValue(section, key, value);
}

} // namespace modGENERAL

QString readConfig(const ProfileKey& key, const QString& defaultValue) {
    return modGENERAL::LeIni(sectionOf(key), QString::fromUtf8(key.key), defaultValue);
}

bool writeConfig(const ProfileKey& key, const QString& value) {
    return modGENERAL::GravaIni(sectionOf(key), QString::fromUtf8(key.key), value);
}

QDate readMesCorrente() {
    const QString stored = readConfig(config_keys::kMesCorrente);
    for (const QString& format : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd/MM/yyyy")}) {
        const QDate date = QDate::fromString(stored.trimmed(), format);
        if (date.isValid()) return date;
    }
    return appClock().now().date();
}

bool writeMesCorrente(const QDate& date) {
    return writeConfig(config_keys::kMesCorrente, date.toString(Qt::ISODate));
}
