/*
 * Turns the lines of a document text into a DocumentContent without touching any document, so a
 * damaged file is found before anything is changed. The readers take the lines strictly in the
 * order qcDocument::writeDocumentText writes them, each starting where the one before stopped.
 * Counts and flags decide how many records follow, so one misread line shifts all the rest. When
 * everything is read, checkKeys tests what no single record can show: repeated keys and pictures
 * that name a key the bank lacks.
 */
#include "document/document_text.h"

#include "document/item_keys.h"
#include "document/qcItem.h"
#include "document/record_lines.h"

#include <algorithm>

namespace document_file {
namespace {

using block_records::FormatBlockRecord;
using block_records::PictureRecord;
using block_records::TextBlockRecord;

int32_t readCount(RecordReader& reader) {
    const int32_t count = reader.readWhole();
    // A negative count would otherwise pass as an empty list, since the loops simply would not
    // run.
    if (count < 0) reader.fail(QStringLiteral("contagem negativa"));
    return count;
}

// Line 2 on: orientation and width when the file has them, then paper, unit, margins and application name.
void readPageSetUp(RecordReader& reader, DocumentContent& content) {
    // The line is fetched before its meaning is known: it is an orientation tag or already the
    // paper size. Each tag found moves on by one line, so after the tags `line` holds the paper
    // size in every case.
    QStringView line = RecordReader::fieldTextOf(reader.nextLine());
    if (line.startsWith(u"<orient")) {
        const int32_t orientation = reader.wholeOf(TagValue(line, u"orient"));
        if (orientation != 1 && orientation != 2)
            reader.fail(QStringLiteral("orientação %1 desconhecida").arg(orientation));
        content.orientation = orientation;
        line = RecordReader::fieldTextOf(reader.nextLine());
        // The width is looked for only behind an orientation line, the order in which Save writes
        // the two.
        if (line.startsWith(u"<origwi")) {
            content.originalWidth = reader.numberOf(TagValue(line, u"origwidth"));
            line = reader.nextLine();
        }
    }
    // Uses the line already in hand; reading a new one here would skip the paper size.
    content.paperSize = reader.wholeOf(line);
    content.scaleMode = reader.readWhole();
    for (float& margin : content.margins)
        margin = reader.readNumber();
    content.appName = reader.readFieldText();
}

void readHeadFoot(RecordReader& reader, std::array<DocumentContent::HeadFoot, 5>& blocks) {
    for (DocumentContent::HeadFoot& block : blocks) {
        block.shown = reader.readFlag();
        // A hidden block has no record, so the next line is the flag of the next variant.
        if (!block.shown) continue;
        // The line must still be consumed, or readFormatBlock would take the type for the key.
        reader.nextLine(); // the record's ItemType: the block is there already
        block.record = block_records::readFormatBlock(reader);
    }
}

// Absolute items are format blocks or pictures; flowing ones may be text blocks too.
std::vector<DocumentContent::ItemRecord> readItems(RecordReader& reader, bool flowing) {
    std::vector<DocumentContent::ItemRecord> items;
    // The count comes from the file, so no room is reserved for it; the list grows only as records
    // are really read.
    const int32_t count = readCount(reader);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t itemType = reader.readWhole();
        if (itemType == item_type::kFormatBlock) {
            FormatBlockRecord record = block_records::readFormatBlock(reader);
            record.itemType = itemType;
            items.emplace_back(std::move(record));
        } else if (itemType == item_type::kTextBlock && flowing) {
            items.emplace_back(block_records::readTextBlock(reader));
        } else {
            // The same three-way split as in writeItems: what is left after the blocks is read as
            // a picture record.
            items.emplace_back(block_records::readPicture(reader));
        }
    }
    return items;
}

std::vector<FormatBlockRecord> readTemplates(RecordReader& reader) {
    std::vector<FormatBlockRecord> templates;
    const int32_t count = readCount(reader);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t itemType = reader.readWhole();
        // Both types have the same record, and the type is kept because takeContent sets it on the
        // template.
        if (itemType != item_type::kFormatBlock && itemType != item_type::kTemplate)
            reader.fail(QStringLiteral("modelo de tipo %1").arg(itemType));
        FormatBlockRecord record = block_records::readFormatBlock(reader);
        record.itemType = itemType;
        templates.push_back(std::move(record));
    }
    return templates;
}

QString keyOf(const DocumentContent::ItemRecord& item) {
    // A text block record has its key directly, the other two kinds have it in their common start.
    if (const auto* text = std::get_if<TextBlockRecord>(&item)) return text->key;
    if (const auto* block = std::get_if<FormatBlockRecord>(&item)) return block->start.key;
    return std::get<PictureRecord>(item).start.key;
}

