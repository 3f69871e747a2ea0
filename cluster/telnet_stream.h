// What a telnet DX cluster sends, turned into lines for the spot pipeline: telnet negotiation,
// NUL and BEL bytes are dropped, lines end at CR LF, LF or CR (and after a node's prompt that a
// spot follows), an over-long line is cut, and the cluster's login prompt is recognised once, also
// without a line end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cluster {

class TelnetStream {
 public:
  static constexpr std::size_t kMaxLine = 1024;

  // Takes the next bytes as received; returns the lines they complete, each without its end.
  // A line that grows past kMaxLine is handed on cut to kMaxLine; the rest until its end goes.
  std::vector<std::string> feed(std::string_view bytes);
  // True once, when the text so far on the current line (or a completed line) ends with
  // "login:", "call:" or "callsign:" (any case, blanks after it allowed): the caller sends the
  // callsign. A prompt still on the current line is dropped from it.
  bool takeLoginPrompt();
  // The half-received line, taken: what a cluster sent before it closed the connection.
  std::string takeRest();
  // True once per connection, after the first line that was cut: the caller says so once.
  bool takeCutNotice();
  // Forgets a half-received line and negotiation, and arms the prompt again (a new connection).
  void reset();

 private:
  enum class Telnet { kText, kCommand, kOption, kSub, kSubCommand };
  // A node's prompt ("... dxspider >") comes without a line end, and the next spot follows it
  // on the same line: the prompt is ended there, so that the spot begins a line of its own.
  void splitAfterPrompt(std::vector<std::string>& lines);
  void endLine(std::vector<std::string>& lines);
  void checkPrompt(std::string_view text);

  Telnet telnet_ = Telnet::kText;
  std::string line_;
  bool overlong_ = false;
  bool lastWasCr_ = false;
  bool promptSeen_ = false;  // once per connection
  bool promptWaiting_ = false;
  bool cutSeen_ = false;     // a line of this connection was cut
  bool cutNoticed_ = false;  // and takeCutNotice() has said so
};

// The wait before reconnect attempt `attempt` (1 for the first after a drop): 10 s, 30 s, then
// every 60 s.
int reconnectDelaySeconds(int attempt);

}  // namespace cluster
