#pragma once

#include "grid/grid_fwd.h"

#include <QFont>
#include <QString>
#include <memory>

// The font object behind the grid's Font and FontHeader properties. The grid keeps the object it is
// given, not a copy, so a host that changes the object afterwards changes what the grid draws with.
struct GridFont {
    QString Name;
    double Size = 8.25; // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    bool operator==(const GridFont&) const = default;

    QFont toQFont() const;
    static GridFont fromQFont(const QFont& font);
};

inline GridFontRef makeGridFont(const GridFont& font) {
    return std::make_shared<GridFont>(font);
}
