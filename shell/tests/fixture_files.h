// Files of a fixture program folder: the standard configuration naming a log, and a log with a
// number of QSOs.
#pragma once

#include <string>

#include "data/log_convert.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"

namespace shell::testing {

// The standard configuration, active, naming the log `logName` in `folder`, plus `extra` lines.
inline void writeConfiguration(const os::testing::ScratchFolder& folder, const std::string& logName,
                               const std::string& extra = "") {
  folder.write("VelCfg/standard.cfg", "[velmar_paths]\nLogfile_Path=" + folder.str() +
                                          "/\nLogfile_name=" + logName +
                                          "\n[velmar_config_general]\nlanguage=ENGLISH\n" +
                                          "ownCallsign=DL1ABC\nShellBackgroundVal=1\n" + extra);
  folder.write("velmar.ini", "[Velmar_Config]\nActual_Config=STANDARD\n");
}

// A log in the current layout with `qsos` records.
inline void makeLog(const std::string& path, int qsos) {
  table::createTable(path, data::currentLogLayout());
  table::WorkArea area;
  area.use(path, {}, {.shared = false});
  for (int i = 0; i < qsos; ++i) {
    area.append();
    area.fieldPut("CALLSIGN", xbase::Value("DL" + std::to_string(i) + "XY"));
  }
}

}  // namespace shell::testing
