#pragma once

#include <QByteArray>
#include <QString>

// Whole files in memory, as the document's part files are handled. Reading throws VbError 53 for a
// missing file and 75 for one that cannot be read; writing replaces the file in one step (QSaveFile), so
// a failed write leaves the old file as it was, and throws VbError 75.
namespace whole_file {

QByteArray read(const QString& path);
void write(const QString& path, const QByteArray& bytes);

} // namespace whole_file
