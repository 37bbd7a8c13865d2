// The document file: Save writes the document text and the pictures into the container, Load reads and checks
// a whole file before the document takes it.
#include "document/block_records.h"
#include "document/decimal_text.h"
#include "document/document_container.h"
#include "document/document_text.h"
#include "document/draw_target.h"
#include "document/image_bank.h"
#include "document/page_values.h"
#include "document/picture.h"
#include "document/qcDocument.h"
#include "document/qcFormatBlock.h"
#include "document/qcImage.h"
#include "document/qcImageBank.h"
#include "document/qcTextBlock.h"
#include "document/record_lines.h"
#include "document/whole_file.h"
#include "platform/ui_host.h"

using document_file::DocumentContent;
using document_file::RecordReader;
using document_file::RecordWriter;

namespace {

constexpr RecordWriter::What kBankKey = "a chave do banco de imagens";

// The orientation the printer object keeps; before it has set one, the printer's own.
int32_t orientationToSave() {
    // CurOrientation counts only when it is one of the two known values; anything else means
    // asking the printer, and readPageSetUp refuses an orientation other than 1 or 2.
    const int32_t kept = pageValues().CurOrientation;
    if (kept == orientation::kPortrait || kept == orientation::kLandscape) return kept;
    try {
        return printer().orientation();
    } catch (const VbError&) {
        return orientation::kPortrait; // a printer that does not answer: the paper's usual way up
    }
}

// A picture item's bank picture must be in the bank, or the file could not be loaded again.
void requireInBank(const ::ImageBank& bank, const qcImage& picture) {
    // The counterpart of the bank check in checkKeys, made while the text is still being built, so
    // a refusal comes before the file is written.
    if (!bank.Contains(picture.ImageBankKey()))
        throw VbError(vb_errors::kInvalidProcedureCall,
                      QStringLiteral("Não é possível gravar a imagem de chave de banco \"%1\" no arquivo de "
                                     "documento, pois essa chave não está no banco de imagens.")
                          .arg(picture.ImageBankKey()));
}

// The stored parts of a file: its text and its pictures, expanded and read. Any fault raises VbError 321.
struct FileParts {
    // The text is a decoded copy, but the pictures are views into the file's bytes: those must
    // outlive this struct, as the local in Load does.
    QString text;
    std::vector<QByteArrayView> pictures;
};

FileParts fileParts(QByteArrayView file) {
    const document_file::ContainerParts parts = document_file::unpackContainer(file);
    // Only the text is expanded here. The pictures stay packed until Load has compared their
    // number with what the text calls for.
    return {document_file::decodeText(document_file::unpackedPart(parts.text)), parts.pictures};
}

std::vector<Picture> readPictures(const std::vector<QByteArrayView>& stored) {
    std::vector<Picture> pictures;
    for (const QByteArrayView part : stored) {
        const QByteArray bytes = document_file::unpackedPart(part);
        // An empty part still takes its place in the list. Dropping it would hand each later
        // picture to the wrong owner.
        if (bytes.isEmpty()) { // an item or bank entry saved without a picture
            pictures.emplace_back();
            continue;
        }
        try {
            pictures.push_back(Picture::fromFileBytes(bytes));
        } catch (const VbError& error) {
            // The list holds the pictures read so far, so its size plus one is the number, counted
            // from 1, of the picture that failed.
            throw document_file::damaged(
                QStringLiteral("a imagem %1 não pode ser lida: %2").arg(pictures.size() + 1).arg(error.description()));
        }
    }
    return pictures;
}

template <class Item, class Record>
std::shared_ptr<qcItem> madeFrom(const Record& record, void (*apply)(const Record&, Item&)) {
    // Item is named by the caller and Record follows from the argument; `apply` is the matching
    // function of block_records, which fills the new item through its setters.
    auto item = std::make_shared<Item>();
    apply(record, *item);
    return item;
}

std::shared_ptr<qcItem> itemOf(const DocumentContent::ItemRecord& record) {
    if (const auto* block = std::get_if<block_records::FormatBlockRecord>(&record))
        return madeFrom<qcFormatBlock>(*block, block_records::applyFormatBlock);
    if (const auto* text = std::get_if<block_records::TextBlockRecord>(&record))
        return madeFrom<qcTextBlock>(*text, block_records::applyTextBlock);
    // What is neither a format block nor a text block must be a picture record; std::get throws on
    // any other kind.
    return madeFrom<qcImage>(std::get<block_records::PictureRecord>(record), block_records::applyPicture);
}

void addItems(qcolDocItems& collection, const std::vector<DocumentContent::ItemRecord>& records) {
    for (const DocumentContent::ItemRecord& record : records) {
        std::shared_ptr<qcItem> item = itemOf(record);
        // The key is taken out before the call: inside one argument list the move could empty
        // `item` before Key() was read.
        const QString key = item->Key();
        collection.Add(std::move(item), key);
    }
}

// Calls `visit` with every picture item of the collection, in order.
template <class Visit> void forEachPicture(const qcolDocItems& items, Visit visit) {
    // The collections count from 1, so the last index is Count() itself.
    for (int32_t i = 1; i <= items.Count(); ++i) {
        const std::shared_ptr<qcItem> item = items.Item(i);
        if (item->ItemType() == item_type::kPicture) visit(*asPicture(item));
    }
}

} // namespace

