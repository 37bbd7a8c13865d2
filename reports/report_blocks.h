#pragma once

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

class qcDocument;

namespace dao {
class Database;
}

// The groups of format blocks the employee reports share: the company at the head of a report, whose hours
// and for which period, and the three month totals over the line on which the employee signs. Each appends
// its five items after the document's last item. Texts from the database are escaped before they go into the
// marked-up lines, so a name cannot carry tags.

// The code kept with the entry selected in the main window's company list (MainWindowSource); none while the
// main window is not loaded or its list has no selection. The reports head their pages with this company,
// read from the list rather than from the active company.
std::optional<int32_t> selectedCompanyCode();

// The company block of `companyCode`. Without a company row, or without a code, it says "Problema no cadastro
// de empresas, verifique.", appends nothing and returns false: the caller abandons its report and the program
// goes on.
[[nodiscard]] bool BlocoEmpresa(qcDocument& document, dao::Database& database,
                                std::optional<int32_t> companyCode = selectedCompanyCode());

// The company block's texts, read once by a report that heads each of its sections with the same company.
struct CompanyBlock {
    QString nameLine;
    QString addressLine;
    QString cityLine;
};
// None, having said what BlocoEmpresa says, without a code or a company row.
std::optional<CompanyBlock> readCompanyBlock(dao::Database& database, std::optional<int32_t> companyCode);
void appendCompanyBlock(qcDocument& document, const CompanyBlock& company);

// The days a report covers, printed on the employee block's period line as "01/03/09 a 31/03/09".
struct ReportPeriod {
    QDate first;
    QDate last;
    static ReportPeriod month(const QDate& anyDayOfIt); // the 1st to the month's last day
    static ReportPeriod year(int year);                 // 1 January to 31 December
};

// The employee block of the employee `employeeCode` (FUNCS.Codigo) with the period of the month of `month`
// and today's date as the issue date. Without the employee's row it says "Funcionário não encontrado no
// cadastro.", appends nothing and returns false.
[[nodiscard]] bool BlocoFuncionario(qcDocument& document, dao::Database& database, int32_t employeeCode,
                                    const QDate& month);
// The same over any period (the annual statement prints a year). `nameKey` keys the name line; the timesheet
// mirror, which puts several employees into one document, passes an empty one.
[[nodiscard]] bool BlocoFuncionario(qcDocument& document, dao::Database& database, int32_t employeeCode,
                                    const ReportPeriod& period, const QString& nameKey = QStringLiteral("nomex"));

// The totals block: three right-aligned lines "caption: value", a spacer, then the signature line with
// `nameText` under it. It prints the texts it is given. The statements underline the second line from before
// its blank, the timesheet mirror from its value on.
enum class SecondTotalLine { UnderlinedFromBlank, UnderlinedValue };
void BlocoTotais(qcDocument& document, const QString& caption1, const QString& value1, const QString& caption2,
                 const QString& value2, const QString& caption3, const QString& value3, const QString& nameText,
                 SecondTotalLine secondLine = SecondTotalLine::UnderlinedFromBlank);

// The employee block's admission text: dd/MM/yyyy, or nothing for Null, the empty date 1000-01-01 and a value
// that is no date.
QString admissionText(const QVariant& admission);
