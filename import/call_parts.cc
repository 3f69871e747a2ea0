#include "import/call_parts.h"

#include <algorithm>

#include "platform/xbase/strings.h"
#include "radio/call_split.h"

namespace qsoimport {

namespace {

bool blank(std::string_view s) {
  return s.find_first_not_of(' ') == std::string_view::npos;
}

void replaceAll(std::string& s, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  // Built anew rather than replaced in place: fewer moves, and GCC 12 sees no overlap in it.
  std::string out;
  std::size_t start = 0;
  for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, start)) {
    out.append(s, start, p - start).append(to);
    start = p + from.size();
  }
  if (start == 0) return;
  out.append(s, start, std::string::npos);
  s = std::move(out);
}

}  // namespace

CallParts separateCall(std::string_view text, std::string_view separator) {
  std::string c;
  for (char ch : text)
    if (ch != ' ') c += ch;
  if (!separator.empty() && separator != " ") replaceAll(c, separator, "/");
  // A run of "/" counts as one, and the third "/" ends the text. One pass: a field of an import
  // file can be megabytes of "/".
  std::size_t kept = 0;
  for (int slashes = 0; char ch : c) {
    if (ch == '/' && kept > 0 && c[kept - 1] == '/') continue;
    if (ch == '/' && ++slashes == 3) break;
    c[kept++] = ch;
  }
  c.resize(kept);
  CallParts parts;
  const std::size_t first = c.find('/');
  if (first == std::string::npos) {
    parts.call = c;
  } else if (const std::size_t second = c.find('/', first + 1); second == std::string::npos) {
    const std::string a = c.substr(0, first), b = c.substr(first + 1);
    if (a.size() > b.size()) {
      parts.call = a;
      parts.suffix = b;
    } else {
      parts.prefix = a;
      parts.call = b;
    }
  } else {
    parts.prefix = c.substr(0, first);
    parts.call = c.substr(first + 1, second - first - 1);
    parts.suffix = c.substr(second + 1);
  }
  return parts;
}

radio::CallParts entryParts(const CallParts& parts) {
  return {blank(parts.prefix) ? radio::kNoPrefix : parts.prefix, parts.call,
          blank(parts.suffix) ? radio::kNoSuffix : parts.suffix, 0};
}

LookUp lookUpText(CallParts& parts, const std::vector<std::string>& known) {
  if (blank(parts.call)) return {};
  // The entry window's rules decide first, on parts in its form (blank parts as blanks).
  radio::CallParts entry = entryParts(parts);
  const radio::LookupKey key = radio::chooseLookupKey(entry);
  parts.prefix = entry.prefix;
  parts.call = entry.call;
  parts.suffix = entry.suffix;
  if (!key.askUser) return {key.key, false, key.wpxFromCall};
  // Where the entry window would ask, a run asks less: a prefix part, or a suffix already chosen
  // in this run decides.
  const std::string s = xbase::TRIM(parts.suffix);
  if (!blank(parts.prefix)) return {xbase::TRIM(parts.prefix)};
  if (std::find(known.begin(), known.end(), s) != known.end()) return {s};
  return {"", true};
}

std::vector<std::string> prefixCandidates(const CallParts& parts) {
  return radio::prefixCandidates(entryParts(parts));
}

}  // namespace qsoimport
