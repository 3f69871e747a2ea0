// The program folder the QSO entry window benchmarks open it in: a copy of the generated
// 1,000,000-QSO log (bench/qso_log.h) with its orders, the shipped tables, the bench
// configuration, the postponed-QSO and QSL-manager tables, and every class registered. The
// folder and the configuration end with the object.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/qso_log.h"
#include "data/log_copies.h"
#include "data/log_location.h"
#include "data/small_tables.h"
#include "framework/global_store.h"
#include "platform/gui/desktop.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "qso/entry/callinput.h"
#include "qso/qso_data_page.h"
#include "settings/settings.h"
#include "shell/app.h"

namespace bench {

class EntryProgram {
 public:
  EntryProgram() {
    const std::string source = bench::qsoLog();
    // Synced copies: else the first save's sync would write the whole copy back to the disk.
    for (const char* file : {"LOG.DBF", "LOG.cdx"})
      if (os::copyFile(source + file, (program_.path() / file).string(), false) != 0) std::abort();
    previousFolder_ = os::programFolder();
    os::setProgramFolder(program_.str());
    bench::copyShippedTables(program_);
    bench::useBenchConfiguration(program_);
    shell::registerProgramClasses();
    qso::registerQsoClasses();
    settings::definitions() = settings::VEL_DEFINITIONS();
    data::setLogLocation(program_.str() + "/", "LOG");
    table::createTable(program_.str() + "/ROUNDQSO.DBF",
                       table::structureOf(data::postponeFileDefinition()));
    table::createTable(program_.str() + "/VXQSLMGR.DBF",
                       table::structureOf(data::qslManagerFileDefinition()));
  }
  ~EntryProgram() {
    gui::destroyAllWindows();
    framework::AXITGLOBAL();
    os::setProgramFolder(previousFolder_);
  }
  EntryProgram(const EntryProgram&) = delete;
  EntryProgram& operator=(const EntryProgram&) = delete;

 private:
  os::testing::ScratchFolder program_;
  std::string previousFolder_;
};

}  // namespace bench
