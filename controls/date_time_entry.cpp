/*
 * Turns a format into a mask of digit sections and literals, and edits one text over that mask on
 * behalf of a date or time box. The value (m_date, m_time) and the shown text (m_text) are kept
 * apart: typing and erasing change the text, and read() turns the text into a candidate value or a
 * refusal without changing anything. takeIfReadable, paste and step move a good reading into the
 * value, and textOf writes the value back as text. m_caret and m_startsOver carry the typing state
 * from one call to the next, so whether a digit overwrites one place or blanks the whole text
 * depends on the call before it. Each edit reports what it changed in an Edit, which leaves
 * signals and messages to the caller.
 */
#include "controls/date_time_entry.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

using Field = DateTimeEntry::Field;
using Section = DateTimeEntry::Section;

// Case matters: M is the month and m the minute. H and h both give the hour of a 24-hour clock,
// since rangeOf lets it run from 0 to 23. A letter without a field yields nothing, and maskOf then
// keeps it as literal text.
std::optional<Field> fieldOfLetter(QChar letter) {
    switch (letter.unicode()) {
    case u'd':
        return Field::Day;
    case u'M':
        return Field::Month;
    case u'y':
        return Field::Year;
    case u'H':
    case u'h':
        return Field::Hour;
    case u'm':
        return Field::Minute;
    case u's':
        return Field::Second;
    default:
        return std::nullopt;
    }
}

// A section's start is an offset into blankText. Sections are appended from left to right, so they
// stand in ascending order and do not overlap; the searches for places and sections rely on that.
struct Mask {
    std::vector<Section> sections;
    QString blankText;
};

// Every run of a field's letter is one section of fixed width, so the mask never changes its length as the
// user types: two digits, four for the year.
Mask maskOf(const QString& format) {
    // "dd/MM/yyyy" becomes "__/__/____" with sections at 0, 3 and 6. A lone "d" still gets two
    // places, and "yy" gets four.
    Mask mask;
    const qsizetype size = format.size();
    for (qsizetype i = 0; i < size;) {
        const QChar c = format[i];
        if (c == u'\'') {
            qsizetype j = i + 1;
            if (j < size && format[j] == u'\'') { // '' outside quotes is a quote
                mask.blankText += u'\'';
                i = j + 1;
                continue;
            }
            // Inside quotes a doubled quote stands for one quote and a single one closes the
            // literal. Without a closing quote the rest of the format is literal: j stops at size,
            // and i = j + 1 ends the outer loop.
            for (; j < size; ++j) {
                if (format[j] != u'\'') {
                    mask.blankText += format[j];
                } else if (j + 1 < size && format[j + 1] == u'\'') {
                    mask.blankText += u'\'';
                    ++j;
                } else {
                    break;
                }
            }
            i = j + 1;
            continue;
        }
        const std::optional<Field> field = fieldOfLetter(c);
        if (!field) {
            mask.blankText += c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < size && format[i + run] == c)
            ++run;
        const int length = *field == Field::Year ? 4 : 2;
        // The start is the length of the text so far, so the section has to be recorded before its
        // blanks are appended.
        mask.sections.push_back({*field, static_cast<int>(mask.blankText.size()), length});
        mask.blankText += QString(length, DateTimeEntry::kBlank);
        i += run;
    }
    return mask;
}

bool isDateField(Field field) {
    return field == Field::Day || field == Field::Month || field == Field::Year;
}

// The final return is there for a value outside the enumeration; the six fields return from the
// switch.
int fieldValue(const QDate& date, const QTime& time, Field field) {
    switch (field) {
    case Field::Day:
        return date.day();
    case Field::Month:
        return date.month();
    case Field::Year:
        return date.year();
    case Field::Hour:
        return time.hour();
    case Field::Minute:
        return time.minute();
    case Field::Second:
        return time.second();
    }
    return 0;
}

// What a section can hold on its own, whatever the other sections say.
std::pair<int, int> rangeOf(Field field) {
    switch (field) {
    case Field::Day:
        return {1, 31};
    case Field::Month:
        return {1, 12};
    case Field::Year:
        return {1, 9999};
    case Field::Hour:
        return {0, 23};
    case Field::Minute:
    case Field::Second:
        return {0, 59};
    }
    return {0, 0};
}

