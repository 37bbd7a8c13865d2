#include "document/format_text.h"

#include "document/draw_target.h"
#include "document/page_values.h"
#include "document/qcFormatBlock.h"
#include "document/tag_values.h"
#include "platform/error_report.h"
#include "platform/vb_error.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

using markup::TagKind;

// The step the error box names: applying the recognised tag's effect.
constexpr int kApplyingStep = 7;
constexpr qsizetype kTabPrefixLength = 4; // "TAB="

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

struct ReadNumber {
    double value;
    qsizetype end; // offset after its last character
};

// A number at the start of a tag value, as the tags have always been read: blanks skipped, an optional sign,
// digits with "." as the decimal point in every locale; reading stops at the first other character
// ("12pt" is 12). None when no digit comes, or the number lies beyond a single's range: such a value is
// unusable, not 0.
std::optional<ReadNumber> leadingNumber(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    std::string digits;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-') digits += '-';
        ++i;
    }
    bool anyDigit = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9')
            anyDigit = true;
        else if (c == u'.' && !point)
            point = true;
        else
            break;
        digits += static_cast<char>(c);
    }
    if (!anyDigit) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
    return ReadNumber{value, i};
}

std::optional<double> leadingValue(QStringView text) {
    const std::optional<ReadNumber> number = leadingNumber(text);
    return number ? std::optional<double>(number->value) : std::nullopt;
}

// A colour must be a whole number and nothing else but blanks, as a packed colour was always converted;
// "#RRGGBB" arrives here already turned into its number. `failure` tells a text from a number beyond 32 bits.
std::optional<int32_t> colorNumber(QStringView text, int32_t& failure) {
    const QStringView trimmed = text.trimmed();
    const std::optional<ReadNumber> number = leadingNumber(trimmed);
    if (!number || number->end != trimmed.size()) {
        failure = vb_errors::kTypeMismatch;
        return std::nullopt;
    }
    const double rounded = std::nearbyint(number->value);
    if (rounded < std::numeric_limits<int32_t>::min() || rounded > std::numeric_limits<int32_t>::max()) {
        failure = vb_errors::kOverflow;
        return std::nullopt;
    }
    return static_cast<int32_t>(rounded);
}

std::optional<int32_t> alignmentWord(const QString& word) {
    if (word == QLatin1String("LEFT")) return 0;
    if (word == QLatin1String("CENTRE") || word == QLatin1String("CENTER")) return 1;
    if (word == QLatin1String("RIGHT")) return 2;
    if (word == QLatin1String("JUSTIFY")) return 3;
    return std::nullopt;
}

QString typeMismatch() {
    return QStringLiteral("Type mismatch");
}

} // namespace

TagApplier::TagApplier(QStringView text, BaseStyle base, MarkupState& state, DrawTarget& printer, DrawTarget& target,
                       bool& problemShown)
    : m_text(text), m_base(std::move(base)), m_state(state), m_printer(printer), m_target(target),
      m_problemShown(problemShown), m_closes(text) {}

std::optional<TagEffect> TagApplier::applyAt(qsizetype open) {
    if (open < 0 || open >= m_text.size()) return std::nullopt;
    const std::optional<markup::Tag> tag = markup::tagBetween(m_text, open, m_closes.closeAfter(open));
    if (!tag) return std::nullopt;
    try {
        apply(*tag);
    } catch (const VbError& error) {
        reportUnusable(error.number(), error.description());
    }
    return TagEffect{tag->close, markup::endsSegment(tag->kind), tag->kind == TagKind::Tab};
}

