#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

// Printed PDFs read back by an independent reader (Poppler), in points from the page's top left. Without the
// reader every answer is none, and the tests that need one skip.
struct PdfWord {
    QString text;
    QRectF box;
};

struct PdfPage {
    QSizeF size;
    QString text;
    std::vector<PdfWord> words;
    QImage render; // at 150 dpi
};

bool pdfReaderAvailable();
std::optional<int> pdfPageCount(const QByteArray& pdf);
std::optional<std::vector<PdfPage>> readPdf(const QByteArray& pdf);
// The title in the document's information.
std::optional<QString> pdfTitle(const QByteArray& pdf);
