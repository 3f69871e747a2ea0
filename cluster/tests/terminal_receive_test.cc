// Lines from the TNC and the trimming of the terminal's panes.
#include "cluster/terminal_receive.h"

#include <gtest/gtest.h>

namespace cluster::terminal {
namespace {

std::string lines(int first, int last) {
  std::string text;
  for (int i = first; i <= last; ++i) text += "L" + std::to_string(i) + "\r\n";
  return text;
}

TEST(TerminalReceiveTest, OnlyCrLfEndsALine) {
  ReceiveBuffer buffer;
  buffer.append("cmd:");
  EXPECT_EQ(buffer.takeLine(), std::nullopt);  // a prompt waits
  buffer.append("\rA\nB\r");
  EXPECT_EQ(buffer.takeLine(), std::nullopt);
  buffer.append("\nDX de X\r\nnext");
  EXPECT_EQ(buffer.takeLine(), "cmd:\rA\nB\r\n");
  EXPECT_EQ(buffer.takeLine(), "DX de X\r\n");
  EXPECT_EQ(buffer.takeLine(), std::nullopt);
  EXPECT_EQ(buffer.size(), 4u);
  buffer.append(" line\r\n");  // the rest of a line begun behind those taken
  EXPECT_EQ(buffer.takeLine(), "next line\r\n");
  EXPECT_EQ(buffer.size(), 0u);
}

TEST(TerminalReceiveTest, ARunAwayStreamWithoutLineEndsIsDropped) {
  ReceiveBuffer buffer;
  buffer.append(std::string(ReceiveBuffer::kMaxPending, 'x'));
  EXPECT_EQ(buffer.size(), ReceiveBuffer::kMaxPending);
  buffer.append("y\r");
  EXPECT_EQ(buffer.size(), 1u);  // the CR may begin a line end
  buffer.append("\nOK\r\n");
  EXPECT_EQ(buffer.takeLine(), "\r\n");
  EXPECT_EQ(buffer.takeLine(), "OK\r\n");
}

// Bytes as an RTTY link passes them on, a few at a time: a letter split over reads is shown once
// its last byte is there. A byte that cannot begin a letter is shown at once; one that may begin
// one (a Windows-1252 "\xDF") waits for the next byte only.
TEST(TerminalReceiveTest, AnRttyLetterSplitOverReadsIsShownWhole) {
  struct Case {
    std::vector<std::string> reads;
    std::vector<std::string> shown;
  } const cases[] = {
      {{"Gr\xC3", "\xBC", "\xC3\x9F 73"}, {"Gr", "\xC3\xBC", "\xC3\x9F 73"}},
      {{"\xE2", "\x82", "\xAC 5"}, {"", "", "\xE2\x82\xAC 5"}},  // three bytes
      {{"\xF0\x9F", "\x93\xBB"}, {"", "\xF0\x9F\x93\xBB"}},      // four bytes
      {{"Gr\xFC", "\xDF", " 73"}, {"Gr\xFC", "", "\xDF 73"}},    // Windows-1252
      {{"\xC3\xBC"}, {"\xC3\xBC"}},
  };
  for (const Case& c : cases) {
    std::string carry;
    std::vector<std::string> shown;
    for (const std::string& read : c.reads) shown.push_back(completeText(carry, read));
    EXPECT_EQ(shown, c.shown) << c.reads[0];
  }
}

TEST(TerminalReceiveTest, PanesAreTrimmedAtTheirLimits) {
  EXPECT_EQ(paneLineCount(""), 1u);
  EXPECT_EQ(paneLineCount("A\r\nB\r\n"), 3u);
  EXPECT_EQ(withoutFirstLine("A\r\nB"), "B");
  EXPECT_EQ(withoutFirstLine("A"), "");

  // Packet mode at 200: the 200th line counts 201 and two lines go, leaving 198.
  EXPECT_EQ(trimReceivePane(lines(1, 199), 200), lines(1, 199));
  EXPECT_EQ(trimReceivePane(lines(1, 200), 200), lines(3, 200));
  // RTTY mode trims one line, and only after a chunk with an LF.
  EXPECT_EQ(trimRttyPane(lines(1, 200), "no end", 200), lines(1, 200));
  EXPECT_EQ(trimRttyPane(lines(1, 200), "end\n", 200), lines(2, 200));
  // The spot pane at 50: the 50th line counts 51 and one goes; an overfull pane shrinks by one.
  EXPECT_EQ(trimSpotPane(lines(1, 50), 50), lines(2, 50));
  EXPECT_EQ(trimSpotPane(lines(1, 80), 50), lines(2, 80));
}

}  // namespace
}  // namespace cluster::terminal
