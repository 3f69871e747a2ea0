#include "platform/xbase/error.h"

#include <utility>

namespace xbase {

std::string_view describe(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::kGeneric:
      return "Error";
    case ErrorKind::kTypeError:
      return "Data Type Error";
    case ErrorKind::kBound:
      return "Bound Error: array access";
    case ErrorKind::kArgument:
      return "Argument Error";
    case ErrorKind::kOverflow:
      return "Numeric Overflow";
    case ErrorKind::kZeroDivide:
      return "Zero Divide";
    case ErrorKind::kNoMethod:
      return "No exported method";
    case ErrorKind::kNoVariable:
      return "Variable does not exist";
    case ErrorKind::kCompile:
      return "Syntax Error";
    case ErrorKind::kOpenFailed:
      return "Open Error";
    case ErrorKind::kCreateFailed:
      return "Create Error";
    case ErrorKind::kReadFailed:
      return "Read Error";
    case ErrorKind::kWriteFailed:
      return "Write Error";
    case ErrorKind::kLockFailed:
      return "Lock Error";
    case ErrorKind::kCorrupt:
      return "Corruption detected";
  }
  return "Error";
}

RuntimeError::RuntimeError(Error error)
    : std::runtime_error(error.description), error_(std::move(error)) {}

void raiseError(Error error) {
  if (error.description.empty()) error.description = describe(error.kind);
  throw RuntimeError(std::move(error));
}

}  // namespace xbase
