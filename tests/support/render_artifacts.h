#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

// When HORALIS_ARTIFACTS names a folder, rendering tests leave the images (and printed files) they check there,
// so that a person can look at them.
inline void SaveRenderArtifact(const QImage& image, const QString& name) {
    const QString folder = qEnvironmentVariable("HORALIS_ARTIFACTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    image.save(QDir(folder).filePath(name + QStringLiteral(".png")), "PNG");
}

// The PDF twin: a printed file left in the same folder under `name`.pdf.
inline void SavePdfArtifact(const QByteArray& pdf, const QString& name) {
    const QString folder = qEnvironmentVariable("HORALIS_ARTIFACTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(name + QStringLiteral(".pdf")));
    if (file.open(QIODevice::WriteOnly)) file.write(pdf);
}
