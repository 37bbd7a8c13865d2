#pragma once

#include "grid/CellGrid.h"
#include "grid/property_bag.h"

#include <QString>
#include <QStringList>
#include <memory>

// Grids to export, shared by the tests and the program that writes the files the independent readers open.
namespace sample_grids {

// A grid as a window has it: loaded as a running control, with these columns and rows (cells separated by
// tabs).
inline std::unique_ptr<CellGrid> gridOf(const QStringList& headings, const QStringList& rows) {
    auto grid = std::make_unique<CellGrid>();
    grid->UserControl_ReadProperties(PropertyBag(), true);
    for (const QString& heading : headings)
        grid->AddColumn(heading, 680, 5);
    for (const QString& row : rows)
        grid->AddItem(row);
    return grid;
}

// The typed-hours month window's grid for `days` days: weekdays to work, a remark now and then with the
// characters a reader could trip on (accents, a comma, quotes, a semicolon).
inline std::unique_ptr<CellGrid> manualMonth(int days = 31) {
    static const char* weekdays[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
    QStringList rows;
    for (int day = 1; day <= days; ++day) {
        const bool weekend = day % 7 == 1 || day % 7 == 0;
        const QString remark = day == 3    ? QStringLiteral("Médico, às 9h")
                               : day == 9  ? QStringLiteral("Disse \"volto já\"; não voltou")
                               : day == 12 ? QStringLiteral("Compensação de março")
                                           : QString();
        rows << QStringLiteral("%1 -%2\t%3\t%4\t%5\t%6")
                    .arg(day)
                    .arg(QString::fromUtf8(weekdays[(day - 1) % 7]))
                    .arg(weekend ? QString() : QStringLiteral("08:00"))
                    .arg(day % 5 == 0 ? QString() : QStringLiteral("07:30"))
                    .arg(weekend ? QStringLiteral("07:30") : QStringLiteral("-00:30"))
                    .arg(remark);
    }
    return gridOf({QStringLiteral("Dia"), QStringLiteral("A trabalhar"), QStringLiteral("Trabalhado"),
                   QStringLiteral("Saldo do dia"), QStringLiteral("Observações")},
                  rows);
}

// The punch month window's grid: six punches beside the hours, for a month of 28 days.
inline std::unique_ptr<CellGrid> punchMonth() {
    QStringList rows;
    for (int day = 1; day <= 28; ++day)
        rows << QStringLiteral("%1 -seg\t08:00\t12:00\t13:00\t17:%2\t\t\t08:00\t08:%2\t00:%2\t%3")
                    .arg(day)
                    .arg(day, 2, 10, QLatin1Char('0'))
                    .arg(day == 14 ? QStringLiteral("Saída € almoço") : QString());
    return gridOf({QStringLiteral("Dia"), QStringLiteral("Ent. 1"), QStringLiteral("Sai 1"), QStringLiteral("Ent. 2"),
                   QStringLiteral("Sai 2"), QStringLiteral("Ent. 3"), QStringLiteral("Sai 3"),
                   QStringLiteral("A trabalhar"), QStringLiteral("Trabalhado"), QStringLiteral("Saldo do dia"),
                   QStringLiteral("Observações")},
                  rows);
}

inline const QString kTitle = QStringLiteral("Funcionário: Conceição Araújo - Cargo: Técnica, Período: 02/2009");

} // namespace sample_grids
