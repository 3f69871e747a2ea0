/*
 * Handles the general settings: station data, language, date format, shell look and the field
 * layout of QSO entry. Plain keys go through tables, while values whose text differs from the
 * record's form, such as the language, are converted by hand in both directions. The field layout
 * is not kept in the record but in two globals, which reading and saving both set. The screen size
 * is held here for the run of the program; the check of stored window positions gets a size as an
 * argument and does not look at the held one.
 */
#include "settings/settings_general.h"

#include <array>

#include "framework/global_store.h"
#include "framework/tokens.h"
#include "platform/xbase/numbers.h"
#include "settings/qso_entry_layout.h"

namespace settings {
namespace {

using V = VEL_DEFINITIONS;

// The keys every reader and PUTINIGENERAL treat alike, in file order.
const auto kGeneralKeys = std::to_array<KeySpec>({
    {"ConfigurationNbr", &V::DEF_CFGNBR},
    {"ownCallsign", &V::DEF_CALL},
    {"timediff", &V::DEF_TD},
    {"Daylight_time", &V::DEF_DAYLIGHT},
    {"ownDOK", &V::DEF_DOK},
    {"ownLongitude", &V::DEF_EIGLG},
    {"ownLatitude", &V::DEF_EIGBR},
    {"CownLongitude", &V::DEF_CEIGLG},
    {"CownLatitude", &V::DEF_CEIGBR},
    {"ownLocator", &V::DEF_LOC},
    {"ownName", &V::DEF_NAM, Case::kStored, Case::kStored},
    {"ownQTH", &V::DEF_QTH, Case::kStored, Case::kStored},
    {"ownDXCC", &V::DEF_DXCC, Case::kUpper, Case::kUpper, 5},
    {"ownContinent", &V::DEF_CONT},
    {"homeQthStartDate", &V::DEF_HQ_SDATE},
    {"homeQthEndDate", &V::DEF_HQ_EDATE},
    {"homeQthStartTime", &V::DEF_HQ_STIME},
    {"homeQthEndTime", &V::DEF_HQ_ETIME},
});

const auto kAfterDateFormat = std::to_array<KeySpec>({
    {"dateformat", &V::DEF_DATE},
});

// readGeneral takes all four, but saving is divided: PUTINIGENERAL writes SaveQRB and ErrorTone,
// PUTINISHELL the two background keys, so neither save touches the other's.
const auto kShellKeys = std::to_array<KeySpec>({
    {"SaveQRB", &V::DEF_S_QRB},
    {"ShellBackgroundVal", &V::DEF_BACKG},
    {"ShellBackgroundBmp", &V::DEF_BACKBMP, Case::kStored, Case::kStored},
    {"ErrorTone", &V::DEF_ERRORTON},
});

// The one place the size is stored, shared by the getter and setter below. It is created on first
// use and stays empty until a size is set.
std::optional<ScreenSize>& screenSize() {
  static std::optional<ScreenSize> size;
  return size;
}

}  // namespace

std::optional<ScreenSize> currentScreenSize() {
  return screenSize();
}

void setCurrentScreenSize(std::optional<ScreenSize> size) {
  screenSize() = size;
}

void readGeneral(const ConfigReader& reader, VEL_DEFINITIONS& record) {
  const std::string_view s = kGeneralSection;
  readKeys(reader, s, kGeneralKeys, record);
  // The table read has put the times in as plain text, so this conversion has to follow it.
  record.DEF_HQ_STIME = clockTime(record.DEF_HQ_STIME);
  record.DEF_HQ_ETIME = clockTime(record.DEF_HQ_ETIME);
  // Only GERMAN gives 1; an absent key or other text gives 2. The writer mirrors this: 1 goes out
  // as GERMAN and any other number as ENGLISH.
  record.DEF_LANGUAGE = reader.upper(s, "language") == "GERMAN" ? 1 : 2;
  readKeys(reader, s, kAfterDateFormat, record);
  record.DEF_REAL = reader.upper(s, "QSOeingabe") == "R";
  readKeys(reader, s, kShellKeys, record);
  // The test is against NO, so an absent key means kilometres. QSOeingabe above works the other
  // way: without an R the switch is off.
  record.DEF_DIST_KM = reader.upper(s, "DistanceKm") != "NO";
}

void checkScreenSize(const ConfigReader& reader, framework::INIFILE& file,
                     std::optional<ScreenSize> screen) {
  auto x = wholeNumber(reader.upper("WindowPos", "ScreenXpixel"), INT32_MIN, INT32_MAX);
  auto y = wholeNumber(reader.upper("WindowPos", "ScreenYpixel"), INT32_MIN, INT32_MAX);
  // Without a known screen or a usable stored size there is nothing to compare, and the window
  // positions stay.
  if (!screen || x <= 0 || y <= 0) return;
  // One differing side is enough: positions stored at 1920 x 1080 are dropped on a screen of 1920
  // x 1200, where they may no longer fit.
  if (x != screen->width || y != screen->height) file.deleteSection("WindowPos");
}

void readFieldLayout(const ConfigReader& reader) {
  framework::SETGLOBAL(xbase::Symbol("QSOINCALLFIELD"),
                       isYes(reader.stored(kFieldsSection, "field_callsign")));
  framework::SETGLOBAL(
      xbase::Symbol("AQSOINFIELDS"),
      qsoInFieldsArray(CONVQSOIN2ARR(reader.upper(kFieldsSection, "qsoin_fields"))));
}

std::error_code PUTINIGENERAL(std::string_view folder, std::string_view name,
                              const VEL_DEFINITIONS& record) {
  const std::string_view s = kGeneralSection;
  ConfigWriter writer;
  writer.put("velmar_paths", "Logfile_Path", folder).put("velmar_paths", "Logfile_name", name);
  // The order of the calls from here on follows the order in which readGeneral takes the keys,
  // with the background keys left out.
  writeKeys(writer, s, kGeneralKeys, record);
  writer.put(s, "language", record.DEF_LANGUAGE == 1 ? "GERMAN" : "ENGLISH");
  writeKeys(writer, s, kAfterDateFormat, record);
  writer.put(s, "QSOeingabe", record.DEF_REAL ? "R" : "D");
  // Picked out by name, since writing the whole of kShellKeys would also store the background,
  // which belongs to PUTINISHELL.
  writeKey(writer, s, specOf(kShellKeys, "SaveQRB"), record);
  writeKey(writer, s, specOf(kShellKeys, "ErrorTone"), record);
  writer.putLogic(s, "DistanceKm", record.DEF_DIST_KM);
  return writer.status();
}

std::error_code PUTINISHELL(const VEL_DEFINITIONS& record) {
  ConfigWriter writer;
  writeKey(writer, kGeneralSection, specOf(kShellKeys, "ShellBackgroundBmp"), record);
  writeKey(writer, kGeneralSection, specOf(kShellKeys, "ShellBackgroundVal"), record);
  return writer.status();
}

std::error_code PUTQSOFIELDSEQ(std::string_view layout, bool markCallsign) {
  ConfigWriter writer;
  writer.putUpper("Velmar_Config_Fields", "Qsoin_Fields", layout)
      .putLogic(kFieldsSection, "field_callsign", markCallsign);
  // Both globals are set even when a write failed: the new layout then holds for this run, and the
  // returned error tells the caller it was not fully stored.
  framework::SETGLOBAL(xbase::Symbol("AQSOINFIELDS"), qsoInFieldsArray(CONVQSOIN2ARR(layout)));
  framework::SETGLOBAL(xbase::Symbol("QSOINCALLFIELD"), markCallsign);
  return writer.status();
}

}  // namespace settings
