#pragma once

#include "core/settings_keys.h"
#include "platform/clock.h"

#include <QString>

namespace backup_settings {

// "Now" as the back-up and restore windows write it into their date settings.
inline QString nowText() {
    return appClock().now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// True unless the user asked not to be reminded of the back-up (a stored number other than 0).
inline bool reminderWanted() {
    return readSettingNumber(settings_keys::kAvisosBackup) == 0;
}

} // namespace backup_settings
