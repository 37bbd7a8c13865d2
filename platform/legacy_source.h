#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <stdexcept>
#include <vector>

// The earlier version's database (an Access file), seen only as what the import reads of it: tables of
// rows. Nothing here writes to it.

// Why a source could not be read, in Portuguese and in lower case, ready to follow "A importação
// falhou: " in a message ("o arquivo escolhido não tem a tabela FUNCS").
class LegacyReadError : public std::runtime_error {
public:
    explicit LegacyReadError(const QString& reason) : std::runtime_error(reason.toStdString()), m_reason(reason) {}
    const QString& reason() const { return m_reason; }

    // The refusals every source gives alike.
    static LegacyReadError missingTable(const QString& table) {
        return LegacyReadError(QStringLiteral("o arquivo escolhido não tem a tabela %1").arg(table));
    }
    static LegacyReadError missingField(const QString& table, const QString& field) {
        return LegacyReadError(QStringLiteral("a tabela %1 do arquivo escolhido não tem o campo %2").arg(table, field));
    }

private:
    QString m_reason;
};

// One row: a value per field asked for, in the order asked; Null is an invalid QVariant.
using LegacyRow = std::vector<QVariant>;

class LegacySource {
public:
    virtual ~LegacySource() = default;

    // Every row of `table`, in the table's own order, with the values of `fields`. Table and field names
    // are matched without regard to case. Raises LegacyReadError when the file cannot be read, or lacks the
    // table or one of the fields.
    virtual std::vector<LegacyRow> readTable(const QString& table, const QStringList& fields) = 0;
};
