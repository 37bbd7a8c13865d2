/*
 * Adds the bold "tInfo" template and the lines that name it to a document, so both calls must be
 * given the same one, and picks the report's destination.
 */
#include "reports/balance_tables.h"

#include "document/qcDocument.h"

namespace balance_tables {

report_output::Destination destination(bool Visualizar) {
    return Visualizar ? report_output::Destination::Preview : report_output::Destination::Printer;
}

void addInfoTemplate(qcDocument& doc, float indentRight) {
    doc.AddTemplateBlock(QStringLiteral("Arial"), 10, QStringLiteral("tInfo"), true, false, false, 0, 0, 0, indentRight,
                         0, false, true);
}

void addInfoLine(qcDocument& doc, const QString& text, const QString& key) {
    doc.AddTextBlock(text, QStringLiteral("tInfo"), false, true, false, key, std::nullopt, std::nullopt, false, true);
}

// The "</B>" ends the bold that the template sets, so text without it would print its value bold
// too.
QString labelled(const QString& label, const QString& value) {
    return label + QStringLiteral("<TAB=27>: </B>") + value;
}

} // namespace balance_tables
