/*
 * Runs the loader over a scratch kit folder holding an INI list and copies of the test plug-ins,
 * then checks which entries come back loaded and why the others were refused. The order matters:
 * plug-ins and INI must be in place before the load, and the expressions compiled afterwards call
 * the functions that the load made available. A second test covers the signature parser alone.
 */
#include "platform/report/function_libs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/os/testing/scratch_folder.h"
#include "platform/xbase/error_log.h"
#include "platform/xbase/expression.h"

namespace report {
namespace {

// Searches this process's memory map, so it tells whether a library is still loaded whatever the
// loader itself reports.
bool mapped(const std::string& file) {
  return os::testing::ScratchFolder::readFile("/proc/self/maps").find(file) != std::string::npos;
}

TEST(FunctionLibs, OnlyListedWellFormedLibrariesFromTheKitFolderAreKept) {
  os::testing::ScratchFolder kit;
  xbase::setErrorLogPath(kit / "ERROR.LOG");
  auto copy = [&](int variant, const std::string& as) {
    std::filesystem::copy_file(
        std::string(RP_TEST_PLUGIN_DIR) + "/rp_test_functions_" + std::to_string(variant) + ".so",
        kit / as);
  };
  copy(1, "good.so");
  copy(0, "nolist.so");
  copy(2, "missing.so");
  copy(3, "malformed.so");
  // The same well-formed variant as good.so, so the refusal of Lib5 rests on the path in its entry
  // and not on the library's contents.
  copy(1, "unlisted.so");
  kit.write("RPWIN.INI",
            "[FunctionLibs]\r\nLib1=good.so\r\nLib2=nolist.so\r\nLib3=missing.so\r\n"
            "Lib4=malformed.so\r\nLib5=../unlisted.so\r\nLib6=absent.so\r\n");
  const auto loads = loadFunctionLibs(kit.str());
  ASSERT_EQ(loads.size(), 6u);
  EXPECT_TRUE(loads[0].loaded);
  EXPECT_EQ(loads[0].functions, (std::vector<std::string>{"RpTestUpper", "RpTestTwice"}));
  const char* reasons[] = {"",
                           "no rpFunctionList",
                           "no export for RpTestMissing",
                           "malformed signature",
                           "only a file name",
                           "cannot be loaded"};
  for (std::size_t i = 1; i < loads.size(); ++i) {
    SCOPED_TRACE(loads[i].entry);
    EXPECT_FALSE(loads[i].loaded);
    EXPECT_NE(loads[i].reason.find(reasons[i]), std::string::npos) << loads[i].reason;
  }
  EXPECT_TRUE(mapped("good.so"));
  // A refused library must also be unloaded again: nolist.so can only be found wanting once it has
  // been opened.
  for (const char* gone : {"nolist.so", "missing.so", "malformed.so", "unlisted.so"})
    EXPECT_FALSE(mapped(gone)) << gone;
  EXPECT_NE(kit.read("ERROR.LOG").find("no rpFunctionList"), std::string::npos);
  xbase::setErrorLogPath("");

  // The functions serve report expressions, which run restricted; missing arguments are NIL.
  auto upper = xbase::Expression::compile("RpTestUpper('dl1abc')", xbase::layoutOptions());
  EXPECT_EQ(upper.evaluate(), xbase::Value("DL1ABC"));
  auto twice =
      xbase::Expression::compile("RpTestTwice(21) + RpTestTwice()", xbase::layoutOptions());
  // 2 * 21 = 42 from the first call, and -1 from the second, whose absent argument is not a
  // number: 42 - 1 = 41.
  EXPECT_EQ(twice.evaluate().asNumber(), 41);
  // The listed signature has one letter, so a second argument is already refused at compile time.
  EXPECT_FALSE(xbase::tryCompile("RpTestUpper('a', 'b')", xbase::layoutOptions()).ok());
}

TEST(FunctionLibs, SignaturesAreANameAndTypeLetters) {
  std::string name, letters;
  EXPECT_TRUE(parseSignature("GetAwardToken(c,c,c)", &name, &letters));
  EXPECT_EQ(name, "GetAwardToken");
  EXPECT_EQ(letters, "ccc");
  EXPECT_TRUE(parseSignature("Now()", &name, &letters));
  EXPECT_EQ(letters, "");
  for (const char* bad : {"(c)", "F(c", "F(c,)", "F(q)", "F(cc)", "1F(c)", "F G(c)", "F(,c)"})
    EXPECT_FALSE(parseSignature(bad, &name, &letters)) << bad;
}

}  // namespace
}  // namespace report