// One blank is enough to make the section unreadable: "2_" gives nothing, not 2. Sections are two
// or four places long, so the sum cannot overflow an int.
std::optional<int> digitsValue(QStringView digits) {
    int value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// Zeros are added on the left, 7 in two places giving "07"; a number longer than the section is
// not cut.
QString padded(int value, int length) {
    return QString::number(value).rightJustified(length, u'0');
}

// QChar::isDigit would also accept the digits of other scripts, which the subtraction of u'0' in
// digitsValue cannot convert.
bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

qsizetype digitRun(QStringView text) {
    qsizetype run = 0;
    while (run < text.size() && isAsciiDigit(text[run]))
        ++run;
    return run;
}

// A section written apart from the others may leave out the leading zero where nothing else could be meant
// ("8:30", "5/3/2024"); a minute of one digit ("8:5") or a year of two would be a guess.
int fewestDigits(const Section& section) {
    return section.field == Field::Day || section.field == Field::Month || section.field == Field::Hour
               ? 1
               : section.length;
}

// QDate answers 0 for a month that does not exist, so callers pass a month from 1 to 12 and a year
// from 1.
int daysInMonth(int year, int month) {
    return QDate(year, month, 1).daysInMonth();
}

} // namespace

DateTimeEntry::DateTimeEntry(const QString& format) {
    setFormat(format);
}

// The value stays as it is; only its display changes. The new text starts from the value, then
// takes over the old characters, blanks included, of sections with the same field and length. With
// a value of 00:00:00, "08:__" under "HH:mm" becomes "08:__:00" under "HH:mm:ss". The old sections
// and text are copied first because both members are overwritten before the transfer.
void DateTimeEntry::setFormat(const QString& format) {
    const std::vector<Section> oldSections = m_sections;
    const QString oldText = m_text;
    Mask mask = maskOf(format);
    m_format = format;
    m_sections = std::move(mask.sections);
    m_blankText = std::move(mask.blankText);
    m_text = textOf(m_date, m_time);
    for (const Section& section : m_sections)
        for (const Section& old : oldSections)
            if (old.field == section.field && old.length == section.length)
                m_text.replace(section.start, section.length, oldText.mid(old.start, old.length));
    m_caret = std::min(m_caret, static_cast<int>(m_text.size()));
}

// std::clamp needs the first date not to be later than the last; setDateRange keeps that true.
void DateTimeEntry::setDate(const QDate& date) {
    if (!date.isValid()) return;
    m_date = std::clamp(date, m_firstDate, m_lastDate);
    showValue();
}

void DateTimeEntry::setTime(const QTime& time) {
    if (!time.isValid()) return;
    m_time = time;
    showValue();
}

// A last date before the first leaves a range of one day, the first. While the value still fits,
// the text is not touched, so half-typed digits survive a new range and are judged against it at
// the next reading.
void DateTimeEntry::setDateRange(const QDate& first, const QDate& last) {
    if (!first.isValid() || !last.isValid()) return;
    m_firstDate = first;
    m_lastDate = std::max(first, last);
    const QDate clamped = std::clamp(m_date, m_firstDate, m_lastDate);
    if (clamped == m_date) return;
    m_date = clamped;
    showValue();
}

void DateTimeEntry::showValue() {
    m_text = textOf(m_date, m_time);
    m_caret = 0;
    m_startsOver = true;
}

// Each replacement is as long as what it replaces, so the starts of the later sections stay right.
QString DateTimeEntry::textOf(const QDate& date, const QTime& time) const {
    QString text = m_blankText;
    for (const Section& section : m_sections)
        text.replace(section.start, section.length, padded(fieldValue(date, time, section.field), section.length));
    return text;
}

