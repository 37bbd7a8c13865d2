#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QTreeWidget;

// A list view as the conversion into a table reads it: its name, whether it shows the report view (columns
// under headers), its font, its column headers and its items. An item's first text is its own Text, the
// following ones its sub-items 1, 2, ... in the columns after the first.
struct ListViewSource {
    QString Name;
    bool reportView = true;
    QString fontName = QStringLiteral("Arial");
    float fontSize = 10;
    QStringList columnHeaders;
    std::vector<QStringList> listItems;

    // The text of item `item` (from 1) in column `column` (from 1): its Text in the first column, a sub-item in
    // the others; empty where the item has none.
    QString cellText(int item, int column) const;
};

// A tree widget read as a list view: its object name, the report view while its header shows, its font, the
// header's texts and the texts of its top-level items in every column.
ListViewSource listViewSourceOf(const QTreeWidget& tree);
