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
