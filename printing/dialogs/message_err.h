#pragma once

#include <QDate>
#include <QString>
#include <cstdint>

// The print-options dialog's report of an unexpected failure: the program's error report box, or (ToFile) the
// same report written to ERR_LOG.TXT in the program's folder, replacing an older one. Nothing for the numbers 0
// and 35602; a failure while reporting is not reported again.
void MessageErr(int32_t codigo, const QString& Texto, const QString& Lugar, const QString& Area, bool ToFile);

// What the file receives: the report's lines, the first one replaced by `today` (dd/MM/yyyy) before the second,
// then, in print zones of 14 characters after the problem's text, the box's style 16 and its title, and CR LF.
QString errorLogText(int32_t codigo, const QString& Texto, const QString& Lugar, const QString& Area,
                     const QDate& today);
