/*
 * Settles at start-up which configuration is active and brings older data along. GETACTUALCONFIG
 * takes the name from velmar.ini; only when that is empty does it seed the shipped configurations
 * with the log location and the time zone. PATCHBRO is independent of it and moves saved search
 * records into the current table.
 */
#include "settings/config_selection.h"

#include <cmath>
#include <string>

#include "framework/award_titles.h"
#include "framework/inifile.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/os/time_zone.h"
#include "platform/table/append_from.h"
#include "platform/table/work_area.h"
#include "settings/settings_general.h"

namespace settings {
namespace {
namespace config_selection {

constexpr std::string_view kPathsSection = "velmar_paths";

}  // namespace config_selection
}  // namespace

SystemTimeDifference systemTimeDifference() {
  const int dst = os::CHECK_DST();
  // The sign is turned because timediff is added to local time: UTC+1 gives -1, and UTC+5:30 gives
  // -6, since lround takes 5.5 to 6. Either daylight constant means that the zone has
  // daylight-saving time, whether or not it applies today.
  return {int(-std::lround(os::standardUtcOffsetSeconds() / 3600.0)),
          dst == os::kDstStandard || dst == os::kDstDaylight};
}

std::string velmarIniPath() {
  return os::joinNative(os::programFolder(), "velmar.ini");
}

std::string shippedConfigurationPath(std::string_view name) {
  return os::joinNative(os::programFolder(), "VelCfg/" + std::string(name) + ".cfg");
}

void GETACTUALCONFIG() {
  framework::INIFILE ini(velmarIniPath());
  std::string active = ini.getString("Velmar_Config", "Actual_Config");
  // A stored name ends the work here, so later starts do not overwrite the log paths of the
  // shipped configurations.
  if (!active.empty()) {
    framework::setActiveConfiguration(active);
    return;
  }
  ini.writeStringUpper("Velmar_Config", "Actual_Config", "standard");
  framework::setActiveConfiguration("Standard");
  std::string logPath = ini.getString(config_selection::kPathsSection, "Logfile_Path");
  std::string logName = ini.getString(config_selection::kPathsSection, "Logfile_name");
  // The folder as this system names it; nothing reads it back.
  std::string programFolder = os::programFolder();
  const SystemTimeDifference zone = systemTimeDifference();
  for (std::string_view name : kShippedConfigurations) {
    framework::INIFILE config(shippedConfigurationPath(name));
    config.writeString(config_selection::kPathsSection, "Logfile_Path", logPath);
    config.writeString(config_selection::kPathsSection, "Logfile_name", logName);
    config.writeString(config_selection::kPathsSection, "VelMar_Path", programFolder);
    // A difference the installation brought is the user's; none at all means the default 0,
    // which is right only on UTC.
    if (config.getString(kGeneralSection, "timediff").empty()) {
      config.writeString(kGeneralSection, "timediff", std::to_string(zone.timediff));
      config.writeString(kGeneralSection, "Daylight_time", zone.daylight ? "YES" : "NO");
    }
  }
}

void PATCHBRO() {
  std::string folder = os::programFolder();
  std::string old = os::resolvePath(os::joinNative(folder, "srchdefo.dbf"));
  // Without the old file there is nothing to move, and srch_def is not even opened.
  if (!os::fileExists(old)) return;
  table::WorkArea target;
  target.use(os::joinNative(folder, "srch_def"), "srchdef", {.shared = false, .readOnly = false});
  bool appended = table::appendFrom(target, old);
  // The table is closed before the source is deleted, and the deletion depends on the append, so
  // the old records are not lost when it fails.
  target.close();
  if (appended) os::deleteFile(old);
}

}  // namespace settings
