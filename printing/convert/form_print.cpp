#include "printing/convert/form_print.h"

#include "document/markup.h"
#include "document/object_error.h"
#include "document/page_values.h"
#include "document/qcDocument.h"
#include "document/qcFormatBlock.h"
#include "document/qcImage.h"
#include "document/units.h"
#include "printing/convert/form_reader.h"
#include "printing/convert/form_rules.h"
#include "printing/engine/engine_steps.h"

#include <QSet>
#include <QWidget>

namespace {

constexpr float kInputBorderMargin = 60; // twips between an input's frame and its text
constexpr int32_t kNotPlaced = 29998;

QString itemKey(const QString& formKey, const FormControl& control) {
    return formKey + QLatin1Char('.') + control.identifier();
}

QString optionGroupKey(const QString& formKey, const QString& groupIdentifier) {
    return formKey + QStringLiteral(".Opt:") + groupIdentifier;
}

// The identifier of the container an option button's group is named by.
QString groupOf(const FormControl& option) {
    return FormControl(*option.Container()).identifier();
}

// Where an item stands on the page, in twips: its left, its right indent and its top.
struct PageBox {
    float x = 0;
    float rightIndent = 0;
    float y = 0;
};

// One placing of one window.
class FormPlacer {
public:
    FormPlacer(qcDocument& doc, const QWidget& form, const FormPrintRequest& request)
        : m_doc(doc), m_form(form), m_request(request),
          m_scope(form, request.ParentContain, request.PrintInvisibleItems), m_excluded(request.ExcludeList) {}

    void place(PlacedForms& placed);

private:
    void removeEarlierItems();
    void placeControls(bool pictures);
    PageBox boxOf(const FormControl& control, const PlaceInParent& place) const;
    void placeBlock(const FormControl& control, const PageBox& box);
    void placePicture(const FormControl& control, const PageBox& box);
    void joinOptionGroup(const FormControl& option, const PageBox& box);
    void setPage(qcItem& item) const;

