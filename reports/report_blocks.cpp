/*
 * Puts together the blocks of flowing lines that head and close the employee reports. The company
 * and employee blocks read their row first and append only once it is there, so a false return
 * leaves the document as it was, with the user already told why. Every line passes through one
 * append, which fixes the font and hands on size, weight, alignment and key. Field texts are
 * escaped as they are read, while the literals around them carry the tags that set tabs and switch
 * bold.
 */
#include "reports/report_blocks.h"

#include "core/companies.h"
#include "core/employees.h"
#include "core/record_helpers.h"
#include "document/markup.h"
#include "document/qcDocument.h"
#include "forms/main_window_source.h"
#include "platform/clock.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/ui_host.h"

namespace {

const QString kArial = QStringLiteral("Arial");
const QString kCompanyProblem = QStringLiteral("Problema no cadastro de empresas, verifique.");
const QString kEmployeeMissing = QStringLiteral("Funcionário não encontrado no cadastro.");

// A field of the current record as data for a marked-up line: empty for Null, escaped.
QString dataText(dao::Recordset& record, const char* field) {
    // Each field is escaped before the literals are joined to it; escaping a finished line would
    // turn the line's own TAB and B tags into text.
    return markup::escape(modGENERAL::SemNulo(record(field)));
}

// One flowing line of a block: Arial, black, full width, no key.
struct Line {
    QString text;
    float size;
    bool bold;
    // 2 sets a line to the right, as the totals use it; the other blocks leave it at 0.
    int32_t align = 0;
    bool keepWithNext = false;
    QString key{};
    bool calculateSize = false;
};

void append(qcDocument& document, const Line& line) {
    document.AddFormatBlock(line.text, kArial, line.size, line.bold, false, false, 0, line.align, 0, 0, 0, false, false,
                            line.keepWithNext, line.key, std::nullopt, std::nullopt, line.calculateSize);
}

void information(const QString& text) {
    uiHost().message(Message{text, std::nullopt, vb::vbOKOnly | vb::vbInformation});
}

} // namespace

// As the default argument of BlocoEmpresa this runs anew at each call that names no company, so
// the block follows the selection of that moment.
std::optional<int32_t> selectedCompanyCode() {
    const MainWindowSource* main = MainWindowSource::loaded();
    if (!main) return std::nullopt;
    return main->selectedCompanyCode();
}

QString admissionText(const QVariant& admission) {
    const std::optional<QDate> date = employees::dayHeld(admission);
    // The optional is tested before it is read. A real date such as 5 March 2009 gives 05/03/2009,
    // with four year digits where the period line prints two.
    if (!date || !date->isValid() || *date == employees::kNoDate) return QString();
    return date->toString(QStringLiteral("dd/MM/yyyy"));
}

bool BlocoEmpresa(qcDocument& document, dao::Database& database, std::optional<int32_t> companyCode) {
    const std::optional<CompanyBlock> company = readCompanyBlock(database, companyCode);
    if (!company) return false;
    appendCompanyBlock(document, *company);
    return true;
}

std::optional<CompanyBlock> readCompanyBlock(dao::Database& database, std::optional<int32_t> companyCode) {
    if (!companyCode) {
        information(kCompanyProblem);
        return std::nullopt;
    }
    dao::Recordset company = companies::byCode(database, *companyCode);
    // Eof straight after opening means no row was found. The test has to stay ahead of MoveFirst,
    // which needs a row to go to.
    if (company.Eof()) {
        information(kCompanyProblem);
        return std::nullopt;
    }
    company.MoveFirst();
    // The three texts fill nameLine, addressLine and cityLine in that order. Tabs 130 and 147 are
    // the same in the first and the last, so the two registration numbers stand under each other.
    // An empty field leaves its separator: without a bairro the address line ends in a comma and a
    // blank.
    return CompanyBlock{dataText(company, "Nome") + QStringLiteral("<TAB=130><SIZE=8>CNPJ/CPF:<TAB=147>") +
                            dataText(company, "CNPJ_CPF"),
                        dataText(company, "endereco") + QStringLiteral(", ") + dataText(company, "bairro"),
                        dataText(company, "cidade") + QStringLiteral("-") + dataText(company, "UF") +
                            QStringLiteral(", CEP: ") + dataText(company, "CEP") +
                            QStringLiteral("<TAB=130>I. Est.:<TAB=147>") + dataText(company, "IE_RG")};
}

