#include "core/config_file.h"

#include "core/settings_keys.h"
#include "platform/clock.h"
#include "platform/profile_file.h"
#include "platform/program_info.h"

namespace modGENERAL {
namespace {

constexpr int kProfileReadLimit = 50;

bool isDatabaseLocation(const QString& section, const QString& key) {
    return section.compare(QLatin1String(config_keys::kBaseLocal.section), Qt::CaseInsensitive) == 0 &&
           key.compare(QLatin1String(config_keys::kBaseLocal.key), Qt::CaseInsensitive) == 0;
}

} // namespace

QString configFilePath() {
    return program_info::folder() + QStringLiteral("Config.cfg");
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
