#pragma once

#include "core/gzip_file.h"

#include <QBuffer>
#include <QByteArray>

// Archives and their contents as bytes in memory, for tests that build or read archives.
inline QByteArray gzipped(const QByteArray& data) {
    QBuffer source;
    source.setData(data);
    source.open(QIODevice::ReadOnly);
    QBuffer target;
    target.open(QIODevice::WriteOnly);
    gzip_file::compress(source, target, QStringLiteral("Dados.mdb"));
    return target.data();
}

inline QByteArray gunzipped(const QByteArray& archive, int64_t maxBytes = int64_t{1} << 32) {
    QBuffer source;
    source.setData(archive);
    source.open(QIODevice::ReadOnly);
    QBuffer target;
    target.open(QIODevice::WriteOnly);
    gzip_file::expand(source, target, maxBytes);
    return target.data();
}
