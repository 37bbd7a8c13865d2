#pragma once

// SemNulo, which every reader of a record calls, is core/field_text.h; the helpers here read through it.
#include "core/field_text.h"

#include <QString>
#include <QVariant>
#include <cstdint>

class QComboBox;
class QListWidget;

namespace modGENERAL {

// Position of the first item whose item data is `code`; 0 when none is (the same as the first item).
int16_t IndiceItemData(const QComboBox& list, int32_t code);
int16_t IndiceItemData(const QListWidget& list, int32_t code);

// Refills the list with the active company's employees in name order: "Name - Cargo: job", with
// the employee's code as item data. Failures go to the error report, naming the failing statement. An employee whose
// code the program cannot hold is left out, and the rows left out are named in one box once the list is filled.
void PopulaFuncs(QComboBox& list);

// The highest number of a known numbering field plus 1, or 1 for an empty table. Only the
// fields the program numbers are known (Funcs/Matricula); no name reaches the SQL.
// Raises to the caller: database not opened (91), numbers all empty (94), the highest at the
// top of the range (6), a field it does not number (5).
int32_t ProximoCodigo(const QString& table, const QString& field);

// Department and job names in upper case (setting Lasts/Fonte = 1) or in proper case: lower case,
// then upper case at the start and after every space.
QString CapitalizaNome(const QString& text);

} // namespace modGENERAL
