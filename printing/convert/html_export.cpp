#include "printing/convert/html_export.h"

#include "document/image_bank.h"
#include "document/item_keys.h"
#include "document/qcDocument.h"
#include "document/qcFormatBlock.h"
#include "document/qcImage.h"
#include "document/qcTextBlock.h"
#include "platform/file_replace.h"
#include "platform/ui_host.h"
#include "platform/vb_error.h"
#include "printing/convert/html_text.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <utility>
#include <vector>

namespace html_export {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

[[noreturn]] void cannotWrite(const QString& path, const QString& why) {
    throw VbError(vb_errors::kPathFileAccessError, QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why));
}

// The file takes the place of an older one only once it is whole.
void writeWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) cannotWrite(path, file.errorString());
    if (file.write(bytes) != bytes.size()) cannotWrite(path, file.errorString());
    if (!commitReplacement(file)) cannotWrite(path, file.errorString());
}

QByteArray sourceBytes(const QString& sourceFile) {
    QFile source(sourceFile);
    if (!source.exists())
        throw VbError(vb_errors::kFileNotFound,
                      QStringLiteral("a figura %1 não foi encontrada").arg(QDir::toNativeSeparators(sourceFile)));
    if (!source.open(QIODevice::ReadOnly)) cannotWrite(sourceFile, source.errorString());
    return source.readAll();
}

QByteArray bitmapBytes(const QImage& image, const QString& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP")) cannotWrite(path, QStringLiteral("a figura não pôde ser gravada"));
    return bytes;
}

// The picture files of one export, in the folder beside the page; the links are relative to the page.
class PictureFiles {
public:
    explicit PictureFiles(const ExportNames& names) : m_names(names) {}

    // The folder is made when nothing of its name exists; its parent must.
    void makeFolder() const {
        const QString folder = m_names.folder + m_names.imageFolderName;
        if (QFileInfo::exists(folder)) return;
        if (!QDir().mkdir(folder)) cannotWrite(folder, QStringLiteral("a pasta não pôde ser criada"));
    }

    void writeBank(const ImageBank& bank) {
        for (const ImageBank::Entry& entry : bank.entries()) {
            const QString stem = QStringLiteral("qPBank") + safeKey(entry.picture->Key());
            m_bankLinks.emplace_back(entry.picture->Key(),
                                     write(stem, entry.picture->SourceFile(), entry.picture->picture()));
        }
    }

    // The link to an item's picture; empty for an item that holds no picture.
    QString itemLink(const qcImage& item, int32_t position) {
        if (item.UseImageBank()) return bankLink(item.ImageBankKey());
        const QString stem =
            QStringLiteral("qPImg") + (item.Key().isEmpty() ? QString::number(position) : safeKey(item.Key()));
        return write(stem, item.SourceFile(), item.picture());
    }

private:
    // A picture loaded from a file is copied with the file's own extension; another one is saved as a bitmap.
    QString write(const QString& stem, const QString& sourceFile, const Picture& picture) const {
        QString fileName;
        QByteArray bytes;
        if (!sourceFile.isEmpty()) {
            bytes = sourceBytes(sourceFile);
            fileName = stem + pictureSuffix(sourceFile);
        } else {
            if (!picture.hasContent()) return QString();
            fileName = stem + QStringLiteral(".bmp");
            bytes = bitmapBytes(picture.image(), m_names.imageFolder + fileName);
        }
        writeWhole(m_names.imageFolder + fileName, bytes);
        return pictureLink(m_names.imageFolderName, fileName);
    }

    QString bankLink(const QString& key) const {
        for (const auto& [bankKey, link] : m_bankLinks)
            if (item_keys::same(bankKey, key)) return link;
        throw VbError(vb_errors::kInvalidProcedureCall,
                      QStringLiteral("a figura \"%1\" não está no banco de figuras do documento").arg(key));
    }

    const ExportNames& m_names;
    std::vector<std::pair<QString, QString>> m_bankLinks; // bank key, link
};

QLatin1String imageAlign(int32_t alignment) {
    switch (alignment) {
    case 0:
    case 3:
        return QLatin1String(" align='left'");
    case 1:
        return QLatin1String(" align='middle'");
    case 2:
        return QLatin1String(" align='right'");
    default:
        return QLatin1String("");
    }
}

