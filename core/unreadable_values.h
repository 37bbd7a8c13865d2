#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// A value stored where the program's rules cannot read it (a balance of 3,000,000,000 minutes, a text in a number
// column, a code beyond its range: what another program wrote into the database) is that one employee's or that
// one day's problem. The windows and reports show it as unreadable, never as a figure, show everything else as it
// is, and name what they could not read in one box.
namespace unreadable_values {

// What a window or report shows in place of a figure it cannot read, and of a total that would include one.
inline const QString kMark = QStringLiteral("ilegível");

// The value as the box names it: a text in quotes, cut short; a number as it is; "dados binários"; "vazio".
QString stored(const QVariant& value);

// One item of the box: "o saldo de Ana em 03/2009 (3000000000)".
QString monthBalance(const QString& employee, const QString& monthKey, const QVariant& value);
// "o código de Ana (2147483648)"
QString employeeCode(const QString& employee, const QVariant& value);

// The box's text: the items (the first few, and how many more), where they were read (`of`: "do mês 03/2009 de
// Ana"; none for values of several employees), and that they, and the totals that include them, show as kMark.
QString message(const QStringList& items, const QString& of = QString());

} // namespace unreadable_values
