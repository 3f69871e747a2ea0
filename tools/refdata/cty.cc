/*
 * Parses a comma-separated country file, one entity to a line, into entities and numbered errors.
 * Each line is cut into nine fields and an alias list, and each alias into a callsign or prefix
 * with bracketed overrides. A malformed part makes its whole line an error, while the other lines
 * are still read. The pieces are views into the caller's text until they are copied into the
 * result.
 */
#include "tools/refdata/cty.h"

#include <cctype>
#include <charconv>

#include "platform/xbase/strings.h"

namespace refdata {
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  s = xbase::trimRight(s, " \t\n\v\f\r");
  return s;
}

// The whole trimmed text must be a number: "14" gives 14, while "", "14x" and a value too large
// for int give nothing.
std::optional<int> parseInt(std::string_view s) {
  s = trim(s);
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::optional<double> parseNumber(std::string_view s) {
  s = trim(s);
  // from_chars does not accept a leading plus sign, so it is taken off first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Letters, digits and "/" only; an empty text is refused, so an alias cannot consist of overrides
// alone.
bool isCallText(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '/') return false;
  return true;
}

bool isContinent(std::string_view s) {
  for (std::string_view c : {"AF", "AN", "AS", "EU", "NA", "OC", "SA"})
    if (s == c) return true;
  return false;
}

// One alias token; an empty optional with *error set when it is malformed.
std::optional<CtyAlias> parseAlias(std::string_view token, std::string* error) {
  // Splits a token into an optional "=", the call text and any number of overrides in any order.
  // For "=dl1abc(14)[28]", exact is set, the text is "DL1ABC", the CQ zone 14 and the ITU zone 28.
  CtyAlias alias;
  if (!token.empty() && token.front() == '=') {
    alias.exact = true;
    token.remove_prefix(1);
  }
  std::size_t end = token.find_first_of("([{<~");
  std::string_view call = token.substr(0, end);
  if (!isCallText(call)) {
    *error = "bad prefix or callsign \"" + std::string(token) + "\"";
    return std::nullopt;
  }
  alias.text = upper(call);
  std::string_view rest = end == std::string_view::npos ? std::string_view() : token.substr(end);
  while (!rest.empty()) {
    char open = rest.front();
    char close = open == '('   ? ')'
                 : open == '[' ? ']'
                 : open == '{' ? '}'
                 : open == '<' ? '>'
                               : '~';
    // The search starts after the opening character because "~" also closes itself; from 0 it
    // would find the opener.
    std::size_t stop = rest.find(close, 1);
    if (stop == std::string_view::npos) {
      *error = "unclosed override in \"" + std::string(token) + "\"";
      return std::nullopt;
    }
    std::string_view inner = rest.substr(1, stop - 1);
    // Moves on before the value is examined; inner is a view of the token's text and stays valid.
    rest.remove_prefix(stop + 1);
    bool ok = true;
    CtyOverrides& o = alias.overrides;
    switch (open) {
      case '(':
        ok = (o.cqZone = parseInt(inner)).has_value();
        break;
      case '[':
        ok = (o.ituZone = parseInt(inner)).has_value();
        break;
      case '{':
        ok = isContinent(upper(inner));
        if (ok) o.continent = upper(inner);
        break;
      case '<': {
        std::size_t slash = inner.find('/');
        if (slash == std::string_view::npos) {
          ok = false;
          break;
        }
        o.latitude = parseNumber(inner.substr(0, slash));
        o.westLongitude = parseNumber(inner.substr(slash + 1));
        ok = o.latitude && o.westLongitude;
        break;
      }
      case '~':
        ok = (o.utcMinusLocal = parseNumber(inner)).has_value();
        break;
      // Reached when something other than an opener follows a closed override and a "~" comes
      // later, as in "K(5)x~".
      default:
        ok = false;
    }
    if (!ok) {
      *error = "bad override in \"" + std::string(token) + "\"";
      return std::nullopt;
    }
  }
  return alias;
}

// One entity line; an empty optional with *error set when it is malformed.
std::optional<CtyEntity> parseLine(std::string_view line, std::string* error) {
  // Only the first nine commas separate fields; what follows is the alias list, whose entries are
  // separated by blanks.
  std::vector<std::string_view> fields;
  for (int i = 0; i < 9; ++i) {
    std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) {
      *error = "fewer than 10 fields";
      return std::nullopt;
    }
    fields.push_back(trim(line.substr(0, comma)));
    line.remove_prefix(comma + 1);
  }
  std::string_view aliases = trim(line);
  if (aliases.empty() || aliases.back() != ';') {
    *error = "the alias list does not end with \";\"";
    return std::nullopt;
  }
  // A list of only ";" is valid and leaves the entity without aliases.
  aliases.remove_suffix(1);

  CtyEntity e;
  std::string_view primary = fields[0];
  // The leading "*" is a mark and not part of the prefix. The prefix keeps its letter case, unlike
  // the aliases.
  if (!primary.empty() && primary.front() == '*') {
    e.waeOnly = true;
    primary.remove_prefix(1);
  }
  if (!isCallText(primary)) {
    *error = "bad primary prefix \"" + std::string(fields[0]) + "\"";
    return std::nullopt;
  }
  e.primary = std::string(primary);
  e.name = std::string(fields[1]);
  e.continent = upper(fields[3]);
  auto number = parseInt(fields[2]);
  auto cq = parseInt(fields[4]);
  auto itu = parseInt(fields[5]);
  auto lat = parseNumber(fields[6]);
  auto lon = parseNumber(fields[7]);
  auto offset = parseNumber(fields[8]);
  // The values read above are checked together here; the dereferences below rely on it. Zones and
  // positions only have to be numbers, as no range is checked.
  if (e.name.empty() || !number || !cq || !itu || !lat || !lon || !offset ||
      !isContinent(e.continent)) {
    *error = "bad name, number, continent, zone, position or offset";
    return std::nullopt;
  }
  e.entityNumber = *number;
  e.cqZone = *cq;
  e.ituZone = *itu;
  e.latitude = *lat;
  e.westLongitude = *lon;
  e.utcMinusLocal = *offset;

  std::size_t pos = 0;
  while (pos < aliases.size()) {
    std::size_t start = aliases.find_first_not_of(" \t", pos);
    if (start == std::string_view::npos) break;
    std::size_t stop = aliases.find_first_of(" \t", start);
    if (stop == std::string_view::npos) stop = aliases.size();
    auto alias = parseAlias(aliases.substr(start, stop - start), error);
    // One bad alias discards the entity, including the aliases already read.
    if (!alias) return std::nullopt;
    e.aliases.push_back(std::move(*alias));
    pos = stop;
  }
  return e;
}

}  // namespace

// Calls back for each line, numbered from 1, without its newline. Empty lines count too: "a\n\nb"
// gives 1 "a", 2 "" and 3 "b". A newline at the very end adds no further line, and a last line
// without one is still passed on.
void forEachLine(std::string_view text, const std::function<void(int, std::string_view)>& line) {
  int number = 0;
  while (!text.empty()) {
    std::size_t eol = text.find('\n');
    std::string_view current = text.substr(0, eol);
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    line(++number, current);
  }
}

CtyFile parseCty(std::string_view text) {
  CtyFile file;
  forEachLine(text, [&](int number, std::string_view line) {
    // Blank lines are skipped here, after counting, so the numbers in entities and errors match
    // the file.
    if (trim(line).empty()) return;
    std::string error;
    if (auto entity = parseLine(line, &error)) {
      entity->line = number;
      file.entities.push_back(std::move(*entity));
    } else {
      file.errors.push_back({number, error});
    }
  });
  return file;
}

}  // namespace refdata
