// The home-QTH table Home_Qth.DBF of the program folder: one record per configuration with its
// own station data, rebuilt from every VelCfg\*.cfg at start and after the general settings
// change.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/table/create.h"
#include "platform/xbase/date.h"

namespace shell {

// The own station data of one configuration file, upper case but for name and QTH, unpadded.
// Coordinates that do not count (radio::ownPosition) are replaced by the position in force, with
// six decimals.
struct HomeQth {
  std::string number, name, call, dok, longitude, latitude, locator, opName, qth, dxcc, continent,
      timeDiff, startTime, endTime;
  xbase::Date startDate, endDate;
};

// Every "*.cfg" of `folder` (the program's VelCfg), stably ordered by configuration number
// compared as text; files of one number keep the order the file system lists them in.
std::vector<HomeQth> readConfigurations(const std::filesystem::path& folder);

// The table's sixteen fields: the twelve the server declares and the validity dates and times.
std::vector<table::FieldSpec> homeQthStructure();

// Empties Home_Qth.DBF (opened exclusively; created when missing) and appends one record per
// configuration file, ordered by configuration number compared as text. False when the table
// could not be created or opened exclusively (left unchanged).
bool GETHOMEQTHVALUES();

}  // namespace shell
