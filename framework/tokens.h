// Splitting separated strings ("Call,CALLSIGN,10", window positions, import lines) and reading or
// replacing one field. Field numbers count from 1; fields may be empty. A separator is a string,
// normally one character; its occurrences (not overlapping, left to right) split the fields, and
// an empty separator leaves the whole text as one field.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace framework {

// Number of fields: occurrences of `separator` + 1 (so "" has one field).
int tokenCount(std::string_view text, std::string_view separator = ",");

// Field `field` without its separators; "" when the text has fewer fields. A field number below
// 1 gives the first field.
std::string TOKEN(std::string_view text, int field, std::string_view separator = ",");

// Every field in order, each without leading and trailing blanks: n separators give n + 1 fields.
std::vector<std::string> STRING2ARRAY(std::string_view text, std::string_view separator);

// As STRING2ARRAY, except that a field beginning with a blank and "*" (" *abc") keeps its leading
// blank and loses only its trailing blanks: the log search marks such fields this way.
std::vector<std::string> STR2ARRSEARCH(std::string_view text, std::string_view separator);

// The text with comma-separated field `field` replaced by `newText`, commas kept; the text
// unchanged when it has fewer fields or `field` is below 1.
std::string CHGTOKEN(std::string_view text, int field, std::string_view newText);

// As TOKEN, but when the field begins with `quote` the result runs from after that quote to the
// next one (or to the end), separators inside included. Fields before it are skipped as TOKEN
// skips them, quotes playing no part, so a quoted separator counts there.
std::string TOKENQSOIMP(std::string_view text, int field, std::string_view separator,
                        std::string_view quote);

}  // namespace framework
