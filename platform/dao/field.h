#pragma once

#include <QString>
#include <QVariant>

namespace dao {

// The kind of a field, read from the type its column is declared with in the schema.
// Variant: a computed column, whose values keep the kind SQLite gives them.
enum class FieldType { Variant, Boolean, Integer, Long, Currency, Double, Date, Text, Binary };

FieldType fieldTypeFromDeclaration(const QString& declaredType, int* textSize = nullptr);
QString declarationOf(FieldType type, int textSize = 0);

class Recordset;

// One field of a recordset's current record, as `rs("Nome")` hands it out. Only valid while the
// recordset lives and the current record stays; read it at once. Its members read and write through the recordset
// and are defined with it (platform/dao/recordset.cpp).
//   Integer/Long → int, Currency → qint64 ten-thousandths, Double → double, Date → QDate (QDateTime
//   when a time is stored), Text → QString, Binary → QByteArray, Boolean → bool; Null → invalid QVariant.
class Field {
public:
    Field(Recordset& recordset, int index) : m_recordset(&recordset), m_index(index) {}

    QString Name() const;
    FieldType Type() const;
    int Size() const; // declared width of a text field; 0 when unlimited or not text
    QVariant Value() const;
    bool IsNull() const { return !Value().isValid(); }

    // Only between Edit or AddNew and Update; a value that does not fit the field raises at once.
    void setValue(const QVariant& value);
    Field& operator=(const QVariant& value) {
        setValue(value);
        return *this;
    }
    // `rs("A") = rs2("B")` copies the value, as in VB, not the handle.
    Field& operator=(const Field& other) {
        setValue(other.Value());
        return *this;
    }
    Field(const Field&) = default;

private:
    Recordset* m_recordset;
    int m_index;
};

} // namespace dao
