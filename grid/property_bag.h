#pragma once

#include "grid/grid_font.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// A grid's persisted property set: named values kept in the order they were written, stored as text
// with one `Key = value` line each. Booleans are -1/0, colours &H…&, texts quoted (a quote inside is
// doubled; a text may span lines), fonts as face, size and style (`"Arial", 8.25, Bold Italic`).
//
// Every write names a default: a value equal to it is left out, so a stored set carries only what
// differs. A write without a default is always stored. A read names its own default, which a missing
// key yields. A stored value that cannot be read as the reader's type raises a VbError.
class PropertyBag {
public:
    static PropertyBag fromText(const QString& text);
    QString toText() const;

    void writeBoolean(const QString& key, bool value, std::optional<bool> defaultValue);
    void writeLong(const QString& key, int32_t value, std::optional<int32_t> defaultValue);
    void writeInteger(const QString& key, int16_t value, std::optional<int16_t> defaultValue);
    void writeColor(const QString& key, int32_t value, std::optional<int32_t> defaultValue);
    void writeString(const QString& key, const QString& value, std::optional<QString> defaultValue);
    void writeFont(const QString& key, const GridFont& value, std::optional<GridFont> defaultValue);

    bool readBoolean(const QString& key, bool defaultValue) const;
    int32_t readLong(const QString& key, int32_t defaultValue) const; // also reads colours
    int16_t readInteger(const QString& key, int16_t defaultValue) const;
    QString readString(const QString& key, const QString& defaultValue) const;
    GridFont readFont(const QString& key, const GridFont& defaultValue) const;

    bool contains(const QString& key) const { return find(key) != nullptr; }
    bool isEmpty() const { return m_entries.empty(); }

private:
    struct Entry {
        QString key;
        QString value; // as written in the text
    };

    void store(const QString& key, const QString& encodedValue);
    const QString* find(const QString& key) const;
    int64_t readWhole(const QString& key, const QString& text, int64_t lowest, int64_t highest) const;

    std::vector<Entry> m_entries;
};

// Raised for a property set whose text cannot be read ("Invalid property value").
inline constexpr int32_t kInvalidPropertyValue = 380;

// A stored number beyond what its property can hold: the overflow error, naming the key.
[[noreturn]] void throwPropertyOverflow(const QString& key, const QString& storedText);