// ---- Save ----

bool qcDocument::Save(const QString& FileName) {
    // The whole file is put together in memory and written in the last step, so an error raised
    // while building it, such as a missing bank key, leaves the file under FileName untouched.
    RecordWriter writer;
    std::vector<Picture> pictures;
    // Fills both the text and the picture list, so the pictures can be packed only after it has
    // run.
    writeDocumentText(writer, pictures);
    std::vector<QByteArray> storedPictures;
    for (const Picture& picture : pictures)
        storedPictures.push_back(document_file::packedPart(picture.fileBytes()));
    const QByteArray text = document_file::packedPart(writer.text().toUtf8());
    whole_file::write(FileName, document_file::packContainer(text, storedPictures));
    return true;
}

// Pictures are collected in the order their owners are written: the container numbers them so.
void qcDocument::writeDocumentText(RecordWriter& writer, std::vector<Picture>& pictures) {
    // The order of the lines is the format: readDocumentText takes them back in this sequence, so
    // a line added or moved here needs the same change there.
    const PageValues& values = pageValues();
    writer.fieldText(document_file::kDocumentMark.toString(), "a marca do documento");
    writer.fieldText(QStringLiteral("<orient=%1>").arg(orientationToSave()), "a orientação");
    // The printable width at the time of saving; Load compares it with the width it finds and
    // adjusts the items when they differ.
    writer.fieldText(QStringLiteral("<origwidth=%1>").arg(shortestDecimal(values.AvailWidthTwip)), "a largura");
    writer.fieldWhole(m_paperSize);
    writer.fieldWhole(values.DocScaleMode);
    for (const float margin : {m_marginLeft, m_marginRight, m_marginTop, m_marginBottom})
        writer.fieldNumber(margin, "a margem");
    writer.fieldText(m_appName, "o nome do aplicativo");
    // Each variant writes its flag, and a record follows only when the flag is set. A hidden
    // header therefore costs one line, and the block's settings are not saved.
    const auto writeVariants = [&writer](const ShowFlags& shown, const auto& blockOf) {
        for (int32_t variant = 0; variant < page_type::kVariants; ++variant) {
            writer.fieldFlag(shown[variant]);
            if (shown[variant]) block_records::writeFormatBlock(writer, *blockOf(variant));
        }
    };
    writeVariants(m_headerShown, [this](int32_t variant) { return Header(variant); });
    writeVariants(m_footerShown, [this](int32_t variant) { return Footer(variant); });
    // The flag says whether text blocks may occur: not among the absolute items, but among the
    // flowing ones. readItems is called with the same two values.
    writeItems(writer, AbsoluteItems(), false, pictures);
    writeItems(writer, DocumentItems(), true, pictures);
    writer.fieldWhole(Templates().Count());
    for (int32_t i = 1; i <= Templates().Count(); ++i)
        block_records::writeFormatBlock(writer, *asFormatBlock(Templates().Item(i)));
    writer.fieldWhole(ImageBank().Count());
    // The bank puts only keys into the text. Its pictures join the list after those of the items,
    // the order in which takePictures hands them out.
    for (const ::ImageBank::Entry& entry : ImageBank().entries()) {
        writer.fieldText(entry.key, kBankKey, true);
        pictures.push_back(entry.picture->picture());
    }
}

void qcDocument::writeItems(RecordWriter& writer, qcolDocItems& items, bool flowing, std::vector<Picture>& pictures) {
    writer.fieldWhole(items.Count());
    for (int32_t i = 1; i <= items.Count(); ++i) {
        const std::shared_ptr<qcItem> item = items.Item(i);
        if (item->ItemType() == item_type::kFormatBlock) {
            block_records::writeFormatBlock(writer, *asFormatBlock(item));
        } else if (item->ItemType() == item_type::kTextBlock && flowing) {
            block_records::writeTextBlock(writer, *asTextBlock(item));
        } else {
            const std::shared_ptr<qcImage> picture = asPicture(item);
            block_records::writePicture(writer, *picture);
            // An item showing a bank picture adds nothing to the list, as its record carries the
            // key and the picture is stored once, with the bank. pictureOwners counts by the same
            // rule.
            if (picture->UseImageBank())
                requireInBank(ImageBank(), *picture);
            else
                pictures.push_back(picture->picture());
        }
    }
}

// ---- Load ----

