#include "beaconclock/station_setup.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "framework/inifile.h"
#include "platform/os/paths.h"
#include "platform/xbase/numbers.h"
#include "radio/dates.h"
#include "radio/own_position.h"

namespace beaconclock {
namespace {

constexpr const char* kSection = "velmar_config_general";

std::optional<std::string> readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

StationSetup readStationSetup(const std::string& programFolder) {
  StationSetup setup;
  const auto colours = readText(os::resolvePath(os::joinNative(programFolder, "velbaken.txt")));
  setup.highlight = highlightColour(colours ? &*colours : nullptr);

  const std::string ini = os::resolvePath(os::joinNative(programFolder, "velmar.ini"));
  if (!exists(ini)) {
    setup.missing = "velmar.ini was not found in " + programFolder +
                    ".\nBearings and distances are measured from 0\u00b0 N, 0\u00b0 E.";
    return setup;
  }
  const std::string name = framework::INIFILE(ini).getString("Velmar_Config", "Actual_Config");
  const std::string cfg = os::resolvePath(os::joinNative(programFolder, "VelCfg/" + name + ".cfg"));
  if (name.empty() || !exists(cfg)) {
    setup.missing = "The configuration \"" + name + "\" was not found in " +
                    os::joinNative(programFolder, "VelCfg") +
                    ".\nBearings and distances are measured from 0\u00b0 N, 0\u00b0 E.";
    return setup;
  }
  framework::INIFILE file(cfg);
  // Coordinates the general settings never filled stand for the locator's centre, as in velmar.
  const radio::OwnPosition own =
      radio::ownPosition(file.getStringUpper(kSection, "ownLocator"),
                         xbase::VAL(file.getString(kSection, "ownLongitude")),
                         xbase::VAL(file.getString(kSection, "ownLatitude")));
  setup.own.longitude = own.longitude;
  setup.own.latitude = own.latitude;
  // velmar writes whole hours; a fraction is cut off.
  setup.timeDifference = int(xbase::VAL(file.getString(kSection, "timediff")));
  setup.daylightTime = file.getStringUpper(kSection, "Daylight_time") == "YES";
  return setup;
}

int utcOffset(const StationSetup& setup, bool dst) {
  return radio::utcOffsetHours(setup.timeDifference, setup.daylightTime,
                               dst ? os::kDstDaylight : os::kDstStandard);
}

}  // namespace beaconclock
