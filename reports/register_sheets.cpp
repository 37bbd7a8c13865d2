/*
 * Lays out the registration sheets of a company or an employee and previews them. companySheet and
 * employeeSheet turn the text in the window's controls into a plain list of SheetLine values,
 * which addSheetLines then writes to the document. FichaCadastral has to run before addSheetLines,
 * because it creates the column sets that the rows name. Since the text comes from the controls,
 * the sheet shows what is on screen, edits not yet saved included.
 */
#include "reports/register_sheets.h"

#include "controls/combo_box.h"
#include "controls/date_picker.h"
#include "controls/memo_box.h"
#include "controls/text_box.h"
#include "document/markup.h"
#include "document/qcDocument.h"
#include "document/qcFormatBlock.h"
#include "export/report_output.h"
#include "export/report_page.h"
#include "main/cadEmpresas.h"
#include "main/cadFuncionariosBasico.h"
#include "platform/ui_host.h"
#include "printing/dialogs/qcPrinter.h"

#include <QVariantList>

namespace {

// Names of the column sets, shared by FichaCadastral, which creates them, and addSheetLines, which
// inserts rows by them; the two must agree.
const QString kTitleSet = QStringLiteral("Title");
const QString kOneCell = QStringLiteral("LinhaUM");
const QString kTwoCells = QStringLiteral("LinhaDO");
const QString kThreeCells = QStringLiteral("LinhaTR");
constexpr int32_t kLightGrey = 0xE0E0E0;

// Appended to a cell's label with no closing tag, so the label keeps the template's small type and
// the value after it prints larger and bold.
const QString kBig = QStringLiteral("<SIZE=12><B>");
const QString kMedium = QStringLiteral("<SIZE=10><B>");

// A column's template is found by set name plus a column number counted from 1: "LinhaTR" and 3
// give "LinhaTR3". The result is dereferenced at once, so the set must already have been created
// with that many columns.
qcFormatBlock& templateOf(qcDocument& doc, const QString& set, int column) {
    return *asFormatBlock(doc.Templates().Item(set + QString::number(column)));
}

void frameCell(qcFormatBlock& cell) {
    cell.BorderSet(border_side::kAll);
    cell.setShowBorder(true);
    cell.setFontColor(0);
}

// A grey bar without lines: shown, but never given a line width.
void shadeSection(qcFormatBlock& bar) {
    bar.setFontBold(true);
    bar.setBorderShading(kLightGrey);
    bar.setShowBorder(true);
    bar.setFontColor(0);
}

// Any count other than 1 or 2 falls to the three-column set, so a row must hold one to three
// cells. A fourth would need a new set, created in FichaCadastral.
const QString& setFor(size_t cells) {
    return cells == 1 ? kOneCell : cells == 2 ? kTwoCells : kThreeCells;
}

// The label goes in unescaped because it carries markup, while the value is escaped because it is
// free text. A first cell labelled RG with the value 123 becomes " RG<SIZE=10><B>", a line break,
// then "123".
QString cellText(const SheetCell& cell) {
    return (cell.leadingBlank ? QStringLiteral(" ") : QString()) + cell.label + QStringLiteral("\r\n") +
           markup::escape(cell.value);
}

SheetLine section(const QString& name) {
    return {SheetLine::Kind::Section, name};
}
SheetLine gap() {
    return {SheetLine::Kind::Gap};
}
// A row whose first cell has the leading blank, as every first cell has.
SheetLine cells(std::vector<SheetCell> row) {
    // Needs at least one cell, since front() on an empty vector is undefined. Later cells keep the
    // flag they were given.
    row.front().leadingBlank = true;
    return {SheetLine::Kind::Cells, QString(), std::move(row)};
}

QString telephone() {
    return QStringLiteral("TELEFONE") + kMedium;
}

// `fileTitle` names the record, so that one sheet saved does not propose another's file.
void preview(const QString& title, const QString& fileTitle, const std::vector<SheetLine>& lines) {
    // Lasts until preview returns, so the hourglass covers the whole of report_output::run.
    WaitCursor hourglass;
    report_output::run(report_output::Destination::Preview, report_output::Orientation::Portrait,
                       [&](qcPrinter& printer) {
                           // The column sets must exist before addSheetLines inserts rows that
                           // refer to them.
                           FichaCadastral(printer, title);
                           printer.Document().setFileTitle(fileTitle);
                           addSheetLines(printer, lines);
                           return true;
                       });
}

} // namespace

