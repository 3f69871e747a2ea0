/*
 * Turns the texts typed into the search form into a SearchCriteria that a search can compare with
 * log records. The table kEdits ties each edit to a log field and a kind, and prepareCriteria
 * walks it in order, parsing each text by its kind. Text criteria become lists of alternatives in
 * upper-case Windows-1252 bytes, the others become dates, numbers, a points range or a power
 * limit. Blank edits add nothing, and any() tells whether something was asked for. The
 * upper-casing table is shared through upperBytes, so that other code can fold bytes the same way.
 */
#include "log/search/search_criteria.h"

#include <algorithm>
#include <cmath>

#include "framework/tokens.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"

namespace logsearch {
namespace {

using K = CriterionKind;

// The position in this table is also the index into SearchTexts, so the two must stay in step.
// DATUM appears twice, as begin and as end date; the kind tells them apart.
constexpr CriterionEdit kEdits[kCriterionCount] = {
    {"LS_PREF_VAR", "PREFIX", K::kText, 100},
    {"LS_CALL_VAR", "CALLSIGN", K::kText, 100},
    {"LS_SUF_VAR", "SUFFIX", K::kText, 100},
    {"LS_ADATUM_VAR", "DATUM", K::kBeginDate, 10},
    {"LS_EDATUM_VAR", "DATUM", K::kEndDate, 10},
    {"LS_MODE_VAR", "MODE", K::kText, 100},
    {"LS_BAND_VAR", "BAND", K::kBand, 100},
    {"LS_DOK_VAR", "DOK", K::kText, 100},
    {"LS_NAME_VAR", "OP_NAME", K::kText, 100},
    {"LS_QTH_VAR", "ORT", K::kText, 100},
    {"LS_LOCATOR_VAR", "LOCATOR", K::kLocator, 100},
    {"LS_DIG_VAR", "DIG", K::kText, 100},
    {"LS_ZONE_VAR", "ZONE", K::kNumber, 100},
    {"LS_CN_VAR", "CN", K::kText, 100},
    {"LS_SPEZIAL_VAR", "SPEZ", K::kText, 100},
    {"LS_EQSL_VAR", "EQSL", K::kText, 10},
    {"LS_DXCC_VAR", "DXCC", K::kDxcc, 100},
    {"LS_BEM_VAR", "BEM", K::kText, 100},
    {"LS_GQSL_VAR", "GQSL", K::kText, 10},
    {"LS_WAE_VAR", "WAE", K::kText, 100},
    {"LS_QSLMGR_VAR", "QSLMGR", K::kText, 100},
    {"LS_DISTRICT_VAR", "DISTRICT", K::kText, 100},
    {"LS_WPX_VAR", "WPX", K::kText, 100},
    {"LS_IOTA_VAR", "IOTA", K::kText, 100},
    {"LS_POINTS_VAR", "POINTS", K::kPoints, 11},
    {"LS_ITU_VAR", "ITU", K::kNumber, 100},
    {"LS_SATMODE_VAR", "SATMODE", K::kText, 100},
    {"LS_SATNAME_VAR", "SATNAME", K::kText, 100},
    {"LS_QTHREF_VAR", "QTHREF", K::kNumber, 100},
    {"LS_RIG_VAR", "RIG", K::kText, 100},
    {"LS_QSLTYPE_VAR", "QSLTYPE", K::kText, 10},
    {"LS_LOTW_STATE_VAR", "LOTW_STATE", K::kText, 10},
    {"LS_USSTATE_VAR", "USSTATE", K::kText, 100},
    {"LS_USCOUNTY_VAR", "USCOUNTY", K::kText, 100},
    {"LS_RIG_TX_VAR", "TX", K::kText, 10},
    {"LS_RIG_ANT_VAR", "ANT", K::kText, 10},
    {"LS_AWARD1_VAR", "AWARD1", K::kText, 50},
    {"LS_AWARD2_VAR", "AWARD2", K::kText, 50},
    {"LS_AWARD3_VAR", "AWARD3", K::kText, 50},
    {"LS_AWARD4_VAR", "AWARD4", K::kText, 50},
    {"LS_AWARD5_VAR", "AWARD5", K::kText, 50},
    {"LS_AWARD6_VAR", "AWARD6", K::kText, 50},
    {"LS_AWARD7_VAR", "AWARD7", K::kText, 50},
    {"LS_AWARD8_VAR", "AWARD8", K::kText, 50},
    {"LS_AWARD9_VAR", "AWARD9", K::kText, 50},
    {"LS_AWARD10_VAR", "AWARD10", K::kText, 50},
    {"LS_AWARD11_VAR", "AWARD11", K::kText, 50},
    {"LS_AWARD12_VAR", "AWARD12", K::kText, 50},
    {"LS_AWARD13_VAR", "AWARD13", K::kText, 50},
    {"LS_AWARD14_VAR", "AWARD14", K::kText, 50},
    {"LS_AWARD15_VAR", "AWARD15", K::kText, 50},
    {"LS_POWER_VAR", "PWR", K::kPower, 6},
};

constexpr std::string_view kCriteriaEmptyDate = "  .  .    ";

// Starts as the identity, then folds the ranges where the capital lies 32 lower: 0xE4 (ä) becomes
// 0xC4 (Ä). 0xF7 is the division sign, not a letter, and stays; 0xDF (ß) lies outside the range
// and stays too.
std::array<unsigned char, 256> makeUpper() {
  std::array<unsigned char, 256> t;
  for (int b = 0; b < 256; ++b) t[b] = static_cast<unsigned char>(b);
  for (int b = 'a'; b <= 'z'; ++b) t[b] = static_cast<unsigned char>(b - 32);
  for (int b = 0xE0; b <= 0xFE; ++b)
    if (b != 0xF7) t[b] = static_cast<unsigned char>(b - 32);
  t[0x9A] = 0x8A;  // š
  t[0x9C] = 0x8C;  // œ
  t[0x9E] = 0x8E;  // ž
  t[0xFF] = 0x9F;  // ÿ
  return t;
}

// Windows-1252 bytes of typed text. A character the code page lacks cannot be in the log: it
// becomes a NUL byte, which no stored text holds, rather than "?", which would stand for any.
std::string typedAnsi(std::string_view text) {
  std::string out;
  for (std::size_t pos = 0; pos < text.size();) {
    const int code = xbase::cp1252Code(xbase::nextChar(text, pos));
    out.push_back(code < 0 ? '\0' : static_cast<char>(code));
  }
  return out;
}

// The form's texts split into alternatives, upper-cased into Windows-1252.
std::vector<std::string> alternativesOf(std::string_view text) {
  std::vector<std::string> out;
  for (const std::string& a : framework::STR2ARRSEARCH(xbase::trimRight(text), "|"))
    out.push_back(upperAnsi(typedAnsi(a)));
  return out;
}

// The first alternative alone decides: if it is empty, the criterion counts as not given, whatever
// follows it.
bool given(const std::vector<std::string>& alternatives) {
  return !alternatives.empty() && !alternatives.front().empty();
}

std::vector<double> numbersOf(const std::vector<std::string>& alternatives) {
  std::vector<double> out;
  if (given(alternatives))
    for (const std::string& a : alternatives) out.push_back(numericValue(a));
  return out;
}

// Two leading blanks mean that no day was typed, so "  .05.2020" gives the empty date, which
// prepareCriteria treats as an open side.
xbase::Date dateOf(std::string_view text) {
  if (text.size() < 2 || (text[0] == ' ' && text[1] == ' ')) return {};
  if (text == kCriteriaEmptyDate) return {};
  return xbase::CTOD(text);
}

// Blanks are dropped throughout, so "100 - 500" reads as the range 100 to 500. "250" is a single
// value with `range` false, and "-500" starts at 0.
std::optional<PointsCriterion> pointsOf(std::string_view text) {
  std::string s;
  for (char c : text)
    if (c != ' ') s += c;
  if (s.empty()) return std::nullopt;
  PointsCriterion p;
  std::size_t dash = s.find('-');
  if (dash == std::string::npos) {
    p.low = static_cast<long>(numericValue(s));
    return p;
  }
  p.range = true;
  p.low = static_cast<long>(numericValue(std::string_view(s).substr(0, dash)));
  p.high = static_cast<long>(numericValue(std::string_view(s).substr(dash + 1)));
  // An upper bound that is missing or 0 makes the range open: "100-" runs from 100 to 1000000.
  if (p.high == 0) p.high = 1000000;
  return p;
}

// A dash in front means at most, one at the end at least: "-100" is up to 100, "100-" is 100 or
// more, and plain "100" keeps the default comparison. The dashes are removed only after these
// tests, because numericValue would read a leading one as a minus sign.
std::optional<PowerCriterion> powerOf(std::string_view text) {
  std::string s = xbase::ALLTRIM(text);
  if (s.empty()) return std::nullopt;
  PowerCriterion p;
  if (s.front() == '-')
    p.compare = PowerCriterion::Compare::kAtMost;
  else if (s.back() == '-')
    p.compare = PowerCriterion::Compare::kAtLeast;
  std::erase(s, '-');
  p.value = static_cast<long>(numericValue(s));
  return p;
}

}  // namespace

std::span<const CriterionEdit> criterionEdits() {
  return kEdits;
}

int criterionIndex(std::string_view control) {
  for (int i = 0; i < kCriterionCount; ++i)
    if (kEdits[i].control == control) return i;
  return -1;
}

// These texts parse back to no criterion at all: the date mask to an empty date, the eight blanks
// to no points.
SearchTexts clearedTexts() {
  SearchTexts t;
  for (int i = 0; i < kCriterionCount; ++i) {
    if (kEdits[i].kind == K::kBeginDate || kEdits[i].kind == K::kEndDate)
      t[i] = std::string(kCriteriaEmptyDate);
    else if (kEdits[i].kind == K::kPoints)
      t[i] = std::string(8, ' ');
  }
  return t;
}

const std::array<unsigned char, 256>& upperBytes() {
  // Built on the first call and then kept, so the returned reference stays valid for the rest of
  // the program.
  static const std::array<unsigned char, 256> table = makeUpper();
  return table;
}

unsigned char upperByte(unsigned char byte) {
  return upperBytes()[byte];
}

std::string upperAnsi(std::string_view bytes) {
  std::string out(bytes);
  for (char& c : out) c = static_cast<char>(upperByte(static_cast<unsigned char>(c)));
  return out;
}

double numericValue(std::string_view text) {
  return xbase::VAL(text);
}

// locatorSquares and datesExchanged do not count: a lone "#" in the locator edit sets the squares
// flag but leaves nothing to search for.
bool SearchCriteria::any() const {
  return !textCriteria.empty() || !begin.empty() || !end.empty() || !zone.empty() || !itu.empty() ||
         !qthref.empty() || points || power;
}

SearchCriteria prepareCriteria(const SearchTexts& texts, const AdditionalDxcc& additionalDxcc) {
  SearchCriteria c;
  for (int i = 0; i < kCriterionCount; ++i) {
    const CriterionEdit& e = kEdits[i];
    const std::string& text = texts[i];
    switch (e.kind) {
      case K::kText:
      case K::kLocator:
      case K::kDxcc:
      case K::kBand: {
        std::vector<std::string> alts = alternativesOf(text);
        // A "#" ending the first alternative asks for locator squares and is not part of the text:
        // "JO31#" searches for "JO31" and sets the flag. This must precede the given() test, which
        // then sees what is left.
        if (e.kind == K::kLocator && !alts.empty() && !alts.front().empty() &&
            alts.front().back() == '#') {
          std::erase(alts.front(), '#');
          c.locatorSquares = true;
        }
        if (!given(alts)) break;
        if (e.kind == K::kDxcc && additionalDxcc) {
          // The count is fixed before the loop because it appends to the same vector; otherwise
          // the added names would be looked up in turn.
          const std::size_t typed = alts.size();
          for (std::size_t k = 0; k < typed; ++k) {
            if (alts[k].empty()) continue;
            // The lookup takes UTF-8, so the alternative is converted for the call and its answer
            // is brought back to upper-case Windows-1252 like the rest.
            std::string more = xbase::RTRIM(additionalDxcc(xbase::cp1252ToUtf8(alts[k])));
            if (!more.empty()) alts.push_back(upperAnsi(typedAnsi(more)));
          }
        }
        c.textCriteria.push_back({std::string(e.field), std::move(alts), e.kind == K::kBand});
        break;
      }
      case K::kBeginDate:
        c.begin = dateOf(text);
        break;
      case K::kEndDate:
        c.end = dateOf(text);
        break;
      case K::kNumber: {
        std::vector<double> values =
            numbersOf(alternativesOf(e.field == "QTHREF" ? xbase::LTRIM(text) : text));
        (e.field == "ZONE" ? c.zone : e.field == "ITU" ? c.itu : c.qthref) = std::move(values);
        break;
      }
      case K::kPoints:
        c.points = pointsOf(text);
        break;
      case K::kPower:
        c.power = powerOf(text);
        break;
    }
  }
  // Only two given dates are compared, as an empty one means an open side. Begin 31.12.2020 with
  // end 01.01.2020 is exchanged, and the flag records that.
  if (!c.begin.empty() && !c.end.empty() && c.end < c.begin) {
    std::swap(c.begin, c.end);
    c.datesExchanged = true;
  }
  return c;
}

}  // namespace logsearch
