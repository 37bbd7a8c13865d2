#pragma once

#include "document/block_records.h"

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace document_file {

class RecordReader;

// The document text of a saved document, top to bottom (field form unless said otherwise):
//   "dAzavize Document"; "<orient=n>" (1 portrait, 2 landscape); "<origwidth=w>", the printable width in twips
//   when saved; the paper-size code; the unit (1 twips, 5 inches, 6 millimetres, 7 centimetres); the margins
//   left, right, top and bottom in twips; the application name;
//   for each header variant 0 to 4 its show flag, followed by its format block record when shown; the same
//   for the footers;
//   the number of absolute items and their records; the same for the flowing items and for the templates;
//   the number of bank pictures and their keys.
// Files of earlier versions lack the orientation line, or the width line; their line 2 or 3 is then the
// paper-size code.
//
// The first line of every document text, in the field form.
constexpr QStringView kDocumentMark = u"dAzavize Document";

// What a file holds, read and checked whole before a document takes any of it.
struct DocumentContent {
    std::optional<int32_t> orientation;
    std::optional<float> originalWidth; // twips
    int32_t paperSize = 0;
    int32_t scaleMode = 0;
    std::array<float, 4> margins{}; // left, right, top, bottom; twips
    QString appName;

    struct HeadFoot {
        bool shown = false;
        block_records::FormatBlockRecord record; // when shown
    };
    std::array<HeadFoot, 5> headers;
    std::array<HeadFoot, 5> footers;

    using ItemRecord =
        std::variant<block_records::TextBlockRecord, block_records::FormatBlockRecord, block_records::PictureRecord>;
    std::vector<ItemRecord> absoluteItems;
    std::vector<ItemRecord> documentItems;
    std::vector<block_records::FormatBlockRecord> templates; // each with the ItemType of its record, 1 or 2
    std::vector<QString> bankKeys;

    // The pictures the container holds, in its order: the picture items that do not use the bank (absolute
    // ones first), then the bank entries.
    int64_t pictureOwners() const;
};

// The content of a document text, or none when its first line is not the document's mark (the file is no
// document; nothing is said). Damage raises the reader's VbError 321: a line missing or of the wrong type, a
// negative count, an orientation other than 1 or 2, a template of another ItemType than 1 or 2, a key twice in
// one collection or in the bank (compared without regard to case), a picture naming a bank key not in the bank.
std::optional<DocumentContent> readDocumentText(RecordReader& reader);

} // namespace document_file
