#pragma once

#include <QMenuBar>

class QMenu;

// The themed menu bar. The window's menus stay its own, unseen objects whose titles the window may set;
// the bar shows each under a top caption of the bar's own, with its access letter ("&Arquivo "), and
// hands the function keys of their items to the window, so they work wherever the focus is.
class HookMenuBar : public QMenuBar {
    Q_OBJECT
public:
    explicit HookMenuBar(QWidget* parent = nullptr);

    // Shows `menu` under `caption`; the caption's action.
    QAction* addHiddenMenu(const QString& caption, QMenu* menu);
    // Every item of the shown menus, submenus included, that has a key answers it anywhere in `window`.
    void passKeysTo(QWidget& window);

private:
    QList<QMenu*> m_menus;
};