// The picture element of an item; the sizes are those of its whole box, given only where it is not drawn at the
// picture's own size.
QString imageElement(const qcImage& item, const QString& link) {
    QString element = QStringLiteral("<IMG src='") + link + u'\'';
    if (item.OriginalWidth() != item.PictureWidthTwip())
        element += QStringLiteral(" width='%1'").arg(pixels(item.TotalWidthTwip()));
    if (item.OriginalHeight() != item.PictureHeightTwip())
        element += QStringLiteral(" height='%1'").arg(pixels(item.HeightTwip()));
    element += imageAlign(item.Alignment());
    if (item.TopTwip() > 0) element += QStringLiteral(" style='margin-top:%1px;'").arg(pixels(item.TopTwip()));
    return element + u'>';
}

QString colspan(int32_t columns) {
    return columns > 1 ? QStringLiteral(" COLSPAN = %1").arg(columns) : QString();
}

// The column count of the row at `lItem` with the spans `spanOf` gives each item.
template <class SpanOf> int32_t columnCount(qcolDocItems& items, int32_t lItem, SpanOf spanOf) {
    int32_t sum = 0;
    for (int32_t position = lItem; position <= items.Count(); ++position) {
        const std::shared_ptr<qcItem> item = items.Item(position);
        sum += spanOf(*item);
        if (!item->VAlignNextItem()) break; // a text block's own flag, as the row's layout reads it
    }
    return sum;
}

// The page's text, built item by item; the picture files are written as their items are met.
class PageBuilder {
public:
    PageBuilder(qcDocument& doc, PictureFiles& pictures) : m_doc(doc), m_pictures(pictures) {}

    // The page is written into one text from start to end: a nested table's rows go straight after what came
    // before them, as nothing else is written while it is open.
    QString page() {
        m_page = QStringLiteral("<HTML>\r\n<HEAD>\r\n<META charset=\"utf-8\">\r\n<TITLE>") +
                 titleText(m_doc.AppName()) + QStringLiteral("</TITLE>\r\n");
        m_page += styleSheet();
        m_page += QStringLiteral("</HEAD>\r\n<BODY>\r\n<TABLE width='100%'>\r\n");
        qcolDocItems& items = m_doc.DocumentItems();
        for (int32_t position = 1; position <= items.Count(); ++position)
            addItem(position, items.Item(position));
        if (m_nested) closeNested();
        m_page += QStringLiteral("\r\n</TABLE>\r\n</BODY>\r\n</HTML>\r\n");
        return std::move(m_page);
    }

private:
    struct TemplateFacts {
        QString className;
        bool sideBySide = false;
        int32_t columnSpan = 1;
        Emphasis emphasis = kPlain;
    };

    // Also learns every template, so text blocks find theirs without a search of the collection.
    QString styleSheet() {
        qcolDocItems& templates = m_doc.Templates();
        if (templates.Count() == 0) return QString();
        QString css = QStringLiteral("<STYLE>\r\n<!--\r\n");
        for (int32_t position = 1; position <= templates.Count(); ++position) {
            const std::shared_ptr<qcFormatBlock> block = asFormatBlock(templates.Item(position));
            const TemplateFacts& facts = learn(block->Key(), *block);
            css += u'.' + facts.className + QStringLiteral(" { ") + HTM_Style(*block) + QStringLiteral("}\r\n");
        }
        return css + QStringLiteral("-->\r\n</STYLE>\r\n");
    }

    const TemplateFacts& learn(const QString& key, const qcFormatBlock& block) {
        return *m_templates.insert(
            key, TemplateFacts{styleClass(block.Key()), block.VAlignNextItem(), block.ColumnSpan(), emphasisOf(block)});
    }

    // A key the text block spells otherwise than the template is looked up once; a missing one raises 29101.
    const TemplateFacts& templateOf(const QString& key) {
        const auto known = m_templates.constFind(key);
        if (known != m_templates.constEnd()) return *known;
        return learn(key, *asFormatBlock(m_doc.Templates().Item(key)));
    }

    bool sideBySide(const qcItem& item) {
        if (item.ItemType() == item_type::kTextBlock) return templateOf(item.Template()).sideBySide;
        return item.VAlignNextItem();
    }

    int32_t rowColumns(int32_t position) {
        return columnCount(m_doc.DocumentItems(), position, [this](const qcItem& item) {
            return item.ItemType() == item_type::kTextBlock ? templateOf(item.Template()).columnSpan
                                                            : item.ColumnSpan();
        });
    }

