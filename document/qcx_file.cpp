/*
 * Runs the qCx codec over whole files. Each routine holds its input in memory before it writes,
 * which is what lets the input and output be one path. CompressFile turns a VbError into a false
 * result, while ExpandFile lets it through to the caller.
 */
#include "document/qcx_file.h"

#include "document/qcx_codec.h"
#include "document/whole_file.h"
#include "platform/vb_error.h"

#include <optional>

namespace modMain {

bool CompressFile(const QString& inputPath, const QString& outputPath) {
    try {
        const QByteArray data = whole_file::read(inputPath);
        const std::optional<QByteArray> compressed = qcx::compress(data);
        if (compressed)
            whole_file::write(outputPath, *compressed);
        else if (outputPath != inputPath)
            whole_file::write(outputPath, data);
        return true;
    } catch (const VbError&) {
        // Callers go on without a report: an input left as it stands still expands to itself.
        return false;
    }
}

} // namespace modMain

namespace modDeclare {

void ExpandFile(const QString& inputPath, const QString& outputPath) {
    const QByteArray input = whole_file::read(inputPath);
    if (input.isEmpty()) throw qcx::damagedError();
    if (!qcx::isCompressed(input)) {
        if (outputPath != inputPath) whole_file::write(outputPath, input);
        return;
    }
    // The expansion runs to its end before the write begins, so damage raises while the output
    // still holds its old content.
    whole_file::write(outputPath, qcx::expand(input));
}

} // namespace modDeclare
