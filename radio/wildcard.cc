/*
 * Matches texts against wildcard patterns, finds a token in a separated list and builds the index
 * key expression that repeats this look-up for a record. WILDMATCH and wholeMatchBytes share one
 * matcher and differ in the unit they compare and in how the pattern's end is treated. A key text
 * from fndTokenKey comes back through the function registered here, which calls FND_TOKEN, so
 * registration has to precede the use of such a key.
 */
#include "radio/wildcard.h"

#include <span>

#include "framework/tokens.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/compare.h"
#include "platform/xbase/functions.h"
#include "platform/xbase/quote.h"
#include "platform/xbase/strings.h"
#include "platform/xbase/value.h"
#include "radio/adif_modes.h"

namespace radio {
namespace {

// Both the padding of the FND_TOKEN result and the key shape registered for it use this width;
// they have to agree, and a change alters the width of the index keys.
constexpr int kTokenWidth = 20;

// Glob matching with "*" and "?" over the whole text, by the greedy walk that returns to the
// last star on a mismatch: time grows with text times pattern length, never exponentially.
template <class Char>
bool glob(std::basic_string_view<Char> text, std::basic_string_view<Char> pattern) {
  // Example: DL1ABCD against *ABC* sets star to 0, then mismatches move resume to 3, where ABC
  // matches. The second star then takes the D, and p ends at 5, the pattern's length. Returning to
  // the latest star is enough, because an earlier one taking more text could not open a match that
  // the later one misses.
  constexpr std::size_t npos = std::basic_string_view<Char>::npos;
  std::size_t t = 0, p = 0, star = npos, resume = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == Char('?') || pattern[p] == text[t])) {
      ++t;
      ++p;
    } else if (p < pattern.size() && pattern[p] == Char('*')) {
      star = p++;
      resume = t;
    } else if (star != npos) {
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == Char('*')) ++p;
  return p == pattern.size();
}

}  // namespace

bool WILDMATCH(std::string_view text, std::string_view pattern) {
  if (pattern.empty()) return text.empty();
  // Decoding to whole characters lets "?" stand for one umlaut, which is more than one byte in
  // UTF-8. The empty pattern has already returned, so back() has a character to read.
  std::u32string chars = xbase::toChars(pattern);
  // A pattern ending in a literal character matches whatever follows it, as "=" does.
  if (chars.back() != U'*' && chars.back() != U'?') chars += U'*';
  return glob<char32_t>(xbase::toChars(text), chars);
}

// No star is added here, so DL1 does not match DL1ABC as it does in WILDMATCH.
bool wholeMatchBytes(std::string_view text, std::string_view pattern) {
  return glob<char>(text, pattern);
}

std::string FND_TOKEN(std::string_view list, std::string_view value, std::string_view separator) {
  for (std::size_t start = 0;;) {
    // An empty separator makes the whole list one field; searching for it would find a match at
    // once and yield an empty field.
    std::size_t end = separator.empty() ? std::string_view::npos : list.find(separator, start);
    std::string_view field = list.substr(start, end == std::string_view::npos ? end : end - start);
    if (field.empty()) break;
    std::string upper = xbase::UPPER(field);
    if (xbase::textEquals(upper, value)) return xbase::PADR(upper, kTokenWidth);
    if (end == std::string_view::npos) break;
    // After a trailing separator start equals the list's length, which substr accepts; the empty
    // field then ends the loop.
    start = end + separator.size();
  }
  return xbase::SPACE(kTokenWidth);
}

std::string fndTokenKey(std::string_view field, std::string_view searchText,
                        std::string_view separator) {
  std::string sought = xbase::STRTRAN(xbase::RTRIM(searchText), "*");
  // The field goes in unquoted because it is itself an expression, such as a field name or a
  // literal.
  return "FND_TOKEN(" + std::string(field) + "," + xbase::quote(sought) + "," +
         xbase::quote(separator.empty() ? std::string_view(",") : separator) + ")";
}

void registerRadioFunctions() {
  xbase::registerFunction(xbase::FunctionDef{
      xbase::Symbol("FND_TOKEN"), 2, 3,
      [](std::span<const xbase::Value> args) {
        // A missing or NIL third argument means a comma.
        std::string_view separator = ",";
        if (args.size() > 2 && !args[2].isNil()) separator = args[2].asString();
        return xbase::Value(FND_TOKEN(args[0].asString(), args[1].asString(), separator));
      },
      xbase::fixedShape({'C', kTokenWidth, 0})});
  xbase::registerFunction(
      xbase::FunctionDef{xbase::Symbol("ADIF_MODE"),
                         1,
                         1,
                         [](std::span<const xbase::Value> args) {
                           return xbase::Value(std::string(adifModeOfSubmode(args[0].asString())));
                         },
                         {}});
}

std::array<std::string, 4> SEPDEFSTRING(std::string_view definition) {
  // Just the wholly empty definition gets the N; other texts go to TOKEN as they are.
  if (definition.empty()) return {"N", "", "", ""};
  return {framework::TOKEN(definition, 1), framework::TOKEN(definition, 2),
          framework::TOKEN(definition, 3), framework::TOKEN(definition, 4)};
}

}  // namespace radio
