// Colours of the QSO entry window (section velmar_Colors) and the Europe locator map (section
// velmar_EuroLoc). Colours are Windows colour values, red in the low byte (0x00BBGGRR).
#pragma once

#include <cstdint>
#include <string_view>
#include <system_error>

#include "platform/xbase/value.h"
#include "settings/config_file.h"
#include "settings/settings.h"

namespace settings {

inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::string_view kDefaultRegions =
    "WORLD#-180#-90#180#90@EUROPA#-12#35#32#72@GERMANY#2#47#16#55";

// The Europe map fields before the configuration is read (they stand when it has no regions).
void initialMapValues(VEL_DEFINITIONS& record);

// Both clock colours 0 give a white clock background; both new-call colours 0 a white new-call
// background.
void readEntryColours(const ConfigReader& reader, VEL_DEFINITIONS& record);
// Reads the group when regions is not empty; a line width of 0 then becomes 1.
void readEuropeMap(const ConfigReader& reader, VEL_DEFINITIONS& record);

// The regions of "name#X1#Y1#X2#Y2@...": one {X1, Y1, X2, Y2, name} per region, numbers as
// numbers; one region for each text between "@" that is not blank.
xbase::Array FILLREGIONARRAY(std::string_view regions);

// Writers; each returns the first failed write (empty on success).
// The eight entry colours as decimal text.
std::error_code PUTIFVALUES(const VEL_DEFINITIONS& record = definitions());
// The Europe map keys, coordinates included, upper-cased.
std::error_code PUTELVALUES(const VEL_DEFINITIONS& record = definitions());

}  // namespace settings