    qcDocument& m_doc;
    const QWidget& m_form;
    const FormPrintRequest& m_request;
    FormScope m_scope;
    ExclusionList m_excluded;
    QString m_formKey;
    float m_topOffset = 0;
    FormFit m_fit;
    QSet<QString> m_optionGroups; // containers whose group has its block in this placing
};

void FormPlacer::place(PlacedForms& placed) {
    const WorkingInTwips twips;
    unexpectedErrorShown([&] {
        m_topOffset = modDeclare::ToTwips(twips.callersUnit(), m_request.TopOffset);
        if (pageValues().LayoutDirty) m_doc.CalcPrintArea();
    });
    m_formKey = formKeyOf(m_request.FormKey, m_form);
    if (placed.placed(m_formKey)) {
        unexpectedErrorShown([&] { removeEarlierItems(); });
        placed.forgetList(m_formKey);
    }
    m_fit = fitFormToPage(m_scope.referenceWidth(), m_request.FormAlign, m_request.ScaleVertical);
    // Pictures first: they come before the text among the absolute items and are drawn beneath it.
    placeControls(true);
    placeControls(false);
    placed.recordPlacing(m_formKey,
                         (m_request.AutoHeight ? QStringLiteral("*H") : QStringLiteral("*N")) + m_excluded.text());
    if (m_request.AutoHeight) form_print::Form_CheckHeight(m_doc, m_formKey);
    pageValues().LayoutDirty = true;
}

void FormPlacer::removeEarlierItems() {
    qcolDocItems& items = m_doc.AbsoluteItems();
    const QString prefix = m_formKey + QLatin1Char('.');
    for (int32_t position = items.Count(); position >= 1; --position)
        if (items.Item(position)->Key().startsWith(prefix)) items.Remove(position);
}

void FormPlacer::placeControls(bool pictures) {
    for (const QWidget* widget : formControls(m_form)) {
        const FormControl control(*widget);
        if (control.kind() == ControlKind::Other || control.isPictureKind() != pictures) continue;
        if (pictures && !control.picture().hasContent()) continue;
        if (!m_request.PrintInvisibleItems && !control.Visible()) continue;
        const std::optional<PlaceInParent> place = m_scope.placeWithin(control, m_excluded);
        if (!place) continue;
        const PageBox box = boxOf(control, *place);
        unexpectedErrorShown([&] {
            if (control.kind() == ControlKind::OptionButton)
                joinOptionGroup(control, box);
            else if (pictures)
                placePicture(control, box);
            else
                placeBlock(control, box);
        });
    }
}

// The right indent is measured from the printable area's right edge, so the item ends where the control does.
PageBox FormPlacer::boxOf(const FormControl& control, const PlaceInParent& place) const {
    const float avail = pageValues().AvailWidthTwip;
    PageBox box;
    box.x = m_fit.offset + m_fit.scale * place.left;
    box.rightIndent = (avail - m_fit.offset) - m_fit.scale * (place.left + control.Width());
    box.y = m_topOffset + m_fit.verticalScale * place.top;
    return box;
}

void FormPlacer::setPage(qcItem& item) const {
    // A page beyond 16 bits is refused by the item; the box says so and the item stays on every page.
    unexpectedErrorShown([&] {
        if (auto* block = dynamic_cast<qcFormatBlock*>(&item))
            block->setAbsPage(m_request.PageToAddFormTo);
        else if (auto* picture = dynamic_cast<qcImage*>(&item))
            picture->setAbsPage(m_request.PageToAddFormTo);
    });
}

// A block the placing could not add (its key taken) is not styled: the item found under that key is another's.
void FormPlacer::placeBlock(const FormControl& control, const PageBox& box) {
    m_doc.AddFormatBlock(controlItemText(control), control.FontName(), control.FontSize(), control.FontBold(),
                         control.FontItalic(), control.FontUnderline(), control.ForeColor(), blockAlignment(control), 0,
                         0, 0, false, true, false, itemKey(m_formKey, control));
    const std::shared_ptr<qcFormatBlock> block = m_doc.AbsoluteItems().RecentFormatBlock();
    setPage(*block);
    block->setIndentLeft(box.x);
    block->setIndentRight(box.rightIndent);
    if (m_request.InputBorder && control.isInput()) {
        block->setBorderLine(1);
        block->setShowBorder(true);
        block->setBorderMargin(kInputBorderMargin);
    }
    block->setTop(box.y);
    // Heights are the control's, never scaled: a block keeps its control's height unless it may grow.
    if (!m_request.AutoHeight) block->setMaxHeight(control.Height());
    block->setOriginalHeight(control.Height());
    block->GetSize();
}

void FormPlacer::placePicture(const FormControl& control, const PageBox& box) {
    const Picture picture = control.picture();
    m_doc.AddImage(true, &picture, QString(), QString(), false, itemKey(m_formKey, control));
    const std::shared_ptr<qcImage> image = m_doc.AbsoluteItems().RecentPicture();
    image->setAlignment(0);
    image->setAspectRatio(true);
    image->setLeft(box.x);
    if (control.kind() == ControlKind::Image && control.Stretch()) {
        image->setAspectRatio(false);
        image->setWidth(m_fit.scale * control.Width());
        image->setHeight(m_fit.scale * control.Height());
    } else {
        image->setWidth(m_fit.scale * image->Width()); // the picture's own width; its height follows
    }
    image->setTop(box.y);
    setPage(*image);
}

// The buttons of one container make one block: at the top-left button, as wide as the widest, showing the
// caption of the chosen one (empty when none is).
void FormPlacer::joinOptionGroup(const FormControl& option, const PageBox& box) {
    const QString group = groupOf(option);
    const QString key = optionGroupKey(m_formKey, group);
    const bool chosen = option.Value() == 1;
    if (!m_optionGroups.contains(group)) {
        m_optionGroups.insert(group);
        m_doc.AddFormatBlock(QString(), option.FontName(), option.FontSize(), option.FontBold(), option.FontItalic(),
                             option.FontUnderline(), option.ForeColor(), 0, 0, 0, 0, false, true, false, key);
        const std::shared_ptr<qcFormatBlock> block = m_doc.AbsoluteItems().RecentFormatBlock();
        setPage(*block);
        block->setIndentLeft(box.x);
        block->setIndentRight(box.rightIndent);
        block->setTop(box.y);
        block->GetSize();
        if (chosen) block->setText(markup::escape(option.Caption()));
        return;
    }
    const std::shared_ptr<qcFormatBlock> block = asFormatBlock(m_doc.AbsoluteItems().Item(key));
    if (block->TopTwip() > box.y) {
        block->setTop(box.y);
        block->setIndentLeft(box.x);
    } else if (block->IndentLeftTwip() > box.x) {
        block->setIndentLeft(box.x);
        block->setTop(box.y);
    }
    const float avail = pageValues().AvailWidthTwip;
    const float width = m_fit.scale * option.Width();
    if (width > avail - block->IndentLeftTwip() - block->IndentRightTwip())
        block->setIndentRight(avail - block->IndentLeftTwip() - width);
    if (chosen) block->setText(markup::escape(option.Caption()));
}

// The top of an absolute item before any move, and its move.
float topOf(const qcItem& item) {
    if (const auto* block = dynamic_cast<const qcFormatBlock*>(&item)) return block->TopTwip();
    if (const auto* picture = dynamic_cast<const qcImage*>(&item)) return picture->TopTwip();
    return 0;
}

void setTopAdjust(qcItem& item, float twips) {
    if (auto* block = dynamic_cast<qcFormatBlock*>(&item))
        block->setTopAdjust(twips);
    else if (auto* picture = dynamic_cast<qcImage*>(&item))
        picture->setTopAdjust(twips);
}

float topAdjustOf(const qcItem& item) {
    if (const auto* block = dynamic_cast<const qcFormatBlock*>(&item)) return block->TopAdjust();
    if (const auto* picture = dynamic_cast<const qcImage*>(&item)) return picture->TopAdjust();
    return 0;
}

// Moves down by `growth` the window's items on `page` whose top lies at or below `bottom`.
void moveItemsBelow(qcolDocItems& items, const QString& prefix, int32_t page, float bottom, float growth) {
    for (int32_t position = 1; position <= items.Count(); ++position) {
        qcItem& other = *items.Item(position);
        if (!other.Key().startsWith(prefix) || other.AbsPage() != page || topOf(other) < bottom) continue;
        setTopAdjust(other, topAdjustOf(other) + growth);
    }
}

} // namespace

