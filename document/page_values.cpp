/*
 * Keeps the program's single set of page values and the current printer, and converts lengths by
 * reading DocScaleMode at each call.
 */
#include "document/page_values.h"

#include "document/font_metrics_600.h"
#include "document/paper_printer.h"
#include "document/units.h"

namespace {

PageValues& storage() {
    static PageValues values;
    return values;
}

PrinterDevice* g_installedPrinter = nullptr;

PrinterDevice& standInPrinter() {
    // Built on the first call that finds no printer installed, then kept.
    static PaperPrinter paper(std::make_shared<FontMetrics600>());
    return paper;
}

} // namespace

PageValues& pageValues() {
    return storage();
}

void resetPageValues() {
    // Assigns into the same object, so references already taken from pageValues() stay valid.
    storage() = PageValues();
}

PrinterDevice& printer() {
    return g_installedPrinter ? *g_installedPrinter : standInPrinter();
}

void setPrinter(PrinterDevice* device) {
    g_installedPrinter = device;
}

float docToTwips(float length) {
    return modDeclare::ToTwips(storage().DocScaleMode, length);
}

float twipsToDoc(float twips) {
    return modDeclare::FromTwips(storage().DocScaleMode, twips);
}
