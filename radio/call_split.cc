#include "radio/call_split.h"

#include <algorithm>

#include "platform/xbase/strings.h"
#include "radio/prefix.h"

namespace radio {
namespace {

std::string withoutStars(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), '*'), s.end());
  return s;
}

bool startsWithStar(std::string_view s) {
  return !s.empty() && s.front() == '*';
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isSingleDigit(std::string_view s) {
  return s.size() == 1 && isDigit(s[0]);
}

// A suffix that says how the station works, not where: the base callsign or the prefix part
// decides. LH, a lighthouse, also begins Norwegian calls, so no prefix search may decide it.
bool isDesignator(std::string_view s) {
  static constexpr std::string_view kDesignators[] = {"P",  "A",   "M",    "AM",
                                                      "MM", "QRP", "QRPP", "LH"};
  return std::find(std::begin(kDesignators), std::end(kDesignators), s) != std::end(kDesignators);
}

bool blank(std::string_view s) {
  return s.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

CallParts splitCall(std::string_view text) {
  CallParts parts;
  std::string s = xbase::ALLTRIM(text);
  // Anything behind a third "/" goes.
  for (std::size_t first = s.find('/'); first != std::string::npos;) {
    const std::size_t second = s.find('/', first + 1);
    if (second == std::string::npos) break;
    const std::size_t third = s.find('/', second + 1);
    if (third != std::string::npos) s.erase(third);
    break;
  }
  const std::size_t a = s.find('/');
  if (a == std::string::npos) {
    parts.call = startsWithStar(s) ? withoutStars(s) : s;
    return parts;
  }
  const std::size_t b = s.find('/', a + 1);
  if (b == std::string::npos) {
    std::string first = s.substr(0, a), second = s.substr(a + 1);
    if (startsWithStar(first)) {
      first = withoutStars(first);
      second = withoutStars(second);
      parts.starMark = 1;
    }
    if (startsWithStar(second)) {
      second = withoutStars(second);
      parts.starMark = 2;
    }
    if (xbase::LEN(first) > xbase::LEN(second)) {
      parts.call = first;
      parts.suffix = second;
      if (parts.starMark) ++parts.starMark;
    } else {
      parts.prefix = first;
      parts.call = second;
    }
    return parts;
  }
  parts.prefix = s.substr(0, a);
  parts.call = s.substr(a + 1, b - a - 1);
  parts.suffix = s.substr(b + 1);
  if (startsWithStar(parts.prefix)) {
    parts.prefix = withoutStars(parts.prefix);
    parts.call = withoutStars(parts.call);
    parts.suffix = withoutStars(parts.suffix);
    parts.starMark = 1;
  }
  if (startsWithStar(parts.call)) {
    parts.call = withoutStars(parts.call);
    parts.suffix = withoutStars(parts.suffix);
    parts.starMark = 2;
  }
  // As with one "/": a marked suffix decides, and its "*" must not be saved with it.
  if (startsWithStar(parts.suffix)) {
    parts.suffix = withoutStars(parts.suffix);
    parts.starMark = 3;
  }
  return parts;
}

std::string districtCall(std::string_view call, char digit) {
  std::string key(call);
  const bool second = key.size() > 1 && isDigit(key[1]);
  const bool third = key.size() > 2 && isDigit(key[2]);
  if (second && third) return key;
  if (second)
    key[1] = digit;
  else if (third)
    key[2] = digit;
  return key;
}

LookupKey chooseLookupKey(CallParts& p) {
  LookupKey k;
  const std::string& sx = p.suffix;
  if (p.call.starts_with("SV") && sx == "A") {
    k.key = "SVA";
    k.nvalid = 2;
    k.athos = true;
    k.wpxFromCall = true;
    return k;
  }
  if (isDesignator(sx) || sx == kNoSuffix) {
    if (p.starMark == 1) {
      k.key = p.prefix;
      k.nvalid = 1;
    } else if (p.starMark == 2) {
      k.key = p.call;
      k.nvalid = 2;
    } else if (isSingleDigit(p.call) && xbase::LEN(p.prefix) >= 3) {
      // call/digit/suffix: the digit moves the call to another district.
      const char digit = p.call[0];
      p.suffix = p.call + "/" + sx;
      p.call = p.prefix;
      p.prefix = kNoPrefix;
      k.key = districtCall(p.call, digit);
      k.nvalid = 2;
    } else if (p.prefix == kNoPrefix) {
      k.key = p.call;
      k.nvalid = 2;
    } else {
      k.key = p.prefix;
      k.nvalid = 1;
    }
    return k;
  }
  if (sx == "ANT" || sx == "FJL" || sx == "MVI") {
    k.key = sx == "ANT" ? "R1ANA" : sx == "FJL" ? "R1FJ" : "R1MV";
    k.nvalid = 3;
    k.wpxFromCall = sx == "ANT";
    return k;
  }
  if (p.prefix == kNoPrefix && isSingleDigit(sx)) {
    k.key = districtCall(p.call, sx[0]);
    k.nvalid = 2;
    return k;
  }
  switch (p.starMark) {
    case 1:
      k.key = p.prefix;
      k.nvalid = 1;
      break;
    case 2:
      k.key = p.call;
      k.nvalid = 2;
      break;
    case 3:
      k.key = p.suffix;
      k.nvalid = 3;
      break;
    default:
      k.askUser = true;
  }
  return k;
}

std::vector<std::string> prefixCandidates(const CallParts& parts) {
  std::vector<std::string> out;
  for (const std::string* part : {&parts.prefix, &parts.call, &parts.suffix})
    if (!blank(*part)) out.push_back(*part);
  return out;
}

int locatingCandidate(const CallParts& parts, table::DbServer* synonym, table::DbServer* laz) {
  const std::vector<std::string> candidates = prefixCandidates(parts);
  // Without a suffix part the rules take the prefix part, or the base callsign.
  if (blank(parts.suffix)) return 0;
  const int callIndex = blank(parts.prefix) ? 0 : 1;
  if (!synonym || !laz) return callIndex;
  const std::string& suffix = candidates.back();
  const bool prefixShaped =
      suffix.size() <= 2 || suffix.find_first_of("0123456789") != std::string::npos;
  if (prefixShaped && SRCH_DXC(suffix, *synonym, *laz) != 0)
    return static_cast<int>(candidates.size()) - 1;
  return callIndex;
}

}  // namespace radio
