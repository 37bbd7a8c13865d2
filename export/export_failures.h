#pragma once

#include "platform/vb_error.h"

#include <QString>
#include <cstdint>

// The failure numbers the worksheet writer returns instead of raising them, and the words the error report
// shows with them.
namespace export_failures {

constexpr int16_t kOverflow = vb_errors::kOverflow; // a value that does not fit its field
constexpr int16_t kTypeMismatch = vb_errors::kTypeMismatch;
constexpr int16_t kBadFileNumber = 52; // no file open
constexpr int16_t kDeviceIoError = vb_errors::kDeviceIoError;
constexpr int16_t kDiskFull = 61;
constexpr int16_t kPermissionDenied = 70;
constexpr int16_t kPathFileAccessError = vb_errors::kPathFileAccessError;
constexpr int16_t kPathNotFound = 76;
constexpr int16_t kInvalidUseOfNull = vb_errors::kInvalidUseOfNull;

// The number for a failed file operation's errno.
int16_t fromErrno(int error);

// The description of a number, as the error report shows it.
QString description(int16_t number);

} // namespace export_failures
