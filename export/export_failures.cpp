/*
 * Translates a failed file operation's errno into the export's failure numbers, and those numbers
 * into words for the error report. Several errno values share one number, and both switches have a
 * default, so any input gets an answer.
 */
#include "export/export_failures.h"

#include <cerrno>

namespace export_failures {

int16_t fromErrno(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return kPathNotFound;
    // All four reach the user as reportFailure's refused-file message, not through the error
    // report.
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return kPermissionDenied;
    // A used-up quota and a file over the size limit count as a full disk too.
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return kDiskFull;
    case EIO:
        return kDeviceIoError;
    default:
        // Anything unlisted ends here, 0 included, so call this only after a failure.
        return kPathFileAccessError;
    }
}

QString description(int16_t number) {
    switch (number) {
    case kOverflow:
        return QStringLiteral("Overflow");
    case kTypeMismatch:
        return QStringLiteral("Type mismatch");
    case kBadFileNumber:
        return QStringLiteral("Bad file name or number");
    case kDeviceIoError:
        return QStringLiteral("Device I/O error");
    case kDiskFull:
        return QStringLiteral("Disk full");
    case kPermissionDenied:
        return QStringLiteral("Permission denied");
    case kPathFileAccessError:
        return QStringLiteral("Path/File access error");
    case kPathNotFound:
        return QStringLiteral("Path not found");
    case kInvalidUseOfNull:
        return QStringLiteral("Invalid use of Null");
    default:
        return QStringLiteral("Application-defined or object-defined error");
    }
}

} // namespace export_failures
