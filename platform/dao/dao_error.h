#pragma once

#include "platform/vb_error.h"

namespace dao {

// A failure of the database layer, numbered as the DAO engine numbers it, so the program's
// error boxes and its tests (3021, 3045 …) read as they always have.
class DaoError : public VbError {
public:
    using VbError::VbError;
};

namespace errors {
constexpr int32_t kInvalidArgument = 3001;
constexpr int32_t kUpdateWithoutEdit = 3020;
constexpr int32_t kNoCurrentRecord = 3021;
constexpr int32_t kDuplicateValue = 3022;
constexpr int32_t kFileNotFound = 3024;
constexpr int32_t kDiskFull = 3026;
constexpr int32_t kReadOnly = 3027;
constexpr int32_t kInvalidPassword = 3031;
constexpr int32_t kWrittenByAnotherVersion = 3041;
constexpr int32_t kDiskError = 3043;
constexpr int32_t kFileInUse = 3045;
constexpr int32_t kNoPermission = 3051;
constexpr int32_t kUnknownColumn = 3061;
constexpr int32_t kTableNotFound = 3078;
constexpr int32_t kInvalidSql = 3129;
constexpr int32_t kFieldTooSmall = 3163;
constexpr int32_t kDatabaseTooLarge = 3183;
constexpr int32_t kRecordDeleted = 3167;
constexpr int32_t kFieldExists = 3191;
constexpr int32_t kRecordLocked = 3260;
constexpr int32_t kItemNotFound = 3265;
constexpr int32_t kFieldRequired = 3314;
constexpr int32_t kUnrecognizedFormat = 3343;
constexpr int32_t kNumericOverflow = 3349;
constexpr int32_t kConversionError = 3421;
} // namespace errors

// A text longer than its field's declared size (SQLite itself would keep it).
inline DaoError fieldTooSmall(const QString& field, int size) {
    return DaoError(errors::kFieldTooSmall,
                    QStringLiteral("O campo é pequeno demais para aceitar a quantidade de dados que você tentou "
                                   "adicionar (%1, %2 caracteres).")
                        .arg(field)
                        .arg(size));
}

} // namespace dao
