#pragma once

#include <QString>
#include <vector>

class cadFuncionariosBasico;
class qcPrinter;

namespace dao {
class Recordset;
}

// "Listagem de Funcionários": the employee register's employees as a landscape table of name, PIS, CTPS,
// department, function and CPF, its heading repeated on every page, no footer. Run from the register's
// print menu, after asking whether dismissed employees are listed.

inline const QString kListDismissedQuestion = QString::fromUtf8("Listar os funcionário demitidos?");

// The listing's page and table on the printer's document, with a row per employee of `rows` from its
// current record to its end, dismissed ones only when `listDismissed`. An employee whose fields cannot be
// read is reported (MostraErro, "MnuListar_Click") and left out.
void buildEmployeeListing(qcPrinter& printer, dao::Recordset& rows, bool listDismissed);

// The menu item's work: the question (No the default), then the listing of the register's rows, previewed.
// It walks a reading of its own of the register's rows: the record the register shows stays current.
void MniLista(cadFuncionariosBasico& window);
