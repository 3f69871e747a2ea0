// The chain of run-time error handlers. A raise (error.h) calls the current handler of its
// thread synchronously; the handler answers what the failing operation does next. Without an
// installed handler the default handler applies: it appends the error to the error log and asks
// a hook to show an error box, or, while a test records errors, only records it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/xbase/error.h"
#include "platform/xbase/value.h"

namespace xbase {

enum class ErrorAction {
  kDefault,  // the operation returns its failure value and the program goes on
  kRetry,    // the operation tries again (only where error.canRetry)
  kBreak,    // unwind to the nearest recovery point
};

// A handler answers one error. It may raise itself: such a raise goes to the default handler,
// and a handler that fails is replaced by the default handler for the error it was given.
using ErrorHandler = std::function<ErrorAction(const Error&)>;

// Makes `handler` the current handler of this thread for the lifetime of the scope; the previous
// one is current again when the scope ends, however it ends. Scopes end in reverse order.
class ErrorHandlerScope {
 public:
  explicit ErrorHandlerScope(ErrorHandler handler);
  ~ErrorHandlerScope();
  ErrorHandlerScope(const ErrorHandlerScope&) = delete;
  ErrorHandlerScope& operator=(const ErrorHandlerScope&) = delete;

 private:
  ErrorHandler handler_;
  const ErrorHandler* previous_;  // the handler current before this scope; null: the default
};

// Logs the error, shows it through the error-box hook, answers kDefault. While an ErrorRecorder
// exists it only records the error.
ErrorAction defaultErrorHandler(const Error& error);

// The handler automation callers install around their calls: reports nothing, answers kBreak.
ErrorAction OLEERRORHANDLER(const Error& error);

// Runs `call` with OLEERRORHANDLER installed, so nothing is reported: returns the error that
// broke off the call, or nothing when it completed. For callers that report failures themselves.
template <typename F>
std::optional<Error> trapError(F&& call) {
  ErrorHandlerScope scope(OLEERRORHANDLER);
  try {
    std::forward<F>(call)();
  } catch (const RuntimeError& e) {
    return e.error();
  }
  return std::nullopt;
}

// The same for one automation call: an error raised during the call ends it quietly and the call
// yields NIL. The previous handler is current again afterwards.
template <typename F>
Value callOrNil(F&& call) {
  Value result;
  auto run = [&] {
    if constexpr (std::is_void_v<std::invoke_result_t<F>>)
      std::forward<F>(call)();
    else
      result = Value(std::forward<F>(call)());
  };
  return trapError(run) ? Value() : result;
}

// Shows an error box. The window model installs it; without one nothing is shown. Called on
// the thread that raised.
using ErrorBoxHook = std::function<void(const Error&)>;
void setErrorBoxHook(ErrorBoxHook hook);

// Test mode: while a recorder exists, the default handler records each error it receives here
// instead of logging and showing it. The newest recorder receives; when it ends the previous one
// does again. Process-wide.
class ErrorRecorder {
 public:
  ErrorRecorder();
  ~ErrorRecorder();
  ErrorRecorder(const ErrorRecorder&) = delete;
  ErrorRecorder& operator=(const ErrorRecorder&) = delete;

  // The errors recorded so far, oldest first.
  std::vector<Error> errors() const;
  // The recorded errors, leaving none: a test takes the ones it expected.
  std::vector<Error> take();
  bool empty() const;
  // One line per recorded error, for the message of a failing test:
  //   EXPECT_TRUE(recorder.empty()) << recorder.summary();
  std::string summary() const;

 private:
  friend ErrorAction defaultErrorHandler(const Error& error);
  void record(const Error& error);

  struct State;
  std::unique_ptr<State> state_;
  ErrorRecorder* previous_;  // the recorder current before this one
};

// A recovery point at the event-loop boundary: runs `call`. A RuntimeError escaping it ends the
// call; one the handler has not seen yet is handed to it now. Any other std::exception is turned
// into a run-time error and handed to the handler. Returns whether the call completed.
bool callAtBoundary(const std::function<void()>& call);

namespace detail {
// Hands `error` to the current handler (or, inside a handler, to the default handler) and
// returns its answer. Used by the raise functions.
ErrorAction dispatchError(const Error& error);
}  // namespace detail

}  // namespace xbase
