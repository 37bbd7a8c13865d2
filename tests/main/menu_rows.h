#pragma once

#include "controls/button.h"
#include "controls/link_label.h"
#include "main/FrmMain.h"

#include <QAction>
#include <QTest>
#include <vector>

// The rows of the main window's menu table (FrmMain::menuItems) as the tests use them: every list of items, links and
// buttons in a test comes from the table, so a row added there is tested without a line written for it.
namespace menu_rows {

// The row done as the user does it: its item triggered, its link or its button clicked.
inline void activate(FrmMain& window, const FrmMain::MenuItem& row) {
    QObject* control = window.controlOf(row);
    if (auto* action = qobject_cast<QAction*>(control))
        action->trigger();
    else if (auto* link = qobject_cast<LinkLabel*>(control))
        QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, link->rect().center());
    else
        static_cast<Button*>(control)->click();
}

inline bool isEnabled(FrmMain& window, const FrmMain::MenuItem& row) {
    QObject* control = window.controlOf(row);
    if (auto* action = qobject_cast<QAction*>(control)) return action->isEnabled();
    return static_cast<QWidget*>(control)->isEnabled();
}

// The rows that open a window of a later folder, in the table's order.
inline std::vector<FrmMain::MenuItem> opening() {
    std::vector<FrmMain::MenuItem> rows;
    for (const FrmMain::MenuItem& row : FrmMain::menuItems())
        if (row.window) rows.push_back(row);
    return rows;
}

// What a test's message calls the row: its caption, or a button's tip.
inline QString nameOf(FrmMain& window, const FrmMain::MenuItem& row) {
    if (!row.text.isEmpty()) return row.text;
    return static_cast<QWidget*>(window.controlOf(row))->toolTip();
}

} // namespace menu_rows
