/*
 * Each call loads the PDF bytes afresh with Poppler, so the functions share no state and can be
 * called in any order. An empty optional comes only from the set compiled without Poppler; with
 * it, bytes that cannot be loaded still give a value: 0 pages, an empty list or a null title. A
 * test can thus skip on the first and fail on the second.
 */
#include "tests/printing/pdf_reader.h"

#ifdef HORALIS_HAVE_POPPLER
#include <poppler-qt6.h>
#endif

namespace {
// The sample test turns points into pixels with 150 / 72, so the two must change together.
constexpr double kRenderDpi = 150;
}

#ifdef HORALIS_HAVE_POPPLER

bool pdfReaderAvailable() {
    return true;
}

std::optional<int> pdfPageCount(const QByteArray& pdf) {
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf);
    if (!document || document->isLocked()) return 0;
    return document->numPages();
}

std::optional<std::vector<PdfPage>> readPdf(const QByteArray& pdf) {
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf);
    std::vector<PdfPage> pages;
    if (!document) return pages;
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    for (int n = 0; n < document->numPages(); ++n) {
        const std::unique_ptr<Poppler::Page> page = document->page(n);
        PdfPage read;
        read.size = page->pageSizeF();
        // A null rectangle asks Poppler for the text of the whole page.
        read.text = page->text(QRectF());
        for (const std::unique_ptr<Poppler::TextBox>& box : page->textList())
            read.words.push_back(PdfWord{box->text(), box->boundingBox()});
        read.render = page->renderToImage(kRenderDpi, kRenderDpi);
        pages.push_back(std::move(read));
    }
    return pages;
}

std::optional<QString> pdfTitle(const QByteArray& pdf) {
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf);
    if (!document) return QString();
    return document->info(QStringLiteral("Title"));
}

#else

bool pdfReaderAvailable() {
    return false;
}

std::optional<int> pdfPageCount(const QByteArray&) {
    return std::nullopt;
}

std::optional<std::vector<PdfPage>> readPdf(const QByteArray&) {
    return std::nullopt;
}

std::optional<QString> pdfTitle(const QByteArray&) {
    return std::nullopt;
}

#endif
