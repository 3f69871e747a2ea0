// The parts of an imported callsign and the text by which its country is looked up.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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
  std::string text;    // the look-up text, unless `ask`
  bool ask = false;    // the user must choose which part is the prefix
  bool athos = false;  // SV.../A: the WPX prefix comes from the callsign part
};
// `known` are the suffixes the user took as prefix earlier in the run. An empty callsign part
// gives an empty text.
LookUp lookUpText(const CallParts& parts, const std::vector<std::string>& known);

// The candidates of the prefix question: the prefix part when not blank, the callsign part, the
// suffix part.
std::vector<std::string> prefixCandidates(const CallParts& parts);

}  // namespace qsoimport
