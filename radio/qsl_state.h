// Display texts of the QSL state letters, stepping through a band list, and the map regions of
// the locator map in their stored and their working form.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace radio {

// The state of the card to send: 12 blanks for a blank letter, texts 2080 (N), 2081 (J, Y) and
// 2082 (A, S) of the language texts, "" for anything else (a lower-case or empty letter too).
std::string GSTAT(std::string_view letter);
// The state of the awaited card: texts 2083 (blank), 2084 (N), 2085 (J, Y), 2086 (E, R), ""
// otherwise.
std::string ESTAT(std::string_view letter);

// Steps through `bands`: FALSE with both variables unchanged when `index` (1-based, the caller
// starts it at 1) is past the end; else `band` := element `index`, `index` + 1, TRUE.
bool NEXTBAND(std::span<const int> bands, int& band, int& index);

// DEF_EL_REGA := the regions of DEF_EL_REGS, one {west, south, east, north, name} per region.
// Returns TRUE.
bool FILLREGIONARRAY();
// DEF_EL_REGS := the regions of DEF_EL_REGA as "name#west#south#east#north" joined by "@", the
// name without surrounding blanks, numbers without blanks. Returns TRUE.
bool FILLELREGARRAY();

}  // namespace radio