// Prepares the page and the four column sets but adds no rows. The styling comes after the
// CreateColumns calls because templateOf looks up templates those calls make.
void FichaCadastral(qcPrinter& printer, const QString& title) {
    qcDocument& doc = printer.Document();
    modGENERAL::ConfiguraPagina(printer, title);
    doc.Footer(page_type::kEveryPage)->setFontName(QStringLiteral("Arial"));
    doc.CreateColumns(1, kTitleSet, true, QStringLiteral("Verdana"), 10, 0, 0, 0, 0, 0, {100});
    doc.CreateColumns(1, kOneCell, true, QStringLiteral("Verdana"), 6, 0, 0, 0, 0, 0, {100});
    doc.CreateColumns(2, kTwoCells, true, QStringLiteral("Verdana"), 6, 0, 0, 0, 0, 0, {50, 50});
    // The middle column takes the odd unit so that the widths add up to 100 (33 + 34 + 33), as in
    // the other sets.
    doc.CreateColumns(3, kThreeCells, true, QStringLiteral("Verdana"), 6, 0, 0, 0, 0, 0, {33, 34, 33});
    frameCell(templateOf(doc, kOneCell, 1));
    shadeSection(templateOf(doc, kTitleSet, 1));
    for (int column = 1; column <= 2; ++column)
        frameCell(templateOf(doc, kTwoCells, column));
    for (int column = 1; column <= 3; ++column)
        frameCell(templateOf(doc, kThreeCells, column));
}

// Writes the lines in the order given, and may be called with any list whose cell rows hold one to
// three cells.
void addSheetLines(qcPrinter& printer, const std::vector<SheetLine>& lines) {
    qcDocument& doc = printer.Document();
    for (const SheetLine& line : lines) {
        switch (line.kind) {
        case SheetLine::Kind::Section:
            doc.InsertRow(kTitleSet, QString(), false, {QStringLiteral(" ") + line.section});
            break;
        case SheetLine::Kind::Cells: {
            QVariantList texts;
            // The texts keep the order of the cells, so the first one lands in column 1 of the set
            // chosen by the row's size.
            for (const SheetCell& cell : line.cells)
                texts << cellText(cell);
            doc.InsertRow(setFor(line.cells.size()), QString(), false, texts);
            break;
        }
        case SheetLine::Kind::Gap:
            doc.AddFormatBlock(QStringLiteral(" "), QStringLiteral("Arial"), 4);
            break;
        }
    }
}

// Order here is order on paper. Each inner pair is a label with its type size and the control's
// text, and the number of pairs in a row decides the column set: three telephones take thirds,
// CNPJ and IE take halves.
std::vector<SheetLine> companySheet(const cadEmpresas& window) {
    return {section(QStringLiteral("DADOS CADASTRAIS")),
            cells({{QString::fromUtf8("NOME/RAZÃO SOCIAL") + kBig, window.cRAZAO->Text()}}),
            cells({{QStringLiteral("CONTATO") + kMedium, window.Text15->Text()}}),
            cells({{telephone(), window.Text12->Text()},
                   {telephone(), window.Text13->Text()},
                   {telephone(), window.Text14->Text()}}),
            cells({{QStringLiteral("CNPJ/CPF") + kMedium, window.cCNPJ->Text()},
                   {QStringLiteral("IE/RG") + kMedium, window.Text9->Text()}}),
            gap(),
            cells({{QStringLiteral("EMAIL") + kMedium, window.cEMAIL->Text()},
                   {QStringLiteral("SITE") + kMedium, window.cSITE->Text()}}),
            gap(),
            section(QString::fromUtf8("ENDEREÇO")),
            cells({{QString::fromUtf8("ENDEREÇO") + kMedium, window.Text3->Text()}}),
            cells({{QStringLiteral("BAIRRO") + kMedium, window.Text4->Text()},
                   {QStringLiteral("CIDADE/UF") + kMedium,
                    window.Text5->Text() + QStringLiteral("-") + window.Text7->Text()},
                   {QStringLiteral("CEP") + kMedium, window.Text6->Text()}}),
            gap()};
}

