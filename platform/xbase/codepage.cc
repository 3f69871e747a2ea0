/*
 * Converts text between UTF-8 and the 1252, 437 and 850 code pages, and steps through UTF-8 one
 * character at a time. Decoding looks up each high byte in a 128-entry table and writes the result
 * with appendChar. Encoding, counting and offset finding all read through nextChar, which takes a
 * byte that starts no valid sequence as a 1252 character, so malformed input still yields text
 * instead of an error. A character the target page lacks becomes '?'. isUtf8BeyondAscii applies
 * the strict rules with no such fallback.
 */
#include "platform/xbase/codepage.h"

#include <array>

namespace xbase {
namespace {

// Upper halves (0x80-0xFF) of the code pages, generated from the standard mappings.
constexpr char16_t kCp1252High[128] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039,
    0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3,
    0x00A4, 0x00A5, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB,
    0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3,
    0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, 0x00E8, 0x00E9, 0x00EA, 0x00EB,
    0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

constexpr char16_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

constexpr char16_t kCp850High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9,
    0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Any page other than kCp437 gets the 850 table, so a new enumerator needs its own case here.
const char16_t* highTable(OemPage page) {
  return page == OemPage::kCp437 ? kCp437High : kCp850High;
}

std::string decodeWith(std::string_view bytes, const char16_t* high) {
  std::string out;
  // The extra quarter is only an estimate; the string still grows when many high bytes expand to
  // two or three bytes.
  out.reserve(bytes.size() + bytes.size() / 4);
  for (unsigned char b : bytes) {
    if (b < 0x80)
      out.push_back(static_cast<char>(b));
    else
      appendChar(out, high[b - 0x80]);
  }
  return out;
}

// Returns the byte for a character, or -1 when the page has none. The scan is linear because these
// tables are ordered by byte, not by code point.
int reverseLookup(char32_t c, const char16_t* high) {
  if (c < 0x80) return static_cast<int>(c);
  for (int i = 0; i < 128; ++i)
    if (high[i] == c) return 0x80 + i;
  return -1;
}

// The flag is only ever set to true, never cleared, so the caller must initialise it and can
// collect the outcome of several calls in one variable. Null means the caller does not want to
// know.
std::string encodeWith(std::string_view text, const char16_t* high, bool* lossy) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    char32_t c = nextChar(text, pos);
    int code = reverseLookup(c, high);
    if (code < 0) {
      if (lossy) *lossy = true;
      code = '?';
    }
    out.push_back(static_cast<char>(code));
  }
  return out;
}

// Code point -> 1252 byte for the characters 0x80-0xFF maps outside Latin-1, sorted by code point.
struct Pair {
  char16_t cp;
  unsigned char byte;
};
// Of the 32 bytes 0x80-0x9F, five map to their own value below 0x100 and are skipped, which leaves
// exactly 27. The size must match the table: spare entries would stay zero at the end and break
// the sorted order that cp1252Code searches by.
constexpr std::array<Pair, 27> kCp1252Extra = [] {
  std::array<Pair, 27> pairs{};
  std::size_t n = 0;
  for (int i = 0; i < 32; ++i) {
    char16_t cp = kCp1252High[i];
    if (cp >= 0x100) pairs[n++] = Pair{cp, static_cast<unsigned char>(0x80 + i)};
  }
  // Insertion sort, run at compile time; the pairs arrive in byte order and the binary search
  // needs code point order.
  for (std::size_t i = 1; i < n; ++i)
    for (std::size_t j = i; j > 0 && pairs[j].cp < pairs[j - 1].cp; --j)
      std::swap(pairs[j], pairs[j - 1]);
  return pairs;
}();

}  // namespace

char32_t cp1252Char(unsigned char byte) {
  return byte < 0x80 ? byte : kCp1252High[byte - 0x80];
}

// Gives the 1252 byte for a character, or -1 for none. ASCII and 0xA0-0xFF equal their code points
// and return at once; the rest go through the sorted pairs, so 0x20AC is found there and gives
// 0x80.
int cp1252Code(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  // The undefined bytes keep their C1 code points; the other C1 code points have no byte.
  if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) return static_cast<int>(c);
  if (c < 0x100) return -1;
  // Finds the first pair not below c. When c is greater than every entry, lo ends at size(), hence
  // the bounds test before the comparison.
  std::size_t lo = 0, hi = kCp1252Extra.size();
  while (lo < hi) {
    std::size_t mid = (lo + hi) / 2;
    if (kCp1252Extra[mid].cp < c)
      lo = mid + 1;
    else
      hi = mid;
  }
  if (lo < kCp1252Extra.size() && kCp1252Extra[lo].cp == c) return kCp1252Extra[lo].byte;
  return -1;
}

std::string cp1252ToUtf8(std::string_view bytes) {
  return decodeWith(bytes, kCp1252High);
}

