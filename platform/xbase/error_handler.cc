#include "platform/xbase/error_handler.h"

#include <exception>
#include <mutex>

#include "platform/xbase/error_log.h"

namespace xbase {
namespace {

thread_local const ErrorHandler* currentHandler = nullptr;  // null: the default handler
// Which handlers of this thread are running. A raise inside an installed handler goes to the
// default handler, one inside the default handler goes nowhere, so no handler recurses.
thread_local bool inInstalledHandler = false;
thread_local bool inDefaultHandler = false;

class Running {
 public:
  explicit Running(bool& flag) : flag_(flag), saved_(flag) { flag_ = true; }
  ~Running() { flag_ = saved_; }

 private:
  bool& flag_;
  bool saved_;
};

ErrorAction runDefaultHandler(const Error& error) {
  if (inDefaultHandler) return ErrorAction::kBreak;
  Running running(inDefaultHandler);
  try {
    return defaultErrorHandler(error);
  } catch (const std::exception&) {
    return ErrorAction::kBreak;
  }
}

std::mutex hookMutex;
ErrorBoxHook boxHook;  // guarded by hookMutex

std::mutex recorderMutex;
ErrorRecorder* currentRecorder = nullptr;  // guarded by recorderMutex

}  // namespace

struct ErrorRecorder::State {
  mutable std::mutex mutex;
  std::vector<Error> errors;
};

ErrorHandlerScope::ErrorHandlerScope(ErrorHandler handler)
    : handler_(std::move(handler)), previous_(currentHandler) {
  currentHandler = &handler_;
}

ErrorHandlerScope::~ErrorHandlerScope() {
  currentHandler = previous_;
}

ErrorAction defaultErrorHandler(const Error& error) {
  {
    std::lock_guard lock(recorderMutex);
    if (currentRecorder) {
      currentRecorder->record(error);
      return ErrorAction::kDefault;
    }
  }
  appendErrorLog(error);
  ErrorBoxHook hook;
  {
    std::lock_guard lock(hookMutex);
    hook = boxHook;
  }
  if (hook) {
    try {
      hook(error);
    } catch (const std::exception&) {
      // A box that cannot be shown changes nothing about the error; it is in the log.
    }
  }
  return ErrorAction::kDefault;
}

ErrorAction OLEERRORHANDLER(const Error&) {
  return ErrorAction::kBreak;
}

void setErrorBoxHook(ErrorBoxHook hook) {
  std::lock_guard lock(hookMutex);
  boxHook = std::move(hook);
}

ErrorRecorder::ErrorRecorder() : state_(std::make_unique<State>()) {
  std::lock_guard lock(recorderMutex);
  previous_ = currentRecorder;
  currentRecorder = this;
}

ErrorRecorder::~ErrorRecorder() {
  std::lock_guard lock(recorderMutex);
  currentRecorder = previous_;
}

void ErrorRecorder::record(const Error& error) {
  std::lock_guard lock(state_->mutex);
  state_->errors.push_back(error);
}

std::vector<Error> ErrorRecorder::errors() const {
  std::lock_guard lock(state_->mutex);
  return state_->errors;
}

std::vector<Error> ErrorRecorder::take() {
  std::lock_guard lock(state_->mutex);
  return std::exchange(state_->errors, {});
}

bool ErrorRecorder::empty() const {
  std::lock_guard lock(state_->mutex);
  return state_->errors.empty();
}

std::string ErrorRecorder::summary() const {
  std::lock_guard lock(state_->mutex);
  std::string text;
  for (const Error& e : state_->errors) {
    text += "unexpected run-time error: " + e.description;
    if (!e.subsystem.empty()) text += " [" + e.subsystem + "]";
    if (!e.operation.empty()) text += " in " + e.operation;
    text += '\n';
  }
  return text;
}

namespace detail {

ErrorAction dispatchError(const Error& error) {
  if (inDefaultHandler) return ErrorAction::kBreak;
  const ErrorHandler* handler = currentHandler;
  if (!handler || inInstalledHandler) return runDefaultHandler(error);
  {
    Running running(inInstalledHandler);
    try {
      return (*handler)(error);
    } catch (const std::exception&) {
      // The handler failed; the default handler takes the error it was given.
    }
  }
  return runDefaultHandler(error);
}

}  // namespace detail

bool callAtBoundary(const std::function<void()>& call) {
  try {
    call();
    return true;
  } catch (const RuntimeError& e) {
    if (!e.handled()) detail::dispatchError(e.error());
  } catch (const std::exception& e) {
    try {
      raise(Error{.subsystem = "C++", .description = e.what()});
    } catch (const RuntimeError&) {
      // The handler answered break; there is nowhere further to unwind to.
    }
  }
  return false;
}

}  // namespace xbase