DateTimeEntry::Reading DateTimeEntry::read() const {
    // The order must match the Field enumeration, whose values index this array. Starting from the
    // current value lets fields the format does not show keep theirs: under "HH:mm" the seconds
    // remain those of m_time.
    std::array<int, 6> values{m_date.day(),  m_date.month(),  m_date.year(),
                              m_time.hour(), m_time.minute(), m_time.second()};
    bool showsDay = false;
    bool showsDate = false;
    bool showsTime = false;
    for (const Section& section : m_sections) {
        const std::optional<int> value = digitsValue(QStringView(m_text).mid(section.start, section.length));
        if (!value) return {.refusal = Refusal::Unreadable};
        values[static_cast<size_t>(section.field)] = *value;
        showsDay = showsDay || section.field == Field::Day;
        showsDate = showsDate || isDateField(section.field);
        showsTime = showsTime || !isDateField(section.field);
    }
    Reading reading{m_date, m_time};
    if (showsDate) {
        const int year = values[static_cast<size_t>(Field::Year)];
        const int month = values[static_cast<size_t>(Field::Month)];
        // The month is checked before daysInMonth is asked about it, and the year 0, which QDate
        // does not have, is refused here.
        if (year < 1 || month < 1 || month > 12) return {.refusal = Refusal::Unreadable};
        // Under "MM/yyyy", a value of 31/01/2024 and the text "02/2024" give 29/02/2024. Where the
        // day is shown it is not shortened, so "31/02/2024" fails as an invalid date below.
        int day = values[static_cast<size_t>(Field::Day)];
        // A month picker keeps its day, as far as the month chosen has it.
        if (!showsDay) day = std::min(day, daysInMonth(year, month));
        const QDate date(year, month, day);
        if (!date.isValid()) return {.refusal = Refusal::Unreadable};
        if (date < m_firstDate) return {.refusal = Refusal::BeforeFirstDate};
        if (date > m_lastDate) return {.refusal = Refusal::AfterLastDate};
        reading.date = date;
    }
    if (showsTime) {
        const int hour = values[static_cast<size_t>(Field::Hour)];
        const int minute = values[static_cast<size_t>(Field::Minute)];
        const int second = values[static_cast<size_t>(Field::Second)];
        if (!QTime::isValid(hour, minute, second)) return {.refusal = Refusal::Unreadable};
        reading.time = QTime(hour, minute, second);
    }
    return reading;
}

DateTimeEntry::Refusal DateTimeEntry::refusal() const {
    return read().refusal;
}

// A position on a literal moves to the next section's start. In "__/__/____" position 2 gives 3,
// and 10, past the end, gives -1.
int DateTimeEntry::nextPlace(int position) const {
    for (const Section& section : m_sections)
        if (position < section.start + section.length) return std::max(position, section.start);
    return -1;
}

// The mirror of nextPlace, strictly before the position: in "__/__/____" position 3 gives 1,
// skipping the slash, and 0 gives -1.
int DateTimeEntry::previousPlace(int position) const {
    for (auto section = m_sections.rbegin(); section != m_sections.rend(); ++section)
        if (position > section->start) return std::min(position - 1, section->start + section->length - 1);
    return -1;
}

// Null on a literal or past the end. The pointer goes into m_sections, so it must not be kept
// across setFormat.
const DateTimeEntry::Section* DateTimeEntry::sectionOfPlace(int place) const {
    for (const Section& section : m_sections)
        if (place >= section.start && place < section.start + section.length) return &section;
    return nullptr;
}

// The section the caret is in or has just typed through; on a literal before a section, that section.
const DateTimeEntry::Section* DateTimeEntry::sectionAt(int position) const {
    if (const Section* section = sectionOfPlace(position)) return section;
    for (const Section& section : m_sections)
        if (position == section.start + section.length) return &section;
    for (const Section& section : m_sections)
        if (position < section.start) return &section;
    return m_sections.empty() ? nullptr : &m_sections.back();
}

// Sets m_startsOver, so the next digit blanks the text wherever the caret is; moveCaret clears it,
// so that a digit then overwrites just its own place.
void DateTimeEntry::enter(int caret) {
    m_caret = std::clamp(caret, 0, static_cast<int>(m_text.size()));
    m_startsOver = true;
}

void DateTimeEntry::moveCaret(int position) {
    m_caret = std::clamp(position, 0, static_cast<int>(m_text.size()));
    m_startsOver = false;
}

DateTimeEntry::Edit DateTimeEntry::typeDigit(QChar digit) {
    if (digit < u'0' || digit > u'9' || m_sections.empty()) return {};
    const QString before = m_text;
    // With 15/03/2024 shown, typing 0 gives "0_/__/____" with the caret at 1, and a 7 then gives
    // "07/__/____" with the caret at 3. The value is still 15/03/2024, because the blanks keep the
    // text from being read.
    if (m_startsOver) {
        m_text = m_blankText;
        m_caret = m_sections.front().start;
        m_startsOver = false;
    }
    Edit edit;
    // Past the last section there is no place, so further digits are dropped without a change.
    const int place = nextPlace(m_caret);
    if (place >= 0) {
        m_text[place] = digit;
        const Section& section = *sectionOfPlace(place);
        const bool sectionTyped = place + 1 == section.start + section.length;
        const int following = nextPlace(place + 1);
        // After the last place of a section the caret jumps over the literal to the next section;
        // after the last section it rests just behind the digit.
        m_caret = sectionTyped && following >= 0 ? following : place + 1;
        // A section typed through is read at once, so the value follows the typing section by section.
        if (sectionTyped) edit.valueChanged = takeIfReadable().valueChanged;
    }
    edit.textChanged = m_text != before;
    return edit;
}

