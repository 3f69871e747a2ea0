/*
 * Checks the text written for a run-time error and the path by which it reaches the log file. Each
 * test gets its own temporary folder and a fixed clock, so whole blocks can be compared character
 * by character. Formatting is tested directly first. After that, errors are raised without a
 * recorder, so the default handler itself appends the blocks and calls the error box hook.
 */
#include "platform/xbase/error_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/xbase/call_stack.h"
#include "platform/xbase/clock.h"
#include "platform/xbase/error.h"
#include "platform/xbase/error_handler.h"

namespace xbase {
namespace {

class ErrorLog : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("TMPDIR");
    // An unset and an empty TMPDIR both fall back to /tmp.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/velmar-errlog-XXXXXX";
    // mkdtemp replaces the X characters in place, so pattern must be writable and holds the real
    // folder name afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    log_ = folder_ + "/ERROR.LOG";
    setErrorLogPath(log_);
  }
  void TearDown() override {
    setErrorLogPath("");
    // Logging is switched on again here too, because a test may stop early while it is off, and
    // the switch outlives the fixture.
    setErrorLogging(true);
    std::error_code ec;
    // The overload with an error code reports a failed removal through ec instead of throwing.
    std::filesystem::remove_all(folder_, ec);
  }
  std::string logText() const {
    // Binary mode keeps line ends as written. A file that cannot be opened reads as an empty text.
    std::ifstream in(log_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  FixedClock clock_{LocalDateTime{2024, 3, 15, 14, 30, 5}, 3600};
  ClockGuard clockGuard_{clock_};
  std::string folder_;
  std::string log_;
};

// Builds an error with nearly every field filled. The arguments cover the different value types,
// including a line break inside a text, an empty date and a nested empty array.
Error sampleError() {
  Error e{.kind = ErrorKind::kCorrupt,
          .subsystem = "VELADDLIB",
          .operation = "BIN2ARRAY",
          .className = Symbol("rightsle"),
          .description = "Illegal binary array format",
          .args = {"ab\ncd", 12.5, Date::fromYmd(2024, 3, 15), Date(), Array{1, "x", Array{}},
                   Value(), true, Symbol("eqsl")},
          .argNumber = 1,
          .osCode = 5,
          .fileName = "C:\\VELMAR\\QSL.ARR"};
  e.callStack = {"TABQSOIN:POSTINIT", "MENU _CALLIN"};
  return e;
}

TEST_F(ErrorLog, BlockFormat) {
  const char* expected =
      "----- 2024-03-15 14:30:05 -----\n"
      "Description: Illegal binary array format\n"
      "Severity: error\n"
      "Subsystem: VELADDLIB\n"
      "Operation: BIN2ARRAY\n"
      "Class: RIGHTSLE\n"
      "Arguments:\n"
      "  1: \"ab\\x0Acd\"\n"
      "  2: 12.5\n"
      "  3: D\"20240315\"\n"
      "  4: D\"        \"\n"
      "  5: {1, \"x\", {}}\n"
      "  6: NIL\n"
      "  7: .T.\n"
      "  8: #EQSL\n"
      "Argument number: 1\n"
      "OS error: 5\n"
      "File: C:\\\\VELMAR\\\\QSL.ARR\n"
      "Call stack:\n"
      "  TABQSOIN:POSTINIT\n"
      "  MENU _CALLIN\n"
      "\n";
  // Line breaks and backslashes are escaped so that each value stays on one line, and symbols come
  // out in upper case: "eqsl" becomes #EQSL.
  EXPECT_EQ(formatErrorBlock(sampleError(), clock().localNow()), expected);

  // Only what is set is written.
  EXPECT_EQ(formatErrorBlock(Error{.kind = ErrorKind::kZeroDivide}, clock().localNow()),
            "----- 2024-03-15 14:30:05 -----\n"
            "Description: Zero Divide\n"
            "Severity: error\n"
            "\n");
}

TEST_F(ErrorLog, SecretsAndForgedLinesStayOut) {
  // The line break in the description would otherwise start a line that looks like the header of a
  // new block.
  Error e{.operation = "LOGIN",
          .description = "bad\n----- 2000-01-01 00:00:00 -----",
          .args = {"DL1ABC", "hunter2"}};
  // markSecret counts arguments from 1, like the block's numbering, while errorArgumentText below
  // counts from 0.
  markSecret(e, 2);
  std::string block = formatErrorBlock(e, clock().localNow());
  EXPECT_EQ(block.find("hunter2"), std::string::npos);
  EXPECT_NE(block.find("  2: ***\n"), std::string::npos);
  EXPECT_NE(block.find("Description: bad\\x0A----- 2000"), std::string::npos);
  EXPECT_EQ(errorArgumentText(e, 0), "\"DL1ABC\"");

  // An array that contains itself is written to a limited depth.
  Array self{1};
  // The array now holds itself, so writing it must stop somewhere: three levels are written out
  // and the fourth becomes {...}.
  self.add(self);
  EXPECT_EQ(errorArgumentText(Error{.args = {self}}, 0), "{1, {1, {1, {...}}}}");
  self.items().clear();  // let it be freed
}

TEST_F(ErrorLog, DefaultHandlerAppendsOneBlockPerError) {
  int boxes = 0;
  setErrorBoxHook([&](const Error&) { ++boxes; });
  {
    // The frame lives until the end of this block, so both errors raised inside it list it in
    // their call stack.
    CallFrame frame("TABQSOIN:POSTINIT");
    EXPECT_EQ(raise(Error{.kind = ErrorKind::kOpenFailed, .fileName = "DIG_LIST.DBF"}, false),
              Value(false));
    // The block is logged and the box counted before the exception leaves raiseError, so this
    // error appears in the file as well.
    EXPECT_THROW(raiseError(Error{.kind = ErrorKind::kTypeError, .operation = "SUBSTR"}),
                 RuntimeError);
  }
  // The hook refers to the local counter and must be removed before the test returns.
  setErrorBoxHook(nullptr);
  EXPECT_EQ(boxes, 2);
  const std::string twoBlocks = logText();
  EXPECT_EQ(twoBlocks,
            "----- 2024-03-15 14:30:05 -----\n"
            "Description: Open Error\n"
            "Severity: error\n"
            "File: DIG_LIST.DBF\n"
            "Call stack:\n"
            "  TABQSOIN:POSTINIT\n"
            "\n"
            "----- 2024-03-15 14:30:05 -----\n"
            "Description: Data Type Error\n"
            "Severity: error\n"
            "Operation: SUBSTR\n"
            "Call stack:\n"
            "  TABQSOIN:POSTINIT\n"
            "\n");

  // Logging off, or a recorder (test mode): nothing more is written.
  setErrorLogging(false);
  raise(Error{});
  setErrorLogging(true);
  {
    ErrorRecorder recorder;
    // Logging is on again at this point, so it is the recorder alone that keeps this error out of
    // the file.
    raise(Error{});
    EXPECT_EQ(recorder.take().size(), 1u);
  }
  EXPECT_EQ(logText(), twoBlocks);

  // The folder "missing" is never created, so the file cannot be opened. The failure comes back as
  // false and raises no further error.
  setErrorLogPath(folder_ + "/missing/ERROR.LOG");
  EXPECT_FALSE(appendErrorLog(Error{}));  // a log that cannot be written is skipped
}

}  // namespace
}  // namespace xbase
