// The QSL letters of the log record and the rules of the QSL windows that need no window: which
// letter a command writes, which radio button a letter shows, how a mark toggles, the captions,
// the card-picture key and the dated country records. Plain functions, tested on their own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/xbase/date.h"

namespace qsl {

// The card states a window writes. Each has a German and an English letter (the same for kNone).
enum class CardState { kDone, kPending, kNone };  // sent/received, to send/awaited, none

// The letter written into GQSL (outgoing card) for `state`: "A"/"S", "J"/"Y", "N"; the German
// one when `language` is 1 (DEF_LANGUAGE).
std::string outgoingLetter(CardState state, int language);
// The letter written into EQSL (incoming card): "E"/"R", "J"/"Y", "N".
std::string incomingLetter(CardState state, int language);

// The radio-group value ("1" done, "2" pending, "3" none) of a stored GQSL / EQSL, which may be
// either letter of a pair; empty for any other text (blank, unknown letter).
std::string outgoingGroupValue(std::string_view gqsl);
std::string incomingGroupValue(std::string_view eqsl);

// F10 on a QSO: the new SQSL and the new count. A blank mark becomes "M" (+1); any other mark,
// "M" or another window's, becomes a blank (-1, never below 0).
struct MarkToggle {
  std::string mark;
  std::uint32_t count = 0;
};
MarkToggle toggleMark(std::string_view sqsl, std::uint32_t count);

// Captions: "<title> - Marked QSOs: n"; the all-QSO view "<title> - QSO # r - Marked QSOs: n";
// the outgoing view "<title> - QSOs: k (r) - Marked QSOs: n".
std::string incomingCaption(std::string_view title, std::uint32_t marked);
std::string allQsoCaption(std::string_view title, std::uint64_t row, std::uint32_t marked);
std::string outgoingCaption(std::string_view title, std::uint64_t keys, std::uint64_t row,
                            std::uint32_t marked);

// The card-picture key of a QSO: "PFX-CALL-SFX", each part trimmed, empty parts and their "-"
// left out.
std::string cardImageKey(std::string_view prefix, std::string_view callsign,
                         std::string_view suffix);

// Whether a dated country record (VON_DATUM `from`, BIS_DATUM `to`, an empty date open) holds
// for a QSO made on `qso`: on or after `from` up to `to`; without `from` up to `to`. A QSO before
// `from` counts only on or after a `to` set, so a record whose `to` lies before its `from` holds
// from `to` up to the day before `from`.
bool countryRecordValid(const xbase::Date& from, const xbase::Date& to, const xbase::Date& qso);

}  // namespace qsl
