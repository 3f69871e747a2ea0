#include "cluster/terminal_receive.h"

namespace cluster::terminal {

void ReceiveBuffer::append(std::string_view chunk) {
  // The lines taken since the last chunk go at once, not one erase from the front per line.
  if (read_ > 0) {
    pending_.erase(0, read_);
    read_ = 0;
  }
  pending_.append(withoutNuls(chunk));
  if (pending_.size() <= kMaxPending || pending_.find("\r\n") != std::string::npos) return;
  // A CR at the end may yet be the start of a line end.
  bool keepCr = pending_.back() == '\r';
  pending_.assign(keepCr ? "\r" : "");
  dropped_ = true;
}

std::optional<std::string> ReceiveBuffer::takeLine() {
  std::size_t end = pending_.find("\r\n", read_);
  if (end == std::string::npos) return std::nullopt;
  std::string line = pending_.substr(read_, end + 2 - read_);
  read_ = end + 2;
  if (read_ == pending_.size()) clear();
  return line;
}

std::string pipelineLine(std::string_view line) {
  while (!line.empty() && (line.front() == '\r' || line.front() == '\n')) line.remove_prefix(1);
  if (!line.ends_with("\r\n")) return std::string(line);
  line.remove_suffix(2);
  while (line.ends_with('\r') || line.ends_with('\n')) line.remove_suffix(1);
  return std::string(line) + "\r\n";
}

std::string withoutNuls(std::string_view received) {
  std::string text(received);
  std::erase(text, '\0');
  return text;
}

std::string completeText(std::string& carry, std::string_view chunk) {
  std::string text = std::move(carry);
  carry.clear();
  text.append(chunk);
  // The last lead byte among the last three, with only continuation bytes after it.
  for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const auto c = static_cast<unsigned char>(text[text.size() - back]);
    if (c >= 0x80 && c < 0xC0) continue;  // a continuation byte
    const std::size_t length = c >= 0xC2 && c <= 0xDF   ? 2
                               : c >= 0xE0 && c <= 0xEF ? 3
                               : c >= 0xF0 && c <= 0xF4 ? 4
                                                        : 0;
    if (length > back) {
      carry = text.substr(text.size() - back);
      text.resize(text.size() - back);
    }
    break;
  }
  return text;
}

std::size_t paneLineCount(std::string_view text) {
  std::size_t count = 1;
  for (std::size_t at = text.find("\r\n"); at != std::string_view::npos;
       at = text.find("\r\n", at + 2))
    ++count;
  return count;
}

std::string withoutFirstLine(std::string_view text) {
  std::size_t end = text.find("\r\n");
  return end == std::string_view::npos ? std::string() : std::string(text.substr(end + 2));
}

std::string trimReceivePane(std::string_view text, std::size_t maxLines) {
  if (paneLineCount(text) <= maxLines) return std::string(text);
  return withoutFirstLine(withoutFirstLine(text));
}

std::string trimRttyPane(std::string_view text, std::string_view chunk, std::size_t maxLines) {
  if (text.size() > kMaxRttyPane) text.remove_prefix(text.size() - kMaxRttyPane);
  if (chunk.find('\n') == std::string_view::npos || paneLineCount(text) <= maxLines)
    return std::string(text);
  return withoutFirstLine(text);
}

std::string trimSpotPane(std::string_view text, std::size_t maxLines) {
  return paneLineCount(text) <= maxLines ? std::string(text) : withoutFirstLine(text);
}

}  // namespace cluster::terminal
