#include "tests/printing/printed_cells.h"

#include "document/draw_target.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr double kTwipsPerPoint = 20;
constexpr double kPrinterPixel = kTwipsPerLayoutPixel / kTwipsPerPoint; // the tables' inner margin
// What Poppler's word boxes may be off by: glyph widths in a PDF are rounded to a thousandth of the em.
constexpr double kReadingSlack = 0.1;
constexpr double kSameLine = 0.5;
constexpr double kWidestBlank = 8;

// The inner edges of the cell a point of a page stands in, from the vertical rules drawn across it.
struct CellEdges {
    double left;
    double right;
};

std::optional<CellEdges> cellAt(const RuledSheetPrinter::PageRules& rules, QPointF point) {
    const RuledSheetPrinter::Rule* left = nullptr;
    const RuledSheetPrinter::Rule* right = nullptr;
    for (const RuledSheetPrinter::Rule& rule : rules) {
        const QLineF& line = rule.line;
        if (std::abs(line.x1() - line.x2()) > 0.01) continue;
        if (point.y() < std::min(line.y1(), line.y2()) || point.y() > std::max(line.y1(), line.y2())) continue;
        if (line.x1() <= point.x() && (!left || line.x1() > left->line.x1())) left = &rule;
        if (line.x1() >= point.x() && (!right || line.x1() < right->line.x1())) right = &rule;
    }
    if (!left || !right) return std::nullopt;
    return CellEdges{left->line.x1() + left->width + kPrinterPixel, right->line.x1() - right->width - kPrinterPixel};
}

bool inside(const QRectF& box, const CellEdges& cell) {
    return box.left() >= cell.left - kReadingSlack && box.right() <= cell.right + kReadingSlack;
}

QString described(const PdfWord& word) {
    const QRectF& box = word.box;
    return QStringLiteral("%1 (%2..%3 at %4)").arg(word.text).arg(box.left()).arg(box.right()).arg(box.top());
}

// The words of `heading` found side by side on one line from `first` on, all inside the first word's cell.
bool readsBackFrom(const PdfPage& page, const RuledSheetPrinter::PageRules& rules, const PdfWord& first,
                   const QStringList& words) {
    const std::optional<CellEdges> cell = cellAt(rules, first.box.center());
    if (!cell || !inside(first.box, *cell)) return false;
    const PdfWord* previous = &first;
    for (qsizetype n = 1; n < words.size(); ++n) {
        const auto next = std::find_if(page.words.begin(), page.words.end(), [&](const PdfWord& word) {
            const double gap = word.box.left() - previous->box.right();
            return word.text == words[n] && std::abs(word.box.top() - first.box.top()) < kSameLine && gap > 0 &&
                   gap < kWidestBlank;
        });
        if (next == page.words.end() || !inside(next->box, *cell)) return false;
        previous = &*next;
    }
    return true;
}

} // namespace

bool RuledSheetPrinter::EndDoc() {
    // A page without a rule (a report's last page holding its total alone) is a page of the job all the same.
    if (m_job.size() < static_cast<size_t>(jobPages())) m_job.resize(static_cast<size_t>(jobPages()));
    jobs.push_back(std::move(m_job));
    m_job.clear();
    return SheetPrinter::EndDoc();
}

void RuledSheetPrinter::KillDoc() {
    m_job.clear();
    SheetPrinter::KillDoc();
}

void RuledSheetPrinter::drawLine(float x1, float y1, float x2, float y2, int32_t color) {
    SheetPrinter::drawLine(x1, y1, x2, y2, color); // opens the job at its first drawing
    const auto page = static_cast<size_t>(std::max(jobPages(), 1));
    if (m_job.size() < page) m_job.resize(page);
    m_job[page - 1].push_back(
        Rule{QLineF(x1 / kTwipsPerPoint, y1 / kTwipsPerPoint, x2 / kTwipsPerPoint, y2 / kTwipsPerPoint),
             drawWidth() * kPrinterPixel});
}

QStringList wordsOutsideTheirCells(const PdfPage& page, const RuledSheetPrinter::PageRules& rules) {
    QStringList outside;
    for (const PdfWord& word : page.words) {
        const std::optional<CellEdges> cell = cellAt(rules, word.box.center());
        if (cell && !inside(word.box, *cell)) outside << described(word);
    }
    return outside;
}

QStringList headingsNotReadBack(const PdfPage& page, const RuledSheetPrinter::PageRules& rules,
                                const QStringList& headings) {
    QStringList missing;
    for (const QString& heading : headings) {
        const QStringList words = heading.split(u' ', Qt::SkipEmptyParts);
        const bool found = std::any_of(page.words.begin(), page.words.end(), [&](const PdfWord& word) {
            return word.text == words.front() && readsBackFrom(page, rules, word, words);
        });
        if (!found) missing << heading;
    }
    return missing;
}
