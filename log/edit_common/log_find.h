// The rules of find and replace in one column of the log, without a window: which value matches
// a find text and what a replacement makes of it. Character values keep their blank padding, so
// a prefix counts trailing blanks; numbers compare as numbers; dates as their YYYYMMDD text.
#pragma once

#include <optional>
#include <string>

#include "platform/xbase/value.h"

namespace logbook {

struct FindRequest {
  std::string text;  // the find text, untrimmed
  bool matchCase = false;
  bool prefix = true;  // the value begins with the text; false: the text stands anywhere
};

// Whether `value` of a field of type `type` ('C', 'N' or 'D') matches. For 'N' the find text is
// read as a number (VAL). An empty text matches every character value in prefix mode and, by
// choice, in substring mode too.
bool findMatches(const xbase::Value& value, char type, const FindRequest& request);

// What replacing a match in `value` with `with` stores: for 'C' the whole value in prefix mode,
// only the matched text (its first occurrence) in substring mode; for 'N' the number read from
// `with`; for 'D' the YYYYMMDD text with its first characters (as many as the find text has)
// replaced. nullopt when the result is no valid date, so that the stored date stays.
// REQUIRES: findMatches(value, type, request).
std::optional<xbase::Value> replacement(const xbase::Value& value, char type,
                                        const FindRequest& request, const std::string& with);

}  // namespace logbook
