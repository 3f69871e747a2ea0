// The home-QTH table Home_Qth.DBF of the program folder: one record per configuration with its
// own station data, rebuilt from every VelCfg\*.cfg at start and after the general settings
// change.
#pragma once

#include <vector>

#include "platform/table/create.h"

namespace shell {

// The table's sixteen fields: the twelve the server declares and the validity dates and times.
std::vector<table::FieldSpec> homeQthStructure();

// Empties Home_Qth.DBF (opened exclusively; created when missing) and appends one record per
// configuration file, ordered by configuration number compared as text. False when the table
// could not be created or opened exclusively (left unchanged).
bool GETHOMEQTHVALUES();

}  // namespace shell
