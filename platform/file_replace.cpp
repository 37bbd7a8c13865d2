#include "platform/file_replace.h"

#include <QFile>
#include <cstdio>

bool replaceFile(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}
