// The benchmarks' QSL program: a generated log with marks and cards to send, and a program
// folder on a copy of it with the shell shown and the QSL classes registered.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/generated_log.h"
#include "bench/kept_log.h"
#include "browse/browse_dialog_classes.h"
#include "browse/colour_classes.h"
#include "data/log_file.h"
#include "data/log_index.h"
#include "data/log_location.h"
#include "data/log_record.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "platform/gui/desktop.h"
#include "platform/gui/status_bar.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "qsl/qsl_classes.h"
#include "qsl/qsl_eingang.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "shell/app.h"
#include "shell/program_home.h"
#include "shell/winshell.h"

namespace bench {

namespace fs = std::filesystem;

inline std::uint32_t qslLogRecords() {
  const char* n = std::getenv("VELMAR_BENCH_RECORDS");
  return n ? static_cast<std::uint32_t>(std::max(1000, std::atoi(n))) : 1000000;
}

// The generated log with every 1,000th QSO marked "M", every 100th card to send ("J") and the
// log's orders, made once.
inline std::string qslLog() {
  return keptGeneratedLog(
      "qsl-log2", qslLogRecords(),
      [](table::WorkArea& w, std::uint32_t r) {
        w.fieldPutRaw(w.fieldPos("SQSL"), r % 1000 == 0 ? "M" : " ");
        w.fieldPutRaw(w.fieldPos("GQSL"), r % 100 == 0 ? "J" : "N");
      },
      true);
}

// A program folder on a copy of the log, the shell shown, the QSL classes registered.
struct Program {
  Program() {
    previousFolder = os::programFolder();
    previousWorking = os::workingFolder();
    const std::string source = qslLog();
    for (const char* file : {"LOG.DBF", "LOG.cdx"})
      fs::copy_file(source + file, folder.path() / file);
    os::setProgramFolder(folder.str());
    os::setWorkingFolder(folder.str());
    fs::copy_file(VELMAR_SOURCE_DIR "/resources/velbrows.ini", folder.path() / "velbrows.ini");
    // A small card-picture table: the look-up of every record move runs.
    table::createTable(folder / "QSLIMAGE.DBF",
                       {{"CALLSIGN", 'C', 26, 0}, {"FILENAME", 'C', 100, 0}});
    {
      table::WorkArea images;
      images.use(folder / "QSLIMAGE.DBF", {}, {.shared = false});
      images.append();
      images.fieldPut("CALLSIGN", xbase::Value("DL1ABC"));
      table::createOrder(images, folder / "qslimage.cdx", {"CALLSIGN", "CALLSIGN"});
    }
    shell::registerProgramClasses();
    browse::registerBrowseDialogClasses();
    browse::registerBrowseColourClasses();
    qsl::registerQslClasses();
    fs::create_directories(folder.path() / "VelCfg");
    framework::setActiveConfiguration("Bench");
    folder.write("VelCfg/Bench.cfg", "");
    framework::SETGLOBAL(xbase::Symbol("VELMARINIFILE"),
                         std::make_shared<framework::INIFILE>(settings::configurationPath()));
    settings::definitions() = settings::VEL_DEFINITIONS();
    data::setLogLocation(folder.str() + "/", "LOG");
    shell = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
    shell->setRect({0, 0, 1200, 900});
    shell->setStatusBar(std::make_unique<gui::StatusBar>());
    shell->show(gui::SW_SHOWNORMAL);
  }
  ~Program() {
    gui::destroyAllWindows();
    shell.reset();
    framework::AXITGLOBAL();
    os::setProgramFolder(previousFolder);
    os::setWorkingFolder(previousWorking);
  }
  // The window the shell's command `open` opens (QSLEINGANG, QSLSELECTALL, QSLSELECTOUTQSL).
  template <class W = qsl::QSL_EINGANG>
  W* open(void (shell::WINSHELL::*command)() = &shell::WINSHELL::QSLEINGANG) {
    driver.run([&] { (shell.get()->*command)(); });
    return dynamic_cast<W*>(shell->CURRENTCHILD());
  }

  os::testing::ScratchFolder folder;
  gui::test::Driver driver;
  std::shared_ptr<shell::WINSHELL> shell;
  std::string previousFolder, previousWorking;
};

}  // namespace bench
