#include "core/config_file.h"

#include "core/settings_keys.h"
#include "platform/clock.h"
#include "platform/profile_file.h"
#include "platform/program_info.h"
#include "platform/trusted_links.h"

#include <optional>

namespace modGENERAL {
namespace {

constexpr int kProfileReadLimit = 50;

bool isDatabaseLocation(const QString& section, const QString& key) {
    return section.compare(QLatin1String(config_keys::kBaseLocal.section), Qt::CaseInsensitive) == 0 &&
           key.compare(QLatin1String(config_keys::kBaseLocal.key), Qt::CaseInsensitive) == 0;
}

} // namespace

// Config.cfg names the database, so a link on the way to it is followed only where this user, root or the folder's
// owner made it (platform/trusted_links.h): root's link in the office's program folder leads to the group's data
// folder, where the file is read, written, checked and shared as a plain file of its own. Another account's link is
// the name itself, which nothing opens (platform/plain_file.h) and the start names.
FollowedLinks configFileLinks() {
    return followTrustedLinks(program_info::folder() + QStringLiteral("Config.cfg"));
}

QString configFilePath() {
    return configFileLinks().path;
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
