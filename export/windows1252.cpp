#include "export/windows1252.h"

#include "document/markup.h"
#include "platform/key_codes.h"

namespace {

constexpr char kNoByte = '?';

// The byte of one UTF-16 unit that is no surrogate. The key-code table keeps C1 controls (U+0080 to
// U+009F) as their own numbers, which the page gives to other characters or to none; they have no byte.
char byteOf(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80) return char(u);
    if (u < 0xA0) return kNoByte;
    const int16_t code = key_codes::keyAsciiFromChar(c);
    return code >= 0 && code <= 0xFF ? char(uint8_t(code)) : kNoByte;
}

} // namespace

size_t toWindows1252(QStringView text, char* out) {
    char* const start = out;
    const QChar* c = text.data();
    const QChar* const end = c + text.size();
    for (; c != end; ++c) {
        if (markup::isStrayControl(*c)) continue; // no sheet shows them; a NUL would end the text for some readers
        if (c->unicode() < 0x80) {
            *out++ = char(c->unicode());
        } else if (c->isHighSurrogate() && c + 1 != end && c[1].isLowSurrogate()) {
            *out++ = kNoByte; // no character beyond the 16-bit plane is in the page
            ++c;
        } else {
            *out++ = c->isSurrogate() ? kNoByte : byteOf(*c);
        }
    }
    return size_t(out - start);
}

void appendWindows1252(QStringView text, std::string& bytes) {
    const size_t before = bytes.size();
    bytes.resize(before + size_t(text.size()));
    bytes.resize(before + toWindows1252(text, bytes.data() + before));
}

qsizetype characterCount(QStringView text) {
    qsizetype count = text.size();
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate()) {
            --count;
            ++i;
        }
    }
    return count;
}
