// The texts of the award result windows that need no window: the entity lines, the QSO line of
// a band cell and which band block a grid column shows.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace awards {

// PUTDXLAND's line: the code padded to 7, "-  ", the name padded to 35 (45 characters), and
// " (deleted)" when `deleted` is 1.
std::string dxLandLine(std::string_view code, std::string_view name, int deleted);
// PUTIOTALAND's line: the reference as passed, "(", the DXCC code without trailing blanks,
// ") - ", the name as passed.
std::string iotaLandLine(std::string_view reference, std::string_view dxcc, std::string_view name);
// PUTWAZNAME, PUTWASNAME, PUTWACNAME: the code as passed, " - ", the name padded to 30.
std::string entityNameLine(std::string_view code, std::string_view name);
// The DOK line: the DOK cut or padded to 10, "-  " and the name as stored.
std::string dokNameLine(std::string_view dok, std::string_view name);

// The fields of one band block as stored (date as its text in the date format in force).
struct BandEntry {
  std::string prefix, call, suffix, date, time, mode, status;
};
// "PREFIX/CALL/SUFFIX -> date time mode status": prefix and suffix with their "/" only when not
// blank, prefix, call and suffix without trailing blanks, time, mode and status as stored.
std::string qsoInfoText(const BandEntry& entry);

// The block (0-based, in `bands` order) of the band column of field `field`: "CALL" followed by
// a band of `bands` (any letter case). -1 for any other field, so a column keeps its band
// wherever the user moved it.
int bandBlockOfField(std::string_view field, std::span<const int> bands);

// A count as the top list shows it: right-aligned in six characters.
std::string topListCount(long count);

}  // namespace awards
