// The run-time error object and the ways to raise it. Every raise hands the error to the current
// error handler (error_handler.h) first; what happens next depends on the form used and on the
// handler's answer.
#pragma once

#include <cstddef>
#include <cstdint>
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
  // Bit n-1 set: argument n is secret (a password, a key) and is written as "***" wherever the
  // error is shown or logged. See markSecret().
  std::uint64_t secretArgs = 0;
  // Frame names, innermost first; filled from the call stack when the error is raised.
  std::vector<std::string> callStack{};
  // Answers the raiser can act on; set by the raise functions.
  bool canDefault = false;
  bool canRetry = false;
};

// Marks argument `number` (1-based, up to 64) as secret.
void markSecret(Error& error, int number);
// Whether the argument at `index` (0-based, as in error.args) is secret.
bool isSecretArg(const Error& error, std::size_t index);

// The standard description of a kind ("Data Type Error" for kTypeError).
std::string_view describe(ErrorKind kind);

// Unwinds from a raise to the nearest recovery point. `handled` says the error handler has
// already seen the error, so a recovery point must not report it again.
class RuntimeError : public std::runtime_error {
 public:
  explicit RuntimeError(Error error, bool handled = false);
  const Error& error() const { return error_; }
  bool handled() const { return handled_; }

 private:
  Error error_;
  bool handled_;
};

// Raises an error the operation cannot go on from: the current handler sees it, then the raise
// unwinds with a handled RuntimeError to the nearest recovery point, whatever the handler
// answered. An empty description is filled from the kind.
[[noreturn]] void raiseError(Error error);

// Raises an error the operation can go on from: returns `failureValue` when the handler answers
// default (the normal case); a break answer unwinds as raiseError does.
Value raise(Error error, Value failureValue = Value());

// Raises an error the operation may retry: true when the handler asks for a retry, false when it
// answers default; a break answer unwinds. The caller loops:
//   while (!tryOpen(name)) if (!raiseRetryable(openError(name))) return false;
bool raiseRetryable(Error error);

}  // namespace xbase
