#pragma once

#include <QMainWindow>

// The main window. For now an empty frame with the program's title; the company choice,
// employee list, menus and panels come with the main-window work.
class FrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmMain(QWidget* parent = nullptr);
};
