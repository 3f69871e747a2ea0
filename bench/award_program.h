// The program folder of the award windows' benchmarks: the bench configuration, the shipped grid
// layout template, the log "LOG" in `logFolder`, the program's and the award windows' classes
// registered and, unless told otherwise, the shipped reference tables. Each benchmark makes it
// once and keeps it to the end of the process (its windows and tables live in statics).
#pragma once

#include <filesystem>
#include <string>

#include "awards/windows/award_window.h"
#include "bench/qso_log.h"
#include "data/log_location.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "shell/app.h"

namespace bench {

inline os::testing::ScratchFolder* newAwardProgram(const std::string& logFolder,
                                                   bool shippedTables = true) {
  auto* f = new os::testing::ScratchFolder;
  os::setProgramFolder(f->str());
  os::setWorkingFolder(f->str());
  if (shippedTables) copyShippedTables(*f);
  useBenchConfiguration(*f);
  std::filesystem::copy_file(VELMAR_SOURCE_DIR "/resources/velbrows.ini", *f / "velbrows.ini");
  data::setLogLocation(logFolder, "LOG");
  shell::registerProgramClasses();
  awards::registerAwardWindowClasses();
  return f;
}

}  // namespace bench
