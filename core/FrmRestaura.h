#pragma once

#include "core/drive_window.h"

// Expands a back-up archive into the waiting copy Dados.BKR in the program folder and ends the
// program; the next start puts the copy in place of the database.
class FrmRestaura : public DriveWindow {
    Q_OBJECT
public:
    explicit FrmRestaura(QWidget* parent = nullptr);

    void Form_Load();
    void cmdRestaurar_Click();
    void cmdFecha_Click();

    QLabel* lblObs;
    QPushButton* cmdRestaurar;
    QPushButton* cmdFecha; // small, without caption until a restore has run
};
