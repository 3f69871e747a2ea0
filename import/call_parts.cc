#include "import/call_parts.h"

#include <algorithm>

#include "platform/xbase/strings.h"

namespace qsoimport {

namespace {

bool blank(std::string_view s) {
  return s.find_first_not_of(' ') == std::string_view::npos;
}

bool digit(char c) {
  return c >= '0' && c <= '9';
}

void replaceAll(std::string& s, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
    s.replace(p, from.size(), to);
}

}  // namespace

CallParts separateCall(std::string_view text, std::string_view separator) {
  std::string c;
  for (char ch : text)
    if (ch != ' ') c += ch;
  if (!separator.empty() && separator != " ") replaceAll(c, separator, "/");
  while (c.find("//") != std::string::npos) replaceAll(c, "//", "/");
  while (std::count(c.begin(), c.end(), '/') > 2) c.erase(c.rfind('/'));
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

LookUp lookUpText(const CallParts& parts, const std::vector<std::string>& known) {
  // Designators that say how the station works, not where: never a question. LH (a lighthouse)
  // is also the beginning of Norwegian calls, so no prefix search may decide it.
  static constexpr std::string_view kSpecial[] = {"P", "A", "M", "QRP", "AM", "MM", "LH"};
  const std::string& p = parts.prefix;
  const std::string& k = parts.call;
  const std::string s = xbase::TRIM(parts.suffix);
  if (blank(k)) return {};
  if (k.starts_with("SV") && s == "A") return {"SVA", false, true};
  if (s.empty() || std::find(std::begin(kSpecial), std::end(kSpecial), s) != std::end(kSpecial))
    return {blank(p) ? k : xbase::TRIM(p)};
  if (blank(p) && s.size() == 1 && digit(s[0])) {
    std::string t = k;
    const bool second = t.size() > 1 && digit(t[1]), third = t.size() > 2 && digit(t[2]);
    if (!(second && third)) {
      if (second)
        t[1] = s[0];
      else if (third)
        t[2] = s[0];
    }
    return {t};
  }
  if (blank(p)) {
    if (std::find(known.begin(), known.end(), s) != known.end()) return {s};
    return {"", true};
  }
  return {xbase::TRIM(p)};
}

std::vector<std::string> prefixCandidates(const CallParts& parts) {
  std::vector<std::string> out;
  if (!blank(parts.prefix)) out.push_back(xbase::TRIM(parts.prefix));
  out.push_back(parts.call);
  out.push_back(xbase::TRIM(parts.suffix));
  return out;
}

}  // namespace qsoimport