// The flags add up over the characters, so textChanged can be true although the text ends as it
// began: typing "0830" over a fresh "08:30" passes through "0_:__".
DateTimeEntry::Edit DateTimeEntry::typeText(const QString& text) {
    Edit edit;
    for (const QChar c : text) {
        const Edit typed = typeDigit(c);
        edit.textChanged = edit.textChanged || typed.textChanged;
        edit.valueChanged = edit.valueChanged || typed.valueChanged;
    }
    return edit;
}

std::optional<QString> DateTimeEntry::textOfPasted(const QString& pasted) const {
    const QString text = pasted.trimmed();
    QString typed = m_blankText;
    // Digits alone carry no separators to show where a section ends, so their count has to match
    // exactly: for "HH:mm" "0830" is split into 08 and 30, while "830" is refused.
    if (!text.isEmpty() && digitRun(text) == text.size()) {
        qsizetype places = 0;
        for (const Section& section : m_sections)
            places += section.length;
        if (text.size() != places) return std::nullopt;
        qsizetype used = 0;
        for (const Section& section : m_sections) {
            typed.replace(section.start, section.length, text.mid(used, section.length));
            used += section.length;
        }
        return typed;
    }
    // For "HH:mm", "8:30" is taken apart as 8, the literal ":" and 30, and fills the mask as
    // "08:30". Whether the numbers make a real date or time is left to read().
    QStringView rest(text);
    int literalStart = 0;
    for (const Section& section : m_sections) {
        const QStringView literal = QStringView(m_blankText).mid(literalStart, section.start - literalStart);
        // The text before the first section may be left out; between sections it must be there.
        if (rest.startsWith(literal))
            rest = rest.mid(literal.size());
        else if (&section != &m_sections.front())
            return std::nullopt;
        const qsizetype digits = digitRun(rest);
        if (digits < fewestDigits(section) || digits > section.length) return std::nullopt;
        typed.replace(section.start, section.length, rest.left(digits).toString().rightJustified(section.length, u'0'));
        rest = rest.mid(digits);
        literalStart = section.start + section.length;
    }
    if (!rest.isEmpty() && rest != QStringView(m_blankText).mid(literalStart)) return std::nullopt;
    return typed;
}

// read() works on m_text, so the pasted text is put there on trial and the old one restored if it
// is refused. Caret and m_startsOver change only once the paste has been taken.
DateTimeEntry::Pasted DateTimeEntry::paste(const QString& text) {
    // Refusing a format without sections here also keeps the later m_sections.back() valid.
    const std::optional<QString> typed = m_sections.empty() ? std::nullopt : textOfPasted(text);
    if (!typed) return {.refusal = Refusal::Unreadable, .edit = {}};
    const QString before = m_text;
    m_text = *typed;
    const Reading reading = read();
    if (reading.refusal != Refusal::None) {
        m_text = before;
        return {.refusal = reading.refusal, .edit = {}};
    }
    Pasted pasted;
    pasted.edit.valueChanged = reading.date != m_date || reading.time != m_time;
    m_date = reading.date;
    m_time = reading.time;
    m_text = textOf(m_date, m_time);
    m_caret = m_sections.back().start + m_sections.back().length;
    // A pasted value is complete, so the next digit begins a new one instead of adding to it.
    m_startsOver = true;
    pasted.edit.textChanged = m_text != before;
    return pasted;
}

// Clearing m_startsOver makes the edit local, so the digits around the blank survive the next
// keystroke. Backspace at 3 in "08:30" skips the colon and leaves "0_:30" with the caret at 1,
// where the next digit goes. The value is not touched, as a blank cannot be read.
DateTimeEntry::Edit DateTimeEntry::erase(bool backward) {
    m_startsOver = false;
    const int place = backward ? previousPlace(m_caret) : nextPlace(m_caret);
    if (place < 0) return {};
    const QString before = m_text;
    m_text[place] = kBlank;
    m_caret = place;
    return {.textChanged = m_text != before};
}

