// The parts of an imported callsign and the text by which its country is looked up.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "radio/call_split.h"

namespace qsoimport {

// Prefix part eight blanks and suffix part six blanks when the callsign has none.
struct CallParts {
  std::string prefix = std::string(8, ' ');
  std::string call;
  std::string suffix = std::string(6, ' ');
  bool operator==(const CallParts&) const = default;
};

// Blanks removed, `separator` read as "/", at most two "/" kept (the rest cut from the end). One
// "/": the longer side is the callsign, the shorter (or the first of equal ones) the other part.
CallParts separateCall(std::string_view text, std::string_view separator);

// How the country of a callsign is looked up.
struct LookUp {
  std::string text;          // the look-up text, unless `ask`
  bool ask = false;          // the user must choose which part is the prefix
  bool wpxFromCall = false;  // the WPX prefix comes from the callsign part (SV.../A, .../ANT)
};
// `parts` in the form of the entry window's rules (radio/call_split.h).
radio::CallParts entryParts(const CallParts& parts);

// The entry window's rules, which may rearrange `parts` (LL1LL/4/P becomes LL1LL with the suffix
// 4/P); where they would ask, a prefix part or a suffix in `known` (those the user took as the
// prefix earlier in the run) decides without a question. An empty callsign part gives an empty
// text.
LookUp lookUpText(CallParts& parts, const std::vector<std::string>& known);

// The candidates of the prefix question, as the entry window offers them (radio::prefixCandidates).
std::vector<std::string> prefixCandidates(const CallParts& parts);

}  // namespace qsoimport
