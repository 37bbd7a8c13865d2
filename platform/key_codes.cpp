/*
 * Translates in two separate lines: physical keys and modifiers become key codes and shift bits,
 * while typed text becomes character codes. The two number ranges overlap (46 is the Delete key
 * but also the character "."), so a result of keyCodeFromQt must not be compared with one of
 * keyAsciiFromEvent. charFromKeyAscii turns a character code, perhaps changed by a handler, back
 * into text. Nothing here keeps state between calls.
 */
#include "platform/key_codes.h"

#include <array>

namespace key_codes {

namespace {

struct KeyPair {
    int qtKey;
    int16_t code;
};

// Qt names a key by the character it gives, so the shifted and plain characters of one key both
// appear with the same code: semicolon and colon are both 186. Backtab, which Qt reports for
// Shift+Tab, becomes a plain Tab, and the shift bit tells them apart.
constexpr KeyPair kKeyTable[] = {
    {Qt::Key_Backspace, kBack},  {Qt::Key_Tab, kTab},           {Qt::Key_Backtab, kTab},
    {Qt::Key_Return, kReturn},   {Qt::Key_Enter, kReturn},      {Qt::Key_Shift, kShift},
    {Qt::Key_Control, kControl}, {Qt::Key_Alt, kMenu},          {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},      {Qt::Key_Escape, kEscape},     {Qt::Key_Space, kSpace},
    {Qt::Key_PageUp, kPageUp},   {Qt::Key_PageDown, kPageDown}, {Qt::Key_End, kEnd},
    {Qt::Key_Home, kHome},       {Qt::Key_Left, kLeft},         {Qt::Key_Up, kUp},
    {Qt::Key_Right, kRight},     {Qt::Key_Down, kDown},         {Qt::Key_Print, 44},
    {Qt::Key_Insert, kInsert},   {Qt::Key_Delete, kDelete},     {Qt::Key_Meta, 91},
    {Qt::Key_Menu, 93},          {Qt::Key_NumLock, 144},        {Qt::Key_ScrollLock, 145},
    {Qt::Key_Semicolon, 186},    {Qt::Key_Colon, 186},          {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},         {Qt::Key_Comma, 188},          {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},        {Qt::Key_Underscore, 189},     {Qt::Key_Period, 190},
    {Qt::Key_Greater, 190},      {Qt::Key_Slash, 191},          {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192},    {Qt::Key_AsciiTilde, 192},     {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219},    {Qt::Key_Backslash, 220},      {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221},     {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteDbl, 222},
};

// Windows-1252 codes 128 to 159; 0 marks the five codes the page leaves unassigned.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

// Letters, digits and function keys run in sequence in both numberings, so an offset is enough:
// Key_C is 'A' + 2 = 67, and Key_F2 is 112 + 1 = 113. Other keys are looked up in the table.
int16_t keyCodeFromQt(int qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return int16_t('A' + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return int16_t('0' + (qtKey - Qt::Key_0));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return int16_t(112 + (qtKey - Qt::Key_F1));
    for (const KeyPair& pair : kKeyTable)
        if (pair.qtKey == qtKey) return pair.code;
    return 0;
}

// The bits add up, so Ctrl with Shift gives 3. Other modifiers, such as Meta or the keypad flag,
// leave no trace.
int16_t shiftStateFromQt(Qt::KeyboardModifiers modifiers) {
    int16_t state = 0;
    if (modifiers & Qt::ShiftModifier) state |= kShiftMask;
    if (modifiers & Qt::ControlModifier) state |= kCtrlMask;
    if (modifiers & Qt::AltModifier) state |= kAltMask;
    return state;
}

int16_t keyAsciiFromChar(QChar c) {
    const char16_t u = c.unicode();
    // In these two ranges Windows-1252 and Unicode agree. Between them the table's index gives the
    // code: "€" is at index 0, hence 0x80, or 128.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return int16_t(u);
    for (size_t i = 0; i < kCp1252High.size(); ++i)
        if (kCp1252High[i] != 0 && kCp1252High[i] == u) return int16_t(0x80 + i);
    // A 16-bit code cannot hold every character; the ones above keep a value that no search accepts.
    return u > 0x7FFF ? int16_t(0x7FFF) : int16_t(u);
}

int16_t keyAsciiFromEvent(const QString& text, Qt::KeyboardModifiers modifiers) {
    if (text.isEmpty()) return 0;
    const QChar c = text.front();
    // Ctrl together with Alt is left out because AltGr can arrive as that pair, and it types
    // ordinary characters.
    const bool ctrlOnly = (modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier);
    // The low five bits of a capital are its control code: "C" is 0x43, which gives 3. If the
    // platform already sent the control character, it is not a letter and passes through below
    // with the same value.
    if (ctrlOnly && c.unicode() < 0x80 && c.isLetter()) return int16_t(c.toUpper().unicode() & 0x1F);
    // Delete types DEL on some platforms; the keyboard handling knows it as a key, never as a character.
    if (c.unicode() == 0x7F) return 0;
    return keyAsciiFromChar(c);
}

QChar charFromKeyAscii(int16_t keyAscii) {
    // The range test also keeps the table index within 0 to 31. An unassigned code such as 0x81
    // falls through and becomes the character of that number.
    if (keyAscii >= 0x80 && keyAscii <= 0x9F && kCp1252High[keyAscii - 0x80] != 0)
        return QChar(kCp1252High[keyAscii - 0x80]);
    // Going through uint16_t keeps the 16 bits of a negative code as they are. A character that
    // was capped at 0x7FFF does not come back as itself.
    return QChar(char16_t(uint16_t(keyAscii)));
}

} // namespace key_codes
