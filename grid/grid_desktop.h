#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// What the grid asks of the desktop and the locale: where the user's desktop is, and items of the locale.
namespace grid_desktop {

// The first of `candidates` that is an existing folder; empty when none is.
QString firstExistingFolder(const QStringList& candidates);

// The user's desktop folder, else the documents folder, else the home folder; empty when none exists.
QString desktopFolder();

// Tests point the desktop at a folder of their own; an empty text restores the real look-up.
void setDesktopFolderOverride(const QString& folder);

// An item of the user's locale by its GetLocaleInfo code, as text; empty for a code this program does not know.
QString localeInfo(int32_t code);

} // namespace grid_desktop
