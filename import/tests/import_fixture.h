// A program folder with the shipped data and reference tables, the shell shown and the import's
// classes registered, without language texts (the built-in ones show). The language flag is
// English unless a test sets it; the program-wide values are put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/windows/tabstandard.h"
#include "import/import_classes.h"
#include "import/qsoimport.h"
#include "import/tabqsoimportfields.h"
#include "import/tabqsoimportformating.h"
#include "import/tabqsoimportqslconv.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "settings/settings.h"
#include "shell/app.h"
#include "shell/program_home.h"
#include "shell/winshell.h"

namespace qsoimport::testing {

class ImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousProgram_ = os::programFolder();
    previousWorking_ = os::workingFolder();
    previousLanguage_ = settings::definitions().DEF_LANGUAGE;
    ASSERT_EQ(shell::fillProgramFolder(folder.str(),
                                       {VELMAR_SOURCE_DIR "/resources", VELMAR_BUILD_RESOURCES}),
              "");
    os::setProgramFolder(folder.str() + "/");
    os::setWorkingFolder(folder.str());
    shell::registerProgramClasses();
    registerImportClasses();
    settings::definitions().DEF_LANGUAGE = 2;
    shell = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
    shell->show(gui::SW_SHOWNORMAL);
  }
  void TearDown() override {
    gui::destroyAllWindows();
    settings::definitions().DEF_LANGUAGE = previousLanguage_;
    os::setWorkingFolder(previousWorking_);
    os::setProgramFolder(previousProgram_);
  }

  // The import window the menu command `event` opens.
  QSOIMPORT* open(const char* event) {
    EXPECT_TRUE(driver.chooseMenuItem(*shell, xbase::Symbol(event)));
    return dynamic_cast<QSOIMPORT*>(driver.find(xbase::Symbol("QSOIMPORT")));
  }

  template <class T = gui::Window>
  static T* control(const ImportPageVo& page, const std::string& name) {
    return dynamic_cast<T*>(page.control(name));
  }
  static bool enabled(const ImportPageVo& page, const std::string& name) {
    gui::Window* c = page.control(name);
    return c && c->isEnabled();
  }
  // Brings the page's tab to the front, as the user does before acting on it.
  void showPage(const ImportPageVo& page) {
    for (gui::Window* o = page.owner(); o; o = o->owner()) {
      auto* w = dynamic_cast<QSOIMPORT*>(o);
      auto* tabs = w ? dynamic_cast<framework::TABSTANDARD*>(w->control("TABCONTROL")) : nullptr;
      if (!tabs) continue;
      if (tabs->selectedTab() != page.className()) tabs->SELECTTAB(page.className());
      driver.drain();
      return;
    }
  }
  void tick(const ImportPageVo& page, const std::string& box) {
    showPage(page);
    auto* b = control<gui::Button>(page, box);
    ASSERT_NE(b, nullptr) << box;
    b->click();
    driver.drain();
  }

  os::testing::ScratchFolder folder;
  gui::test::Driver driver;
  std::shared_ptr<shell::WINSHELL> shell;

 private:
  std::string previousProgram_;
  std::string previousWorking_;
  std::uint8_t previousLanguage_ = 0;
};

}  // namespace qsoimport::testing
