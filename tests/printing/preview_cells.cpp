#include "tests/printing/preview_cells.h"

#include "document/font_metrics_600.h"
#include "printing/dialogs/scaled_page_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

constexpr double kPixelTwips = PreviewPicture::kTwipsPerPixel;
// How dark a pixel must be to count as inked: a third of the way to black, which a one-pixel stem still is at half
// size and the blur of a text's last column into its neighbour at double size is not.
constexpr int kInk = 96;
// Rules closer than half a screen pixel are one edge: the sides two neighbouring cells draw on their border.
constexpr double kSameEdge = kPixelTwips / 2;
// How far past the table's outer rules a text is looked for, in page twips.
constexpr double kBeyondTheTable = 10 * kPixelTwips;
constexpr int kRuleSearch = 3; // pixels either side of where a rule should show

int darkness(const QImage& image, int x, int y) {
    return 255 - qGray(image.pixel(x, y));
}

// The edges of the cells a text's middle stands in, from the vertical rules drawn across it.
struct Cell {
    double left = 0;
    double right = 0;
    double outerLeft = 0; // the edges of the neighbouring cells, or a little way past the table
    double outerRight = 0;
    double top = 0; // where both rules run
    double bottom = 0;
    int index = 0; // counted from the row's first edge: neighbouring cells differ in parity
};

std::optional<Cell> cellAt(const std::vector<RecordedPreviewPage::Rule>& rules, double x, double y) {
    struct Edge {
        double x;
        double top;
        double bottom;
    };
    std::vector<Edge> edges;
    for (const RecordedPreviewPage::Rule& rule : rules) {
        if (std::abs(rule.x1 - rule.x2) > 0.5) continue;
        const double top = std::min(rule.y1, rule.y2);
        const double bottom = std::max(rule.y1, rule.y2);
        if (y < top || y > bottom) continue;
        edges.push_back(Edge{rule.x1, top, bottom});
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.x < b.x; });
    std::vector<Edge> distinct;
    for (const Edge& edge : edges) {
        if (!distinct.empty() && edge.x - distinct.back().x <= kSameEdge) {
            distinct.back().top = std::max(distinct.back().top, edge.top);
            distinct.back().bottom = std::min(distinct.back().bottom, edge.bottom);
            continue;
        }
        distinct.push_back(edge);
    }
    const auto right = std::find_if(distinct.begin(), distinct.end(), [&](const Edge& edge) { return edge.x > x; });
    if (right == distinct.begin() || right == distinct.end()) return std::nullopt;
    const auto left = std::prev(right);
    Cell cell;
    cell.left = left->x;
    cell.right = right->x;
    cell.outerLeft = left == distinct.begin() ? left->x - kBeyondTheTable : std::prev(left)->x;
    cell.outerRight = std::next(right) == distinct.end() ? right->x + kBeyondTheTable : std::next(right)->x;
    cell.top = std::max(left->top, right->top);
    cell.bottom = std::min(left->bottom, right->bottom);
    cell.index = static_cast<int>(left - distinct.begin());
    return cell;
}

// The page drawn again in layers: its rules and boxes, and its texts split by the parity of their cells, so that
// no text has a neighbour in its own layer.
struct Layers {
    QImage rules;
    std::array<QImage, 2> texts;
};

std::optional<Cell> cellOf(const RecordedPreviewPage& page, const RecordedPreviewPage::Text& text) {
    const double height = page.metrics().textHeight(text.font, text.text);
    return cellAt(page.rules(), text.x, text.y + height / 2);
}

Layers drawnInLayers(const RecordedPreviewPage& page) {
    const float widthTwip = page.widthTwip();
    const float heightTwip = page.heightTwip();
    auto metrics = std::make_shared<FontMetrics600>();
    PreviewPicture rules(metrics);
    std::array<PreviewPicture, 2> texts{PreviewPicture(metrics), PreviewPicture(metrics)};
    rules.setPageSize(widthTwip, heightTwip);
    for (PreviewPicture& layer : texts)
        layer.setPageSize(widthTwip, heightTwip);
    for (const RecordedPreviewPage::Box& box : page.boxes())
        rules.fillBox(box.x1, box.y1, box.x2, box.y2, box.color);
    for (const RecordedPreviewPage::Rule& rule : page.rules()) {
        rules.setDrawWidth(rule.width);
        rules.line(rule.x1, rule.y1, rule.x2, rule.y2, rule.color);
    }
    for (const RecordedPreviewPage::Text& text : page.texts()) {
        const std::optional<Cell> cell = cellOf(page, text);
        PreviewPicture& layer = texts[cell ? cell->index % 2 : 0];
        layer.setFont(text.font);
        layer.setForeColor(text.color);
        layer.setCurrentX(text.x);
        layer.setCurrentY(text.y);
        layer.print(text.text);
    }
    return Layers{rules.image(), {texts[0].image(), texts[1].image()}};
}

// The columns a rule shows in, found near `column` on `row`: the darkest one and those at least half as dark
// beside it.
struct RuleColumns {
    int first = 0;
    int last = 0;
};

