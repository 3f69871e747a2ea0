/*
 * Classifies, compares and builds the lines of a profile file byte by byte, and brings file
 * content into Windows-1252. fromFileBytes() works on whole content, splitLines() cuts content
 * into views, and parseLine() sorts one such view into a kind with its name and value. sameName()
 * and foldName() share one table, so direct comparison and hashed lookup agree. The check
 * functions mirror the delimiters parseLine() looks for, and a change to one side needs the same
 * change on the other.
 */
#include "platform/ini/profile_format.h"

#include <array>
#include <cstring>
#include <optional>

#include "platform/xbase/codepage.h"
#include "platform/xbase/strings.h"

namespace ini {
namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// Windows-1252 byte -> its lower-case byte, so names compare without decoding.
const std::array<unsigned char, 256> kFold = [] {
  std::array<unsigned char, 256> fold{};
  for (int b = 0; b < 256; ++b) {
    // A byte whose lower-case form has no place in the code page folds to itself. The table maps
    // one byte to one byte, for example 0xC4 to 0xE4, so folding never changes a name's length.
    int lower =
        xbase::cp1252Code(xbase::lowerChar(xbase::cp1252Char(static_cast<unsigned char>(b))));
    fold[b] = static_cast<unsigned char>(lower < 0 ? b : lower);
  }
  return fold;
}();

std::error_code invalid() {
  return std::make_error_code(std::errc::invalid_argument);
}

bool hasLineBreak(std::string_view s) {
  return s.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

std::string_view trimBlanks(std::string_view s) {
  // The second loop stops at b, so a view of blanks only gives an empty result: for three blanks,
  // b and e both end at 3.
  std::size_t b = 0, e = s.size();
  while (b < e && isBlank(s[b])) ++b;
  while (e > b && isBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// The first non-blank character decides before '=' is looked for, so "; a=b" is a comment and
// "[a=b" without a ']' is kOther, not an entry. Text after the closing ']' is ignored. The first
// '=' splits an entry, so "k=a=b" has the value "a=b".
Line parseLine(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  if (i == text.size()) return {};
  char c = text[i];
  if (c == ';') return {LineKind::kComment, {}, {}};
  if (c == '[') {
    std::size_t close = text.find(']', i + 1);
    if (close == std::string_view::npos) return {LineKind::kOther, {}, {}};
    return {LineKind::kSection, trimBlanks(text.substr(i + 1, close - i - 1)), {}};
  }
  std::size_t eq = text.find('=', i);
  if (eq == std::string_view::npos) return {LineKind::kOther, {}, {}};
  return {LineKind::kEntry, trimBlanks(text.substr(i, eq - i)), trimBlanks(text.substr(eq + 1))};
}

namespace {

// Little-endian UTF-16 (what Notepad saves as "Unicode") as UTF-8; nullopt when it is broken
// (an odd length, a lone surrogate).
std::optional<std::string> fromUtf16(std::string_view bytes) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  const auto unitAt = [&](std::size_t at) {
    // The casts to unsigned char keep bytes from 0x80 up from being sign-extended into the upper
    // bits. Reading at + 1 is within bounds because the length is even.
    return static_cast<char32_t>(static_cast<unsigned char>(bytes[at]) |
                                 static_cast<unsigned char>(bytes[at + 1]) << 8);
  };
  std::string text;
  text.reserve(bytes.size() / 2);
  for (std::size_t at = 0; at < bytes.size(); at += 2) {
    char32_t c = unitAt(at);
    if (c >= 0xDC00 && c <= 0xDFFF) return std::nullopt;
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (at + 2 >= bytes.size()) return std::nullopt;
      const char32_t low = unitAt(at + 2);
      if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
      // Each surrogate carries ten bits. For 0xD83D 0xDE00 this is 0x10000 + 0xF400 + 0x200 =
      // 0x1F600. The extra step of at then skips the low half, which would otherwise be refused as
      // a lone surrogate.
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      at += 2;
    }
    xbase::appendChar(text, c);
  }
  return text;
}

}  // namespace

std::string fromFileBytes(std::string bytes) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  // The profile functions of Windows read a file with this mark as UTF-16, so a configuration
  // saved so there was read in full.
  constexpr std::string_view kUtf16Mark = "\xFF\xFE";
  std::string_view text = bytes;
  // Declared outside the branch because text views into it until the conversion below.
  std::optional<std::string> decoded;
  if (text.starts_with(kUtf16Mark)) {
    decoded = fromUtf16(text.substr(kUtf16Mark.size()));
    if (!decoded) return bytes;
    text = *decoded;
  } else if (text.starts_with(kMark)) {
    text.remove_prefix(kMark.size());
  } else if (!xbase::isUtf8BeyondAscii(text)) {
    return bytes;
  }
  // Conversion is all or nothing: a single character without a place in the code page returns the
  // original bytes, mark included. That is one way a UTF-8 mark can still reach splitLines().
  bool lossy = false;
  std::string converted = xbase::utf8ToCp1252(text, &lossy);
  return lossy ? bytes : converted;
}

std::vector<std::string_view> splitLines(std::string_view bytes) {
  // An editor that saved the file as UTF-8 put a byte-order mark before the first section; it is
  // no part of that header.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  std::vector<std::string_view> lines;
  const char* p = bytes.data();
  const char* end = p + bytes.size();
  // Content ending in a line feed leaves p at end, so no empty line is added after it. Empty input
  // never reaches memchr.
  while (p < end) {
    const char* nl =
        static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    const char* lineEnd = nl ? nl : end;
    std::string_view line(p, static_cast<std::size_t>(lineEnd - p));
    // Only one CR belongs to the line end, so "a\r\r\n" gives "a\r".
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    p = nl ? nl + 1 : end;
  }
  return lines;
}

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (kFold[static_cast<unsigned char>(a[i])] != kFold[static_cast<unsigned char>(b[i])])
      return false;
  return true;
}

std::string foldName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = static_cast<char>(kFold[static_cast<unsigned char>(c)]);
  return folded;
}

std::string_view unquote(std::string_view value) {
  // The length test keeps a lone quote character from counting as both its opening and closing
  // quote. One pair is removed at most.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

std::string sectionLine(std::string_view section) {
  std::string line;
  line.reserve(section.size() + 2);
  line.append("[").append(section).append("]");
  return line;
}

std::string entryLine(std::string_view key, std::string_view value) {
  std::string line;
  line.reserve(key.size() + value.size() + 1);
  line.append(key).append("=").append(value);
  return line;
}

std::error_code checkSection(std::string_view section) {
  // A '[' is allowed, since parseLine() ends the name at the first ']' and takes everything before
  // it.
  if (hasLineBreak(section) || section.find(']') != std::string_view::npos) return invalid();
  return {};
}

std::error_code checkEntry(std::string_view key, std::string_view value) {
  if (hasLineBreak(key) || hasLineBreak(value) || key.find('=') != std::string_view::npos)
    return invalid();
  // Only the first character matters here: "Band[2m]" still reads as an entry, while "[2m]" would
  // read as a header.
  if (!key.empty() && (key.front() == ';' || key.front() == '[')) return invalid();
  return {};
}

}  // namespace ini
