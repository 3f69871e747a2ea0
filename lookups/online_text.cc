#include "lookups/online_text.h"

#include <charconv>
#include <cstdint>

#include "platform/xbase/codepage.h"

namespace lookups {
namespace {

constexpr std::size_t kLongestEntity = 10;  // "&#x10FFFF;"

// The character the entity `name` (between "&" and ";") stands for; 0 when none.
char32_t entityChar(std::string_view name) {
  if (name == "amp") return U'&';
  if (name == "lt") return U'<';
  if (name == "gt") return U'>';
  if (name == "quot") return U'"';
  if (name == "apos") return U'\'';
  if (name.size() < 2 || name[0] != '#') return 0;
  const bool hex = name[1] == 'x' || name[1] == 'X';
  const std::string_view digits = name.substr(hex ? 2 : 1);
  std::uint32_t code = 0;
  auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return 0;
  // The fields hold one line: a line break or tab is a blank, other control characters would
  // break them; surrogates are no characters.
  if (code == '\t' || code == '\n' || code == '\r') return U' ';
  if (code < 0x20 || (code >= 0x7F && code < 0xA0) || (code >= 0xD800 && code < 0xE000) ||
      code > 0x10FFFF)
    return 0;
  return static_cast<char32_t>(code);
}

}  // namespace

std::string onlineText(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  std::size_t pos = 0;
  while (pos < raw.size()) {
    if (raw[pos] == '&') {
      // Only the next few characters are searched, so a run of "&" costs no more than its length.
      const std::string_view name = raw.substr(pos + 1, kLongestEntity - 1);
      if (const std::size_t semicolon = name.find(';'); semicolon != std::string_view::npos) {
        if (char32_t c = entityChar(name.substr(0, semicolon))) {
          xbase::appendChar(out, c);
          pos += semicolon + 2;
          continue;
        }
      }
    }
    xbase::appendChar(out, xbase::nextChar(raw, pos));
  }
  return out;
}

}  // namespace lookups
