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
    QAction* top = addAction(caption);
    top->setMenu(menu);
    return top;
}

void HookMenuBar::passKeysTo(QWidget& window) {
    QList<QAction*> keyed;
    for (QAction* top : actions())
        if (top->menu()) collectKeyedActions(*top->menu(), keyed);
    for (QAction* action : keyed) {
        action->setShortcutContext(Qt::WindowShortcut);
        window.addAction(action);
    }
}
