#pragma once

#include "controls/CTooltip.h"

#include <QDialog>

class CaptionBar;
class QCheckBox;
class QLabel;
class QPushButton;

// The reminder shown while the main window closes: offers a back-up, then ends the program.
class avBackup : public QDialog {
    Q_OBJECT
public:
    explicit avBackup(QWidget* parent = nullptr);

    void Form_Load();
    void cmdSim_Click();
    void cmdNao_Click();

    CaptionBar* OsenXPForm1;
    QLabel* imgAviso;
    QLabel* lblTitulo;
    QLabel* lblTexto;
    QLabel* lblPergunta;
    QCheckBox* chkNaoPerguntar;
    QPushButton* cmdSim;
    QPushButton* cmdNao;
    CTooltip tipNaoPerguntar;

private:
    void storeChoice();
};
