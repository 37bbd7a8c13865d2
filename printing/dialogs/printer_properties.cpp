/*
 * Builds the list of papers a printer may be given and the fixed-size dialog in which a paper and
 * an orientation are picked. The constructor fills the combo from paperChoices, with each paper's
 * code as the item's data, and paperCode() and orientation() read the choice back from the
 * widgets. Nothing is applied to a printer here. The widgets keep their edits after Cancel too, so
 * the dialog's result has to be looked at before the two values are used.
 */
#include "printing/dialogs/printer_properties.h"

#include "controls/button.h"
#include "controls/check_buttons.h"
#include "controls/design_font.h"
#include "controls/placed_layout.h"
#include "controls/twips.h"
#include "document/draw_target.h"

#include <QComboBox>
#include <QLabel>
#include <QPageSize>

using twips::toPixels;

namespace {

struct OfficePaper {
    QPageSize::PageSizeId id;
    const char* name;
};

// Named as an office in Brazil knows them; Letter and Legal keep the sizes of the printers' own trays.
constexpr OfficePaper kOfficePapers[] = {
    {QPageSize::A4, "A4"}, {QPageSize::Letter, "Carta"}, {QPageSize::Legal, "Ofício"},        {QPageSize::A3, "A3"},
    {QPageSize::A5, "A5"}, {QPageSize::B5, "B5"},        {QPageSize::Executive, "Executivo"},
};

// Rounds to whole millimetres: Letter, 215.9 x 279.4, reads "Carta (216 x 279 mm)".
QString captionOf(const QPageSize& paper, const QString& name) {
    const QSizeF millimetres = paper.size(QPageSize::Millimeter);
    return QStringLiteral("%1 (%2 x %3 mm)")
        .arg(name)
        .arg(qRound(millimetres.width()))
        .arg(qRound(millimetres.height()));
}

} // namespace

std::vector<PaperChoice> paperChoices(int32_t current) {
    std::vector<PaperChoice> choices;
    bool currentListed = false;
    for (const OfficePaper& paper : kOfficePapers) {
        const QPageSize size(paper.id);
        choices.push_back({size.windowsId(), captionOf(size, QString::fromUtf8(paper.name))});
        currentListed = currentListed || size.windowsId() == current;
    }
    const QPageSize::PageSizeId other = QPageSize::id(current);
    // A code Qt does not know comes back as Custom and adds no row, leaving just the seven office
    // papers.
    if (!currentListed && other != QPageSize::Custom) {
        const QPageSize size(other);
        // Stores the code as given, not size.windowsId(), so that findData in the constructor
        // matches it exactly.
        choices.push_back({current, captionOf(size, size.name())});
    }
    return choices;
}

// The controls are children of the dialog, which deletes them. They are created in the header's
// member order, which is also Qt's default tab order.
PrinterProperties::PrinterProperties(const QString& printerName, int32_t paperCode, int32_t orientation,
                                     QWidget* parent)
    : QDialog(parent), lblPaper(new QLabel(QStringLiteral("&Papel:"), this)), cboPaper(new QComboBox(this)),
      lblOrientation(new QLabel(QString::fromUtf8("Orientação:"), this)),
      optPortrait(new OptionButton(QStringLiteral("&Retrato"), this)),
      optLandscape(new OptionButton(QStringLiteral("Pa&isagem"), this)), cmdOK(new Button(QStringLiteral("OK"), this)),
      cmdCancel(new Button(QStringLiteral("Cancelar"), this)) {
    setWindowTitle(QStringLiteral("Propriedades - ") + printerName);
    setFont(tahoma(8.25));
    lblPaper->setBuddy(cboPaper);
    for (const PaperChoice& choice : paperChoices(paperCode))
        cboPaper->addItem(choice.caption, choice.code);
    // findData gives -1 for a code without a row; the first row, A4, is then selected.
    cboPaper->setCurrentIndex(std::max(0, cboPaper->findData(paperCode)));
    (orientation == orientation::kLandscape ? optLandscape : optPortrait)->setChecked(true);
    cmdOK->setDefault(true);
    connect(cmdOK, &Button::clicked, this, &QDialog::accept);
    connect(cmdCancel, &Button::clicked, this, &QDialog::reject);
    placeControls();
}

// Lengths are twips: left, top, width, height. Cancel ends at 3495 + 1095 = 4590 and 1140 + 375 =
// 1515, which leaves a margin of 120 inside the 4710 x 1635 window, so moving it means resizing
// the window as well.
void PrinterProperties::placeControls() {
    placed::at(*lblPaper, {120, 165, 1095, 255});
    placed::at(*cboPaper, {1215, 120, 3375, 315});
    placed::at(*lblOrientation, {120, 645, 1095, 255});
    placed::at(*optPortrait, {1215, 615, 1455, 315});
    placed::at(*optLandscape, {2760, 615, 1830, 315});
    placed::at(*cmdOK, {2280, 1140, 1095, 375});
    placed::at(*cmdCancel, {3495, 1140, 1095, 375});
    setFixedSize(toPixels(4710), toPixels(1635));
}

int32_t PrinterProperties::paperCode() const {
    return cboPaper->currentData().toInt();
}

int32_t PrinterProperties::orientation() const {
    return optLandscape->isChecked() ? orientation::kLandscape : orientation::kPortrait;
}
