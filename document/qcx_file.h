#pragma once

#include <QString>

// The compressed form on disk: whole files in, whole files out, the same path allowed for both (the
// document file compresses and expands its parts in place). The output is always replaced in one step,
// never deleted first, so a failure leaves it as it was.
namespace modMain {

// Compresses the input file into the output file. When the data cannot be put in the compressed form
// (empty, every byte value present, or runs with a single free value) another output path gets a plain
// copy and an output in place is left alone; either way the output holds the data. Reports nothing, as
// its callers expect; the result says whether the output now holds the input's data (false when the input
// cannot be read or the output cannot be written).
bool CompressFile(const QString& inputPath, const QString& outputPath);

} // namespace modMain

namespace modDeclare {

// Writes the data of a compressed input file to the output file; any other input is copied unchanged.
// Raises VbError 53 for a missing input, 75 when it cannot be read or the output cannot be written, and 321
// "Arquivo compactado danificado" for an empty input or a damaged compressed one; the output is then untouched.
void ExpandFile(const QString& inputPath, const QString& outputPath);

} // namespace modDeclare