void TagApplier::apply(const markup::Tag& tag) {
    const QString value = modDeclare::GetAttributeValue(tag.body);
    const FontSpec& font = m_printer.font();
    switch (tag.kind) {
    case TagKind::Bold:
    case TagKind::BoldOff:
        m_printer.setFontBold(tag.kind == TagKind::Bold);
        copyToTarget([&] { m_target.setFontBold(font.bold); });
        return;
    case TagKind::Italic:
    case TagKind::ItalicOff:
        m_printer.setFontItalic(tag.kind == TagKind::Italic);
        copyToTarget([&] { m_target.setFontItalic(font.italic); });
        return;
    case TagKind::Underline:
    case TagKind::UnderlineOff:
        m_printer.setFontUnderline(tag.kind == TagKind::Underline);
        copyToTarget([&] { m_target.setFontUnderline(font.underline); });
        return;
    case TagKind::FontBack:
    case TagKind::Font:
        m_printer.setFontName(tag.kind == TagKind::Font ? value : m_base.fontName);
        copyToTarget([&] { m_target.setFontName(font.name); });
        return;
    case TagKind::SizeBack:
    case TagKind::Size: {
        const std::optional<double> points =
            tag.kind == TagKind::Size ? leadingValue(value) : std::optional<double>(m_base.fontSize);
        if (!points) return reportUnusable(vb_errors::kTypeMismatch, typeMismatch());
        m_printer.setFontSize(static_cast<float>(*points)); // the device keeps it within 1 to 1638 points
        copyToTarget([&] { m_target.setFontSize(font.size); });
        return;
    }
    case TagKind::ColorBack:
        return setColor(m_base.fontColor);
    case TagKind::Color: {
        int32_t failure = 0;
        const std::optional<int32_t> color = colorNumber(value, failure);
        if (!color)
            return reportUnusable(failure,
                                  failure == vb_errors::kOverflow ? QStringLiteral("Overflow") : typeMismatch());
        return setColor(*color);
    }
    case TagKind::AlignBack:
        m_state.alignment = m_base.alignment;
        return;
    case TagKind::Align:
        // Another word is consumed and changes nothing.
        if (const std::optional<int32_t> alignment = alignmentWord(value)) m_state.alignment = *alignment;
        return;
    case TagKind::LeftIndentOff:
        m_state.indentLeft = 0;
        return;
    case TagKind::RightIndentOff:
        m_state.indentRight = 0;
        return;
    case TagKind::TabOff:
        m_state.indentLeft = m_state.indentRight = 0;
        return;
    case TagKind::LeftIndent:
    case TagKind::RightIndent: {
        const std::optional<double> length = leadingValue(value);
        if (!length) return reportUnusable(vb_errors::kTypeMismatch, typeMismatch());
        float& indent = tag.kind == TagKind::LeftIndent ? m_state.indentLeft : m_state.indentRight;
        indent = docToTwips(static_cast<float>(*length));
        return;
    }
    case TagKind::Force:
        return;
    case TagKind::Tab: {
        // The stop's own alignment places the segment after it; WIDTH plays no part.
        m_state.alignment = modDeclare::GetTagAttribute(tag.body, QStringLiteral("ALIGN")).toInt();
        const std::optional<double> stop = leadingValue(QStringView(tag.body).sliced(kTabPrefixLength));
        if (!stop) return reportUnusable(vb_errors::kTypeMismatch, typeMismatch());
        m_state.indentLeft = docToTwips(static_cast<float>(*stop));
        return;
    }
    }
}

void TagApplier::setColor(int32_t color) {
    m_printer.setForeColor(color);
    copyToTarget([&] { m_target.setForeColor(m_printer.foreColor()); });
}

// The property just set on the printer, as the printer took it, so a preview shows the printer's sizes.
template <class Copy> void TagApplier::copyToTarget(Copy copy) {
    if (&m_target != &m_printer) copy();
}

void TagApplier::reportUnusable(int32_t number, const QString& description) {
    if (m_problemShown) return;
    m_problemShown = true;
    showPlainError(number, description,
                   ErrorPlace{QStringLiteral("FormatText"), error_area::classModule(QStringLiteral("qcPrinter"))},
                   kApplyingStep);
}

TagApplier drawingTags(qcFormatBlock& block, DrawTarget& target) {
    return TagApplier(block.laidOutText(), block.baseStyle(), block.currentMarkup(), printer(), target,
                      block.tagProblemShown());
}

int32_t FormatText(qcFormatBlock& block, DrawTarget& target, int32_t start, FormatTextFlags& flags) {
    flags.IsTab = false;
    const std::optional<TagEffect> effect = drawingTags(block, target).applyAt(qsizetype{start} - 1);
    if (!effect) return 0;
    if (effect->endsSegment) flags.ForceLineBreak = true;
    flags.IsTab = effect->isTab;
    return static_cast<int32_t>(effect->close + 1);
}
