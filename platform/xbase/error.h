// The run-time error object and the one place that raises it.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/symbol.h"
#include "platform/xbase/value.h"

namespace xbase {

// What went wrong, coarsely, so handlers and callers can decide without parsing descriptions.
enum class ErrorKind {
  kGeneric,
  kTypeError,  // operands or argument of the wrong type ("Data Type Error")
  kBound,      // array index out of range
  kArgument,   // an argument of the right type but an unusable value
  kOverflow,   // numeric overflow
  kZeroDivide,
  kNoMethod,    // late-bound call of a method the receiver does not have
  kNoVariable,  // a name that is neither field nor memory variable
  kCompile,     // run-time expression text that does not compile
  kOpenFailed,
  kCreateFailed,
  kReadFailed,
  kWriteFailed,
  kLockFailed,
  kCorrupt,  // a damaged file or an illegal binary format
};

enum class Severity { kWarning, kError, kCatastrophic };

// A plain record of one run-time error. Fields a raiser does not know stay empty or zero.
struct Error {
  ErrorKind kind = ErrorKind::kGeneric;
  Severity severity = Severity::kError;
  std::string subsystem{};    // "BASE" for this runtime, the table driver's or a library's name
  std::string operation{};    // function, operator or method that failed
  Symbol className{};         // class of the object the operation ran on, if any
  std::string description{};  // text for the user; the kind's standard text when left empty
  std::vector<Value> args{};  // the offending argument value(s)
  int argNumber = 0;          // 1-based number of the offending argument, 0 when none
  int osCode = 0;             // errno-style code of a failed operating-system call
  std::string fileName{};     // file the operation worked on
};

// The standard description of a kind ("Data Type Error" for kTypeError).
std::string_view describe(ErrorKind kind);

// Thrown by raiseError; carries the error unchanged.
class RuntimeError : public std::runtime_error {
 public:
  explicit RuntimeError(Error error);
  const Error& error() const { return error_; }

 private:
  Error error_;
};

// Raises a run-time error. Every raise goes through here; an empty description is filled from
// the kind. Does not return: it currently throws RuntimeError.
[[noreturn]] void raiseError(Error error);

}  // namespace xbase
