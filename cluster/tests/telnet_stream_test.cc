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
  // The beep of a node set to beep for spots, before the spot or after it.
  EXPECT_EQ(
      s.feed("\a\aDX de W9ZZQ: 14025.0 JA1ZZV 0912Z\r\nDX de W9ZZQ: 7025.0 JA1ZZV 0913Z\a\r\n"),
      (Lines{"DX de W9ZZQ: 14025.0 JA1ZZV 0912Z", "DX de W9ZZQ: 7025.0 JA1ZZV 0913Z"}));
  // A command split between reads.
  EXPECT_EQ(s.feed("x\xff"), Lines{});
  EXPECT_EQ(s.feed("\xfd\x03y\n"), (Lines{"xy"}));
}

// Nodes send their prompt without a line end; the spot that comes next is a line of its own.
TEST(TelnetStream, ASpotAfterANodesPromptBeginsALine) {
  const std::string spot =
      "DX de W9ZZQ:     14025.0  JA1ZZV       CW                             0912Z";
  struct {
    std::vector<std::string> reads;
    Lines lines;
  } cases[] = {
      {{"DL1ZZX de GB7ZZZ 21-Dec-2026 0912Z dxspider >" + spot + "\r\n"},
       {"DL1ZZX de GB7ZZZ 21-Dec-2026 0912Z dxspider >", spot}},
      {{"N9ZZQ-4> ", spot.substr(0, 3), spot.substr(3) + "\r\n"}, {"N9ZZQ-4>", spot}},
      // Not after a prompt: the line stays whole.
      {{"To ALL de K9ZZQ: see DX de W9ZZQ: wrong\r\n"},
       {"To ALL de K9ZZQ: see DX de W9ZZQ: wrong"}},
      {{"WWV de W9ZZQ <18Z>: SFI=150\r\n"}, {"WWV de W9ZZQ <18Z>: SFI=150"}},
  };
  for (const auto& c : cases) {
    TelnetStream s;
    Lines got;
    for (const std::string& read : c.reads)
      for (std::string& line : s.feed(read)) got.push_back(std::move(line));
    EXPECT_EQ(got, c.lines) << c.reads[0];
  }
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
