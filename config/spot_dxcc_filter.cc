/*
 * Turns the DX-spot filter's choices into the text stored per band and back. Entity lines are read
 * from the country tables and sorted for display, and their first eight characters serve as keys.
 * The chosen lines or continents become one comma-separated entry, which storedEntry and spotKey
 * prepare for the settings file. On the way back, bandOfSpotKey and entryOfStored undo this, and
 * entityKeys or entryHasContinent tell what to select.
 */
#include "config/spot_dxcc_filter.h"

#include <algorithm>
#include <cctype>

#include "data/reference_layouts.h"
#include "data/reference_scan.h"
#include "platform/xbase/strings.h"

namespace config {
namespace {

constexpr std::string_view kKeyPrefix = "PacketSpotBand";
constexpr std::string_view kContinentMark = "CONT_";

void appendLines(const std::string& folder, std::string_view file,
                 std::vector<std::string>& lines) {
  data::scanReferenceTable(folder, file, [&](table::WorkArea& area) {
    // Returning from the callback skips just this record; the scan goes on with the next one.
    if (area.deleted() || area.fieldGet("FIRST_LAND").asNumber() != 1 ||
        area.fieldGet("DEL_CTRY").asNumber() != 0)
      return;
    lines.push_back(xbase::PADR(area.fieldGet("CN").asString(), 2) + " " +
                    xbase::PADR(area.fieldGet("DXCC").asString(), 5) + " " +
                    xbase::PADR(area.fieldGet("LAND").asString(), 38));
  });
}

std::string_view part(std::string_view line, std::size_t from, std::size_t count) {
  // substr throws when it starts past the end, so a line that is too short yields an empty part,
  // which sorts first.
  return from < line.size() ? line.substr(from, count) : std::string_view();
}

}  // namespace

std::vector<std::string> readEntityLines(const std::string& folder) {
  std::vector<std::string> lines;
  appendLines(folder, data::lanLayout().definition.fileName, lines);
  appendLines(folder, data::la1nLayout().definition.fileName, lines);
  return lines;
}

void sortEntityLines(std::vector<std::string>& lines, bool byContinent) {
  // In "EU DL    Germany" the continent fills positions 0 and 1 and the prefix 3 to 7, so sorting
  // by prefix compares "DL" padded to five characters.
  const std::size_t from = byContinent ? 0 : 3;
  const std::size_t count = byContinent ? kEntityKeyLength : 5;
  std::stable_sort(lines.begin(), lines.end(), [&](const std::string& a, const std::string& b) {
    return part(a, from, count) < part(b, from, count);
  });
}

bool isContinentEntry(std::string_view entry) {
  return entry.find(kContinentMark) != std::string_view::npos;
}

std::string continentEntry(std::span<const int> chosen) {
  std::vector<bool> on(std::size(kContinents), false);
  int count = 0;
  for (int i : chosen) {
    // Positions out of range and repeats are ignored, so `count` is the number of different
    // continents and can be compared with the full six.
    if (i < 0 || std::size_t(i) >= on.size() || on[std::size_t(i)]) continue;
    on[std::size_t(i)] = true;
    ++count;
  }
  if (count == 0 || count == int(on.size())) return std::string(kAllContinents);
  std::string entry;
  // Walking the table and not `chosen` fixes the order: the choice {2, 0} gives "CONT_AF,CONT_EU".
  for (std::size_t i = 0; i < on.size(); ++i) {
    if (!on[i]) continue;
    if (!entry.empty()) entry += ",";
    entry += std::string(kContinentMark) + kContinents[i].code;
  }
  return entry;
}

bool entryHasContinent(std::string_view entry, std::string_view code) {
  if (entry.find(kAllContinents) != std::string_view::npos) return true;
  return entry.find(std::string(kContinentMark) + std::string(code)) != std::string_view::npos;
}

std::string dxccEntry(std::span<const std::string> chosenLines) {
  std::string entry;
  for (std::size_t i = 0; i < chosenLines.size(); ++i) {
    if (i) entry += ",";
    // PADR also cuts, so a full entity line shrinks to its eight-character key.
    entry += xbase::PADR(chosenLines[i], kEntityKeyLength);
  }
  return entry;
}

std::vector<std::string> entityKeys(std::string_view entry) {
  std::vector<std::string> keys;
  std::size_t from = 0;
  while (true) {
    const std::size_t comma = entry.find(',', from);
    // Without a further comma the length is a huge number, which substr limits to the rest of the
    // text. Padding restores keys whose trailing blanks were lost, so "EU DL" matches again.
    keys.push_back(xbase::PADR(std::string(entry.substr(from, comma - from)), kEntityKeyLength));
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
  return keys;
}

std::string spotKey(int band) {
  return std::string(kKeyPrefix) + std::to_string(band);
}

std::optional<int> bandOfSpotKey(std::string_view key) {
  if (key.size() <= kKeyPrefix.size()) return std::nullopt;
  const std::string rest(key.substr(kKeyPrefix.size()));
  std::size_t at = 0;
  while (at < rest.size() && rest[at] == ' ') ++at;
  if (at >= rest.size() || !std::isdigit(static_cast<unsigned char>(rest[at]))) return std::nullopt;
  long long n = 0;
  // The limit is tested after each digit, so `n` cannot overflow. Reading stops at the first other
  // character: "PacketSpotBand220" gives 220.
  for (; at < rest.size() && std::isdigit(static_cast<unsigned char>(rest[at])); ++at)
    if ((n = n * 10 + (rest[at] - '0')) > 2147483647) return std::nullopt;
  return int(n);
}

std::string storedEntry(std::string_view entry) {
  std::string stored(entry);
  std::replace(stored.begin(), stored.end(), ' ', '_');
  return stored;
}

std::string entryOfStored(std::string_view stored) {
  // The program writes the entries in capitals; one written by hand in small letters means the
  // same, as it does to the spot monitor.
  std::string entry = xbase::UPPER(std::string(stored));
  // Continent entries keep their underscore because it is part of "CONT_"; in DXCC entries it
  // stands for a blank, so "eu_dl___" becomes "EU DL" with three blanks.
  if (!entry.starts_with(kContinentMark)) std::replace(entry.begin(), entry.end(), '_', ' ');
  return entry;
}

}  // namespace config