// A byte that was already 1252 and is not part of a valid sequence survives: a lone 0xE9 is read
// by nextChar as U+00E9 and written back as 0xE9. The flag is set but never cleared, as in
// encodeWith.
std::string utf8ToCp1252(std::string_view text, bool* lossy) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    int code = cp1252Code(nextChar(text, pos));
    if (code < 0) {
      if (lossy) *lossy = true;
      code = '?';
    }
    out.push_back(static_cast<char>(code));
  }
  return out;
}

std::string oemToUtf8(std::string_view bytes, OemPage page) {
  return decodeWith(bytes, highTable(page));
}

std::string utf8ToOem(std::string_view text, OemPage page, bool* lossy) {
  return encodeWith(text, highTable(page), lossy);
}

// True only when the whole input is well-formed UTF-8 and holds at least one multi-byte character.
// Empty and pure ASCII input give false, just like malformed input, so false does not mean
// invalid.
bool isUtf8BeyondAscii(std::string_view bytes) {
  bool beyondAscii = false;
  for (std::size_t i = 0; i < bytes.size();) {
    auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    // Length 0 marks bytes that cannot lead a sequence: continuation bytes 0x80-0xBF, 0xC0 and
    // 0xC1, which could only start overlong forms, and 0xF5 upward, past U+10FFFF.
    std::size_t length = b >= 0xC2 && b <= 0xDF   ? 2
                         : b >= 0xE0 && b <= 0xEF ? 3
                         : b >= 0xF0 && b <= 0xF4 ? 4
                                                  : 0;
    if (length == 0 || i + length > bytes.size()) return false;
    auto second = static_cast<unsigned char>(bytes[i + 1]);
    // The second byte's range excludes overlong forms, surrogates and code points past U+10FFFF.
    unsigned char low = b == 0xE0 ? 0xA0 : b == 0xF0 ? 0x90 : 0x80;
    unsigned char high = b == 0xED ? 0x9F : b == 0xF4 ? 0x8F : 0xBF;
    // For example, E0 80 80 fails because 0x80 is below 0xA0, and ED A0 80, a surrogate, because
    // 0xA0 is above 0x9F.
    if (second < low || second > high) return false;
    for (std::size_t k = 2; k < length; ++k)
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    beyondAscii = true;
    i += length;
  }
  return beyondAscii;
}

// Reads the character at pos and moves pos past it. REQUIRES: pos < s.size(). At least one byte is
// consumed each time, so the loops built on it end. C3 A9 has length 2: the lead contributes 3,
// and (3 << 6) | 0x29 gives U+00E9.
char32_t nextChar(std::string_view s, std::size_t& pos) {
  auto b0 = static_cast<unsigned char>(s[pos]);
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  std::size_t len = b0 >= 0xF0 && b0 < 0xF5 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 && b0 < 0xE0 ? 2 : 0;
  // The test for 0xE0 and above also catches 0xF5-0xFF; without this reset they would be read as
  // leads of three-byte sequences.
  if (b0 >= 0xF5) len = 0;
  // A sequence cut off by the end of the text is not skipped whole: one byte is taken as 1252 and
  // the next call starts at the following byte.
  if (len == 0 || pos + len > s.size()) {
    ++pos;
    return cp1252Char(b0);
  }
  char32_t c = b0 & (0xFF >> (len + 1));
  for (std::size_t i = 1; i < len; ++i) {
    auto b = static_cast<unsigned char>(s[pos + i]);
    // Only the lead byte is consumed, so the byte that broke the sequence is read afresh: C3 41
    // yields U+00C3 and then 'A'.
    if ((b & 0xC0) != 0x80) {
      ++pos;
      return cp1252Char(b0);
    }
    c = (c << 6) | (b & 0x3F);
  }
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  // kMin is indexed by sequence length and rejects overlong forms: E0 80 80 decodes to 0, below
  // 0x800, so E0 is taken as a single 1252 character.
  if (c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++pos;
    return cp1252Char(b0);
  }
  pos += len;
  return c;
}

// Writes one to four bytes by the size of the code point: U+20AC takes the three-byte branch and
// becomes E2 82 AC. The value is not checked here, so the caller must pass a valid code point.
void appendChar(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Counts by the same steps as byteOffset and toChars, so a stray byte is one character in all
// three and their positions agree.
std::size_t charCount(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < s.size(); ++n) nextChar(s, pos);
  return n;
}

// Byte position of the character with 0-based index n; an n past the end gives s.size(). With C3
// A9 31, n = 1 gives 2.
std::size_t byteOffset(std::string_view s, std::size_t n) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < n && pos < s.size(); ++i) nextChar(s, pos);
  return pos;
}

std::u32string toChars(std::string_view s) {
  std::u32string out;
  // The byte count is an upper bound, since each character takes at least one byte.
  out.reserve(s.size());
  for (std::size_t pos = 0; pos < s.size();) out.push_back(nextChar(s, pos));
  return out;
}

// Output is always encoded as UTF-8, so text passed through toChars and back has its stray 1252
// bytes replaced by proper sequences and may grow.
std::string fromChars(std::u32string_view chars) {
  std::string out;
  out.reserve(chars.size());
  for (char32_t c : chars) appendChar(out, c);
  return out;
}

}  // namespace xbase
