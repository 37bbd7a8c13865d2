#pragma once

// How a failing assertion prints Qt's values and the program's small value types: as their texts and fields, where
// GoogleTest alone prints a QString as a list of two-byte objects. GoogleTest finds a PrintTo beside the type it
// prints, so these stand in the types' own namespaces. Every test program is compiled with this header included
// before its first line (tests/CMakeLists.txt, test_printers), so every comparison of every test finds them.

#include <QtCore/qcontainerfwd.h>
#include <gtest/gtest-printers.h>
#include <iosfwd>
#include <string>

class QChar;
class QColor;
class QDate;
class QDateTime;
class QFont;
class QImage;
class QPoint;
class QPointF;
class QRect;
class QRectF;
class QSize;
class QSizeF;
class QString;
class QTime;
class QUrl;
class QVariant;

// A text prints quoted, as it reads, with what a reader could not see escaped: "Ana Conceição\u00A0\n".
void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QStringList& texts, std::ostream* out);
void PrintTo(QChar character, std::ostream* out);
// Qt's other values print as QDebug writes them: QDate("2024-02-29"), QSize(10, 20), QVariant(int, 5).
void PrintTo(const QColor& value, std::ostream* out);
void PrintTo(const QDate& value, std::ostream* out);
void PrintTo(const QDateTime& value, std::ostream* out);
void PrintTo(const QFont& value, std::ostream* out);
void PrintTo(const QImage& value, std::ostream* out);
void PrintTo(const QPoint& value, std::ostream* out);
void PrintTo(const QPointF& value, std::ostream* out);
void PrintTo(const QRect& value, std::ostream* out);
void PrintTo(const QRectF& value, std::ostream* out);
void PrintTo(const QSize& value, std::ostream* out);
void PrintTo(const QSizeF& value, std::ostream* out);
void PrintTo(const QTime& value, std::ostream* out);
void PrintTo(const QUrl& value, std::ostream* out);
void PrintTo(const QVariant& value, std::ostream* out);

// A text streamed into an assertion's message or a SCOPED_TRACE, as it reads.
std::ostream& operator<<(std::ostream& out, const QString& text);

// A literal compared with a QString prints as the text it is; GoogleTest would print its address, not knowing that
// it ends.
namespace testing::internal {
template <> class FormatForComparison<const char*, QString> {
public:
    static std::string Format(const char* value);
};
template <> class FormatForComparison<char*, QString> {
public:
    static std::string Format(const char* value) { return FormatForComparison<const char*, QString>::Format(value); }
};
template <> class FormatForComparison<const char16_t*, QString> {
public:
    static std::string Format(const char16_t* value);
};
template <> class FormatForComparison<char16_t*, QString> {
public:
    static std::string Format(const char16_t* value) {
        return FormatForComparison<const char16_t*, QString>::Format(value);
    }
};
} // namespace testing::internal

// The program's small value types that tests compare whole, each printed field by field.
struct CellLook;
struct FontSpec;
struct GridFont;
namespace grid {
struct PixelRect;
}
namespace day_balance {
struct DayEntry;
}
namespace month_rows {
struct DayValues;
struct MonthTotals;
struct WrittenDays;
} // namespace month_rows
namespace day_rows {
struct DayRow;
}
namespace main_layout {
struct Rect;
struct PanelStack;
} // namespace main_layout
namespace punch_rules {
struct NormalisedPunch;
struct EnterOutcome;
struct PunchDay;
} // namespace punch_rules
namespace automatic_entry {
struct MonthDays;
}
namespace balance_figures {
struct EmployeeBalance;
struct DepartmentBalance;
} // namespace balance_figures
namespace year_balances {
struct EmployeeYear;
}
namespace mirror_lists {
struct Employee;
}

void PrintTo(const CellLook& look, std::ostream* out);
void PrintTo(const FontSpec& font, std::ostream* out);
void PrintTo(const GridFont& font, std::ostream* out);
namespace grid {
void PrintTo(const PixelRect& rect, std::ostream* out);
}
namespace day_balance {
void PrintTo(const DayEntry& entry, std::ostream* out);
}
namespace month_rows {
void PrintTo(const DayValues& day, std::ostream* out);
void PrintTo(const MonthTotals& totals, std::ostream* out);
void PrintTo(const WrittenDays& written, std::ostream* out);
} // namespace month_rows
namespace day_rows {
void PrintTo(const DayRow& row, std::ostream* out);
}
namespace main_layout {
void PrintTo(const Rect& rect, std::ostream* out);
void PrintTo(const PanelStack& stack, std::ostream* out);
} // namespace main_layout
namespace punch_rules {
void PrintTo(const NormalisedPunch& punch, std::ostream* out);
void PrintTo(const EnterOutcome& outcome, std::ostream* out);
void PrintTo(const PunchDay& day, std::ostream* out);
} // namespace punch_rules
namespace automatic_entry {
void PrintTo(const MonthDays& month, std::ostream* out);
}
namespace balance_figures {
void PrintTo(const EmployeeBalance& balance, std::ostream* out);
void PrintTo(const DepartmentBalance& balance, std::ostream* out);
} // namespace balance_figures
namespace year_balances {
void PrintTo(const EmployeeYear& year, std::ostream* out);
}
namespace mirror_lists {
void PrintTo(const Employee& employee, std::ostream* out);
}