// A step neither wraps nor carries: 23 hours stepped up, or the last day of a month, gives
// nothing. A month or year step shortens the day where needed, 31/01/2024 plus one month giving
// 29/02/2024. A result outside the box's range is refused, not clamped.
std::optional<DateTimeEntry::Reading> DateTimeEntry::stepped(const Reading& reading, Field field, int delta) const {
    QDate date = reading.date;
    QTime time = reading.time;
    const auto [low, high] = rangeOf(field);
    const int value = fieldValue(date, time, field) + delta;
    if (value < low || value > high) return std::nullopt;
    switch (field) {
    case Field::Day:
        if (value > date.daysInMonth()) return std::nullopt;
        date = QDate(date.year(), date.month(), value);
        break;
    case Field::Month:
        date = QDate(date.year(), value, std::min(date.day(), daysInMonth(date.year(), value)));
        break;
    case Field::Year:
        date = QDate(value, date.month(), std::min(date.day(), daysInMonth(value, date.month())));
        break;
    case Field::Hour:
        time = QTime(value, time.minute(), time.second());
        break;
    case Field::Minute:
        time = QTime(time.hour(), value, time.second());
        break;
    case Field::Second:
        time = QTime(time.hour(), time.minute(), value);
        break;
    }
    if (date < m_firstDate || date > m_lastDate) return std::nullopt;
    return Reading{date, time};
}

DateTimeEntry::Edit DateTimeEntry::step(int delta) {
    const Section* section = sectionAt(m_caret);
    if (!section) return {};
    const Reading reading = read();
    // This also covers a complete date outside the box's range, which read() refuses as well.
    if (reading.refusal != Refusal::None) return stepTypedSection(*section, delta);
    const std::optional<Reading> next = stepped(reading, section->field, delta);
    if (!next) return {};
    const QString before = m_text;
    Edit edit;
    // The step starts from the text read, which may be ahead of the value. If a 1 typed over the
    // first digit of "08:30" shows "18:30", the value is still 08:30 until the section is
    // finished; Up gives 19:30, and the change is measured from 08:30.
    edit.valueChanged = next->date != m_date || next->time != m_time;
    m_date = next->date;
    m_time = next->time;
    m_text = textOf(m_date, m_time);
    edit.textChanged = m_text != before;
    return edit;
}

// A text that cannot be read steps the one number under the caret; a place left blank there counts as the
// value's.
DateTimeEntry::Edit DateTimeEntry::stepTypedSection(const Section& section, int delta) {
    const std::optional<int> typed = digitsValue(QStringView(m_text).mid(section.start, section.length));
    const auto [low, high] = rangeOf(section.field);
    // Unlike stepped(), this clamps to the field's own range, so an impossible number is brought
    // back: an hour of 99 becomes 23 whether stepped up or down. With an hour left as "0_" and a
    // value of 8 hours, Up gives "09".
    const int value = std::clamp(typed.value_or(fieldValue(m_date, m_time, section.field)) + delta, low, high);
    const QString before = m_text;
    m_text.replace(section.start, section.length, padded(value, section.length));
    Edit edit = takeIfReadable();
    edit.textChanged = m_text != before;
    return edit;
}

// A date outside the range is ignored, where setDate would clamp it. The whole text is rewritten
// from the value, so digits typed but not yet taken are dropped, those of a time section included.
DateTimeEntry::Edit DateTimeEntry::pickDate(const QDate& date) {
    if (!date.isValid() || date < m_firstDate || date > m_lastDate) return {};
    const QString before = m_text;
    Edit edit;
    edit.valueChanged = date != m_date;
    m_date = date;
    m_text = textOf(m_date, m_time);
    m_startsOver = true;
    edit.textChanged = m_text != before;
    return edit;
}

// Goes back to the last value taken, which is not necessarily the one before the typing began: a
// section typed through may already have been read into it. The value itself does not change here.
DateTimeEntry::Edit DateTimeEntry::revert() {
    const QString before = m_text;
    m_text = textOf(m_date, m_time);
    m_caret = std::min(m_caret, static_cast<int>(m_text.size()));
    m_startsOver = true;
    return {.textChanged = m_text != before};
}

// Leaves the text and caret alone, so it can run in the middle of typing, and textChanged is left
// for the caller to set. A refused reading keeps the former value.
DateTimeEntry::Edit DateTimeEntry::takeIfReadable() {
    const Reading reading = read();
    if (reading.refusal != Refusal::None) return {};
    Edit edit;
    edit.valueChanged = reading.date != m_date || reading.time != m_time;
    m_date = reading.date;
    m_time = reading.time;
    return edit;
}

// Nothing returned means a refusal, with text and value untouched; an Edit with both flags false
// means the text was good and already the value. After success the next digit starts a new value.
std::optional<DateTimeEntry::Edit> DateTimeEntry::commit() {
    if (read().refusal != Refusal::None) return std::nullopt;
    const QString before = m_text;
    Edit edit = takeIfReadable();
    m_text = textOf(m_date, m_time);
    m_startsOver = true;
    edit.textChanged = m_text != before;
    return edit;
}