RuleColumns ruleColumns(const QImage& rules, int column, int row) {
    int darkest = std::clamp(column, 0, rules.width() - 1);
    for (int x = std::max(0, column - kRuleSearch); x <= std::min(rules.width() - 1, column + kRuleSearch); ++x)
        if (darkness(rules, x, row) > darkness(rules, darkest, row)) darkest = x;
    const int half = std::max(1, darkness(rules, darkest, row) / 2);
    RuleColumns found{darkest, darkest};
    while (found.first > 0 && darkness(rules, found.first - 1, row) >= half)
        --found.first;
    while (found.last < rules.width() - 1 && darkness(rules, found.last + 1, row) >= half)
        ++found.last;
    return found;
}

// The page as shown, and its layers scaled alike; `across` and `down` turn page twips into its pixels.
struct ShownLayers {
    const QImage& shown;
    QImage rules;
    std::array<QImage, 2> texts;
    double across;
    double down;
};

// Where the text inks a pixel of the shown page past the rules of its cell, if it does: its line's rows within
// the cell (less a pixel above and below, which the blur of scaling may share with the rows around), from the
// neighbouring cells' edges to its own rules.
std::optional<QString> inkOutside(const ShownLayers& layers, const RecordedPreviewPage& page,
                                  const RecordedPreviewPage::Text& text, const Cell& cell) {
    const QImage& shown = layers.shown;
    const QImage& ink = layers.texts[size_t(cell.index % 2)];
    const double height = page.metrics().textHeight(text.font, text.text);
    const double top = std::max<double>(text.y, cell.top) * layers.down;
    const double bottom = std::min<double>(text.y + height, cell.bottom) * layers.down;
    const int firstRow = std::clamp(static_cast<int>(std::floor(top)) + 1, 0, shown.height() - 1);
    const int lastRow = std::clamp(static_cast<int>(std::ceil(bottom)) - 2, firstRow, shown.height() - 1);
    const int middle = (firstRow + lastRow) / 2;
    auto column = [&](double twips) { return static_cast<int>(std::lround(twips * layers.across)); };
    const RuleColumns left = ruleColumns(layers.rules, column(cell.left), middle);
    const RuleColumns right = ruleColumns(layers.rules, column(cell.right), middle);
    const struct {
        const char* side;
        int from;
        int to;
    } beyond[] = {{"left rule", std::max(0, column(cell.outerLeft) + kRuleSearch), left.first - 1},
                  {"right rule", right.last + 1, std::min(shown.width() - 1, column(cell.outerRight) - kRuleSearch)}};
    for (const auto& area : beyond)
        for (int y = firstRow; y <= lastRow; ++y)
            for (int x = area.from; x <= area.to; ++x)
                if (std::min(darkness(shown, x, y), darkness(ink, x, y)) >= kInk)
                    return QStringLiteral("%1 (%2, column %3, row %4)")
                        .arg(text.text, QLatin1String(area.side))
                        .arg(x)
                        .arg(y);
    return std::nullopt;
}

} // namespace

RecordedPreviewPage::RecordedPreviewPage() : PreviewPicture(std::make_shared<FontMetrics600>()) {}

void RecordedPreviewPage::setPageSize(float widthTwip, float heightTwip) {
    PreviewPicture::setPageSize(widthTwip, heightTwip);
    m_widthTwip = widthTwip;
    m_heightTwip = heightTwip;
    m_texts.clear();
    m_rules.clear();
    m_boxes.clear();
}

void RecordedPreviewPage::drawText(float x, float y, const QString& text) {
    m_texts.push_back(Text{x, y, text, font(), foreColor()});
    PreviewPicture::drawText(x, y, text);
}

void RecordedPreviewPage::drawLine(float x1, float y1, float x2, float y2, int32_t color) {
    m_rules.push_back(Rule{x1, y1, x2, y2, color, drawWidth()});
    PreviewPicture::drawLine(x1, y1, x2, y2, color);
}

void RecordedPreviewPage::drawFilledBox(float x1, float y1, float x2, float y2, int32_t color) {
    m_boxes.push_back(Box{x1, y1, x2, y2, color});
    PreviewPicture::drawFilledBox(x1, y1, x2, y2, color);
}

QStringList textsOutsideTheirCells(const RecordedPreviewPage& page, const QImage& shown) {
    const Layers layers = drawnInLayers(page);
    const ShownLayers scaled{shown,
                             scaledPage(layers.rules, shown.size()),
                             {scaledPage(layers.texts[0], shown.size()), scaledPage(layers.texts[1], shown.size())},
                             double(shown.width()) / layers.rules.width() / kPixelTwips,
                             double(shown.height()) / layers.rules.height() / kPixelTwips};
    QStringList outside;
    for (const RecordedPreviewPage::Text& text : page.texts())
        if (const std::optional<Cell> cell = cellOf(page, text))
            if (const std::optional<QString> fault = inkOutside(scaled, page, text, *cell)) outside << *fault;
    return outside;
}
