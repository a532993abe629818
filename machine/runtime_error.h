#pragma once

#include <source_location>
#include <stdexcept>
#include <string>

namespace wv {

// Run-time error codes in the BASIC numbering the users of the period know.
enum ErrorCode : int {
  kIllegalFunctionCall = 5,
  kOverflow = 6,
  kTypeMismatch = 13,
  kDeviceFault = 25,
  kOutOfPaper = 27,
  kFileNotFound = 53,
  kDeviceIoError = 57,
  kDiskFull = 61,
  kInputPastEnd = 62,
  kBadFileName = 64,
  kPermissionDenied = 70,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
};

// A run-time error of the shell: the error code and the number of the failing statement
// (the source line that raised it).
class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int code, int statement, const std::string& detail);

  int code() const { return code_; }
  int statement() const { return statement_; }

 private:
  int code_;
  int statement_;
};

[[noreturn]] void raiseError(int code, const std::string& detail = {},
                             std::source_location where = std::source_location::current());

}  // namespace wv
