#include "exchange/adif_reader.h"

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

// `name` as a tag's name: upper case, blanks and tabs left out.
void tagName(std::string_view text, std::string& name) {
  name.assign(text);
  bool blanks = false;
  for (char& c : name) {
    blanks |= blankOrTab(c);
    c = char(c - ((c >= 'a') & (c <= 'z')) * ('a' - 'A'));
  }
  if (blanks) std::erase_if(name, blankOrTab);
}

// The tags of `record` into `tags`, its elements' strings reused.
void readTags(std::string_view record, bool utf8, std::vector<AdifTag>& tags) {
  std::size_t count = 0, p = 0;
  // The ">" and the "<" after the current one, each found once for all the "<" before it: a run
  // of "<" without ">" is read once, not once per "<".
  std::size_t close = 0, again = 0;
  // After a tag p stands on the next "<" already, found with the tag.
  while (p < record.size() &&
         (record[p] == '<' || (p = record.find('<', p)) != std::string_view::npos)) {
    if (close <= p) close = record.find('>', p + 1);
    if (close == std::string_view::npos) break;
    if (again <= p) again = record.find('<', p + 1);
    // A "<" before the ">" means the earlier one opened no tag.
    if (again < close) {
      p = again;
      continue;
    }
    // The head without blanks: the name up to the first ":", then the length's digits.
    const std::string_view head = record.substr(p + 1, close - p - 1);
    p = close + 1;
    const std::size_t colon = head.find(':');
    if (colon == std::string_view::npos) continue;
    std::size_t length = 0;
    for (char c : head.substr(colon + 1)) {
      if (c == ' ' || c == '\t') continue;
      if (c < '0' || c > '9') break;
      length = std::min<std::size_t>(length * 10 + std::size_t(c - '0'), record.size());
    }
    if (length == 0) continue;
    if (count == tags.size()) tags.emplace_back();
    AdifTag& tag = tags[count++];
    tagName(head.substr(0, colon), tag.name);
    const std::string_view raw = record.substr(p, std::min(length, record.size() - p));
    p += raw.size();
    valueText(raw, utf8, tag.value);
    // The "<" after the head is the next one unless the value held one.
    if (again >= p) {
      p = again;
      if (p == std::string_view::npos) break;
    }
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
