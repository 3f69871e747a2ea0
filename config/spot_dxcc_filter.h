// What the DX-spot DXCC filter keeps per band, apart from its dialog. An entry is either a
// continent entry ("CONT_ALL", or "CONT_" codes joined by "," in the order AF, AS, EU, NA, SA,
// OC) or a DXCC entry: entity keys joined by "," (empty: no entity), a key being the first eight
// characters of an entity line "CN DXCC  LAND": continent, blank, prefix padded to five. Stored
// in PacketSpotDxcc as PacketSpotBand<number>, blanks as "_".
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace config {

inline constexpr std::string_view kAllContinents = "CONT_ALL";
inline constexpr std::size_t kEntityKeyLength = 8;

// The six continents offered: code and name, in list order.
struct Continent {
  const char* code;
  const char* name;
};
inline constexpr Continent kContinents[] = {{"AF", "Africa"},        {"AS", "Asia"},
                                            {"EU", "Europe"},        {"NA", "North America"},
                                            {"SA", "South America"}, {"OC", "Oceania"}};

// One line per first-land, not deleted record of lan.dbf and then of la1n.dbf in `folder`
// (records marked deleted skipped), in record order: CN, DXCC and LAND padded to 2, 5 and 38
// and joined by one blank. A table that is missing or cannot be read adds nothing.
std::vector<std::string> readEntityLines(const std::string& folder);

// Sorts the lines by prefix (characters 4 to 8) or, `byContinent`, by continent and prefix
// (characters 1 to 8); lines alike in those keep their order.
void sortEntityLines(std::vector<std::string>& lines, bool byContinent);

bool isContinentEntry(std::string_view entry);
// The entry of the continents chosen (positions into kContinents, any order): "CONT_ALL" for
// none or all six.
std::string continentEntry(std::span<const int> chosen);
// Whether continent `code` is chosen in a continent entry.
bool entryHasContinent(std::string_view entry, std::string_view code);
// The DXCC entry of the lines chosen, in the order given.
std::string dxccEntry(std::span<const std::string> chosenLines);
// The pieces of a DXCC entry, each padded to an entity key (an empty entry gives one blank key).
std::vector<std::string> entityKeys(std::string_view entry);

// The stored key of `band` and the band a stored key names (none when it names no number).
std::string spotKey(int band);
std::optional<int> bandOfSpotKey(std::string_view key);
// The stored form of an entry and the entry of a stored value (read in capitals).
std::string storedEntry(std::string_view entry);
std::string entryOfStored(std::string_view stored);

}  // namespace config
