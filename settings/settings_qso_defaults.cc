/*
 * Carries the QSO-entry presets between four sections of the configuration and the record, and
 * works out what a single entry field shows when a preset is applied. Key tables describe the
 * sections, and each reader shares its tables with a writer, so both sides stay in step. The
 * search section is special: it is described by two tables that are read together but saved by
 * different writers. FIELDDEFAULT stands apart from the file access and depends on its arguments
 * alone.
 */
#include "settings/settings_qso_defaults.h"

#include <array>

#include "platform/xbase/strings.h"

namespace settings {
namespace {

using V = VEL_DEFINITIONS;

namespace settings_qso_defaults {

constexpr std::string_view kCopySection = "velmar_prev_fields_copy";
constexpr std::string_view kDefaultsSection = "velmar_config_field_defaults";
constexpr std::string_view kSearchSection = "velmar_config_search_defaults";
constexpr std::string_view kVariousSection = "velmar_various_defaults";

// The first two switches steer the copying as a whole; the rest stand for one field each.
// readPreviousFieldsCopy and PUTINIPFCOPY both run over this table.
const auto kCopyKeys = std::to_array<KeySpec>({
    {"prev_fields_auto", &V::DEF_PF_COPY_AUTO},
    {"prev_fields_sel", &V::DEF_PF_COPY_SEL},
    {"prev_field_name", &V::DEF_PF_NAME},
    {"prev_field_qth", &V::DEF_PF_QTH},
    {"prev_field_loc", &V::DEF_PF_LOC},
    {"prev_field_dok", &V::DEF_PF_DOK},
    {"prev_field_spez", &V::DEF_PF_SPEZ},
    {"prev_field_qslmgr", &V::DEF_PF_QSLMGR},
    {"prev_field_bem", &V::DEF_PF_BEM},
    {"prev_field_dig", &V::DEF_PF_DIG},
    {"prev_field_iota", &V::DEF_PF_IOTA},
    {"prev_field_usstate", &V::DEF_PF_USSTATE},
    {"prev_field_uscounty", &V::DEF_PF_USCOUNTY},
    {"prev_field_satellite_name", &V::DEF_PF_SATNAME},
    {"prev_field_satellite_mode", &V::DEF_PF_SATMODE},
    {"prev_field_award1", &V::DEF_PF_AWRD1},
    {"prev_field_award2", &V::DEF_PF_AWRD2},
    {"prev_field_award3", &V::DEF_PF_AWRD3},
    {"prev_field_award4", &V::DEF_PF_AWRD4},
    {"prev_field_award5", &V::DEF_PF_AWRD5},
    {"prev_field_award6", &V::DEF_PF_AWRD6},
    {"prev_field_award7", &V::DEF_PF_AWRD7},
    {"prev_field_award8", &V::DEF_PF_AWRD8},
    {"prev_field_award9", &V::DEF_PF_AWRD9},
    {"prev_field_award10", &V::DEF_PF_AWRD10},
    {"prev_field_award11", &V::DEF_PF_AWRD11},
    {"prev_field_award12", &V::DEF_PF_AWRD12},
    {"prev_field_award13", &V::DEF_PF_AWRD13},
    {"prev_field_award14", &V::DEF_PF_AWRD14},
    {"prev_field_award15", &V::DEF_PF_AWRD15},
});

// Short names for the two cases, to keep the rows of the table below on one line.
constexpr Case U = Case::kUpper;
constexpr Case S = Case::kStored;

// In the order the writer writes and the reader reads.
const auto kDefaultKeys = std::to_array<KeySpec>({
    {"qrg_default", &V::DEF_SQRG},
    {"qrg_value", &V::DEF_VQRG, U, U, 16},
    {"mode_default", &V::DEF_SMOD},
    {"mode_value", &V::DEF_VMOD, U, U, 8},
    {"remarks_default", &V::DEF_SBEM},
    {"remarks_value", &V::DEF_VBEM, S, S, 50},
    {"rrprt_default", &V::DEF_SERP},
    {"rrprt_value", &V::DEF_VERP, U, U, 7},
    {"rrprt_cw_value", &V::DEF_VERPCW, U, U, 7},
    {"srprt_default", &V::DEF_SGRP},
    {"srprt_value", &V::DEF_VGRP, U, U, 7},
    {"srprt_cw_value", &V::DEF_VGRPCW, U, U, 7},
    {"rqsl_default", &V::DEF_SEQ},
    {"rqsl_value", &V::DEF_VEQ},
    {"sqsl_default", &V::DEF_SGQ},
    {"sqsl_value", &V::DEF_VGQ},
    {"pwr_default", &V::DEF_SPWR},
    {"pwr_value", &V::DEF_VPWR, U, U, 4},
    {"stime_default", &V::DEF_SAZ},
    {"stime_value", &V::DEF_VAZ},
    {"etime_default", &V::DEF_SEZ},
    {"etime_value", &V::DEF_VEZ},
    {"special_default", &V::DEF_SSP},
    {"special_value", &V::DEF_VSP, S, S, 30},
    {"satellite_default", &V::DEF_SSAT},
    {"satellite_value", &V::DEF_VSAT, S, S, 10},
    {"satellitemode_default", &V::DEF_SSATMODE},
    {"satellitemode_value", &V::DEF_VSATMODE, S, S, 2},
    {"rig_value", &V::DEF_VRIG, U, U, 4},
});

// The search and beep switches and the sound, in the order PUTINISEARCHES writes them.
const auto kSearchKeys = std::to_array<KeySpec>({
    {"search_call", &V::DEF_SCALL},  {"beep_call", &V::DEF_BCALL},
    {"search_dok", &V::DEF_SDOK},    {"beep_dok", &V::DEF_BDOK},
    {"search_loc", &V::DEF_SLOC},    {"beep_loc", &V::DEF_BLOC},
    {"search_sqr", &V::DEF_SSQR},    {"beep_sqr", &V::DEF_BSQR},
    {"search_Zone", &V::DEF_SWAZ},   {"beep_Zone", &V::DEF_BWAZ},
    {"search_dxcc", &V::DEF_SDXC},   {"beep_dxcc", &V::DEF_BDXC},
    {"search_dig", &V::DEF_SDIG},    {"beep_dig", &V::DEF_BDIG},
    {"search_iota", &V::DEF_SIOTA},  {"beep_iota", &V::DEF_BIOTA},
    {"search_wpx", &V::DEF_SWPX},    {"beep_wpx", &V::DEF_BWPX},
    {"search_was", &V::DEF_SWAS},    {"beep_was", &V::DEF_BWAS},
    {"search_wae", &V::DEF_SWAE},    {"beep_wae", &V::DEF_BWAE},
    {"search_mode", &V::DEF_SMODE},  {"search_prev_qso", &V::DEF_SRZ},
    {"beep_prev_qso", &V::DEF_BQSO}, {"search_sound", &V::DEF_SRCHSOUND},
});

// The switches PUTINIVARIOUS writes into the search section, in its order.
const auto kStationKeys = std::to_array<KeySpec>({
    {"search_tx_ant_rig", &V::DEF_TX_ANT_SEL},
    {"search_rig", &V::DEF_STN},
    {"search_rig_tone", &V::DEF_RIG_TONE},
    {"selective_rig", &V::DEF_SELRIG},
    {"set_time_date", &V::DEF_DTIME},
    {"Prev_qso_dxcc", &V::DEF_PREVQSO},
    {"endtime_auto", &V::DEF_ENDTIME_AUTO},
    {"copy_qso_fields_data", &V::DEF_COPY_QSO_DATA},
});

// Has a section of its own, yet is saved by PUTINIVARIOUS in one go with kStationKeys.
const auto kVariousKeys = std::to_array<KeySpec>({
    {"Start_VELMAR_DDE_Server", &V::DEF_DDE_SERVER},
    {"Enable_XP_Themes", &V::DEF_XPSTYLE},
    {"SaveQsoUpper", &V::DEF_QSO_SAVE_UPPER},
});

// True for an empty text as well as for one of spaces only; a tab or any other character counts as
// content.
bool blank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace settings_qso_defaults
}  // namespace

void readPreviousFieldsCopy(const ConfigReader& reader, VEL_DEFINITIONS& record) {
  readKeys(reader, settings_qso_defaults::kCopySection, settings_qso_defaults::kCopyKeys, record);
}

// Reads the table first and then corrects three fields. The corrections must stay behind readKeys,
// which would otherwise write over them.
void readFieldDefaults(const ConfigReader& reader, VEL_DEFINITIONS& record) {
  readKeys(reader, settings_qso_defaults::kDefaultsSection, settings_qso_defaults::kDefaultKeys,
           record);
  // A rig made of spaces counts as missing too. The preset is a letter filled up to four
  // characters, the same number the rig_value row carries.
  if (settings_qso_defaults::blank(record.DEF_VRIG)) record.DEF_VRIG = "A   ";
  // The record holds what clockTime makes of the two times, not the text of the file, so later
  // users need not convert them again.
  record.DEF_VAZ = clockTime(record.DEF_VAZ);
  record.DEF_VEZ = clockTime(record.DEF_VEZ);
}

// Both tables belong to the same section, but PUTINISEARCHES saves the first and PUTINIVARIOUS the
// second. A key moved from one table to the other therefore changes which writer saves it.
void readSearchDefaults(const ConfigReader& reader, VEL_DEFINITIONS& record) {
  readKeys(reader, settings_qso_defaults::kSearchSection, settings_qso_defaults::kSearchKeys,
           record);
  readKeys(reader, settings_qso_defaults::kSearchSection, settings_qso_defaults::kStationKeys,
           record);
}

void readVariousDefaults(const ConfigReader& reader, VEL_DEFINITIONS& record) {
  readKeys(reader, settings_qso_defaults::kVariousSection, settings_qso_defaults::kVariousKeys,
           record);
}

// Returns the new content of one entry field and changes nothing itself. The kind picks the rule,
// the field type makes exceptions to it, and a case that no rule settles falls through to the last
// line, which gives back the current content. The width matters only where blanks are returned.
std::string FIELDDEFAULT(DefaultKind kind, DefaultField field, int width, std::string_view current,
                         std::string_view value, std::string_view yesLetter) {
  // A time is judged by its hour alone, because its colon would make an untouched "  :  " look
  // filled. The first two characters of that text are blank, so it counts as empty, while "12:  "
  // counts as filled.
  const bool empty = field == DefaultField::kTime
                         ? settings_qso_defaults::blank(xbase::LEFT(current, 2))
                         : settings_qso_defaults::blank(current);
  switch (kind) {
    // Each field type has its own cleared form: "00:00" for a time, "N" for a QSL flag, and blanks
    // in the full field width for the rest.
    case DefaultKind::kClear:
      if (field == DefaultField::kTime) return "00:00";
      if (field == DefaultField::kQslFlag) return "N";
      return padded("", width);
    // Overwrites whatever is in the field. The value is returned as given, without being padded to
    // the width.
    case DefaultKind::kValue:
      return std::string(value);
    case DefaultKind::kIfEmpty:
      // Has to come before the general rule: a QSL flag gets the yes letter here whatever it
      // holds, and neither the value nor the emptiness test plays a part.
      if (field == DefaultField::kQslFlag) return std::string(yesLetter);
      // With the value "100", a field of blanks becomes "100", but a field that already holds "50"
      // keeps it.
      return empty ? std::string(value) : std::string(current);
    // Special and remarks are blanked so that they do not carry over into the next entry; the
    // other fields leave the switch and keep their current content.
    case DefaultKind::kFromPrevious:
      if (field == DefaultField::kSpecialOrRemarks) return padded("", width);
      break;
  }
  return std::string(current);
}

std::error_code PUTINIPFCOPY(const VEL_DEFINITIONS& record) {
  return writeSection(settings_qso_defaults::kCopySection, settings_qso_defaults::kCopyKeys,
                      record);
}

// Saves the record as it stands, so a rig preset that readFieldDefaults filled in is written like
// a value the user chose.
std::error_code PUTINIVORBES(const VEL_DEFINITIONS& record) {
  return writeSection(settings_qso_defaults::kDefaultsSection, settings_qso_defaults::kDefaultKeys,
                      record);
}

// Handles two things in one call: the list of bands to search, which is replaced as a whole, and
// the search and beep switches, which are written key by key. The station switches in the same
// section are not touched.
std::error_code PUTINISEARCHES(std::span<const std::string> bandNames,
                               std::span<const BandPair> bands, const VEL_DEFINITIONS& record) {
  ConfigWriter writer;
  // Without the removal, bands that are no longer in bandNames would keep their keys.
  writer.removeSection("velmar_search_bands");
  writeBandKeys(writer, "velmar_search_bands", bandNames, bands);
  // Must follow the band keys, because it makes the program take up the new list. It runs even
  // when one of those writes failed; the error is reported only by the status at the end.
  reloadSearchBands();
  writeKeys(writer, settings_qso_defaults::kSearchSection, settings_qso_defaults::kSearchKeys,
            record);
  return writer.status();
}

// One writer serves both sections, so the status returned covers the station switches and the
// various switches together. A failure in the first group does not keep the second from being
// written.
std::error_code PUTINIVARIOUS(const VEL_DEFINITIONS& record) {
  ConfigWriter writer;
  writeKeys(writer, settings_qso_defaults::kSearchSection, settings_qso_defaults::kStationKeys,
            record);
  writeKeys(writer, settings_qso_defaults::kVariousSection, settings_qso_defaults::kVariousKeys,
            record);
  return writer.status();
}

}  // namespace settings
