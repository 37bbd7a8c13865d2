#pragma once

#include "export/report_output.h"

#include <QString>
#include <cstdint>

class qcDocument;

// What the three balance tables (by employee, by department, by year) share: their texts, the bold
// "tInfo" lines above and below the table, and where the document goes.
namespace balance_tables {

inline const QString kNoEmployees = QString::fromUtf8("Não há funcionários cadastrados.");
constexpr int16_t kDepartmentText = 128; // "Departamento"
constexpr int16_t kPeriodText = 180;     // "Período"
constexpr int16_t kBalanceTitle = 200;   // "Saldo de Horas"

// The preview window for "&Visualizar", the printer for "&Imprimir".
report_output::Destination destination(bool Visualizar);

// The template "tInfo": Arial 10 bold, left-aligned, kept with the next item, `indentRight` millimetres in
// from the right margin.
void addInfoTemplate(qcDocument& doc, float indentRight);
// A line through "tInfo" under the key `key`.
void addInfoLine(qcDocument& doc, const QString& text, const QString& key);
// "Label", then ": " at 27 mm, the label bold and the value plain.
QString labelled(const QString& label, const QString& value);

} // namespace balance_tables
