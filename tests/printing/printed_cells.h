#pragma once

#include "printing/engine/sheet_printer.h"
#include "tests/printing/pdf_reader.h"

#include <QLineF>
#include <QStringList>
#include <vector>

// The program's printer that also keeps the rules it draws, in points from the page's top left as Poppler reads
// the page: the frames of a printed table's cells as they were drawn, job by job and page by page.
class RuledSheetPrinter : public SheetPrinter {
public:
    using SheetPrinter::SheetPrinter;

    struct Rule {
        QLineF line;
        double width = 0; // the pen's width
    };
    using PageRules = std::vector<Rule>;

    bool EndDoc() override;
    void KillDoc() override;

    // Every job ended with EndDoc, in order: the rules of each of its pages.
    std::vector<std::vector<PageRules>> jobs;

protected:
    void drawLine(float x1, float y1, float x2, float y2, int32_t color) override;

private:
    std::vector<PageRules> m_job;
};

// The words of a printed page that stand in a cell of a ruled table (between two vertical rules drawn across
// the word's middle) but not inside that cell's inner margins: past its rules' lines and the one printer pixel
// of inner margin the report tables keep. Each as "word (its box)".
QStringList wordsOutsideTheirCells(const PdfPage& page, const RuledSheetPrinter::PageRules& rules);

// The `headings` that do not read back from the page as their own words, apart from the neighbouring text, side
// by side on one line inside one cell of a ruled table.
QStringList headingsNotReadBack(const PdfPage& page, const RuledSheetPrinter::PageRules& rules,
                                const QStringList& headings);
