// What the packet terminal receives, and the trimming of its panes, without a window.
//
// The panes hold lines joined by CR LF; their line count is an edit control's, which counts the
// empty line after a final CR LF ("A\r\nB\r\n" has 3).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cluster::terminal {

// Bytes from the TNC waiting to be taken out as lines. One buffer serves the whole program run,
// so a line begun before the window closed is finished in the next one.
class ReceiveBuffer {
 public:
  // Bytes without a CR LF beyond this are a run-away stream, not a line: they are dropped.
  static constexpr std::size_t kMaxPending = 64 * 1024;

  void append(std::string_view chunk);
  // The oldest complete line with its CR LF; nullopt while none is complete (CR or LF alone
  // end nothing).
  std::optional<std::string> takeLine();
  void clear() { pending_.clear(); }
  std::size_t size() const { return pending_.size(); }

 private:
  std::string pending_;
};

std::size_t paneLineCount(std::string_view text);
// The text without its first line and that line's CR LF.
std::string withoutFirstLine(std::string_view text);

// The receive pane in packet mode after a line was shown: beyond `maxLines` the first two lines
// go, both decided on the same count.
std::string trimReceivePane(std::string_view text, std::size_t maxLines);
// The receive pane in RTTY mode after a chunk was shown: one line goes, and only after a chunk
// with an LF.
std::string trimRttyPane(std::string_view text, std::string_view chunk, std::size_t maxLines);
// The spot pane after a spot line: one line goes beyond `maxLines`.
std::string trimSpotPane(std::string_view text, std::size_t maxLines);

}  // namespace cluster::terminal
