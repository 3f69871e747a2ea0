// The VHF/UHF contest log of one band (UHF<label>.txt) as plain text: the log sheet in pages of 50
// QSO lines, then the evaluation with the worked squares, the totals, the longest and average
// distance and the QSOs per distance class. The points of a QSO are its distance in kilometres as
// stored. Lines end with CR LF; a page ends with a form feed. Texts are UTF-8 here.
#pragma once

#include <string>
#include <vector>

#include "contest/fd_texts.h"

namespace contest {

// A band of the page's list: its list value, the band code the records carry, the label that
// ends the file name and the name the headers print.
struct UhfBand {
  int listValue;
  int code;
  const char* label;
  const char* name;
};

// The band of list value `listValue`; null for one without a band (">300 GHz").
const UhfBand* uhfBand(int listValue);

// What the headers show besides the band.
struct UhfHeading {
  std::string call;
  std::string locator;
  std::string group;  // the evaluation group as shown on the page
  std::string date;
};

// The worked squares of `locators`: each square (the first four characters, in capitals) once in
// ascending order with its QSO count, six to a line, the last line ending after its count; blank
// locators form none. `squares` receives their number. None at all give "No Locators worked".
std::string workedSquares(std::vector<std::string> locators, int& squares);

// The log of `band` from its QSOs in record order. A band without QSOs is a complete file: one
// header without lines or footer, "No Locators worked" and zeros.
std::string uhfLogText(const UhfHeading& heading, const UhfBand& band,
                       const std::vector<FdQso>& qsos);

}  // namespace contest
