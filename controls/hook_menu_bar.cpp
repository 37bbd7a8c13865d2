#include "controls/hook_menu_bar.h"

#include <QMenu>

namespace {

void collectKeyedActions(const QMenu& menu, QList<QAction*>& keyed) {
    for (QAction* action : menu.actions()) {
        if (action->menu()) {
            collectKeyedActions(*action->menu(), keyed);
        } else if (!action->shortcut().isEmpty()) {
            keyed << action;
        }
    }
}

} // namespace

HookMenuBar::HookMenuBar(QWidget* parent) : QMenuBar(parent) {
    setNativeMenuBar(false);
}

QAction* HookMenuBar::addHiddenMenu(const QString& caption, QMenu* menu) {
    // The bar drops down a menu of its own that shows the window's menu's items as they are at that
    // moment; attaching the window's menu itself would tie the bar's caption to that menu's title.
    auto* shown = new QMenu(caption, this);
    connect(shown, &QMenu::aboutToShow, shown, [shown, menu] {
        shown->clear(); // the items belong to the window's menu and stay
        shown->addActions(menu->actions());
    });
    m_menus << menu;
    return addMenu(shown);
}

void HookMenuBar::passKeysTo(QWidget& window) {
    QList<QAction*> keyed;
    for (const QMenu* menu : m_menus)
        collectKeyedActions(*menu, keyed);
    for (QAction* action : keyed) {
        action->setShortcutContext(Qt::WindowShortcut);
        window.addAction(action);
    }
}
