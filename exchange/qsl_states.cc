/*
 * Maps card states to the stored letters and back, and holds the mark, caption, key and date
 * rules, each worked out from its arguments alone. Writing picks the letter by language, while
 * reading accepts both languages, so a log written under one setting still reads under the other.
 */
#include "exchange/qsl_states.h"

#include <algorithm>

#include "platform/xbase/strings.h"

namespace qsl {

namespace {

struct LetterPair {
  const char* german;
  const char* english;
};

// The rows stand in the order of CardState: letterOf uses the state as index and groupValueOf
// returns the row plus one, so the order must change in both or not at all.
constexpr LetterPair kOutgoing[] = {{"A", "S"}, {"J", "Y"}, {"N", "N"}};
constexpr LetterPair kIncoming[] = {{"E", "R"}, {"J", "Y"}, {"N", "N"}};

std::string letterOf(const LetterPair (&pairs)[3], CardState state, int language) {
  const LetterPair& p = pairs[int(state)];
  return language == 1 ? p.german : p.english;
}

std::string groupValueOf(const LetterPair (&pairs)[3], std::string_view stored) {
  // A padded "J " is trimmed, found in the second row and gives "2". Case counts, so a small
  // letter gives empty text.
  const std::string letter = xbase::TRIM(stored);
  for (int i = 0; i < 3; ++i)
    if (letter == pairs[i].german || letter == pairs[i].english) return std::to_string(i + 1);
  return {};
}

}  // namespace

std::string outgoingLetter(CardState state, int language) {
  return letterOf(kOutgoing, state, language);
}

std::string incomingLetter(CardState state, int language) {
  return letterOf(kIncoming, state, language);
}

std::string outgoingGroupValue(std::string_view gqsl) {
  return groupValueOf(kOutgoing, gqsl);
}

std::string incomingGroupValue(std::string_view eqsl) {
  return groupValueOf(kIncoming, eqsl);
}

MarkToggle toggleMark(std::string_view sqsl, std::uint32_t count) {
  if (sqsl == " " || sqsl.empty()) return {"M", count + 1};
  // The count is unsigned, and taking one from 0 would wrap to a huge number.
  return {" ", count > 0 ? count - 1 : 0};
}

std::string incomingCaption(std::string_view title, std::uint32_t marked) {
  return std::string(title) + " - Marked QSOs: " + std::to_string(marked);
}

std::string allQsoCaption(std::string_view title, std::uint64_t row, std::uint32_t marked) {
  return std::string(title) + " - QSO # " + std::to_string(row) +
         " - Marked QSOs: " + std::to_string(marked);
}

std::string outgoingCaption(std::string_view title, std::uint64_t keys, std::uint64_t row,
                            std::uint32_t marked) {
  return std::string(title) + " - QSOs: " + std::to_string(keys) + " (" + std::to_string(row) +
         ")" + " - Marked QSOs: " + std::to_string(marked);
}

std::string cardImageKey(std::string_view prefix, std::string_view callsign,
                         std::string_view suffix) {
  std::string key;
  const std::string pfx = xbase::TRIM(prefix), sfx = xbase::TRIM(suffix);
  // Prefix "F" and callsign "W1AW" without a suffix give "F-W1AW".
  if (!pfx.empty()) key = pfx + "-";
  key += xbase::TRIM(callsign);
  if (!sfx.empty()) key += "-" + sfx;
  return key;
}

// With from on day 100 and to on day 200, days 100 to 200 count. With from on day 100 and to on
// day 50, only days 50 to 99 do, through the last line. Two empty dates accept every QSO.
bool countryRecordValid(const xbase::Date& from, const xbase::Date& to, const xbase::Date& qso) {
  if (from.empty()) return to.empty() || qso.julian() <= to.julian();
  if (qso.julian() >= from.julian()) return to.empty() || qso.julian() <= to.julian();
  return !to.empty() && qso.julian() >= to.julian();
}

}  // namespace qsl
