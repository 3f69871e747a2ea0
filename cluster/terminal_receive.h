// What the packet terminal receives, and the trimming of its panes, without a window.
//
// The panes hold lines joined by CR LF; their line count is an edit control's, which counts the
// empty line after a final CR LF ("A\r\nB\r\n" has 3).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace cluster::terminal {

// Bytes from the TNC waiting to be taken out as lines. One buffer serves the whole program run,
// so a line begun before the window closed is finished in the next one. NULs, the padding a TNC
// may send after its line ends, are no text: they are not kept.
class ReceiveBuffer {
 public:
  // Bytes without a CR LF beyond this are a run-away stream, not a line: they are dropped.
  static constexpr std::size_t kMaxPending = 64 * 1024;

  void append(std::string_view chunk);
  // The oldest complete line with its CR LF; nullopt while none is complete (CR or LF alone
  // end nothing).
  std::optional<std::string> takeLine();
  void clear() {
    pending_.clear();
    read_ = 0;
  }
  std::size_t size() const { return pending_.size() - read_; }
  // Whether a run-away stream was dropped since the last call.
  bool takeDropped() { return std::exchange(dropped_, false); }

 private:
  std::string pending_;   // bytes received; those before read_ were taken as lines
  std::size_t read_ = 0;  // where the next line begins
  bool dropped_ = false;  // a run-away stream was dropped and not yet taken
};

// Said once per terminal window when a run-away stream was dropped.
inline constexpr const char* kDropNotice =
    "*** Received text without a line end beyond 64 KB was dropped.\r\n";
// The most the RTTY pane holds; its oldest text goes beyond it, line end or not.
inline constexpr std::size_t kMaxRttyPane = 64 * 1024;

// A taken line as the spot pipeline reads it. A TNC that adds an LF after every CR turns a node's
// CR LF into CR LF LF, and nodes end their lines CR CR LF or LF CR LF: the extra LF would stand
// before the next line's "DX de", an extra end in the spot pane's line. Line ends at the start
// go, and those before the final CR LF become part of it.
std::string pipelineLine(std::string_view line);

// Received text as a pane can hold it: a NUL would end the pane's text, so NULs are left out.
std::string withoutNuls(std::string_view received);

// RTTY text is shown chunk by chunk as it arrives, often a byte at a time: a UTF-8 letter whose
// bytes are split over two reads would show as two wrong letters. Returns `carry` and `chunk`
// less an unfinished UTF-8 sequence at their end, which is kept in `carry` for the next chunk.
std::string completeText(std::string& carry, std::string_view chunk);

std::size_t paneLineCount(std::string_view text);
// The text without its first line and that line's CR LF.
std::string withoutFirstLine(std::string_view text);

// The receive pane in packet mode after a line was shown: beyond `maxLines` the first two lines
// go, both decided on the same count.
std::string trimReceivePane(std::string_view text, std::size_t maxLines);
// The receive pane in RTTY mode after a chunk was shown: one line goes, and only after a chunk
// with an LF; text beyond kMaxRttyPane goes from the front whatever the chunk.
std::string trimRttyPane(std::string_view text, std::string_view chunk, std::size_t maxLines);
// The spot pane after a spot line: one line goes beyond `maxLines`.
std::string trimSpotPane(std::string_view text, std::size_t maxLines);

}  // namespace cluster::terminal
