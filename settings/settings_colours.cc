/*
 * Reads and writes the colours of the entry window and the settings of the Europe map, and turns
 * the map's region text into an array. Defaults for the map are put into the record first; reading
 * replaces them only if the configuration names regions. The entry colours are read without such a
 * condition and then corrected where text and background would both be black.
 */
#include "settings/settings_colours.h"

#include <array>

#include "framework/tokens.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"

namespace settings {
namespace {

using V = VEL_DEFINITIONS;

constexpr std::string_view kColoursSection = "velmar_Colors";
constexpr std::string_view kMapSection = "velmar_EuroLoc";

const auto kEntryKeys = std::to_array<KeySpec>({
    {"iFieldSelectedFG", &V::DEF_IF_SEL_FG},
    {"iFieldSelectedBG", &V::DEF_IF_SEL_BG},
    {"iFieldNotSelectedFG", &V::DEF_IF_NOTSEL_FG},
    {"iFieldNotSelectedBG", &V::DEF_IF_NOTSEL_BG},
    {"LoggingClockFG", &V::DEF_IF_CLOCK_FG},
    {"LoggingClockBG", &V::DEF_IF_CLOCK_BG},
    {"NewCallFG", &V::DEF_IF_NEWCALL_FG},
    {"NewCallBG", &V::DEF_IF_NEWCALL_BG},
});

// In the order PUTELVALUES writes them.
const auto kMapKeys = std::to_array<KeySpec>({
    {"worked_loc", &V::DEF_EL_WRKD},
    {"confirmed_loc", &V::DEF_EL_CFMD},
    {"worked_color", &V::DEF_EL_WCLR},
    {"confirmed_color", &V::DEF_EL_CCLR},
    {"QrbGraphic_color", &V::DEF_EL_QCLR},
    {"regions", &V::DEF_EL_REGS},
    {"coordinates", &V::DEF_EL_COOR},
    {"line_width", &V::DEF_EL_WIDTH},
});

// Leaves out coordinates: readEuropeMap does not touch DEF_EL_COOR, although PUTELVALUES writes
// it. The names have to match those in kMapKeys, where specOf looks them up.
const auto kMapReadOrder = std::to_array<std::string_view>({
    "worked_loc",
    "confirmed_loc",
    "worked_color",
    "confirmed_color",
    "QrbGraphic_color",
    "regions",
    "line_width",
});

}  // namespace

// Has to run before readEuropeMap, or it would overwrite what was read. With red in the low byte,
// 0xFF0000 is pure blue, and 0xA300FF is full red with some blue.
void initialMapValues(VEL_DEFINITIONS& record) {
  record.DEF_EL_WRKD = 10;
  record.DEF_EL_CFMD = 1;
  record.DEF_EL_WCLR = 0xFF0000;
  record.DEF_EL_CCLR = 0xA300FF;
  record.DEF_EL_REGS = kDefaultRegions;
}

void readEntryColours(const ConfigReader& reader, VEL_DEFINITIONS& record) {
  readKeys(reader, kColoursSection, kEntryKeys, record);
  // Two zeros mean black on black, as when neither colour was set. Only the background changes,
  // which gives black on white; a black background with another text colour is left alone.
  if (record.DEF_IF_CLOCK_FG == 0 && record.DEF_IF_CLOCK_BG == 0) record.DEF_IF_CLOCK_BG = kWhite;
  if (record.DEF_IF_NEWCALL_FG == 0 && record.DEF_IF_NEWCALL_BG == 0)
    record.DEF_IF_NEWCALL_BG = kWhite;
}

void readEuropeMap(const ConfigReader& reader, VEL_DEFINITIONS& record) {
  if (reader.upper(kMapSection, "regions").empty()) return;
  for (std::string_view key : kMapReadOrder)
    readKey(reader, kMapSection, specOf(kMapKeys, key), record);
  if (record.DEF_EL_WIDTH == 0) record.DEF_EL_WIDTH = 1;
}

// Tokens count from 1 and the name, first in the text, goes last in the entry:
// "GERMANY#2#47#16#55" becomes {2, 47, 16, 55, "GERMANY"}.
xbase::Array FILLREGIONARRAY(std::string_view regions) {
  xbase::Array result;
  int count = framework::tokenCount(regions, "@");
  for (int i = 1; i <= count; ++i) {
    std::string region = framework::TOKEN(regions, i, "@");
    // A stray "@" (a hand edit) parts no region: it would be listed without a name and written
    // back as #0#0#0#0.
    if (xbase::ALLTRIM(region).empty()) continue;
    xbase::Array entry;
    for (int part = 2; part <= 5; ++part)
      entry.add(xbase::Value(xbase::VAL(framework::TOKEN(region, part, "#"))));
    // The name as the writer keeps it, so that a region saved under it replaces this one.
    entry.add(xbase::Value(xbase::ALLTRIM(framework::TOKEN(region, 1, "#"))));
    result.add(entry);
  }
  return result;
}

std::error_code PUTIFVALUES(const VEL_DEFINITIONS& record) {
  return writeSection(kColoursSection, kEntryKeys, record);
}

std::error_code PUTELVALUES(const VEL_DEFINITIONS& record) {
  return writeSection(kMapSection, kMapKeys, record);
}

}  // namespace settings
