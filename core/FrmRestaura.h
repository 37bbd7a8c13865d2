#pragma once

#include "core/drive_window.h"

// Restores a back-up archive into the database in use, while no other copy of the program uses it, and ends the
// program: the data this copy had read are no longer the data.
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

private:
    void showFileLookedFor(const QString& path);
    // The restore went into the file locked, which the database's name no longer leads to: said, with what became of
    // a copy that waited (`waitingCopy`), and the program ends.
    void tellRestoredWhereTheNameNoLongerLeads(const QString& waitingCopy);
};
