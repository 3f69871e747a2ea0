// What a new QSO starts from: the fields copied from a previous QSO (velmar_prev_fields_copy),
// the defaults of the entry fields (velmar_config_field_defaults), the look-ups with their beeps
// and the station and time switches (velmar_config_search_defaults, velmar_search_bands) and
// the various switches (velmar_various_defaults).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "settings/config_file.h"
#include "settings/settings.h"

namespace settings {

void readPreviousFieldsCopy(const ConfigReader& reader, VEL_DEFINITIONS& record);
void readFieldDefaults(const ConfigReader& reader, VEL_DEFINITIONS& record);
void readSearchDefaults(const ConfigReader& reader, VEL_DEFINITIONS& record);
void readVariousDefaults(const ConfigReader& reader, VEL_DEFINITIONS& record);

// The kinds of a field default (DEF_S*): how the entry window fills the field for a new QSO.
enum class DefaultKind : std::uint8_t {
  kClear = 0,        // blanks ("00:00" for a time, "N" for a QSL flag)
  kValue = 1,        // the configured value
  kIfEmpty = 2,      // the value only into an empty field; QSL flags: the yes letter
  kFromPrevious = 3  // special field and remarks: blank, filled from the previous QSO
};

// The classes of entry fields that the kinds treat differently.
enum class DefaultField { kText, kTime, kQslFlag, kSpecialOrRemarks };

// The content a field of class `field` and width `width` gets for a new QSO under `kind`, given
// its current content and the configured value. `yesLetter` is "J" for the German interface and
// "Y" otherwise; the QSL letter's change to "N" for a band already done is the caller's (the
// repeat test of settings_qsl_criteria.h). A kind a field class does not offer leaves it as it is.
// Power is not covered: kind 0 clears it, any other kind takes it from the station.
std::string FIELDDEFAULT(DefaultKind kind, DefaultField field, int width, std::string_view current,
                         std::string_view value, std::string_view yesLetter);

// Writers; each returns the first failed write (empty on success).
// The thirty copy switches.
std::error_code PUTINIPFCOPY(const VEL_DEFINITIONS& record = definitions());
// The twenty-nine field-default keys.
std::error_code PUTINIVORBES(const VEL_DEFINITIONS& record = definitions());
// Replaces velmar_search_bands by the keys of `bandNames` found among `bands` (the band table's
// active bands) and has the band table re-read its search-band lists (reloadSearchBands), then
// writes the search and beep switches and search_sound.
std::error_code PUTINISEARCHES(std::span<const std::string> bandNames,
                               std::span<const BandPair> bands,
                               const VEL_DEFINITIONS& record = definitions());
// The station and time switches, copy_qso_fields_data and the three various switches.
std::error_code PUTINIVARIOUS(const VEL_DEFINITIONS& record = definitions());

}  // namespace settings