// The order matters beyond this function: the annual report picks the texts out by position, 2 to
// 4, between the blank lines at 1 and 5.
void appendCompanyBlock(qcDocument& document, const CompanyBlock& company) {
    append(document, {QString(), 4, false});
    append(document, {company.nameLine, 10, true});
    append(document, {company.addressLine, 8, true});
    append(document, {company.cityLine, 8, true});
    append(document, {QString(), 4, false});
}

ReportPeriod ReportPeriod::month(const QDate& anyDayOfIt) {
    const QDate first(anyDayOfIt.year(), anyDayOfIt.month(), 1);
    // Going one month on and one day back finds the last day without a table of month lengths:
    // February 2009 goes from 01/02 to 01/03 and back to 28/02, and in a leap year to 29/02.
    return {first, first.addMonths(1).addDays(-1)};
}

ReportPeriod ReportPeriod::year(int year) {
    return {QDate(year, 1, 1), QDate(year, 12, 31)};
}

bool BlocoFuncionario(qcDocument& document, dao::Database& database, int32_t employeeCode, const QDate& month) {
    return BlocoFuncionario(document, database, employeeCode, ReportPeriod::month(month));
}

bool BlocoFuncionario(qcDocument& document, dao::Database& database, int32_t employeeCode, const ReportPeriod& period,
                      const QString& nameKey) {
    dao::Recordset employee = employees::byCode(database, employeeCode);
    if (employee.Eof()) {
        information(kEmployeeMissing);
        return false;
    }
    employee.MoveFirst();
    const QString shortDate = QStringLiteral("dd/MM/yy");
    // The line is appended in bold, so a closing B tag marks where a caption ends and its value
    // begins, and bold is opened again for the next caption.
    const QString periodLine = QStringLiteral("Período<TAB=15>:</B>") + period.first.toString(shortDate) +
                               QStringLiteral(" <B>a</B> ") + period.last.toString(shortDate) +
                               QStringLiteral("<TAB=50><B>Relat. emitido em :</B>") +
                               appClock().now().date().toString(QStringLiteral("dd/MM/yyyy"));
    // The only line here that takes a key or asks for calculateSize. With no closing B tag, the
    // name itself stays bold, unlike the values below it.
    append(document, {QStringLiteral("Nome<TAB=15>") + dataText(employee, "Nome") + QStringLiteral(" "), 10, true, 0,
                      false, nameKey, true});
    append(document, {QStringLiteral("Depto<TAB=15>:</B>") + dataText(employee, "DEPTO"), 9, true});
    append(document, {QStringLiteral("Cargo<TAB=15>:</B>") + dataText(employee, "CARGO"), 9, true});
    append(document, {QStringLiteral("Matricula<TAB=15>:</B>") + dataText(employee, "Matricula") +
                          QStringLiteral("<TAB=50><B>Admissão :</B>") + admissionText(employee("admissao").Value()),
                      9, true});
    // The last line asks to be kept with the next item, which is whatever the caller appends after
    // the block.
    append(document, {periodLine, 9, true, 0, true});
    return true;
}

void BlocoTotais(qcDocument& document, const QString& caption1, const QString& value1, const QString& caption2,
                 const QString& value2, const QString& caption3, const QString& value3, const QString& nameText,
                 SecondTotalLine secondLine) {
    using markup::escape;
    const QString secondTags =
        secondLine == SecondTotalLine::UnderlinedFromBlank ? QStringLiteral(": <u> <b>") : QStringLiteral(": <b><u> ");
    // Captions go in as markup, so a tag in one takes effect; the values and the name are escaped
    // and print as they are.
    append(document, {caption1 + QStringLiteral(":  <b>") + escape(value1), 10, false, 2});
    append(document, {caption2 + secondTags + escape(value2), 10, false, 2});
    append(document, {caption3 + QStringLiteral(":  <size=11><b>") + escape(value3), 10, false, 2});
    append(document, {QStringLiteral(" "), 8, false});
    // The rule and the name share one item, parted by a line break, which keeps the block at five
    // items.
    append(document, {QString(37, QLatin1Char('_')) + QStringLiteral("\r\n") + escape(nameText), 10, true});
}
