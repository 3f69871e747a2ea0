#include "addlib/award_token.h"

namespace addlib {
namespace {

// ASCII and the Latin-1 letters of UTF-8 (two-byte forms C3 A0 to C3 BE, except the division
// sign): the letters of callsigns, references and German place names.
std::string upper(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (c >= 'a' && c <= 'z') {
      out[i] = static_cast<char>(c - 'a' + 'A');
    } else if (c == 0xC3 && i + 1 < out.size()) {
      unsigned char next = static_cast<unsigned char>(out[i + 1]);
      if (next >= 0xA0 && next <= 0xBE && next != 0xB7) out[i + 1] = static_cast<char>(next - 0x20);
      ++i;
    }
  }
  return out;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

std::string awardToken(std::string_view text, long long index, std::string_view separator) {
  if (separator.empty()) separator = ",";
  std::string_view rest = text;
  for (long long n = 1; n < index; ++n) {
    const std::size_t at = rest.find(separator);
    if (at == std::string_view::npos) return {};
    rest.remove_prefix(at + separator.size());
  }
  return std::string(rest.substr(0, rest.find(separator)));
}

std::string getAwardToken(std::string_view list, std::string_view prefix,
                          std::string_view separator) {
  if (separator.empty()) separator = ",";
  std::string_view rest = list;
  for (bool last = false; !last;) {
    const std::size_t at = rest.find(separator);
    last = at == std::string_view::npos;
    const std::string token = upper(rest.substr(0, at));
    if (!last) rest.remove_prefix(at + separator.size());
    // An empty token is a gap in the list, not the end of it.
    if (!token.empty() && token.starts_with(prefix)) return std::string(trimmed(token));
  }
  return {};
}

}  // namespace addlib
