#pragma once

#include "reports/report_blocks.h"

#include <cstdint>
#include <optional>

class StatementSource;
class qcPrinter;

// Where a statement goes: the preview window, from which the user may print, or the print-options dialog and
// the printer.
enum class StatementOutput { Preview, Print };

// "Extrato de Horas": the standard page, the company and employee blocks, the day grid as a table and the
// totals over the signature line, built from what the source window shows, in portrait. A picker change the
// window has not loaded yet is loaded first, so the period and the days agree. Nothing is built while the
// window has loaded nothing; a missing company or employee row abandons the statement after its message.
// Building writes nothing to the database.
void MontaExtrato(StatementSource& source, StatementOutput output,
                  std::optional<int32_t> companyCode = selectedCompanyCode());

// The statement's items on the printer's document; false when it was abandoned (the user was told why).
bool buildStatement(qcPrinter& printer, StatementSource& source, std::optional<int32_t> companyCode);
