#pragma once

#include "document/qcDocument.h"
#include "export/report_output.h"
#include "printing/dialogs/qcPrinter.h"
#include "tests/support/document_outline.h"

#include <QStringList>

// Stands in for the preview window while it lives: keeps the outline, the page count, the orientation and the
// name a save would propose of the last document shown, and counts the documents.
class PreviewRecorder {
public:
    PreviewRecorder() {
        report_output::setPreviewCall([this](qcPrinter& shown) {
            outline = documentOutline(shown.Document());
            pages = shown.Document().Pages();
            orientation = shown.Orientation();
            fileTitle = shown.Document().fileTitle();
            ++previews;
        });
    }
    ~PreviewRecorder() { report_output::setPreviewCall(nullptr); }
    PreviewRecorder(const PreviewRecorder&) = delete;
    PreviewRecorder& operator=(const PreviewRecorder&) = delete;

    QStringList linesStarting(const QString& start) const {
        QStringList lines;
        for (const QString& line : outline)
            if (line.startsWith(start)) lines << line;
        return lines;
    }
    // The cells of the table rows drawn through the templates `family` 1, 2, ..., each row's texts joined by
    // " | ".
    QStringList rows(const QString& family) const {
        QStringList rows;
        QString row;
        const QString start = QStringLiteral("text [") + family;
        for (const QString& line : outline) {
            if (!line.startsWith(start)) continue;
            const QString text = line.section(QLatin1Char('"'), 1, -2);
            row += row.isEmpty() ? text : QStringLiteral(" | ") + text;
            if (!line.contains(QStringLiteral(": beside"))) {
                rows << row;
                row.clear();
            }
        }
        return rows;
    }

    QStringList outline;
    int16_t pages = 0;
    int32_t orientation = 0;
    QString fileTitle;
    int previews = 0;
};
