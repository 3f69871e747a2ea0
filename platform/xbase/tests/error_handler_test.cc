#include "platform/xbase/error_handler.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/xbase/call_stack.h"
#include "platform/xbase/error.h"

namespace xbase {
namespace {

Error typeError(std::string operation) {
  return Error{
      .kind = ErrorKind::kTypeError, .subsystem = "BASE", .operation = std::move(operation)};
}

TEST(ErrorHandler, DefaultHandlerInTestModeRecordsAndAnswersDefault) {
  ErrorRecorder recorder;
  CallFrame frame("TABQSOIN:POSTINIT");
  EXPECT_EQ(raise(typeError("SUBSTR"), Value(false)), Value(false));
  EXPECT_EQ(raise(typeError("LEFT"), 0), Value(0));

  std::vector<Error> errors = recorder.take();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].operation, "SUBSTR");
  EXPECT_EQ(errors[0].description, "Data Type Error");
  EXPECT_EQ(errors[0].callStack, std::vector<std::string>{"TABQSOIN:POSTINIT"});
  EXPECT_TRUE(errors[0].canDefault);
  EXPECT_TRUE(recorder.empty());

  // raiseError reports, then unwinds with an error marked as already handled.
  try {
    raiseError(typeError("AT"));
    FAIL() << "raiseError returned";
  } catch (const RuntimeError& e) {
    EXPECT_TRUE(e.handled());
    EXPECT_EQ(e.error().operation, "AT");
  }
  EXPECT_EQ(recorder.take().size(), 1u);
}

TEST(ErrorHandler, RecorderSummaryNamesUnexpectedErrors) {
  ErrorRecorder recorder;
  raise(typeError("SUBSTR"));
  EXPECT_FALSE(recorder.empty());
  EXPECT_EQ(recorder.summary(), "unexpected run-time error: Data Type Error [BASE] in SUBSTR\n");
}

TEST(ErrorHandler, HandlerAnswersDecideWhatTheRaiserDoes) {
  ErrorRecorder recorder;
  int retries = 0;
  {
    ErrorHandlerScope scope([&](const Error& e) {
      EXPECT_TRUE(e.canRetry);
      return ++retries < 3 ? ErrorAction::kRetry : ErrorAction::kDefault;
    });
    int attempts = 0;
    while (++attempts < 10)
      if (!raiseRetryable(Error{.kind = ErrorKind::kOpenFailed, .fileName = "DIG_LIST.DBF"})) break;
    EXPECT_EQ(attempts, 3);
  }
  {
    // Retry where it is not offered counts as default; break unwinds.
    ErrorHandlerScope retry([](const Error&) { return ErrorAction::kRetry; });
    EXPECT_EQ(raise(typeError("X"), 7), Value(7));
    ErrorHandlerScope stop([](const Error&) { return ErrorAction::kBreak; });
    EXPECT_THROW(raise(typeError("X"), 7), RuntimeError);
  }
  EXPECT_TRUE(recorder.empty()) << recorder.summary();
}

TEST(ErrorHandler, OleScopeYieldsNilAndRestoresThePreviousHandler) {
  ErrorRecorder recorder;
  std::vector<std::string> outer;
  ErrorHandlerScope scope([&](const Error& e) {
    outer.push_back(e.operation);
    return ErrorAction::kDefault;
  });

  bool after = false;
  Value result = callOrNil([&] {
    Value v = raise(typeError("AUTOMATION"), 5);  // the handler breaks off the call
    after = true;
    return v;
  });
  EXPECT_TRUE(result.isNil());
  EXPECT_FALSE(after);
  EXPECT_EQ(callOrNil([] { return 42; }), Value(42));

  // The scope ends by an error that is no run-time error: the previous handler is back.
  EXPECT_THROW(callOrNil([]() -> Value { throw std::logic_error("bug"); }), std::logic_error);
  try {
    ErrorHandlerScope ole(OLEERRORHANDLER);
    raiseError(typeError("INNER"));
  } catch (const RuntimeError&) {
  }
  // A trap hands the error to its caller instead of reporting it.
  std::optional<Error> trapped = trapError([] { raiseError(typeError("COMPILE")); });
  ASSERT_TRUE(trapped);
  EXPECT_EQ(trapped->operation, "COMPILE");
  EXPECT_FALSE(trapError([] {}));

  raise(typeError("AFTER"));
  EXPECT_EQ(outer, std::vector<std::string>{"AFTER"});
  EXPECT_TRUE(recorder.empty()) << recorder.summary();
}

TEST(ErrorHandler, RaiseInsideAHandlerFallsBackToTheDefaultHandlerWithoutRecursion) {
  ErrorRecorder recorder;
  int calls = 0;
  ErrorHandlerScope scope([&](const Error&) -> ErrorAction {
    ++calls;
    raiseError(typeError("IN_HANDLER"));  // the handler itself fails
  });
  EXPECT_EQ(raise(typeError("ORIGINAL"), 1), Value(1));
  EXPECT_EQ(calls, 1);
  // The handler's own error and then the error it failed on reached the default handler.
  std::vector<Error> errors = recorder.take();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].operation, "IN_HANDLER");
  EXPECT_EQ(errors[1].operation, "ORIGINAL");
}

TEST(ErrorHandler, FailingErrorBoxDoesNotRecurse) {
  int boxes = 0;
  setErrorBoxHook([&](const Error&) {
    ++boxes;
    raiseError(typeError("IN_BOX"));
  });
  EXPECT_THROW(raiseError(typeError("ORIGINAL")), RuntimeError);
  // The box's own error reached no handler (no second box), and the failed box does not change
  // the default answer.
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(raise(typeError("CONTINUABLE"), 1), Value(1));
  EXPECT_EQ(boxes, 2);
  setErrorBoxHook(nullptr);
}

TEST(ErrorHandler, BoundaryReportsWhatTheHandlerHasNotSeen) {
  ErrorRecorder recorder;
  EXPECT_TRUE(callAtBoundary([] {}));
  EXPECT_FALSE(callAtBoundary([] { raiseError(typeError("HANDLED")); }));
  EXPECT_FALSE(callAtBoundary([] { throw RuntimeError(typeError("UNSEEN")); }));
  EXPECT_FALSE(callAtBoundary([] { throw std::runtime_error("disk full"); }));
  std::vector<Error> errors = recorder.take();
  ASSERT_EQ(errors.size(), 3u);  // HANDLED once, not twice
  EXPECT_EQ(errors[0].operation, "HANDLED");
  EXPECT_EQ(errors[1].operation, "UNSEEN");
  EXPECT_EQ(errors[2].description, "disk full");
  EXPECT_EQ(errors[2].subsystem, "C++");
}

}  // namespace
}  // namespace xbase
