/*
 * Table-driven checks that a callsign text is cut into prefix, call and suffix, and that one part,
 * or a key built from the parts, is picked for the prefix search. Texts go through splitCall
 * first; its result feeds chooseLookupKey, which may rewrite the parts it is given. Where the
 * rules reach no decision the key stays empty and askUser is set, and prefixCandidates and
 * locatingCandidate supply the choices and the one to highlight.
 */
#include <gtest/gtest.h>

#include "radio/call_split.h"

namespace radio {
namespace {

// An absent part is held as blanks, eight for the prefix and six for the suffix, not as an empty
// string.
const std::string P8(8, ' ');
const std::string S6(6, ' ');

// The last number tells which part was starred: 1 prefix, 2 call, 3 suffix, 0 none. It follows the
// role, not the place in the text: in *ABCDEF/XY8 the first half is longer, so it is the call and
// the mark is 2.
TEST(SplitCall, PartsAndStarMarks) {
  const struct {
    const char* text;
    CallParts parts;
  } cases[] = {
      {"ABCDEF", {P8, "ABCDEF", S6, 0}},
      {"ABCDEF/P", {P8, "ABCDEF", "P", 0}},
      {"F/ABCDEF", {"F", "ABCDEF", S6, 0}},
      {"AB8/ABCDEF/P", {"AB8", "ABCDEF", "P", 0}},
      {"ABCDEF/XY8", {P8, "ABCDEF", "XY8", 0}},  // the longer side is the call
      {"ABC/XY8", {"ABC", "XY8", S6, 0}},        // equal lengths: the first is the prefix
      {"*ABCDEF/XY8", {P8, "ABCDEF", "XY8", 2}},
      {"ABCDEF/*XY8", {P8, "ABCDEF", "XY8", 3}},
      {"*F/ABCDEF", {"F", "ABCDEF", S6, 1}},
      {"F/*ABCDEF", {"F", "ABCDEF", S6, 2}},
      {"*ABCDEF", {P8, "ABCDEF", S6, 0}},
      {"AB*CDEF", {P8, "AB*CDEF", S6, 0}},  // not leading: kept
      {"A/B/C/D", {"A", "B", "C", 0}},
      {"A/B/C/D/E", {"A", "B", "C", 0}},
      {"*AB8/ABC*DEF/P*", {"AB8", "ABCDEF", "P", 1}},
      {"AB8/*ABCDEF/P*", {"AB8", "ABCDEF", "P", 2}},
      {"AB8/ABCDEF/*P", {"AB8", "ABCDEF", "P", 3}},  // the long form's suffix marked too
      {"  DL1 ABC/p  ", {P8, "DL1 ABC", "p", 0}},    // inner blanks and case kept
      {"*", {P8, "", S6, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitCall(c.text), c.parts) << c.text;
}

TEST(DistrictCall, ReplacesTheDistrictDigit) {
  EXPECT_EQ(districtCall("W1AB", '4'), "W4AB");
  EXPECT_EQ(districtCall("LL1L", '4'), "LL4L");
  EXPECT_EQ(districtCall("L12L", '4'), "L12L");  // both digits: unchanged
  EXPECT_EQ(districtCall("LLLL", '4'), "LLLL");
  EXPECT_EQ(districtCall("L", '4'), "L");
}

// nvalid numbers the deciding part like the star mark does: 1 prefix, 2 call, 3 suffix. It is 0
// when askUser is set.
struct KeyCase {
  const char* text;
  std::string key;
  int nvalid;
  bool askUser = false;
  bool wpxFromCall = false;
};

TEST(ChooseLookupKey, RulesInTheirOrder) {
  const KeyCase cases[] = {
      {"SV9LLL/A", "SVA", 2, false, true},
      {"SV9LLL/AM", "SV9LLL", 2},  // AM is not A: the suffix does not decide
      {"SV9LLL/M", "SV9LLL", 2},
      {"LL1LL/ANT", "R1ANA", 3, false, true},
      {"LL1LL/FJL", "R1FJ", 3},
      {"LL1LL/MVI", "R1MV", 3},
      {"W1AB/4", "W4AB", 2},
      {"LL1L/4", "LL4L", 2},
      {"L12L/4", "L12L", 2},
      {"LL1LL/4/P", "LL4LL", 2},
      {"L/LL1LL", "L", 1},
      {"*L/LL1LL", "L", 1},
      {"L/*LL1LL", "LL1LL", 2},
      {"L/LL1LL/P", "L", 1},
      {"LL1LL/MM", "LL1LL", 2},
      {"LL1LL/*LLL", "LLL", 3},
      {"L/LL1LL/LLL", "", 0, true},
      {"LL1LL/LLL", "", 0, true},
      // Designators of how the station works decide as /P does.
      {"LL1LL/QRP", "LL1LL", 2},
      {"LL1LL/QRPP", "LL1LL", 2},
      {"LL1LL/LH", "LL1LL", 2},
      {"L/LL1LL/LH", "L", 1},
      {"LL1LL/4/QRP", "LL4LL", 2},
      {"LL1LL/QRPX", "", 0, true},
  };
  for (const KeyCase& c : cases) {
    CallParts parts = splitCall(c.text);
    const LookupKey k = chooseLookupKey(parts);
    EXPECT_EQ(k.key, c.key) << c.text;
    EXPECT_EQ(k.nvalid, c.nvalid) << c.text;
    EXPECT_EQ(k.askUser, c.askUser) << c.text;
    EXPECT_EQ(k.wpxFromCall, c.wpxFromCall) << c.text;
  }
}

TEST(ChooseLookupKey, CallDigitSuffixIsRearranged) {
  // Three parts are split by position, so LL1LL starts out as the prefix and 4 as the call.
  // Choosing the key moves them to where they belong and joins the rest as 4/P.
  CallParts parts = splitCall("LL1LL/4/P");
  chooseLookupKey(parts);
  EXPECT_EQ(parts, (CallParts{P8, "LL1LL", "4/P", 0}));
}

TEST(PrefixQuestion, CandidatesAndTheFirstHighlightedWithoutTables) {
  EXPECT_EQ(prefixCandidates({"EA8", "DL1ABC", S6, 0}),
            (std::vector<std::string>{"EA8", "DL1ABC"}));
  EXPECT_EQ(prefixCandidates({P8, "DL1ABC", "XYZ", 0}),
            (std::vector<std::string>{"DL1ABC", "XYZ"}));
  EXPECT_EQ(prefixCandidates({"F", "DL1ABC", "XYZ", 0}),
            (std::vector<std::string>{"F", "DL1ABC", "XYZ"}));
  // No prefix search: the base callsign; no suffix part: the first.
  EXPECT_EQ(locatingCandidate({P8, "DL1ABC", "KH6", 0}, nullptr, nullptr), 0);
  // The result is a zero-based index into the candidate list, so a prefix ahead of the call shifts
  // the call from 0 to 1.
  EXPECT_EQ(locatingCandidate({"F", "DL1ABC", "KH6", 0}, nullptr, nullptr), 1);
  EXPECT_EQ(locatingCandidate({"EA8", "DL1ABC", S6, 0}, nullptr, nullptr), 0);
}

}  // namespace
}  // namespace radio
