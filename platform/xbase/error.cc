/*
 * Raises run-time errors and turns the handler's answer into an exception, a return value or a
 * retry. raiseError, raise and raiseRetryable share dispatch and differ in the answers they allow.
 * The exceptions they throw are flagged as handled and carry the error as dispatch completed it.
 */
#include "platform/xbase/error.h"

#include <utility>

#include "platform/xbase/call_stack.h"
#include "platform/xbase/error_handler.h"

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

void markSecret(Error& error, int number) {
  // Argument 3 sets bit 2, which isSecretArg reads at index 2; other numbers are ignored, since a
  // shift by 64 or more is undefined.
  if (number >= 1 && number <= 64) error.secretArgs |= std::uint64_t{1} << (number - 1);
}

bool isSecretArg(const Error& error, std::size_t index) {
  return index < 64 && (error.secretArgs >> index & 1) != 0;
}

// The base class copies the description before the members are initialised, so the later move
// cannot empty it first.
RuntimeError::RuntimeError(Error error, bool handled)
    : std::runtime_error(error.description), error_(std::move(error)), handled_(handled) {}

namespace {

// Completes the error, hands it to the handler and returns the answer the raiser can act on.
ErrorAction dispatch(Error& error, bool canDefault, bool canRetry) {
  if (error.description.empty()) error.description = describe(error.kind);
  if (error.callStack.empty()) error.callStack = callStack();
  error.canDefault = canDefault;
  error.canRetry = canRetry;
  ErrorAction action = detail::dispatchError(error);
  // The order matters: for raiseError a retry first becomes default and then break, while for
  // raise it stops at default.
  if (action == ErrorAction::kRetry && !canRetry) action = ErrorAction::kDefault;
  if (action == ErrorAction::kDefault && !canDefault) action = ErrorAction::kBreak;
  return action;
}

}  // namespace

void raiseError(Error error) {
  // The answer is dropped because the throw follows in any case.
  dispatch(error, false, false);
  throw RuntimeError(std::move(error), true);
}

Value raise(Error error, Value failureValue) {
  if (dispatch(error, true, false) == ErrorAction::kBreak)
    throw RuntimeError(std::move(error), true);
  return failureValue;
}

bool raiseRetryable(Error error) {
  ErrorAction action = dispatch(error, true, true);
  if (action == ErrorAction::kBreak) throw RuntimeError(std::move(error), true);
  return action == ErrorAction::kRetry;
}

}  // namespace xbase
