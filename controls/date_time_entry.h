#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <optional>
#include <vector>

// The typing of a date or time box, without the widget.
//
// The display format, in Qt's letters (dd, MM, yyyy, HH, mm, ss; text in single quotes and every other character
// stand as they are), gives a mask of digit sections and literals. The user types over it as over a masked box:
// a digit takes the place under the caret and the caret skips the literals. The first digit after the box is
// entered (focus, a click) blanks every section and goes to the first, wherever the caret stands, so a value is
// always typed whole and what the box shows is what the user typed. Up and Down step the section under the caret
// within its range and the box's. The text is read back into the value, or refused: a place left blank, a day or
// a time that does not exist, a date outside the box's range. A refused text never becomes the value.
//
// A pasted text is no typing: it is read whole, as a value in one of the box's forms, or refused whole.
class DateTimeEntry {
public:
    enum class Field { Day, Month, Year, Hour, Minute, Second };
    struct Section {
        Field field;
        int start;
        int length;
    };
    enum class Refusal { None, Unreadable, BeforeFirstDate, AfterLastDate };
    // What an edit of the user's changed.
    struct Edit {
        bool textChanged = false;
        bool valueChanged = false;
    };
    // What a paste did: read and taken (Refusal::None), or refused, with the value and the text as they were.
    struct Pasted {
        Refusal refusal = Refusal::None;
        Edit edit;
    };

    static constexpr QChar kBlank = u'_';

    explicit DateTimeEntry(const QString& format);

    QString format() const { return m_format; }
    // The digits typed in a field that the new format shows too stay as they are.
    void setFormat(const QString& format);
    const std::vector<Section>& sections() const { return m_sections; }

    // The value, the last text read. The window's own setting is no edit: the text shows the value and the next
    // digit starts over.
    QDate date() const { return m_date; }
    QTime time() const { return m_time; }
    void setDate(const QDate& date); // clamped to the range; an invalid date is ignored
    void setTime(const QTime& time); // an invalid time is ignored
    QDate firstDate() const { return m_firstDate; }
    QDate lastDate() const { return m_lastDate; }
    void setDateRange(const QDate& first, const QDate& last);

    QString text() const { return m_text; }
    int caret() const { return m_caret; }
    // The text is not the value's: the user typed something not read yet, or that cannot be read.
    bool isTyped() const { return m_text != textOf(m_date, m_time); }
    Refusal refusal() const;
    // The first place left blank, -1 when none.
    int firstBlank() const { return static_cast<int>(m_text.indexOf(kBlank)); }

    // The box was entered: by the focus (the caret at the start) or by a click (the caret where it fell).
    void enter(int caret = 0);
    // The caret moved by the arrows, Home or End: typing goes on from there.
    void moveCaret(int position);
    Edit typeDigit(QChar digit);
    Edit typeText(const QString& text); // characters typed one after another: the digits count, the rest not
    // A pasted text, read as a whole value in one of the box's forms: every section with the format's separators
    // between them ("8:30", "08:30", "15/03/2024"; a day, month or hour may have one digit, a minute, second or
    // year all of its own), or the digits alone, as many as the format has ("0830", "15032024"); spaces around it
    // do not count, nor the format's text before its first section or after its last. A pasted "-01:00",
    // "12ab34" or a thousand digits is no value and is refused.
    Pasted paste(const QString& text);
    Edit erase(bool backward); // Backspace (backward) or Delete: blanks one place
    Edit step(int delta);
    Edit pickDate(const QDate& date); // a date chosen from the calendar
    Edit revert();                    // the value's text back
    // Takes the text as the value, or nothing when it cannot be read.
    std::optional<Edit> commit();

private:
    struct Reading {
        QDate date;
        QTime time;
        Refusal refusal = Refusal::None;
    };

    QString textOf(const QDate& date, const QTime& time) const;
    Reading read() const;
    // The box's text for a pasted text in one of its forms; nothing for any other text.
    std::optional<QString> textOfPasted(const QString& pasted) const;
    // The digit place at or after `position` (before it, backwards); -1 when there is none.
    int nextPlace(int position) const;
    int previousPlace(int position) const;
    const Section* sectionAt(int position) const;
    const Section* sectionOfPlace(int place) const;
    std::optional<Reading> stepped(const Reading& reading, Field field, int delta) const;
    Edit stepTypedSection(const Section& section, int delta);
    Edit takeIfReadable();
    void showValue();

    QString m_format;
    std::vector<Section> m_sections;
    QString m_blankText; // the literals, every section blank
    QDate m_date{2000, 1, 1};
    QTime m_time{0, 0};
    QDate m_firstDate{1000, 1, 1};
    QDate m_lastDate{9999, 12, 31};
    QString m_text;
    int m_caret = 0;
    bool m_startsOver = true;
};
