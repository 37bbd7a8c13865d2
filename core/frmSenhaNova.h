#pragma once

#include <QDialog>

class CaptionBar;
class QLabel;
class QPushButton;
class TextBox;

// Sets, changes or clears the access password: the same text twice, at most 15 characters.
// Takes effect at the next start.
class frmSenhaNova : public QDialog {
    Q_OBJECT
public:
    explicit frmSenhaNova(QWidget* parent = nullptr);

    void cmdOk_Click();
    void cmdSair_Click() { reject(); }

    CaptionBar* captionBar;
    QLabel* lblSenha1;
    QLabel* lblSenha2;
    TextBox* txtSenha1;
    TextBox* txtSenha2;
    QPushButton* cmdOk;
    QPushButton* cmdSair;
};
