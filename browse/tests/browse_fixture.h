// A program folder with the standard configuration active and the working folder on it, the
// English texts loaded, the program's and the browse classes registered, a shell window shown, and
// a small QSO-notes table on request.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "browse/browse_dialog_classes.h"
#include "data/ref_notes.h"
#include "data/side_index.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "platform/gui/desktop.h"
#include "platform/gui/status_bar.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "shell/tests/program_fixture.h"
#include "shell/winshell.h"

namespace browse::testing {

using Note = std::pair<std::string, std::string>;  // callsign, text

// The standard configuration active in `folder`, which is the working folder, with the English
// texts loaded.
inline void useStandardConfiguration(const os::testing::ScratchFolder& folder) {
  os::setWorkingFolder(folder.str());
  lang::load(folder / "VELMARUK.DLL");
  framework::setActiveConfiguration("Standard");
  folder.write("VelCfg/Standard.cfg", "[velmar_config_general]\nownCallsign=DL1ABC\n");
  framework::SETGLOBAL(
      xbase::Symbol("VELMARINIFILE"),
      xbase::Value(std::make_shared<framework::INIFILE>(settings::configurationPath())));
}

// QSONOTIZ.DBF of the program folder `folder` with `notes` in record order, and its index.
inline void makeNotesTable(const os::testing::ScratchFolder& folder,
                           const std::vector<Note>& notes) {
  const std::string path = folder / "QSONOTIZ.DBF";
  ASSERT_TRUE(table::createTable(path, table::structureOf(data::qsoNotizDefinition())));
  {
    table::WorkArea area;
    area.use(path, "", table::OpenOptions{false, false});
    for (const Note& n : notes) {
      ASSERT_TRUE(area.append());
      area.fieldPut(1, xbase::Value(n.first));
      area.fieldPut(2, xbase::Value(n.second));
    }
  }
  data::SideIndexOptions options;
  options.programFolder = folder.str() + "/";
  data::buildSideIndexes(options);
}

class BrowseTest : public shell::testing::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    browse::registerBrowseDialogClasses();
    useStandardConfiguration(folder);
    saved_ = settings::definitions();
    shell = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
    shell->setRect({0, 0, 1000, 760});
    shell->setStatusBar(std::make_unique<gui::StatusBar>());
    shell->show(gui::SW_SHOWNORMAL);
  }
  void TearDown() override {
    settings::definitions() = saved_;
    shell.reset();
    ProgramTest::TearDown();
  }

  void makeNotes(const std::vector<Note>& notes) { makeNotesTable(folder, notes); }

  // Every record of the notes table in record order: callsign (trimmed), deleted mark.
  std::vector<std::pair<std::string, bool>> noteRecords() {
    std::vector<std::pair<std::string, bool>> records;
    table::WorkArea area;
    area.use(folder / "QSONOTIZ.DBF", "", table::OpenOptions{true, true});
    for (std::uint32_t r = 1; r <= area.lastRec(); ++r) {
      area.goTo(r);
      std::string call = area.fieldGet(1).asString();
      call.erase(call.find_last_not_of(' ') + 1);
      records.emplace_back(call, area.deleted());
    }
    return records;
  }

  std::string statusMessage() const { return shell->statusBar()->message(); }

  std::shared_ptr<shell::WINSHELL> shell;

 private:
  settings::VEL_DEFINITIONS saved_;
};

}  // namespace browse::testing