    // The cell of an item into `cell`; false for an item that gives none.
    bool cellOf(int32_t position, const std::shared_ptr<qcItem>& item, QString& cell) {
        switch (item->ItemType()) {
        case item_type::kFormatBlock: {
            const std::shared_ptr<qcFormatBlock> block = asFormatBlock(item);
            cell = QStringLiteral("<TD style='") + HTM_Style(*block) + HTM_Margins(*block) + u'\'' +
                   colspan(block->ColumnSpan()) + u'>' + HTM_Encode(block->Text(), emphasisOf(*block)) +
                   QStringLiteral("</TD>");
            return true;
        }
        case item_type::kTextBlock: {
            const std::shared_ptr<qcTextBlock> block = asTextBlock(item);
            const TemplateFacts& facts = templateOf(block->Template());
            cell = QStringLiteral("<TD class='") + facts.className + QStringLiteral("' ") + colspan(facts.columnSpan) +
                   u'>' + HTM_Encode(block->Text(), facts.emphasis) + QStringLiteral("</TD>");
            return true;
        }
        case item_type::kPicture: {
            const std::shared_ptr<qcImage> picture = asPicture(item);
            const QString link = m_pictures.itemLink(*picture, position);
            cell = QStringLiteral("<TD>") + (link.isEmpty() ? QString() : imageElement(*picture, link)) +
                   QStringLiteral("</TD>");
            return true;
        }
        default:
            return false;
        }
    }

    void addItem(int32_t position, const std::shared_ptr<qcItem>& item) {
        if (!cellOf(position, item, m_cell)) return;
        const bool current = sideBySide(*item);
        if (m_previous) {
            m_page += m_cell + kCrLf;
            if (!current) m_page += QStringLiteral("</TR>\r\n");
        } else if (current) {
            const int32_t columns = rowColumns(position);
            if (m_nested && columns == m_nestedColumns) {
                m_page += QStringLiteral("<TR>\r\n") + m_cell + kCrLf;
            } else {
                if (m_nested) closeNested();
                startNested(columns);
            }
        } else {
            if (m_nested) closeNested();
            m_page += QStringLiteral("<TR>\r\n") + m_cell + QStringLiteral("\r\n</TR>\r\n");
        }
        m_previous = current;
    }

    void startNested(int32_t columns) {
        m_page += QStringLiteral("<TR>\r\n<TD>\r\n<TABLE width='100%'>\r\n<TR>\r\n") + m_cell + kCrLf;
        m_nested = true;
        m_nestedColumns = columns;
    }

    void closeNested() {
        m_page += QStringLiteral("</TABLE>\r\n</TD>\r\n</TR>\r\n");
        m_nested = false;
    }

    qcDocument& m_doc;
    PictureFiles& m_pictures;
    QHash<QString, TemplateFacts> m_templates; // by the key as a text block or the collection spells it
    QString m_page;
    QString m_cell;
    bool m_previous = false;
    bool m_nested = false;
    int32_t m_nestedColumns = 0;
};

} // namespace

int32_t Row_ColumnCount(qcDocument& doc, int32_t lItem) {
    return columnCount(doc.DocumentItems(), lItem, [&doc](const qcItem& item) {
        return item.ItemType() == item_type::kTextBlock ? doc.Templates().Item(item.Template())->ColumnSpan()
                                                        : item.ColumnSpan();
    });
}

void HTMExport(qcDocument& doc, const QString& sPath, const QString& sName) {
    const ExportNames names = exportNames(sPath, sName);
    PictureFiles pictures(names);
    pictures.makeFolder();
    pictures.writeBank(doc.ImageBank());
    const QString page = PageBuilder(doc, pictures).page();
    writeWhole(names.pageFile, page.toUtf8());
}

bool saveAsHtml(qcDocument& doc, const QString& sPath, const QString& sName) {
    try {
        HTMExport(doc, sPath, sName);
        return true;
    } catch (const VbError& error) {
        const QString page = QDir::toNativeSeparators(exportNames(sPath, sName).pageFile);
        msgBox(QStringLiteral("Não foi possível salvar o arquivo %1:\r\n%2").arg(page, error.description()),
               vb::vbExclamation);
        return false;
    }
}

} // namespace html_export