bool qcDocument::Load(const QString& FileName) {
    // Reset runs before the file is read, so a file that is refused leaves the document as Reset
    // made it. The file's own content goes in only through takeContent.
    Reset();
    const QByteArray file = whole_file::read(FileName);
    if (!document_file::startsLikeAContainer(file)) {
        msgBox(QStringLiteral("Unrecognised File Format"));
        return false;
    }
    const FileParts parts = fileParts(file);
    RecordReader reader(parts.text);
    const std::optional<DocumentContent> content = document_file::readDocumentText(reader);
    // The first line is not the document mark: the answer is false, without a message, while
    // damage further on raises an error.
    if (!content) return false;
    // takePictures walks the list without testing for its end, so the number of pictures must
    // equal the number of owners before it starts.
    if (content->pictureOwners() != static_cast<int64_t>(parts.pictures.size()))
        throw document_file::damaged(QStringLiteral("o texto tem %1 imagens e o arquivo %2")
                                         .arg(content->pictureOwners())
                                         .arg(parts.pictures.size()));
    // readPictures is an argument, so it finishes before takeContent begins: a picture that cannot
    // be read raises its error while the document has taken nothing from the file.
    takeContent(*content, readPictures(parts.pictures));
    return true;
}

// Nothing here can fail: the content was checked whole.
void qcDocument::takeContent(const DocumentContent& content, const std::vector<Picture>& pictures) {
    takePageSetUp(content);
    // Shown without measuring: the next layout measures them.
    const auto takeVariants = [](ShowFlags& shown, const auto& saved, const auto& blockOf) {
        for (int32_t variant = 0; variant < page_type::kVariants; ++variant) {
            // The flag is taken over in both cases, so a variant the file hides is hidden here
            // too; its block then keeps the values it has.
            shown[variant] = saved[variant].shown;
            if (shown[variant]) block_records::applyFormatBlock(saved[variant].record, *blockOf(variant));
        }
    };
    takeVariants(m_headerShown, content.headers, [this](int32_t variant) { return Header(variant); });
    takeVariants(m_footerShown, content.footers, [this](int32_t variant) { return Footer(variant); });
    addItems(AbsoluteItems(), content.absoluteItems);
    addItems(DocumentItems(), content.documentItems);
    for (const block_records::FormatBlockRecord& record : content.templates) {
        auto block = m_blocks.make<qcFormatBlock>();
        block_records::applyFormatBlock(record, *block);
        // The file may give a template the type 1 or 2. It is marked as a template either way and
        // keeps the type its record had.
        block->setIsTemplate(true);
        block->setItemType(record.itemType);
        Templates().Add(block, record.start.key);
    }
    // The entries start without pictures; takePictures fills them next, so the keys go in in the
    // order of the file.
    for (const QString& key : content.bankKeys) {
        auto entry = std::make_shared<qcImageBank>();
        entry->setKey(key);
        ImageBank().Add(entry, key);
    }
    // Items and bank entries must all be in place by now, since each picture finds its owner by
    // position alone.
    takePictures(pictures);
    const std::optional<float> width = content.originalWidth;
    // Nothing is adjusted when the file names no width, a width of 0 or less, or the present one.
    // Saved at 9000 and opened at 9600, the call gets 9000.
    if (width && *width > 0 && *width != pageValues().AvailWidthTwip) AdjustHorizontal(*width, false);
    pageValues().LayoutDirty = true;
}

// Paper, unit and margins come before the items: their lengths are read in that unit, and their widths
// follow from the printable width.
void qcDocument::takePageSetUp(const DocumentContent& content) {
    // A file without an orientation line leaves the present orientation as it is.
    if (content.orientation) applyOrientation(*content.orientation);
    m_paperSize = content.paperSize;
    ApplyPageSize();
    pageValues().DocScaleMode = content.scaleMode;
    m_marginLeft = content.margins[0];
    m_marginRight = content.margins[1];
    m_marginTop = content.margins[2];
    m_marginBottom = content.margins[3];
    // Needs the paper size and all four margins, so it follows them.
    CalcPrintArea();
    m_appName = content.appName;
}

// The container's pictures go to their owners in the order they were written; then every item that shows a
// bank picture takes it, keeping the size its record gave.
void qcDocument::takePictures(const std::vector<Picture>& pictures) {
    // One position shared by the three passes below. If an absolute item and a flowing item each
    // have their own picture and the bank has one key, they take pictures 1, 2 and 3.
    auto next = pictures.begin();
    const auto reload = [&next](qcImage& picture) {
        if (picture.UseImageBank()) return;
        // An empty picture is not handed over, but the position still moves on, as the owner had
        // its place in the list.
        if (next->hasContent()) picture.ReloadImage(*next);
        ++next;
    };
    forEachPicture(AbsoluteItems(), reload);
    forEachPicture(DocumentItems(), reload);
    for (const ::ImageBank::Entry& entry : ImageBank().entries()) {
        if (next->hasContent()) entry.picture->setPicture(*next);
        ++next;
    }
    // A second pass, because the bank gets its pictures only after the items' own. The lookup
    // relies on checkKeys having found every such key in the bank.
    const auto takeBankPicture = [this](qcImage& picture) {
        if (picture.UseImageBank()) picture.BankImage(ImageBank().Item(picture.ImageBankKey())->picture());
    };
    forEachPicture(AbsoluteItems(), takeBankPicture);
    forEachPicture(DocumentItems(), takeBankPicture);
}
