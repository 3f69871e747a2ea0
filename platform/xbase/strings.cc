/*
 * Implements the string functions by turning character positions into byte offsets and then
 * working on bytes. Cutting goes through advance() and slice(), searching through forEachMatch(),
 * and case mapping through mapChars() with a per-character function. Text that isAscii() accepts
 * has one byte per character, so several functions skip decoding for it.
 */
#include "platform/xbase/strings.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/xbase/codepage.h"

namespace xbase {
namespace {

bool isAscii(std::string_view s) {
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, s.data() + i, 8);
    // The mask picks the top bit of each of the eight bytes, which is set in every byte from 0x80
    // up. The word is filled by memcpy because the text need not be aligned.
    if (word & 0x8080808080808080ull) return false;
  }
  for (; i < s.size(); ++i)
    if (static_cast<unsigned char>(s[i]) >= 0x80) return false;
  return true;
}

// Byte offset reached from `pos` after n more characters (s.size() when the text ends first).
std::size_t advance(std::string_view s, std::size_t pos, std::size_t n) {
  for (; n > 0 && pos < s.size(); --n) {
    if (static_cast<unsigned char>(s[pos]) < 0x80)
      ++pos;
    else
      nextChar(s, pos);
  }
  return pos;
}

// Characters [from, from + count) of s, clamped to the text.
std::string_view slice(std::string_view s, std::size_t from, std::size_t count) {
  std::size_t begin = advance(s, 0, from);
  // The second walk starts at `begin`, so the skipped part is not decoded twice.
  return s.substr(begin, advance(s, begin, count) - begin);
}

// 0-based character index of byte offset `target` counted from byte `pos` (character index
// `index`), or -1 when `target` falls inside a character.
long charIndexAt(std::string_view s, std::size_t& pos, long& index, std::size_t target) {
  // `pos` and `index` belong to the caller and carry over to its next call, so a series of rising
  // targets walks the text once. On a miss `pos` is left at the end of the character that contains
  // `target`.
  while (pos < target) {
    nextChar(s, pos);
    ++index;
  }
  return pos == target ? index : -1;
}

// Calls found(characterIndex, byteOffset) for every occurrence of needle that starts on a character
// boundary, left to right without overlap, until found returns false.
template <typename Found>
void forEachMatch(std::string_view s, std::string_view needle, Found found) {
  // An empty needle would be found at the same offset again and again, and the loop would not end.
  if (needle.empty()) return;
  bool ascii = isAscii(s);
  std::size_t pos = 0;
  long index = 0;
  for (std::size_t at = s.find(needle); at != std::string_view::npos;) {
    long charIndex = ascii ? static_cast<long>(at) : charIndexAt(s, pos, index, at);
    if (charIndex < 0) {
      at = s.find(needle, pos);  // matched inside a character: look again from its end
      continue;
    }
    if (!found(charIndex, at)) return;
    at = s.find(needle, at + needle.size());
  }
}

std::string repeatChar(char32_t c, int n) {
  // A negative n would turn into a huge size in the string constructor.
  if (n <= 0) return {};
  if (c < 0x80) return std::string(n, static_cast<char>(c));
  std::string one;
  appendChar(one, c);
  std::string out;
  out.reserve(one.size() * n);
  for (int i = 0; i < n; ++i) out += one;
  return out;
}

// Applies map to every character; characters it leaves alone keep their exact bytes.
template <typename Map>
std::string mapChars(std::string_view s, Map map) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t pos = 0; pos < s.size();) {
    std::size_t start = pos;
    char32_t c = nextChar(s, pos);
    char32_t mapped = map(c);
    // A byte that is not valid UTF-8 is read as a Windows-1252 character; copying the source bytes
    // keeps it as it was instead of encoding it anew.
    if (mapped == c)
      out.append(s.data() + start, pos - start);
    else
      appendChar(out, mapped);
  }
  return out;
}

bool isDigitChar(char32_t c) {
  return c >= U'0' && c <= U'9';
}

}  // namespace

// The letter pairs of Windows-1252 outside the Latin-1 block (capital, small).
constexpr std::pair<char32_t, char32_t> kOtherPairs[] = {
    {U'Š', U'š'}, {U'Œ', U'œ'}, {U'Ž', U'ž'}, {U'Ÿ', U'ÿ'}};

char32_t upperChar(char32_t c) {
  if (c < 0x80) return c >= U'a' && c <= U'z' ? c - 0x20 : c;
  // In this block a small letter lies 0x20 above its capital: é 0xE9 becomes É 0xC9. 0xF7 is the
  // division sign, whose partner 0xD7 is the multiplication sign. ÿ (0xFF) is left to the table,
  // as its capital lies outside the block.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  for (auto [capital, small] : kOtherPairs)
    if (c == small) return capital;
  return c;
}

