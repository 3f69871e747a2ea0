/*
 * Derives a range of index keys from a filter, so that a scan can be limited to part of an index.
 * The filter is split at its top-level .and. operators, and each part of the form key, operator,
 * literal sets one or both ends; other parts are ignored. The range can thus be wider than the
 * filter and does not replace it.
 */
#include "platform/report/filter_scope.h"

#include <cctype>
#include <vector>

#include "platform/xbase/quote.h"

namespace report {
namespace {

// Lets expressions be compared without regard to case and blanks: "Upper( name )" becomes
// "UPPER(NAME)".
std::string normalised(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ' && c != '\t')
      out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// `word` must be given in lower case, since only the text is folded.
bool keywordAt(std::string_view s, std::size_t i, std::string_view word) {
  if (i + word.size() > s.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k)
    if (std::tolower(static_cast<unsigned char>(s[i + k])) != word[k]) return false;
  return true;
}

// The conjuncts of `filter` at the top level; empty when it has a top-level .or. or .not., an
// unbalanced parenthesis or an unterminated literal.
std::vector<std::string_view> conjuncts(std::string_view filter) {
  std::vector<std::string_view> out;
  int depth = 0;
  char quote = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < filter.size(); ++i) {
    const char c = filter[i];
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '(' || c == '[' || c == '{') {
      ++depth;
    } else if (c == ')' || c == ']' || c == '}') {
      if (--depth < 0) return {};
    } else if (depth == 0 && (keywordAt(filter, i, ".or.") || keywordAt(filter, i, ".not."))) {
      // Rows may satisfy the other side of an .or. alone, so a range taken from one side would
      // lose them.
      return {};
    } else if (depth == 0 && c == '!' && (i + 1 >= filter.size() || filter[i + 1] != '=')) {
      return {};
    } else if (depth == 0 && keywordAt(filter, i, ".and.")) {
      out.push_back(filter.substr(start, i - start));
      // Four here and one from the loop skip the five characters of ".and.": in a=1.and.b=2 it
      // starts at 3 and the next part at 8.
      i += 4;
      start = i + 1;
    }
  }
  if (quote || depth != 0) return {};
  out.push_back(filter.substr(start));
  return out;
}

}  // namespace

std::optional<KeyRange> keyRangeFor(std::string_view filter, std::string_view keyExpression) {
  const std::string key = normalised(keyExpression);
  if (key.empty()) return std::nullopt;
  KeyRange range;
  bool any = false;
  for (std::string_view part : conjuncts(filter)) {
    // The first comparison operator outside literals.
    std::size_t op = std::string_view::npos;
    char quote = 0;
    for (std::size_t i = 0; i < part.size() && op == std::string_view::npos; ++i) {
      const char c = part[i];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '\'' || c == '"') {
        quote = c;
      } else if (c == '<' || c == '>' || c == '=') {
        op = i;
      }
    }
    if (op == std::string_view::npos) continue;
    std::string_view rest = part.substr(op);
    std::string oper(1, rest[0]);
    if (rest.size() > 1 && (rest[1] == '=' || rest[1] == '>')) oper += rest[1];
    // For "!=" the operator is found at "=", which leaves the "!" on the left side, so such a part
    // never equals a plain field name.
    if (normalised(part.substr(0, op)) != key) continue;
    std::string_view literal = part.substr(op + oper.size());
    while (!literal.empty() && literal.front() == ' ') literal.remove_prefix(1);
    while (!literal.empty() && literal.back() == ' ') literal.remove_suffix(1);
    auto value = xbase::unquote(literal);
    // A blank literal (an empty date) bounds nothing that an open end does not.
    if (!value || value->find_first_not_of(' ') == std::string::npos) continue;
    // Strict comparisons set the same end as inclusive ones. With key NAME, the filter NAME > "B"
    // .and. NAME <= "D" gives top B and bottom D, B itself included.
    if (oper == ">=" || oper == ">") {
      range.top = value;
    } else if (oper == "<=" || oper == "<") {
      range.bottom = value;
    } else if (oper == "=" || oper == "==") {
      range.top = range.bottom = value;
    } else {
      // "<>" ends up here, as it excludes a value without bounding the range.
      continue;
    }
    any = true;
  }
  if (!any) return std::nullopt;
  return range;
}

}  // namespace report
