#pragma once
// Run-time errors of the toolkit and the platform, with their standard texts.
#include <stdexcept>
#include <string>
#include <string_view>

namespace tk {

enum class ErrorCode {
  Overflow,
  FileNotFound,
  PathNotFound,
  PermissionDenied,
  DiskNotReady,
  BadFileName,
  DeviceUnavailable,
  DiskFull,
  InputPastEnd,
  PrinterError,
  Unexpected,
};

// The standard text shown for an error ("File not found", "Path not found", ...).
std::string_view standardErrorText(ErrorCode code);
// Maps an operating-system error number (errno) to the nearest standard error.
ErrorCode errorFromErrno(int err);

class Error : public std::runtime_error {
 public:
  explicit Error(ErrorCode code)
      : std::runtime_error(std::string(standardErrorText(code))), code_(code) {}
  Error(ErrorCode code, const std::string& detail) : std::runtime_error(detail), code_(code) {}
  ErrorCode code() const { return code_; }
  std::string_view text() const { return standardErrorText(code_); }

 private:
  ErrorCode code_;
};

}  // namespace tk