char32_t lowerChar(char32_t c) {
  if (c < 0x80) return c >= U'A' && c <= U'Z' ? c + 0x20 : c;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  for (auto [capital, small] : kOtherPairs)
    if (c == capital) return small;
  return c;
}

bool isLetter(char32_t c) {
  // Setting bit 0x20 folds capitals onto small letters, so one range test does for both: 'A' 0x41
  // becomes 0x61, while '@' becomes 0x60 and '[' 0x7B, just outside the range.
  if (c < 0x80) return (c | 0x20) >= U'a' && (c | 0x20) <= U'z';
  if (c >= 0xC0 && c <= 0xFF) return c != 0xD7 && c != 0xF7;
  return c == U'ƒ' || c == U'ª' || c == U'µ' || c == U'º' || upperChar(c) != c || lowerChar(c) != c;
}

int LEN(std::string_view s) {
  return static_cast<int>(isAscii(s) ? s.size() : charCount(s));
}

std::string LEFT(std::string_view s, int n) {
  return n <= 0 ? std::string() : std::string(slice(s, 0, n));
}

std::string RIGHT(std::string_view s, int n) {
  int len = LEN(s);
  if (n <= 0) return {};
  if (n >= len) return std::string(s);
  // n lies between 1 and len - 1 here, so the subtraction is positive: the last 3 of 4 characters
  // start at index 1.
  return std::string(slice(s, len - n, n));
}

std::string SUBSTR(std::string_view s, int start) {
  return SUBSTR(s, start, LEN(s));
}

std::string SUBSTR(std::string_view s, int start, int count) {
  if (count <= 0) return {};
  int from = start - 1;
  // SUBSTR("abc", -2, 1) gives 3 - 2 = index 1, hence "b". A start before the beginning is held at
  // 0 and still takes the full count.
  if (start < 0) from = std::max(0, LEN(s) + start);
  // Start 0 has left `from` at -1, which would become a huge offset in slice().
  if (start == 0) from = 0;
  return std::string(slice(s, from, count));
}

std::string TRIM(std::string_view s) {
  return RTRIM(s);
}

std::string_view trimRight(std::string_view s, std::string_view chars) {
  if (chars.size() == 1) {
    // The blank alone, as most callers trim the wide blank-padded fields of a table: eight bytes
    // at a time, not a search of `chars` per byte.
    const auto c = static_cast<unsigned char>(chars[0]);
    // The multiplication copies the byte into all eight positions, so the XOR below gives zero
    // bytes wherever the text matches it.
    const std::uint64_t run = 0x0101010101010101ull * c;
    std::size_t end = s.size();
    // Whole words as they lie (a word put together in memory byte by byte stalls its load behind
    // the stores); the trailing run is counted in the word's high bytes (low ones on big-endian).
    while (end >= 8) {
      std::uint64_t word;
      std::memcpy(&word, s.data() + end - 8, 8);
      const std::uint64_t differ = word ^ run;
      if (differ != 0) {
        // For "ab" and six blanks on a little-endian machine, six zero bytes and one zero bit of
        // 'b' ^ ' ' (0x42) give 49; divided by 8 that is 6 matching bytes, so the end moves from 8
        // to 2.
        const int same = std::endian::native == std::endian::little ? std::countl_zero(differ)
                                                                    : std::countr_zero(differ);
        return s.substr(0, end - static_cast<std::size_t>(same) / 8);
      }
      end -= 8;
    }
    while (end > 0 && static_cast<unsigned char>(s[end - 1]) == c) --end;
    return s.substr(0, end);
  }
  std::size_t end = s.find_last_not_of(chars);
  return s.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

std::string RTRIM(std::string_view s) {
  return std::string(trimRight(s));
}

std::string LTRIM(std::string_view s) {
  std::size_t begin = s.find_first_not_of(' ');
  return begin == std::string_view::npos ? std::string() : std::string(s.substr(begin));
}

std::string ALLTRIM(std::string_view s) {
  return LTRIM(RTRIM(s));
}

std::string UPPER(std::string_view s) {
  if (isAscii(s)) {
    std::string out(s);
    for (char& ch : out)
      if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 0x20);
    return out;
  }
  return mapChars(s, upperChar);
}

std::string LOWER(std::string_view s) {
  if (isAscii(s)) {
    std::string out(s);
    for (char& ch : out)
      if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 0x20);
    return out;
  }
  return mapChars(s, lowerChar);
}

