// The program folder of the log windows' benchmarks: a copy of the generated 1,000,000-QSO log
// (bench/qso_log.h; the windows write into it), the shipped grid layout template and the bench
// configuration, with the program's, the browse and the log classes registered.
#pragma once

#include <filesystem>
#include <string>

#include "bench/qso_log.h"
#include "browse/browse_dialog_classes.h"
#include "browse/colour_classes.h"
#include "data/log_location.h"
#include "log/log_classes.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "settings/settings.h"
#include "shell/app.h"

namespace bench {

struct LogProgram {
  LogProgram() {
    const std::string source = qsoLog();
    for (const char* file : {"LOG.DBF", "LOG.cdx"})
      std::filesystem::copy_file(source + file, folder.path() / file);
    os::setProgramFolder(folder.str() + "/");
    os::setWorkingFolder(folder.str());
    std::filesystem::copy_file(VELMAR_SOURCE_DIR "/resources/velbrows.ini",
                               folder.path() / "velbrows.ini");
    useBenchConfiguration(folder);
    shell::registerProgramClasses();
    browse::registerBrowseDialogClasses();
    browse::registerBrowseColourClasses();
    logbook::registerLogClasses();
    settings::definitions() = settings::VEL_DEFINITIONS();
    data::setLogLocation(folder.str() + "/", "LOG");
  }
  os::testing::ScratchFolder folder;
};

}  // namespace bench
