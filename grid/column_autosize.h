#pragma once

#include "grid/grid_model.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <memory>
#include <optional>

namespace grid {

// Widths of cell texts in pixels, one set of font metrics per cell look (face plus bold, italic and
// underline on the grid's font). Texts that repeat within a look are measured once.
class CellTextWidths {
public:
    explicit CellTextWidths(const QFont& controlFont) : m_controlFont(controlFont) {}

    double width(const QString& text, const QString& faceName, int16_t cellFlags);

private:
    struct Look {
        explicit Look(const QFont& font) : metrics(font) {}
        QFontMetricsF metrics;
        QHash<QString, double> widths;
    };
    Look& lookFor(const QString& faceName, int16_t cellFlags);

    QFont m_controlFont;
    QHash<QString, std::shared_ptr<Look>> m_looks; // key: face name and style bits
    // Neighbouring cells nearly always share a look; remembering the last one spares building a key.
    QString m_lastFace;
    int16_t m_lastStyle = -1;
    Look* m_lastLook = nullptr;
};

// What sizing a column needs besides the model.
struct AutoSizeInputs {
    QFont controlFont;
    int32_t imageWidthPx = 0;              // of the attached image list; 0 without one
    std::optional<QString> totalsLineText; // caption and formatted total, when the totals line shows it
};

// The widest cell text of a column in pixels, as its format pattern shows it, with the image width added
// where a cell shows an image (column 0: the row image; other columns: the cell's own). Every row
// counts, hidden ones included.
double WidestCellText(const GridModel& model, int32_t col, const QString& defaultFaceName,
                      const AutoSizeInputs& inputs);

} // namespace grid
