#pragma once

#include <QDialog>

class CaptionBar;
class QLabel;
class QPushButton;
class TextBox;

// Picks the database file that the program uses from the next start on (key Local of section Base
// of Config.cfg); saving the new location ends the program.
class frmREDE : public QDialog {
    Q_OBJECT
public:
    explicit frmREDE(QWidget* parent = nullptr);

    void Form_Load();
    void txtCaminho_Change();
    void txtCaminho_ButtonClick();
    void cmdAlterar_Click();
    void cmdFechar_Click() { reject(); }

    CaptionBar* captionBar;
    QLabel* lblTitulo;
    TextBox* txtCaminho;
    QPushButton* cmdAlterar;
    QPushButton* cmdFechar;
};

// A path names a file, throughout start-up and this dialog, when it is a visible regular file.
bool isVisibleFile(const QString& path);
