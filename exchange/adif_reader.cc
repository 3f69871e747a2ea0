#include "exchange/adif_reader.h"

#include <algorithm>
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

// Into `out`, whose room is kept from record to record.
void valueText(std::string_view raw, bool utf8, std::string& out) {
  // Without a branch per byte.
  unsigned char bits = 0;
  bool breaks = false;
  for (unsigned char c : raw) {
    bits |= c;
    breaks |= (c == '\r') | (c == '\n');
  }
  if (bits < 0x80)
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

// Eight bytes of `text` from `at` (fewer at its end, the rest zero).
std::uint64_t wordAt(std::string_view text, std::size_t at) {
  std::uint64_t word = 0;
  std::memcpy(&word, text.data() + at, std::min<std::size_t>(8, text.size() - at));
  return word;
}

constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;

// Whether a byte of `word` is zero.
bool zeroByte(std::uint64_t word) {
  return ((word - kOnes) & ~word & kHigh) != 0;
}

// `word` with its ASCII small letters made capitals, eight at a time: a name is a few words.
std::uint64_t upperWord(std::uint64_t word) {
  const std::uint64_t low = word & ~kHigh;
  const std::uint64_t fromA = low + kOnes * (0x80 - 'a'), pastZ = low + kOnes * (0x80 - 'z' - 1);
  const std::uint64_t letters = fromA & ~pastZ & ~word & kHigh;
  return word ^ (letters >> 2);
}

// `name` as a tag's name: upper case, blanks and tabs left out.
void tagName(std::string_view text, std::string& name) {
  name.resize(text.size());
  bool blanks = false;
  for (std::size_t i = 0; i < text.size(); i += 8) {
    const std::uint64_t word = wordAt(text, i);
    blanks |= zeroByte(word ^ (kOnes * ' ')) | zeroByte(word ^ (kOnes * '\t'));
    const std::uint64_t upper = upperWord(word);
    std::memcpy(name.data() + i, &upper, std::min<std::size_t>(8, text.size() - i));
  }
  if (blanks) std::erase_if(name, blankOrTab);
}

// The tags of `record` into `tags`, its elements' strings reused.
void readTags(std::string_view record, bool utf8, std::vector<AdifTag>& tags) {
  std::size_t count = 0, p = 0;
  while (p < record.size() &&
         (record[p] == '<' || (p = record.find('<', p)) != std::string_view::npos)) {
    // The head up to the next ">", its first ":" on the way; a "<" before the ">" means this one
    // opened no tag. Each byte is passed once: a run of "<" without ">" is read once.
    std::size_t at = p + 1, colon = std::string_view::npos;
    while (at < record.size() && record[at] != '>' && record[at] != '<') {
      if (record[at] == ':' && colon == std::string_view::npos) colon = at;
      ++at;
    }
    if (at == record.size()) break;
    if (record[at] == '<') {
      p = at;
      continue;
    }
    const std::size_t begin = p + 1;
    p = at + 1;
    if (colon == std::string_view::npos) continue;
    // The length's digits after the ":", blanks left out.
    std::size_t length = 0;
    for (char c : record.substr(colon + 1, at - colon - 1)) {
      if (c == ' ' || c == '\t') continue;
      if (c < '0' || c > '9') break;
      length = std::min<std::size_t>(length * 10 + std::size_t(c - '0'), record.size());
    }
    if (length == 0) continue;
    if (count == tags.size()) tags.emplace_back();
    AdifTag& tag = tags[count++];
    tagName(record.substr(begin, colon - begin), tag.name);
    const std::string_view raw = record.substr(p, std::min(length, record.size() - p));
    p += raw.size();
    valueText(raw, utf8, tag.value);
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
