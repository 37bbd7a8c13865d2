#pragma once

#include <QString>

class qcPrinter;

namespace modGENERAL {

// Gives the report's document the standard page: lengths in millimetres from here on, margins of 10 mm at the top,
// left and right (the bottom one keeps the document's 567 twips), `title` centred in Arial 16 at the head of every
// page, and a footer in Verdana 7 with "Página n de m" at the left and, at the right, the date and time of this
// call (the date alone at midnight). An empty title becomes the application title. The report calls it before its
// first item, and again before each section of a document of several; every call renews the footer's moment.
// Failures of the document go to the caller.
void ConfiguraPagina(qcPrinter& printer, QString title);

} // namespace modGENERAL
