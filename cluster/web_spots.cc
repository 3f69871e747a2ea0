#include "cluster/web_spots.h"

#include <algorithm>
#include <utility>

#include "platform/xbase/strings.h"

namespace cluster {
namespace {

constexpr std::string_view kAnchorStart = "<A";  // either case, as HTML allows
constexpr std::string_view kAnchorText = "blank\">";

// Columns `from` to `to` (1-based, inclusive) of `text`; what lies past its end is left out. A
// column is a character: a UTF-8 one whole, a byte of an older code page one.
std::string columns(std::string_view text, int from, int to) {
  return xbase::SUBSTR(text, from, to - from + 1);
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
  return xbase::STRTRAN(text, from, to);
}

std::string rtrim(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string padded(const std::string& text, int width) {
  return xbase::LEN(text) < width ? xbase::PADR(text, width) : text;
}

bool startsWithCaseless(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && xbase::UPPER(text.substr(0, prefix.size())) == prefix;
}

// ASCII letters upper-cased byte for byte, so that positions in it are positions in `text`.
std::string asciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

// Every "</A>", in either case as HTML allows.
std::string withoutAnchorEnds(std::string_view line) {
  const std::string upper = asciiUpper(line);
  std::string kept;
  std::size_t from = 0;
  for (std::size_t end; (end = upper.find("</A>", from)) != std::string::npos; from = end + 4)
    kept.append(line, from, end - from);
  return kept.append(line, from);
}

// Nothing but blanks and the CR of a CR LF page.
bool isBlank(std::string_view line) {
  return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

}  // namespace

WebAddress webAddress(std::string_view setting) {
  // An address pasted with a blank around it: no address holds one.
  while (!setting.empty() && (setting.front() == ' ' || setting.front() == '\t'))
    setting.remove_prefix(1);
  while (!setting.empty() && (setting.back() == ' ' || setting.back() == '\t'))
    setting.remove_suffix(1);
  WebAddress address;
  if (startsWithCaseless(setting, "HTTPS://")) {
    address.scheme = "https://";
    address.host = std::string(setting.substr(8));
  } else if (startsWithCaseless(setting, "HTTP://")) {
    address.host = std::string(setting.substr(7));
  } else {
    address.host = std::string(setting);
  }
  return address;
}

std::uint32_t clampedPollMinutes(std::uint32_t minutes) {
  constexpr std::uint32_t kMaxMinutes = 0xFFFFFFFFu / 60000u;  // 71582
  return std::min(minutes, kMaxMinutes);
}

std::vector<std::string> spotBlockLines(std::string_view page, bool* cut) {
  std::string_view block = page;
  if (const std::size_t first = block.find("<br>"); first != std::string_view::npos) {
    block = block.substr(first + 4);
    if (const std::size_t second = block.find("<br>"); second != std::string_view::npos)
      block = block.substr(0, second);
  }
  std::vector<std::string> lines;
  bool dropped = false;
  auto keep = [&](std::string_view line) {
    if (lines.size() == kMaxPageLines) {
      dropped = true;
      return false;
    }
    dropped = dropped || line.size() > kMaxPageLine;
    lines.emplace_back(line.substr(0, kMaxPageLine));
    return true;
  };
  std::size_t start = 0;
  bool room = true;
  for (std::size_t lf; room && (lf = block.find('\n', start)) != std::string_view::npos;
       start = lf + 1)
    room = keep(block.substr(start, lf - start));
  if (room) keep(block.substr(start));
  if (cut) *cut = dropped;
  return lines;
}

PageStep newPageLines(const std::vector<std::string>& remembered,
                      const std::vector<std::string>& block, bool fetched) {
  PageStep step;
  if (!fetched) {
    step.remembered = remembered;
    return step;
  }
  std::size_t above = block.size();  // all lines unless the remembered one is found
  // Pages put a line end after their "<br>": a blank line marks no place, or nothing new
  // would pass again.
  const auto first = std::find_if_not(remembered.begin(), remembered.end(), isBlank);
  if (first != remembered.end()) {
    const auto found = std::find_if(block.begin(), block.end(), [&first](const std::string& l) {
      return l.compare(0, first->size(), *first) == 0;
    });
    if (found != block.end()) above = static_cast<std::size_t>(found - block.begin());
  }
  // Without the remembered newest line (taken off the page, or more spots came than it shows),
  // what the page held before is no news either.
  const bool lost = first != remembered.end() && above == block.size();
  for (std::size_t i = above; i > 0; --i) {
    const std::string& line = block[i - 1];
    if (isBlank(line)) continue;
    if (lost && std::find(remembered.begin(), remembered.end(), line) != remembered.end()) continue;
    step.lines.push_back(line);
  }
  step.remembered = block;
  return step;
}

std::string BLDDXSPOT(std::string_view source) {
  if (isBlank(source)) return {};
  std::string line = replaceAll(std::string(source), "&lt;", "<");
  line = replaceAll(line, "&gt;", ">");
  // The page's columns count the characters it shows: "&amp;" in a comment is one, and would
  // otherwise push the comment's end out of its column and show as written.
  for (const auto& [entity, text] :
       {std::pair{"&quot;", "\""}, std::pair{"&#39;", "'"}, std::pair{"&apos;", "'"},
        std::pair{"&nbsp;", " "}, std::pair{"&amp;", "&"}})
    line = replaceAll(line, entity, text);
  line = withoutAnchorEnds(line);
  if (const std::size_t marker = line.find(kAnchorText); marker != std::string::npos) {
    line = line.substr(marker + kAnchorText.size());
    const std::size_t anchor = asciiUpper(line).find(kAnchorStart);
    const std::size_t text = line.find(kAnchorText);
    const std::size_t anchorPos = anchor == std::string::npos ? 0 : anchor + 1;
    const std::size_t textPos = text == std::string::npos ? 0 : text + 1;
    if (textPos > anchorPos && anchorPos > 0)
      line.erase(anchorPos - 1, textPos - anchorPos + kAnchorText.size());
  }
  const std::string spotter = rtrim(columns(line, 1, 9));
  const std::string frequency = columns(line, 13, 22);
  const std::string call = columns(line, 24, 36);
  const std::string comment = columns(line, 37, 66);

  std::string rest = line;
  if (const std::size_t gap = rest.rfind("   "); gap != std::string::npos) rest.resize(gap);
  rest = rtrim(rest);
  // The last two words go, also when more than one blank parts them (a day padded to two).
  for (int word = 0; word < 2; ++word)
    if (const std::size_t blank = rest.rfind(' '); blank != std::string::npos)
      rest = rtrim(rest.substr(0, blank));
  const std::string time = xbase::RIGHT(rest, 4);

  return padded("DX DE " + spotter + ":", 16) + frequency + " " + padded(call, 13) + " " +
         padded(comment, 30) + time + "Z\r\n";
}

}  // namespace cluster
