#pragma once

class QCoreApplication;
class QTranslator;

// Dates and numbers in the Brazilian form, and Qt's own texts (the file chooser, input-box buttons,
// a text box's context menu) in Portuguese like the rest of the program, whatever the machine's
// locale. Returns Qt's translator, owned by `app`; none when the machine has no Portuguese texts
// for Qt, and those few texts then stay in English.
QTranslator* useBrazilianPortuguese(QCoreApplication& app);
