/*
 * Turns a window's controls into what the page needs: which controls are left out, where each
 * stands, the text it prints and how the window's width fits the page. A FormScope sets the part
 * printed; its reference width feeds fitFormToPage, and placeWithin gives positions that are still
 * unscaled twips. The exclusion list is shared state that placeWithin both reads and extends, so a
 * control refused once for its container is refused at the first test next time.
 */
#include "printing/convert/form_rules.h"

#include "document/markup.h"
#include "document/page_values.h"
#include "document/units.h"
#include "platform/ui_host.h"
#include "printing/convert/form_reader.h"

#include <QWidget>

namespace {

constexpr QChar kListMark = QLatin1Char('*');
constexpr int32_t kScaledToWidth = 3;

} // namespace

// The text is kept as given and the set is built from it; skipping empty parts drops the one
// before the leading mark, so "*A*B" gives A and B. Matching is case-sensitive.
ExclusionList::ExclusionList(const QString& text) : m_text(text) {
    for (const QString& identifier : text.split(kListMark, Qt::SkipEmptyParts))
        m_identifiers.insert(identifier);
}

bool ExclusionList::lists(const QString& identifier) const {
    return !identifier.isEmpty() && m_identifiers.contains(identifier);
}

void ExclusionList::append(const QString& identifier) {
    m_text += kListMark + identifier;
    if (!identifier.isEmpty()) m_identifiers.insert(identifier);
}

FormFit fitFormToPage(float referenceWidth, int32_t FormAlign, bool ScaleVertical) {
    FormFit fit;
    // Without a width there is nothing to fit by (a scale would divide by it).
    if (!(referenceWidth > 0)) return fit;
    const float avail = pageValues().AvailWidthTwip;
    // Overrides the alignment asked for: with 9000 available, a 12000-wide window gets scale 0.75
    // and offset 0, while a 6000-wide one is offset by 1500 when centred or 3000 when
    // right-aligned.
    if (avail < referenceWidth) FormAlign = kScaledToWidth;
    switch (FormAlign) {
    case 1:
        fit.offset = (avail - referenceWidth) / 2;
        break;
    case 2:
        fit.offset = avail - referenceWidth;
        break;
    case kScaledToWidth:
        fit.scale = avail / referenceWidth;
        if (ScaleVertical) fit.verticalScale = fit.scale;
        break;
    default:
        break;
    }
    return fit;
}

// Both widgets are held by reference, so they must outlive the scope.
FormScope::FormScope(const QWidget& form, const QWidget* parentContain, bool printInvisible)
    : m_form(form), m_parent(parentContain ? *parentContain : form), m_printInvisible(printInvisible) {}

float FormScope::referenceWidth() const {
    return FormControl(m_parent).ScaleWidth();
}

// From the control out through its containers: each one between it and the parent adds its position; a listed
// or hidden one leaves the control out, and so does reaching the window without passing the parent.
std::optional<PlaceInParent> FormScope::placeWithin(const FormControl& control, ExclusionList& excluded) const {
    const QString identifier = control.identifier();
    if (excluded.lists(identifier)) return std::nullopt;
    if (&control.widget() == &m_parent) return PlaceInParent{};
    PlaceInParent place{control.Left(), control.Top()};
    bool inside = false;
    // The control's own Visible is not tested here, only that of its containers, the parent
    // included. A control at 100, 50 in a frame at 300, 200 inside the parent stands at 400, 250.
    for (const QWidget* container = control.Container(); container; container = container->parentWidget()) {
        const FormControl box(*container);
        if (excluded.lists(box.identifier())) break;
        if (!box.Visible() && !m_printInvisible) break;
        // Tested before the window, because the two are the same widget when no parent was given.
        if (container == &m_parent) {
            inside = true;
            break;
        }
        if (container == &m_form) break;
        place.left += box.Left();
        place.top += box.Top();
    }
    if (inside) return place;
    excluded.append(identifier);
    return std::nullopt;
}

QString checkMarkText(const FormControl& control) {
    const QString mark = control.Value() == 1 ? QStringLiteral(u"\u2611") : QStringLiteral(u"\u2610");
    // Only the caption is escaped; the FONT tag has to stay markup.
    return QStringLiteral("<FONT=DejaVu Sans>") + mark + QStringLiteral("</FONT>  ") +
           markup::escape(control.Caption());
}

QString controlItemText(const FormControl& control) {
    switch (control.kind()) {
    case ControlKind::TextBox:
    case ControlKind::ComboBox:
        return markup::escape(control.Text());
    case ControlKind::Label:
        return markup::escape(control.Caption());
    case ControlKind::ListBox: {
        QString joined;
        // Each entry ends its own line, the last one too.
        for (const QString& entry : control.List())
            joined += markup::escape(entry) + QStringLiteral("\r\n");
        return joined;
    }
    case ControlKind::CheckBox:
        return checkMarkText(control);
    default:
        return QString();
    }
}

int32_t blockAlignment(const FormControl& control) {
    if (control.kind() != ControlKind::TextBox && control.kind() != ControlKind::Label) return 0;
    // Controls count right as 1 and centred as 2; blocks use the reverse.
    switch (control.Alignment()) {
    case 1:
        return 2;
    case 2:
        return 1;
    default:
        return 0;
    }
}

QString formKeyOf(const QString& key, const QWidget& form) {
    return key.isEmpty() ? form.objectName() : key;
}

void showUnexpectedError(const VbError& error) {
    msgBox(QStringLiteral("An unexpected Error Occured: ") + error.description());
}

// The unit is saved before the body overwrites it, so a nested instance saves and restores twips.
WorkingInTwips::WorkingInTwips() : m_unit(pageValues().DocScaleMode) {
    pageValues().DocScaleMode = scale_mode::kTwips;
}

WorkingInTwips::~WorkingInTwips() {
    pageValues().DocScaleMode = m_unit;
}
