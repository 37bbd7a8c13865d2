#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <vector>

class Button;
class OptionButton;
class QComboBox;
class QLabel;

// A paper the properties offer: its paper-size code and what the list shows.
struct PaperChoice {
    int32_t code = 0;
    QString caption;
};

// The papers offered, in this order: the usual office sizes, then `current` when it is none of them, so the paper a
// printer has is always among the choices.
std::vector<PaperChoice> paperChoices(int32_t current);

// "Propriedades" of a printer: the two settings the program takes from it, its paper and the orientation. Margins are
// not offered: every report sets its own, and a page lays out alike on every printer.
class PrinterProperties : public QDialog {
    Q_OBJECT
public:
    PrinterProperties(const QString& printerName, int32_t paperCode, int32_t orientation, QWidget* parent = nullptr);

    int32_t paperCode() const;
    int32_t orientation() const; // orientation::kPortrait or kLandscape

    QLabel* lblPaper;
    QComboBox* cboPaper;
    QLabel* lblOrientation;
    OptionButton* optPortrait;
    OptionButton* optLandscape;
    Button* cmdOK;
    Button* cmdCancel;

private:
    void placeControls();
};
