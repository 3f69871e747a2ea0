#include "cluster/telnet_stream.h"

#include <cctype>

namespace cluster {
namespace {

constexpr unsigned char kIac = 255, kSb = 250, kSe = 240, kWill = 251, kDont = 254;

bool endsWithPrompt(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::string tail;
  for (char c : text.substr(text.size() > 9 ? text.size() - 9 : 0))
    tail += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail.ends_with("login:") || tail.ends_with("call:") || tail.ends_with("callsign:");
}

}  // namespace

std::vector<std::string> TelnetStream::feed(std::string_view bytes) {
  std::vector<std::string> lines;
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    switch (telnet_) {
      case Telnet::kCommand:
        if (c == kSb)
          telnet_ = Telnet::kSub;
        else if (c >= kWill && c <= kDont)
          telnet_ = Telnet::kOption;
        else
          telnet_ = Telnet::kText;  // a two-byte command, or IAC IAC: nothing of the text
        continue;
      case Telnet::kOption:
        telnet_ = Telnet::kText;
        continue;
      case Telnet::kSub:
        if (c == kIac) telnet_ = Telnet::kSubCommand;
        continue;
      case Telnet::kSubCommand:
        telnet_ = c == kSe ? Telnet::kText : Telnet::kSub;
        continue;
      case Telnet::kText:
        break;
    }
    if (c == kIac) {
      telnet_ = Telnet::kCommand;
      continue;
    }
    // A node that beeps for a spot sends BEL with the line, also before its "DX de".
    if (c == 0 || c == '\a') continue;
    if (c == '\n' && lastWasCr_) {  // the LF of a CR LF
      lastWasCr_ = false;
      continue;
    }
    lastWasCr_ = c == '\r';
    if (c == '\r' || c == '\n') {
      endLine(lines);
      continue;
    }
    if (line_.size() >= kMaxLine) {
      overlong_ = cutSeen_ = true;
      continue;
    }
    line_ += ch;
    if (ch == ' ') splitAfterPrompt(lines);
  }
  checkPrompt(line_);
  return lines;
}

void TelnetStream::splitAfterPrompt(std::vector<std::string>& lines) {
  constexpr std::string_view kSpot = "DX DE ";
  if (line_.size() <= kSpot.size()) return;
  const std::string_view text(line_);
  const std::string_view start = text.substr(text.size() - kSpot.size());
  for (std::size_t i = 0; i < kSpot.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(start[i])) != kSpot[i]) return;
  std::string_view prompt = text.substr(0, text.size() - kSpot.size());
  while (!prompt.empty() && prompt.back() == ' ') prompt.remove_suffix(1);
  if (prompt.empty() || prompt.back() != '>') return;
  std::string spot(start);
  line_.resize(prompt.size());
  endLine(lines);
  line_ = std::move(spot);
}

void TelnetStream::endLine(std::vector<std::string>& lines) {
  checkPrompt(line_);
  lines.push_back(std::move(line_));
  line_.clear();
  overlong_ = false;
}

void TelnetStream::checkPrompt(std::string_view text) {
  if (!promptSeen_ && endsWithPrompt(text)) promptSeen_ = promptWaiting_ = true;
}

bool TelnetStream::takeLoginPrompt() {
  const bool waiting = promptWaiting_;
  promptWaiting_ = false;
  // A prompt without line end is no part of the line that follows the answer.
  if (waiting && endsWithPrompt(line_)) line_.clear();
  return waiting;
}

std::string TelnetStream::takeRest() {
  std::string rest = std::move(line_);
  line_.clear();
  overlong_ = false;
  return rest;
}

bool TelnetStream::takeCutNotice() {
  if (!cutSeen_ || cutNoticed_) return false;
  cutNoticed_ = true;
  return true;
}

void TelnetStream::reset() {
  *this = TelnetStream();
}

int reconnectDelaySeconds(int attempt) {
  if (attempt <= 1) return 10;
  return attempt == 2 ? 30 : 60;
}

}  // namespace cluster