namespace form_print {

void FormPrint(qcDocument& doc, PlacedForms& placed, const QWidget& frmToPrint, const FormPrintRequest& request) {
    FormPlacer(doc, frmToPrint, request).place(placed);
}

void FormPrint_Update(qcDocument& doc, const PlacedForms& placed, const QWidget& frmToPrint, const QString& FormKey) {
    const QString formKey = formKeyOf(FormKey, frmToPrint);
    if (!placed.placed(formKey))
        throw ObjectError(kNotPlaced, QStringLiteral("dAzavize"),
                          QStringLiteral("FormPrint_Update cannot be called.  The document has not be initialised "
                                         "with FormPrint."));
    const QString stored = placed.storedList(formKey);
    const ExclusionList excluded(stored.mid(2));
    qcolDocItems& items = doc.AbsoluteItems();
    for (const QWidget* widget : formControls(frmToPrint)) {
        const FormControl control(*widget);
        if (excluded.lists(control.identifier())) continue;
        try {
            switch (control.kind()) {
            case ControlKind::TextBox:
            case ControlKind::ComboBox:
            case ControlKind::Label:
            case ControlKind::ListBox:
            case ControlKind::CheckBox:
                asFormatBlock(items.Item(itemKey(formKey, control)))->setText(controlItemText(control));
                break;
            case ControlKind::OptionButton:
                if (control.Value() == 1)
                    asFormatBlock(items.Item(optionGroupKey(formKey, groupOf(control))))
                        ->setText(markup::escape(control.Caption()));
                break;
            default:
                break;
            }
        } catch (const VbError&) {
            // A control the placing left out has no item: the refresh passes it by.
        }
    }
    if (stored.startsWith(QStringLiteral("*H"))) Form_CheckHeight(doc, formKey);
}

// Tops are compared before any move, so the moves of several grown blocks add up and a second check gives the
// same places.
void Form_CheckHeight(qcDocument& doc, const QString& formKey) {
    const char* procedure = "Form_CheckHeight";
    const QString prefix = formKey + QLatin1Char('.');
    qcolDocItems& items = doc.AbsoluteItems();
    for (int32_t position = 1; position <= items.Count(); ++position)
        runStep(procedure, 1, [&] {
            qcItem& item = *items.Item(position);
            if (!item.Key().startsWith(prefix)) return;
            setTopAdjust(item, 0);
            item.GetSize(); // measures a block whose text changed
        });
    for (int32_t position = 1; position <= items.Count(); ++position)
        runStep(procedure, 2, [&] {
            // Only text grows: a picture has the size its control gave it, whatever its own picture's height.
            auto* block = dynamic_cast<qcFormatBlock*>(items.Item(position).get());
            if (!block || !block->Key().startsWith(prefix)) return;
            const float original = block->OriginalHeight();
            if (original == 0 || block->HeightTwip() <= original) return;
            moveItemsBelow(items, prefix, block->AbsPage(), block->TopTwip() + original,
                           block->HeightTwip() - original);
            block->setMaxHeight(0);
        });
    pageValues().LayoutDirty = true;
}

} // namespace form_print
