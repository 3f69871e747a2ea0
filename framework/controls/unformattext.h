// UNFORMATTEXT: the number that a numeric field's text shows under its picture (thousands
// separators, currency sign, "(...)", "DB", "CR" and literals taken away again). A plain
// function of the GUI thread: it reads the process-wide decimal separator and date format.
#pragma once

#include <string_view>

namespace framework {

// The number of `text` under `picture` when `type` starts with "N" or "n"; 0 for other types and
// for a text without digits.
double UNFORMATTEXT(std::string_view text, std::string_view picture, std::string_view type);

}  // namespace framework
