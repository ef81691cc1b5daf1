/*
 * Maps system error numbers to the toolkit's error codes, and those codes to fixed texts. The two
 * switches are independent: an Error stores the code and looks up its text when needed.
 */
#include "toolkit/text/errors.h"

#include <cerrno>

namespace tk {

// The switch has no default, so a compiler can warn when a new code lacks a text. Unexpected and
// values outside the enumeration reach the last return.
std::string_view standardErrorText(ErrorCode code) {
  switch (code) {
    case ErrorCode::Overflow:
      return "Overflow";
    case ErrorCode::FileNotFound:
      return "File not found";
    case ErrorCode::PathNotFound:
      return "Path not found";
    case ErrorCode::PermissionDenied:
      return "Permission denied";
    case ErrorCode::DiskNotReady:
      return "Disk not ready";
    case ErrorCode::BadFileName:
      return "Bad file name";
    case ErrorCode::DeviceUnavailable:
      return "Device unavailable";
    case ErrorCode::DiskFull:
      return "Disk full";
    case ErrorCode::InputPastEnd:
      return "Input past end of file";
    case ErrorCode::PrinterError:
      return "Printer not ready";
    case ErrorCode::Unexpected:
      break;
  }
  return "Unexpected error";
}

ErrorCode errorFromErrno(int err) {
  switch (err) {
    case ENOENT:
      return ErrorCode::FileNotFound;
    // These concern the way to the file: a component that is no directory, or too many symbolic
    // links.
    case ENOTDIR:
    case ELOOP:
      return ErrorCode::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return ErrorCode::PermissionDenied;
    case ENAMETOOLONG:
    case EINVAL:
    case EISDIR:
      return ErrorCode::BadFileName;
    case ENOSPC:
    // An exhausted quota and an exceeded file size limit are reported as a full disk.
    case EDQUOT:
    case EFBIG:
      return ErrorCode::DiskFull;
    case ENXIO:
    case ENODEV:
    case EBUSY:
      return ErrorCode::DeviceUnavailable;
    case EIO:
    case ENOMEDIUM:
    case ESTALE:
    case ETIMEDOUT:
      return ErrorCode::DiskNotReady;
    default:
      return ErrorCode::Unexpected;
  }
}

}  // namespace tk
