/*
 * Decides by field type whether a value matches a find text and works out what a replacement would
 * store; it writes nothing itself. Both functions branch on the type in the same way, and
 * character values go through matchPosition in both, so the place found is the place replaced.
 * Types other than 'N' and 'D' count as character.
 */
#include "log/edit_common/log_find.h"

#include "platform/xbase/date.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"

namespace logbook {

namespace {

std::string caseFolded(const std::string& text, bool matchCase) {
  return matchCase ? text : xbase::UPPER(text);
}

// The byte position of the find text in a character value; npos when it is not there.
std::size_t matchPosition(const std::string& value, const FindRequest& r) {
  const std::string v = caseFolded(value, r.matchCase);
  const std::string t = caseFolded(r.text, r.matchCase);
  if (r.prefix)
    return v.compare(0, t.size(), t) == 0 && t.size() <= v.size() ? 0 : std::string::npos;
  return v.find(t);
}

// A value that is no date gives eight blanks, the length of a YYYYMMDD text, so cutting off up to
// eight characters stays in range.
std::string dateText(const xbase::Value& value) {
  return value.isDate() ? xbase::DTOS(value.asDate()) : std::string(8, ' ');
}

}  // namespace

bool findMatches(const xbase::Value& value, char type, const FindRequest& request) {
  switch (type) {
    case 'N':
      return value.isNumber() && value.asNumber() == xbase::VAL(request.text);
    case 'D': {
      const std::string v = dateText(value);
      return request.text.size() <= v.size() &&
             v.compare(0, request.text.size(), request.text) == 0;
    }
    default:
      return value.isString() && matchPosition(value.asString(), request) != std::string::npos;
  }
}

std::optional<xbase::Value> replacement(const xbase::Value& value, char type,
                                        const FindRequest& request, const std::string& with) {
  switch (type) {
    case 'N':
      return xbase::Value(xbase::VAL(with));
    case 'D': {
      const std::string written = with + dateText(value).substr(request.text.size());
      // Replacing "2024" by "2023" in 20240229 gives 20230229, which is no day. The way back
      // through DTOS also rejects a text that STOD would read as some other date.
      const xbase::Date d = xbase::STOD(written);
      if (d.empty() || xbase::DTOS(d) != written) return std::nullopt;
      return xbase::Value(d);
    }
    default: {
      if (request.prefix || !value.isString()) return xbase::Value(with);
      std::string v = value.asString();
      const std::size_t at = matchPosition(v, request);
      if (at == std::string::npos) return std::nullopt;
      // Finding "1A" in "DL1ABC" with "2" as replacement gives "DL2BC"; in prefix mode the line
      // above would have stored "2" alone.
      v.replace(at, request.text.size(), with);
      return xbase::Value(v);
    }
  }
}

}  // namespace logbook
