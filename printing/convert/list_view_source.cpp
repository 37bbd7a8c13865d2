/*
 * Copies a tree widget's header, font and top-level rows into plain strings, whose cells are then
 * read by numbers counted from 1.
 */
#include "printing/convert/list_view_source.h"

#include "printing/convert/form_reader.h"

#include <QHeaderView>
#include <QTreeWidget>

QString ListViewSource::cellText(int item, int column) const {
    if (item < 1 || static_cast<size_t>(item) > listItems.size()) return QString();
    // QStringList::value returns an empty string for an index outside the list, so a short row or
    // column 0 needs no test, while the item number does.
    return listItems[static_cast<size_t>(item) - 1].value(column - 1);
}

ListViewSource listViewSourceOf(const QTreeWidget& tree) {
    ListViewSource source;
    source.Name = tree.objectName();
    source.reportView = !tree.isHeaderHidden();
    const QFont font = tree.font();
    source.fontName = font.family();
    source.fontSize = pointSizeOf(font);
    const int columns = tree.columnCount();
    for (int column = 0; column < columns; ++column)
        source.columnHeaders << tree.headerItem()->text(column);
    for (int row = 0; row < tree.topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = tree.topLevelItem(row);
        QStringList texts;
        for (int column = 0; column < columns; ++column)
            texts << item->text(column);
        source.listItems.push_back(texts);
    }
    return source;
}
