// The prefix search itself, over any tables that answer its two look-ups: a template, so that the
// in-memory tables (PrefixMap) are asked directly and the search makes no call it need not make.
// Only radio's prefix files include this; callers use SRCH_DXC of prefix.h.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace radio::prefix_search {

inline std::string_view trimRight(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// A call's text for the prefix search, counted in characters (UTF-8) as LEFT and LEN count
// them; held in place while it is short, as calls are.
class CallText {
 public:
  explicit CallText(std::string_view text) { assign(text); }
  std::string_view view() const { return long_.empty() ? std::string_view(short_, size_) : long_; }
  // The bytes of the first `n` characters (all of them when there are fewer).
  std::string_view head(std::size_t n) const {
    const std::string_view t = view();
    if (ascii_) return t.substr(0, n);
    std::size_t at = 0;
    for (; at < t.size() && n > 0; --n)
      for (++at; at < t.size() && (static_cast<unsigned char>(t[at]) & 0xC0) == 0x80;) ++at;
    return t.substr(0, at);
  }
  std::size_t length() const { return characters(view()); }
  // The characters without trailing blanks.
  std::size_t trimmedLength() const { return characters(trimRight(view())); }
  // The first `n` characters become `replacement` (STUFF(text, 1, n, replacement)).
  void replaceHead(std::size_t n, std::string_view replacement) {
    const std::string_view rest = view().substr(head(n).size());
    if (replacement.size() + rest.size() <= sizeof short_ && long_.empty()) {
      std::memmove(short_ + replacement.size(), rest.data(), rest.size());
      std::memcpy(short_, replacement.data(), replacement.size());
      size_ = replacement.size() + rest.size();
      ascii_ = ascii_ && plain(replacement);
    } else {
      assign(std::string(replacement) + std::string(rest));
    }
  }

 private:
  static bool plain(std::string_view t) {
    return std::all_of(t.begin(), t.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  }
  std::size_t characters(std::string_view t) const {
    if (ascii_) return t.size();
    return static_cast<std::size_t>(std::count_if(
        t.begin(), t.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
  }
  void assign(std::string_view text) {
    ascii_ = plain(text);
    if (text.size() <= sizeof short_) {
      std::memcpy(short_, text.data(), text.size());
      size_ = text.size();
      long_.clear();
    } else {
      long_.assign(text);
    }
  }
  char short_[48];
  std::size_t size_ = 0;
  std::string long_;   // a text longer than short_
  bool ascii_ = true;  // plain ASCII, so that a character is a byte
};

// SRCH_DXC over `tables` (see prefix.h): the synonym table rewrites the call's head, then the
// longest of its first six characters that is a prefix counts.
template <typename Tables>
std::uint32_t longestPrefix(std::string_view call, Tables& tables) {
  const std::string_view trimmed = trimRight(call);
  if (trimmed.empty()) return 0;
  // LEFT, LEN and STUFF count characters; the text is rewritten in place, without allocating
  // for a call of usual length.
  CallText text(trimmed);
  char key[8];
  const std::string_view two = text.head(2);
  std::memcpy(key, two.data(), two.size());
  std::size_t keyLength = two.size();
  if (text.length() < 2) key[keyLength++] = ' ';
  int replaced = 2;
  std::optional<std::string_view> ersatz = tables.seekSynonym(std::string_view(key, keyLength));
  if (!ersatz) {
    replaced = 1;
    const std::string_view one = text.head(1);
    std::memcpy(key, one.data(), one.size());
    key[one.size()] = ' ';
    ersatz = tables.seekSynonym(std::string_view(key, one.size() + 1));
  }
  if (ersatz) {
    // A replacement ending in "0" names the call area as well, so it takes the digit too.
    if (replaced == 2 && !ersatz->empty() && ersatz->back() == '0') replaced = 3;
    text.replaceHead(static_cast<std::size_t>(replaced), *ersatz);
  }
  for (std::size_t n = std::min<std::size_t>(text.trimmedLength(), 6); n >= 1; --n)
    if (std::uint32_t recno = tables.seekPrefix(text.head(n))) return recno;
  return 0;
}

}  // namespace radio::prefix_search
