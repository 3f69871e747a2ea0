#include "exchange/adif_reader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "exchange/text_lines.h"
#include "platform/xbase/codepage.h"

namespace qsoimport {

namespace {

char upperAscii(char c) {
  return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// A UTF-8 value cut by a byte length may end inside a character; that rest is dropped.
std::string_view wholeCharacters(std::string_view v) {
  std::size_t lead = v.size();
  int continuation = 0;
  while (lead > 0 && continuation < 4 && (static_cast<unsigned char>(v[lead - 1]) & 0xC0) == 0x80) {
    --lead;
    ++continuation;
  }
  if (lead == 0) return v.substr(0, 0);
  const auto c = static_cast<unsigned char>(v[lead - 1]);
  const int need = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  return need > continuation ? v.substr(0, lead - 1) : v;
}

// A record is read eight bytes at a time where it holds them: its heads, names and values are
// short, and a byte at a time costs a branch or a dependency each.
constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
constexpr bool kLittleEndian = std::endian::native == std::endian::little;

// The `n` (at most 8) bytes of `text` from `at`, the first in memory first; where the text holds
// eight bytes from there they are read as one word, and the bytes after the `n` are zero.
std::uint64_t wordAt(std::string_view text, std::size_t at, std::size_t n) {
  std::uint64_t word = 0;
  if (at + 8 <= text.size())
    std::memcpy(&word, text.data() + at, 8);
  else
    std::memcpy(&word, text.data() + at, n);
  if (n < 8) word &= kLittleEndian ? ~0ull >> (64 - 8 * n) : ~0ull << (64 - 8 * n);
  return word;
}

// Each zero byte of `word` as its high bit, exactly.
std::uint64_t zeroBytes(std::uint64_t word) {
  return ~(((word & ~kHigh) + ~kHigh) | word) & kHigh;
}

std::uint64_t bytesOf(std::uint64_t word, char c) {
  return zeroBytes(word ^ (kOnes * static_cast<unsigned char>(c)));
}

// The first position of `a` or `b` in `text` from `from` on; its size when there is none.
std::size_t findEither(std::string_view text, std::size_t from, char a, char b) {
  if constexpr (kLittleEndian)
    for (; from + 8 <= text.size(); from += 8) {
      const std::uint64_t word = wordAt(text, from, 8);
      if (const std::uint64_t hit = bytesOf(word, a) | bytesOf(word, b))
        return from + std::size_t(std::countr_zero(hit)) / 8;
    }
  for (; from < text.size(); ++from)
    if (text[from] == a || text[from] == b) return from;
  return text.size();
}

// `word` with its ASCII small letters made capitals.
std::uint64_t upperWord(std::uint64_t word) {
  const std::uint64_t low = word & ~kHigh;
  const std::uint64_t fromA = low + kOnes * (0x80 - 'a'), pastZ = low + kOnes * (0x80 - 'z' - 1);
  return word ^ ((fromA & ~pastZ & ~word & kHigh) >> 2);
}

// Value `raw` (the `size` bytes of `record` from `at`) into `out`, whose room is kept from record
// to record.
void valueText(std::string_view record, std::size_t at, std::size_t size, bool utf8,
               std::string& out) {
  std::uint64_t bits = 0, breaks = 0;
  for (std::size_t i = 0; i < size; i += 8) {
    const std::uint64_t word = wordAt(record, at + i, std::min<std::size_t>(8, size - i));
    bits |= word;
    breaks |= bytesOf(word, '\r') | bytesOf(word, '\n');
  }
  // Padding bytes are zero: no CR or LF among them.
  const std::string_view raw = record.substr(at, size);
  if (!(bits & kHigh))
    out.assign(raw);
  else
    out = utf8 ? std::string(wholeCharacters(raw)) : xbase::cp1252ToUtf8(raw);
  if (breaks) {
    std::erase(out, '\r');
    std::erase(out, '\n');
  }
}

bool blankOrTab(char c) {
  return c == ' ' || c == '\t';
}

// The `size` bytes of `record` from `at` as a tag's name into `name`: upper case, blanks and
// tabs left out.
void tagName(std::string_view record, std::size_t at, std::size_t size, std::string& name) {
  name.resize((size + 7) & ~std::size_t(7));  // whole words
  std::uint64_t blanks = 0;
  for (std::size_t i = 0; i < size; i += 8) {
    const std::uint64_t word = wordAt(record, at + i, std::min<std::size_t>(8, size - i));
    blanks |= bytesOf(word, ' ') | bytesOf(word, '\t');
    const std::uint64_t upper = upperWord(word);
    std::memcpy(name.data() + i, &upper, 8);
  }
  name.resize(size);
  if (blanks) std::erase_if(name, blankOrTab);
}

// The tags of `record` into `tags`, its elements' strings reused.
void readTags(std::string_view record, bool utf8, std::vector<AdifTag>& tags) {
  std::size_t count = 0, p = 0;
  while (p < record.size() &&
         (record[p] == '<' || (p = record.find('<', p)) != std::string_view::npos)) {
    // The head up to the next ">"; a "<" before it means this one opened no tag. Each byte is
    // passed once: a run of "<" without ">" is read once.
    const std::size_t close = findEither(record, p + 1, '>', '<');
    if (close == record.size()) break;
    if (record[close] == '<') {
      p = close;
      continue;
    }
    const std::size_t begin = p + 1;
    p = close + 1;
    // The name up to the first ":", then the length's digits, blanks left out.
    const std::string_view head = record.substr(begin, close - begin);
    const std::size_t colon = findEither(head, 0, ':', ':');
    if (colon == head.size()) continue;
    std::size_t length = 0;
    for (char c : head.substr(colon + 1)) {
      if (c == ' ' || c == '\t') continue;
      if (c < '0' || c > '9') break;
      length = std::min<std::size_t>(length * 10 + std::size_t(c - '0'), record.size());
    }
    if (length == 0) continue;
    if (count == tags.size()) tags.emplace_back();
    AdifTag& tag = tags[count++];
    tagName(record, begin, colon, tag.name);
    const std::size_t size = std::min(length, record.size() - p);
    valueText(record, p, size, utf8, tag.value);
    p += size;
  }
  tags.resize(count);
}

}  // namespace

std::vector<AdifTag> adifTags(std::string_view record, bool utf8) {
  std::vector<AdifTag> tags;
  readTags(record, utf8, tags);
  return tags;
}

int readAdifRecords(std::string_view file,
                    const std::function<bool(const std::vector<AdifTag>&)>& onRecord) {
  const bool utf8 = isUtf8(file);
  int records = 0;
  std::vector<AdifTag> tags;
  std::size_t begin = 0, at = 0;
  // An end is "<EO" and "H>" or "R>" (any case). The two characters after a "<EO" cannot start
  // another one ("E", "O" are no "<"), so the search goes on behind them.
  while ((at = file.find('<', at)) != std::string_view::npos) {
    if (file.size() - at < 3 || upperAscii(file[at + 1]) != 'E' ||
        upperAscii(file[at + 2]) != 'O') {
      ++at;
      continue;
    }
    const std::size_t end = at + 5;
    at += 3;
    if (end > file.size() || file[end - 1] != '>') continue;
    const char kind = upperAscii(file[end - 2]);
    if (kind == 'H') {
      begin = end;
    } else if (kind == 'R') {
      ++records;
      readTags(file.substr(begin, at - 3 - begin), utf8, tags);
      if (!onRecord(tags)) break;
      begin = end;
    } else {
      continue;
    }
    at = end;
  }
  return records;
}

}  // namespace qsoimport