const PictureRecord* pictureOf(const DocumentContent::ItemRecord& item) {
    // Null for the other kinds, so callers can test and use the record in one condition.
    return std::get_if<PictureRecord>(&item);
}

// Sorted as the collections keep their keys, so equal keys stand side by side.
std::vector<QString> sortedKeys(std::vector<QString> keys) {
    std::sort(keys.begin(), keys.end(),
              [](const QString& a, const QString& b) { return item_keys::compare(a, b) < 0; });
    return keys;
}

void requireDistinct(const std::vector<QString>& sorted, const QString& where) {
    // Looking at neighbours is enough only because the list is sorted: "b", "a", "b" becomes "a",
    // "b", "b", and the pair is found.
    const auto twice = std::adjacent_find(sorted.begin(), sorted.end(), item_keys::same);
    if (twice != sorted.end()) throw damaged(QStringLiteral("a chave \"%1\" se repete em %2").arg(*twice, where));
}

// An empty key gives an item no key, so only the others must be distinct.
void requireDistinctItemKeys(const std::vector<QString>& keys, const QString& where) {
    // Several items without a key are therefore allowed in one collection.
    std::vector<QString> named;
    std::copy_if(keys.begin(), keys.end(), std::back_inserter(named),
                 [](const QString& key) { return !key.isEmpty(); });
    requireDistinct(sortedKeys(std::move(named)), where);
}

std::vector<QString> itemKeys(const std::vector<DocumentContent::ItemRecord>& items) {
    std::vector<QString> keys;
    for (const DocumentContent::ItemRecord& item : items)
        keys.push_back(keyOf(item));
    return keys;
}

void checkKeys(const DocumentContent& content) {
    requireDistinctItemKeys(itemKeys(content.absoluteItems), QStringLiteral("AbsoluteItems"));
    requireDistinctItemKeys(itemKeys(content.documentItems), QStringLiteral("DocumentItems"));
    std::vector<QString> templateKeys;
    for (const FormatBlockRecord& record : content.templates)
        templateKeys.push_back(record.start.key);
    requireDistinctItemKeys(templateKeys, QStringLiteral("Templates"));

    const std::vector<QString> bank = sortedKeys(content.bankKeys);
    // The bank takes the strict check directly: an empty key counts like any other here, so two of
    // them are a repetition.
    requireDistinct(bank, QStringLiteral("ImageBank"));
    const auto inBank = [&bank](const QString& key) {
        // The search must compare exactly as sortedKeys does, or it could miss keys that are
        // there.
        return std::binary_search(bank.begin(), bank.end(), key,
                                  [](const QString& a, const QString& b) { return item_keys::compare(a, b) < 0; });
    };
    for (const auto* items : {&content.absoluteItems, &content.documentItems})
        for (const DocumentContent::ItemRecord& item : *items)
            if (const PictureRecord* picture = pictureOf(item); picture && picture->useImageBank)
                if (!inBank(picture->imageBankKey))
                    throw damaged(QStringLiteral("a imagem usa a chave \"%1\", que não está no banco")
                                      .arg(picture->imageBankKey));
}

} // namespace

int64_t DocumentContent::pictureOwners() const {
    // Every bank entry owns one picture, and so does each picture item that does not use the bank.
    // With 3 bank keys and 4 picture items, 2 of them from the bank, the container must hold 5.
    int64_t owners = static_cast<int64_t>(bankKeys.size());
    for (const auto* items : {&absoluteItems, &documentItems})
        for (const ItemRecord& item : *items)
            if (const PictureRecord* picture = pictureOf(item); picture && !picture->useImageBank) ++owners;
    return owners;
}

std::optional<DocumentContent> readDocumentText(RecordReader& reader) {
    // No content means the text is of another kind, which Load answers with false; faults after
    // this line are raised as errors.
    if (reader.readFieldText() != kDocumentMark) return std::nullopt;
    DocumentContent content;
    readPageSetUp(reader, content);
    readHeadFoot(reader, content.headers);
    readHeadFoot(reader, content.footers);
    content.absoluteItems = readItems(reader, false);
    content.documentItems = readItems(reader, true);
    content.templates = readTemplates(reader);
    const int32_t bankCount = readCount(reader);
    for (int32_t i = 0; i < bankCount; ++i)
        content.bankKeys.push_back(reader.readFieldText());
    // Has to wait until the end, because the bank keys come last while the items that name them
    // come earlier.
    checkKeys(content);
    return content;
}

} // namespace document_file
