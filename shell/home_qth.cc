#include "shell/home_qth.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "data/qsl_work_tables.h"
#include "data/small_tables.h"
#include "framework/inifile.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/date.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"
#include "radio/own_position.h"
#include "settings/config_file.h"

namespace shell {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSection = "velmar_config_general";

xbase::Date dateOf(const std::string& yyyymmdd) {
  return yyyymmdd.empty() ? xbase::Date() : xbase::STOD(yyyymmdd);
}

// Coordinates that are not set (0/0, or off the locator) give way to the position in force,
// written as the configuration writer writes a coordinate.
void inForce(HomeQth& h) {
  // Read as the settings read them: a decimal comma (13,4) keeps its fraction.
  const double longitude = settings::decimalNumber(h.longitude),
               latitude = settings::decimalNumber(h.latitude);
  const radio::OwnPosition own = radio::ownPosition(h.locator, longitude, latitude);
  if (own.longitude == longitude && own.latitude == latitude) return;
  h.longitude = settings::sixDecimals(own.longitude);
  h.latitude = settings::sixDecimals(own.latitude);
}

}  // namespace

std::vector<HomeQth> readConfigurations(const fs::path& folder) {
  std::vector<HomeQth> out;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::string file = xbase::UPPER(entry.path().filename().string());
    if (!entry.is_regular_file() || file.size() <= 4 || !file.ends_with(".CFG")) continue;
    framework::INIFILE ini(entry.path().string());
    auto get = [&](std::string_view key) { return ini.getString(kSection, key); };
    auto getUpper = [&](std::string_view key) { return xbase::UPPER(get(key)); };
    HomeQth h;
    h.name = file.substr(0, file.size() - 4);
    h.number = getUpper("ConfigurationNbr");
    h.call = getUpper("ownCallsign");
    h.dok = getUpper("ownDOK");
    h.longitude = getUpper("ownLongitude");
    h.latitude = getUpper("ownLatitude");
    h.locator = getUpper("ownLocator");
    inForce(h);
    h.opName = get("ownName");
    h.qth = get("ownQTH");
    h.dxcc = getUpper("ownDXCC");
    h.dxcc.resize(std::max<std::size_t>(h.dxcc.size(), 5), ' ');
    h.continent = getUpper("ownContinent");
    h.timeDiff = getUpper("timediff");
    h.startDate = dateOf(getUpper("homeQthStartDate"));
    h.endDate = dateOf(getUpper("homeQthEndDate"));
    h.startTime = getUpper("homeQthStartTime");
    h.endTime = getUpper("homeQthEndTime");
    out.push_back(std::move(h));
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const HomeQth& a, const HomeQth& b) { return a.number < b.number; });
  return out;
}

std::vector<table::FieldSpec> homeQthStructure() {
  std::vector<table::FieldSpec> fields = table::structureOf(data::homeQthDefinition());
  fields.push_back({"START_DATE", 'D', 8, 0});
  fields.push_back({"START_TIME", 'C', 5, 0});
  fields.push_back({"END_DATE", 'D', 8, 0});
  fields.push_back({"END_TIME", 'C', 5, 0});
  return fields;
}

bool GETHOMEQTHVALUES() {
  fs::path folder = os::programFolder();
  std::vector<HomeQth> entries =
      readConfigurations(os::resolvePath(os::joinNative(folder.string(), "VelCfg")));
  std::string table = (folder / "Home_Qth.DBF").string();
  // The table is rebuilt whole every time: one that another program or an older version made
  // without a field of ours is made anew rather than refusing the rebuild.
  if (!data::ensureWorkTable(table, homeQthStructure())) return false;
  data::HOMEQTH home({}, xbase::Value(false));
  if (!home.used() || !home.zap()) return false;
  for (const HomeQth& h : entries) {
    if (!home.append()) return false;
    home.put("QTHREF", h.number);
    home.put("CONFIGNAME", h.name);
    home.put("CALLSIGN", h.call);
    home.put("DOK", h.dok);
    home.put("LAENGE", h.longitude);
    home.put("BREITE", h.latitude);
    home.put("LOCATOR", h.locator);
    home.put("OP_NAME", h.opName);
    home.put("QTH", h.qth);
    home.put("DXCC", h.dxcc);
    home.put("CONTINENT", h.continent);
    home.put("TIMEDIFF", h.timeDiff);
    home.put("START_DATE", h.startDate);
    home.put("START_TIME", h.startTime);
    home.put("END_DATE", h.endDate);
    home.put("END_TIME", h.endTime);
  }
  home.commit();
  home.close();
  return true;
}

}  // namespace shell
