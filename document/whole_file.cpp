/*
 * Reads or replaces a file in one call and reports failures as exceptions.
 */
#include "document/whole_file.h"

#include "platform/failure_texts.h"
#include "platform/file_replace.h"
#include "platform/vb_error.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace whole_file {

QByteArray read(const QString& path) {
    QFile file(path);
    if (!file.exists())
        throw VbError(vb_errors::kFileNotFound,
                      QStringLiteral("Arquivo não encontrado: %1").arg(QDir::toNativeSeparators(path)));
    if (!file.open(QIODevice::ReadOnly)) failFile(QStringLiteral("ler"), path, file.errorString());
    QByteArray bytes = file.readAll();
    // readAll returns the bytes it got even when reading fails midway, so only the error state
    // tells of a short read.
    if (file.error() != QFileDevice::NoError) failFile(QStringLiteral("ler"), path, file.errorString());
    return bytes;
}

void write(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // The first failing step skips the rest; without a commit QSaveFile drops its temporary file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !commitReplacement(file))
        failFile(QStringLiteral("gravar"), path, file.errorString());
}

} // namespace whole_file
