#include "exchange/adif_reader.h"

#include "exchange/text_lines.h"
#include "platform/xbase/codepage.h"

namespace qsoimport {

namespace {

char upperAscii(char c) {
  return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool endsWithUpper(std::string_view text, std::size_t end, std::string_view what) {
  if (end < what.size()) return false;
  for (std::size_t i = 0; i < what.size(); ++i)
    if (upperAscii(text[end - what.size() + i]) != what[i]) return false;
  return true;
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

std::string valueText(std::string_view raw, bool utf8) {
  std::string v = utf8 ? std::string(wholeCharacters(raw)) : xbase::cp1252ToUtf8(raw);
  std::erase(v, '\r');
  std::erase(v, '\n');
  return v;
}

}  // namespace

std::vector<AdifTag> adifTags(std::string_view record, bool utf8) {
  std::vector<AdifTag> tags;
  std::size_t p = 0;
  // The ">" and the "<" after the current one, each found once for all the "<" before it: a run
  // of "<" without ">" is read once, not once per "<".
  std::size_t close = 0, again = 0;
  while ((p = record.find('<', p)) != std::string_view::npos) {
    if (close <= p) close = record.find('>', p + 1);
    if (close == std::string_view::npos) break;
    if (again <= p) again = record.find('<', p + 1);
    // A "<" before the ">" means the earlier one opened no tag.
    if (again < close) {
      p = again;
      continue;
    }
    std::string head;
    for (char c : record.substr(p + 1, close - p - 1))
      if (c != ' ' && c != '\t') head += upperAscii(c);
    p = close + 1;
    const std::size_t colon = head.find(':');
    if (colon == std::string::npos) continue;
    std::size_t length = 0;
    for (std::size_t i = colon + 1; i < head.size() && head[i] >= '0' && head[i] <= '9'; ++i)
      length = std::min<std::size_t>(length * 10 + std::size_t(head[i] - '0'), record.size());
    if (length == 0) continue;
    const std::string_view raw = record.substr(p, std::min(length, record.size() - p));
    p += raw.size();
    tags.push_back({head.substr(0, colon), valueText(raw, utf8)});
  }
  return tags;
}

int readAdifRecords(std::string_view file,
                    const std::function<bool(const std::vector<AdifTag>&)>& onRecord) {
  const bool utf8 = isUtf8(file);
  int records = 0;
  std::size_t begin = 0, i = 0;
  while (i < file.size()) {
    ++i;
    // After "<EO" the next two characters are taken unseen, so they never start a new "<EO".
    if (endsWithUpper(file, i, "<EO")) i = std::min(i + 2, file.size());
    if (i - begin < 5) continue;
    if (endsWithUpper(file, i, "<EOH>")) {
      begin = i;
    } else if (endsWithUpper(file, i, "<EOR>")) {
      ++records;
      if (!onRecord(adifTags(file.substr(begin, i - 5 - begin), utf8))) break;
      begin = i;
    }
  }
  return records;
}

}  // namespace qsoimport