std::string PADR(std::string_view s, int n, char32_t fill) {
  int len = LEN(s);
  // This also catches n <= 0, so the fill count below is at least 1.
  if (len >= n) return LEFT(s, n);
  return std::string(s) + repeatChar(fill, n - len);
}

std::string PADL(std::string_view s, int n, char32_t fill) {
  int len = LEN(s);
  if (len >= n) return LEFT(s, n);
  return repeatChar(fill, n - len) + std::string(s);
}

std::string PADC(std::string_view s, int n, char32_t fill) {
  int len = LEN(s);
  if (len >= n) return LEFT(s, n);
  // Integer division rounds the left side down: "ab" padded to 5 gets 1 fill character on the left
  // and 2 on the right.
  int left = (n - len) / 2;
  return repeatChar(fill, left) + std::string(s) + repeatChar(fill, n - len - left);
}

std::string REPLICATE(std::string_view s, int times) {
  std::string out;
  if (times <= 0) return out;
  out.reserve(s.size() * times);
  for (int i = 0; i < times; ++i) out += s;
  return out;
}

std::string SPACE(int n) {
  return std::string(std::max(n, 0), ' ');
}

int AT(std::string_view needle, std::string_view s) {
  int result = 0;
  forEachMatch(s, needle, [&](long index, std::size_t) {
    result = static_cast<int>(index) + 1;
    return false;
  });
  return result;
}

int RAT(std::string_view needle, std::string_view s) {
  if (needle.empty()) return 0;
  // Unlike forEachMatch(), both ways here see overlapping occurrences: RAT("aa", "aaa") is 2.
  if (isAscii(s)) {
    std::size_t at = s.rfind(needle);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
  }
  int result = 0;
  int index = 0;
  for (std::size_t pos = 0; pos < s.size(); ++index) {
    // Comparing at character starts only keeps a match inside a multi-byte character from
    // counting.
    if (s.compare(pos, needle.size(), needle) == 0) result = index + 1;
    nextChar(s, pos);
  }
  return result;
}

std::string STRTRAN(std::string_view s, std::string_view search, std::string_view replace,
                    int first, int count) {
  std::string out;
  std::size_t copied = 0;
  int seen = 0, replaced = 0;
  // `copied` marks the end of the source already written, so skipped occurrences go out with the
  // next stretch. STRTRAN("a-b-c", "-", "+", 2, 1) passes over the first '-', writes "a-b" and
  // "+", sets `copied` to 4, and the tail adds "c": "a-b+c".
  forEachMatch(s, search, [&](long, std::size_t at) {
    if (++seen < first) return true;
    if (count >= 0 && replaced >= count) return false;
    out.append(s.data() + copied, at - copied);
    out.append(replace);
    copied = at + search.size();
    ++replaced;
    return true;
  });
  out.append(s.data() + copied, s.size() - copied);
  return out;
}

std::string STUFF(std::string_view s, int start, int remove, std::string_view insert) {
  // STUFF("abcd", 2, 2, "X") has its head end at byte 1 and its tail begin at byte 3, giving
  // "aXd". A start past the end makes both the text's size, so `insert` is appended.
  std::size_t head = advance(s, 0, std::max(start, 1) - 1);
  std::size_t tail = advance(s, head, std::max(remove, 0));
  std::string out(s.substr(0, head));
  out.append(insert);
  out.append(s.substr(tail));
  return out;
}

std::string CHR(int code) {
  std::string out;
  appendChar(out, cp1252Char(static_cast<unsigned char>(code & 0xFF)));
  return out;
}

int ASC(std::string_view s) {
  if (s.empty()) return 0;
  std::size_t pos = 0;
  int code = cp1252Code(nextChar(s, pos));
  return code < 0 ? '?' : code;
}

bool ISDIGIT(std::string_view s) {
  return !s.empty() && s[0] >= '0' && s[0] <= '9';
}

bool ISALPHA(std::string_view s) {
  std::size_t pos = 0;
  return !s.empty() && isLetter(nextChar(s, pos));
}

bool ISUPPER(std::string_view s) {
  std::size_t pos = 0;
  if (s.empty()) return false;
  char32_t c = nextChar(s, pos);
  return lowerChar(c) != c;
}

std::string PROPER(std::string_view s) {
  // Carries over from one character to the next, which works because mapChars() goes left to
  // right. A digit also opens a word, so "1abc" stays as it is.
  bool inWord = false;
  return mapChars(s, [&](char32_t c) {
    bool wordChar = isLetter(c) || isDigitChar(c);
    char32_t mapped = !wordChar ? c : inWord ? lowerChar(c) : upperChar(c);
    inWord = wordChar;
    return mapped;
  });
}

}  // namespace xbase
