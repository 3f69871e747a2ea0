/*
 * Prepares addresses and values typed as text for use in requests: values are escaped byte by
 * byte, addresses get a scheme when they have none, and a host is parted from its port. The
 * functions keep no state and report no errors; text that does not split comes back whole with
 * port 0.
 */
#include "platform/net/url.h"

#include <cctype>
#include <charconv>

namespace net {
namespace {

// Only `text` is lowered, so `prefix` must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::string percentEncode(std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size() * 3);
  for (char ch : value) {
    auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c)) {
      out += ch;
    } else {
      // The byte 0xC3 gives kHex[12] and kHex[3], hence "%C3".
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string withScheme(std::string_view address) {
  while (!address.empty() && address.front() == ' ') address.remove_prefix(1);
  while (!address.empty() && address.back() == ' ') address.remove_suffix(1);
  if (startsWithNoCase(address, "http://") || startsWithNoCase(address, "https://")) {
    return std::string(address);
  }
  return "http://" + std::string(address);
}

HostPort splitHostPort(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon != text.rfind(':')) return {std::string(text), 0};
  const std::string_view digits = text.substr(colon + 1);
  int port = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
  // from_chars stops at the first character that does not fit, so "73x" is caught by `end`, while
  // "-23" parses and is caught by the range.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || port < 1 ||
      port > 65535)
    return {std::string(text), 0};
  return {std::string(text.substr(0, colon)), port};
}

}  // namespace net
