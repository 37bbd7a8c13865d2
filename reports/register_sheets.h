#pragma once

#include <QString>
#include <vector>

class cadEmpresas;
class cadFuncionariosBasico;
class qcPrinter;

// The printed sheets of the record a register shows: "Ficha da Empresa" and "Ficha do Funcionário". A sheet
// is a portrait page of framed cells, each a small label over its value in bold, in rows of one, two or
// three under grey section bars. Values are read from the register's boxes as they stand on screen, saved
// or not; the database is not read.

// One cell: its label with the value's type at its end ("NOME<SIZE=12><B>"), and the value as data.
struct SheetCell {
    QString label;
    QString value;
    bool leadingBlank = false; // a first cell always has one; some second cells too
};

// One line of a sheet, top to bottom: a section bar, a row of one to three cells, or a thin gap.
struct SheetLine {
    enum class Kind { Section, Cells, Gap } kind;
    QString section{};
    std::vector<SheetCell> cells{};
};

// The page of a sheet on the printer's document: the standard report page with `title` (markup, data
// escaped) centred at the top and the footer in Arial, and the four sets of cell templates "Title",
// "LinhaUM", "LinhaDO", "LinhaTR". The printer's document is to be empty.
void FichaCadastral(qcPrinter& printer, const QString& title);
// Appends the sheet's lines.
void addSheetLines(qcPrinter& printer, const std::vector<SheetLine>& lines);

// The sheets' lines from the registers' boxes.
std::vector<SheetLine> companySheet(const cadEmpresas& window);
std::vector<SheetLine> employeeSheet(const cadFuncionariosBasico& window);
// The employee sheet's title: "Ficha do Funcionário", a line break and the name box's text.
QString employeeSheetTitle(const cadFuncionariosBasico& window);

// The printouts the registers' print button and menu item run: build the sheet and preview it.
void printCompanySheet(const cadEmpresas& window);
void printEmployeeSheet(const cadFuncionariosBasico& window);

// The admission date as the picker shows it, nothing for the empty date 01/01/1000; the dismissal box's
// text, nothing when it holds no digit.
QString admissionShown(const QString& pickerText);
QString dismissalShown(const QString& boxText);
