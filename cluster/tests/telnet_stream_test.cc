// Bytes from a telnet cluster as lines: line ends, negotiation, NULs, over-long lines, the
// login prompt; and the reconnect waits.
#include "cluster/telnet_stream.h"

#include <gtest/gtest.h>

namespace cluster {
namespace {

using Lines = std::vector<std::string>;
using namespace std::string_literals;

TEST(TelnetStream, SplitsAtEveryKindOfLineEnd) {
  TelnetStream s;
  EXPECT_EQ(s.feed("a\r\nb\nc\rd"), (Lines{"a", "b", "c"}));
  EXPECT_EQ(s.feed("e\r"), (Lines{"de"}));
  EXPECT_EQ(s.feed("\nf\r\n\r\n"), (Lines{"f", ""}));  // a CR LF split over two reads is one end
}

TEST(TelnetStream, DropsNegotiationAndNuls) {
  TelnetStream s;
  const std::string iac =
      "\xff\xfb\x01"
      "DX\0 de\xff\xfa\x18\x01\xff\xf0 X\xff\xf1\r\n"s;
  EXPECT_EQ(s.feed(iac), (Lines{"DX de X"}));
  const std::string nul("A\0B\r\n", 5);
  EXPECT_EQ(s.feed(nul), (Lines{"AB"}));
  // A command split between reads.
  EXPECT_EQ(s.feed("x\xff"), Lines{});
  EXPECT_EQ(s.feed("\xfd\x03y\n"), (Lines{"xy"}));
}

TEST(TelnetStream, CutsOverLongLines) {
  TelnetStream s;
  const Lines lines = s.feed(std::string(1500, 'x') + "\r\nnext\r\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), TelnetStream::kMaxLine);
  EXPECT_EQ(lines[1], "next");
}

TEST(TelnetStream, AnswersTheLoginPromptOnce) {
  TelnetStream s;
  s.feed("Welcome\r\nPlease enter your ");
  EXPECT_FALSE(s.takeLoginPrompt());
  s.feed("Login: ");  // no line end
  EXPECT_TRUE(s.takeLoginPrompt());
  EXPECT_EQ(s.feed("DX de A\r\n"), (Lines{"DX de A"}));
  EXPECT_FALSE(s.takeLoginPrompt());
  s.feed("\r\nlogin:\r\n");
  EXPECT_FALSE(s.takeLoginPrompt());  // once per connection
  s.reset();
  s.feed("your call:\r\n");
  EXPECT_TRUE(s.takeLoginPrompt());
}

// The prompts nodes ask with, each without a line end; a line that merely ends in a word with
// a colon is none.
TEST(TelnetStream, KnowsTheNodesLoginPrompts) {
  struct {
    const char* text;
    bool prompt;
  } cases[] = {
      {"login: ", true},
      {"Please enter your call: ", true},
      {"Please enter your callsign: ", true},
      {"Enter your CALLSIGN:", true},
      {"Callsign:", true},
      {"Your call:  ", true},
      {"Welcome, callsign", false},
      {"Password: ", false},
  };
  for (const auto& c : cases) {
    TelnetStream s;
    s.feed("\xff\xfd\x18\r\nWelcome to the node\r\n"s + c.text);
    EXPECT_EQ(s.takeLoginPrompt(), c.prompt) << c.text;
  }
}

TEST(TelnetStream, ReconnectWaits) {
  EXPECT_EQ(reconnectDelaySeconds(1), 10);
  EXPECT_EQ(reconnectDelaySeconds(2), 30);
  EXPECT_EQ(reconnectDelaySeconds(3), 60);
  EXPECT_EQ(reconnectDelaySeconds(9), 60);
}

}  // namespace
}  // namespace cluster
