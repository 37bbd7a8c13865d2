#pragma once

#include <QString>
#include <cstdint>
#include <stdexcept>

// A run-time failure carrying the number and description the program shows in its error boxes.
// The database layer's DaoError and the grid's GridError derive from it.
class VbError : public std::runtime_error {
public:
    VbError(int32_t number, const QString& description)
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description) {}

    int32_t number() const { return m_number; }
    const QString& description() const { return m_description; }

private:
    int32_t m_number;
    QString m_description;
};

// Numbers the VB runtime would raise for the same faults.
namespace vb_errors {
constexpr int32_t kInvalidProcedureCall = 5;
constexpr int32_t kOverflow = 6;
constexpr int32_t kOutOfMemory = 7;
constexpr int32_t kSubscriptOutOfRange = 9;
constexpr int32_t kTypeMismatch = 13;
constexpr int32_t kFileNotFound = 53;
constexpr int32_t kDeviceIoError = 57;
constexpr int32_t kFileAlreadyExists = 58;
constexpr int32_t kDiskFull = 61;
constexpr int32_t kDeviceUnavailable = 68;
constexpr int32_t kPathFileAccessError = 75;
constexpr int32_t kObjectNotSet = 91;
constexpr int32_t kInvalidUseOfNull = 94;
constexpr int32_t kBadFileFormat = 321;
constexpr int32_t kResourceNotFound = 326;
} // namespace vb_errors
