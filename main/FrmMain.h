#pragma once

#include <QMainWindow>

// The main window. For now a frame with the program's title that asks for the access password
// while it loads; the company choice, employee list, menus and panels come with the main-window work.
class FrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmMain(QWidget* parent = nullptr);

    void Form_Load();
    // Closing the main window ends the program, after the back-up reminder unless the user declined it.
    void Form_Unload();

protected:
    void closeEvent(QCloseEvent* event) override;
};
