#pragma once

#include <QDir>
#include <QImage>
#include <QString>

// When HORALIS_ARTIFACTS names a folder, rendering tests leave the images they check there as PNG files,
// so that a person can look at them.
inline void SaveRenderArtifact(const QImage& image, const QString& name) {
    const QString folder = qEnvironmentVariable("HORALIS_ARTIFACTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    image.save(QDir(folder).filePath(name + QStringLiteral(".png")), "PNG");
}