// Treats 01/01/1000 as "no date" and prints an empty cell for it. The comparison is on text, so it
// depends on the picker showing the date in exactly this form.
QString admissionShown(const QString& pickerText) {
    return pickerText == QStringLiteral("01/01/1000") ? QString() : pickerText;
}

// A date box can hold nothing but its separators. Text without a digit, such as "  /  /    ",
// prints as empty, while one digit is enough to return the text unchanged, so a partly typed date
// is printed as it stands.
QString dismissalShown(const QString& boxText) {
    for (const QChar c : boxText)
        if (c.isDigit()) return boxText;
    return QString();
}

// The cells() helper sets the leading blank on the first cell of a row; CARGO and DEMISSÃO are
// second cells and ask for it themselves with the trailing true.
std::vector<SheetLine> employeeSheet(const cadFuncionariosBasico& window) {
    return {section(QStringLiteral("DADOS CADASTRAIS")),
            cells({{QStringLiteral("NOME") + kBig, window.cNOME->Text()}}),
            cells({{telephone(), window.cTEL->Text()},
                   {telephone(), window.cFAX->Text()},
                   {telephone(), window.cCEL->Text()}}),
            cells({{QStringLiteral("CPF") + kMedium, window.cCPF->Text()},
                   {QStringLiteral("RG") + kMedium, window.cRG->Text()},
                   {QStringLiteral("PIS") + kMedium, window.cPIS->Text()}}),
            gap(),
            cells({{QStringLiteral("EMAIL") + kMedium, window.cEMAIL->Text()}}),
            gap(),
            section(QStringLiteral("PROFISSIONAIS")),
            cells({{QStringLiteral("DEPTO") + kMedium, window.cbDEPTO->Text()},
                   {QStringLiteral("CARGO") + kMedium, window.cbCARGO->Text(), true}}),
            cells({{QString::fromUtf8("ADMISSÃO") + kMedium, admissionShown(window.dtADM->Text())},
                   {QString::fromUtf8("DEMISSÃO") + kMedium, dismissalShown(window.dtRES->Text()), true}}),
            gap(),
            section(QStringLiteral("OUTROS")),
            cells({{QString::fromUtf8("OBSERVAÇÕES") + kMedium, window.cOBS->Text()}}),
            gap()};
}

// Two lines, the heading and then the employee's name. The name is escaped here because the title
// goes to the page setup as it is, without passing through cellText.
QString employeeSheetTitle(const cadFuncionariosBasico& window) {
    return QString::fromUtf8("Ficha do Funcionário\r\n") + markup::escape(window.cNOME->Text());
}

// This title is fixed text, so the company's name goes into the file title alone, where it tells
// one saved sheet from another.
void printCompanySheet(const cadEmpresas& window) {
    const QString title = QStringLiteral("Ficha da Empresa");
    preview(title, report_output::fileTitle(title, {window.cRAZAO->Text()}), companySheet(window));
}

// The file title is put together from the bare heading and the name as typed, because
// employeeSheetTitle holds a line break and escaped text meant for the page.
void printEmployeeSheet(const cadFuncionariosBasico& window) {
    preview(employeeSheetTitle(window),
            report_output::fileTitle(QString::fromUtf8("Ficha do Funcionário"), {window.cNOME->Text()}),
            employeeSheet(window));
}
