/*
 * Checks how a command line is split into arguments and joined again, how recorded arguments read
 * back as one string, how an unset environment variable differs from one with a value, and which
 * trace lines reach a sink. The recorded line, the environment and the sink live outside the
 * tests, so a test that changes them clears them or lets a guard do it.
 */
#include "platform/os/command_line.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace os {
namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, SplitsWithWindowsQuotingRules) {
  struct Case {
    std::string line;
    Args args;
  };
  // Three backslashes before a quote are 2*1+1, so they give one backslash and a literal quote. A
  // doubled quote inside a quoted stretch gives one quote, while a lone pair gives an empty
  // argument. Shell characters such as | and > are plain text.
  const Case cases[] = {
      {"\"/opt/x y/prog\" -a \"b c\"; rm -rf x", {"/opt/x y/prog", "-a", "b c;", "rm", "-rf", "x"}},
      {"\"C:\\Program Files\\Rotor\\\" /go", {"C:\\Program Files\\Rotor\\", "/go"}},
      {"prog a\\\\\\\"b", {"prog", "a\\\"b"}},         // 2n+1 backslashes: literal quote
      {"prog a\\\\\"b c\"", {"prog", "a\\b c"}},       // 2n backslashes: quote toggles
      {"prog a\\b c\\\\", {"prog", "a\\b", "c\\\\"}},  // no quote follows: literal
      {"prog \"a \"\"b\"\" c\"", {"prog", "a \"b\" c"}},
      {"prog \"\" x", {"prog", "", "x"}},
      {" \t prog\t a  ", {"prog", "a"}},
      {"prog $(id) | `x` > f", {"prog", "$(id)", "|", "`x`", ">", "f"}},
      {"", {}},
      {"   ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitCommandLine(c.line), c.args) << c.line;
}

TEST(CommandLine, JoinIsTheInverseOfSplit) {
  // These hold what careless quoting loses: an empty argument, an inner quote, a tab, and a final
  // backslash after a space, which must not escape the closing quote.
  const Args args[] = {
      {"/opt/x y/prog", "-a", "b c;", "", "say \"hi\"", "tail\\", "mid\\\\\"q", "tab\there"},
      {"prog"},
      {"C:\\Programme\\x.exe", "C:\\Daten\\", "a b\\"},
  };
  for (const Args& a : args) EXPECT_EQ(splitCommandLine(joinCommandLine(a)), a);
}

TEST(CommandLine, RecordedArgumentsReadBackAsOneString) {
  const char* argv[] = {"/usr/bin/velmar", "PACKET_BLACK", "CONFIGNAME=my station.cfg"};
  setCommandLine(3, argv);
  EXPECT_EQ(commandLine(), "/usr/bin/velmar PACKET_BLACK \"CONFIGNAME=my station.cfg\"");
  // A count of zero clears the record, whatever argv still holds.
  setCommandLine(0, argv);
  EXPECT_EQ(commandLine(), "");
}

TEST(CommandLine, EnvironmentVariableSetOrNot) {
  setenv("VELMAR_OS_TEST_VAR", "x=1", 1);
  EXPECT_EQ(environmentVariable("VELMAR_OS_TEST_VAR"), "x=1");
  unsetenv("VELMAR_OS_TEST_VAR");
  EXPECT_EQ(environmentVariable("VELMAR_OS_TEST_VAR"), std::nullopt);
}

TEST(CommandLine, TraceLinesReachTheInstalledSinkOnly) {
  std::vector<std::string> lines;
  traceLine("before");
  {
    TraceSinkGuard guard([&](std::string_view l) { lines.emplace_back(l); });
    traceLine("IN DOOperation. The passed operation IS +");
  }
  traceLine("after");
  EXPECT_EQ(lines, Args{"IN DOOperation. The passed operation IS +"});
}

}  // namespace
}  // namespace os
