// A program folder with three configurations (Standard, IARU-Fieldday and Field.Day), the
// Standard one active with a 1234-QSO log in the program folder and the Fieldday one naming a
// second log in another folder; the shell shown, CAT links recorded by the shell's fakes. The
// program-wide values are put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "config/config_classes.h"
#include "data/log_location.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "framework/message_box.h"
#include "platform/gui/desktop.h"
#include "platform/gui/listbox.h"
#include "platform/gui/message_box.h"
#include "platform/gui/test/driver.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/table_settings.h"
#include "platform/xbase/settings.h"
#include "radio/messages.h"
#include "settings/config_file.h"
#include "settings/config_reading.h"
#include "settings/settings.h"
#include "shell/app.h"
#include "shell/program_home.h"
#include "shell/tests/cat_link_fakes.h"
#include "shell/tests/fixture_files.h"
#include "shell/winshell.h"

namespace config::testing {

class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousProgram_ = os::programFolder();
    previousWorking_ = os::workingFolder();
    previousTables_ = table::tableSettings();
    previousDates_ = xbase::settings().dateFormat;
    ASSERT_EQ(shell::fillProgramFolder(folder.str(),
                                       {VELMAR_SOURCE_DIR "/resources", VELMAR_BUILD_RESOURCES}),
              "");
    os::setProgramFolder(folder.str());
    os::setWorkingFolder(folder.str());
    // The boxes of the layers below reach the screen as the program's start connects them.
    framework::setMessageBox([](const framework::MessageBoxRequest& r) {
      return gui::messageBox(gui::activeWindow(), r.text, r.title, r.style);
    });
    shell::registerProgramClasses();
    registerConfigClasses();
    shell::testing::registerFakeCatLinks();
    shell::testing::catScript() = {};
    writeConfigurations();
    shell::testing::makeLog(folder / "MYLOG.DBF", 1234);
    std::filesystem::create_directories(folder / "second");
    shell::testing::makeLog(folder / "second/FDLOG.DBF", 7);
    folder.write("velmar.ini", "[Velmar_Config]\nActual_Config=STANDARD\n");
    activate("Standard");
    shell = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
    shell->show(gui::SW_SHOWNORMAL);
    driver.run([&] { ASSERT_TRUE(shell->BUILD()); });
  }
  void TearDown() override {
    gui::destroyAllWindows();
    framework::setMessageBox({});
    shell::testing::unregisterFakeCatLinks();
    framework::AXITGLOBAL();
    lang::unload();
    os::setWorkingFolder(previousWorking_);
    os::setProgramFolder(previousProgram_);
    table::tableSettings() = previousTables_;
    xbase::settings().dateFormat = previousDates_;
    data::setLogLocation(previousProgram_, "VELMARW");
    data::setQsoDates({}, {});
    framework::setActiveConfiguration("");
  }

  void writeConfigurations() {
    const std::string root = folder.str() + "/";
    folder.write("VelCfg/Standard.cfg",
                 "[velmar_paths]\nLogfile_Path=" + root +
                     "\nLogfile_name=MYLOG\n[velmar_config_general]\nlanguage=ENGLISH\n"
                     "dateformat=AMERICAN\nownCallsign=DL1ABC\nConfigurationNbr=1\n");
    folder.write("VelCfg/IARU-Fieldday.cfg",
                 "[velmar_paths]\nLogfile_Path=" + root +
                     "second/\nLogfile_name=FDLOG\n[velmar_config_general]\nlanguage=GERMAN\n"
                     "dateformat=EUROPEAN\nownCallsign=DL0FD\nConfigurationNbr=10\n"
                     "[velmar_contest]\ncontestmode=YES\ncontestpunkte=FD\n"
                     "[velmar_cat]\nCatActive=YES\nCatCom=COM1\n"
                     "[velmar_search_bands]\nBand160M=160\n[DiplomModes]\nDXCC_CW1=XCW\n");
    folder.write("VelCfg/Field.Day.cfg",
                 "[velmar_config_general]\nownCallsign=DL2FD\nConfigurationNbr=2\n");
  }

  // Makes `name` active as the start does.
  void activate(const std::string& name) {
    framework::setActiveConfiguration(name);
    framework::SETGLOBAL(
        xbase::Symbol("VELMARINIFILE"),
        xbase::Value(std::make_shared<framework::INIFILE>(settings::configurationPath())));
    settings::GETINIVALUES();
    radio::SETGENERALVALUES();
  }

  // Chooses the menu command `event` and runs `action` in the modal dialog `className` (of type
  // D) it opens, which is closed afterwards unless the action ended it.
  template <typename D>
  void withDialog(const char* event, const char* className, const std::function<void(D&)>& action) {
    driver.expectDialog(xbase::Symbol(className), [&](gui::DialogWindow& d) {
      auto& dialog = static_cast<D&>(d);
      action(dialog);
      if (!dialog.ended()) dialog.close();
    });
    ASSERT_TRUE(driver.chooseMenuItem(*shell, xbase::Symbol(event)));
    EXPECT_TRUE(driver.expectationsMet());
  }

  // A click on item `index` of a list box, as the operator makes it.
  void clickItem(gui::ListBox& list, int index) {
    driver.click(list, {10, list.canvasArea().height - (index * gui::ListBox::kItemHeight + 8)});
  }

  // The keys of the sections as python3's configparser reads them back, "section:key=value",
  // joined by `separator`.
  std::string readBack(const std::string& section, const std::string& separator = ",") {
    const std::string script =
        "import configparser,sys\nc=configparser.ConfigParser(interpolation=None)\n"
        "c.optionxform=str\nc.read(sys.argv[1],encoding='cp1252')\n"
        "s=sys.argv[2]\nprint(sys.argv[3].join(k+'='+v for k,v in c[s].items()) if "
        "c.has_section(s) else '')\n";
    folder.write("readback.py", script);
    const std::string command = "python3 '" + (folder / "readback.py") + "' '" +
                                (folder / "VelCfg/Standard.cfg") + "' '" + section + "' '" +
                                separator + "'";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
      char buffer[4096];
      while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
      ::pclose(pipe);
    }
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }

  // One key as readBack() gives it; "<missing>" when the section has no such key.
  std::string readBackKey(const std::string& section, const std::string& key) {
    const std::string all = "," + readBack(section) + ",";
    const auto at = all.find("," + key + "=");
    if (at == std::string::npos) return "<missing>";
    const auto from = at + key.size() + 2;
    return all.substr(from, all.find(',', from) - from);
  }

  std::string statusText(const char* item) const {
    return shell->statusBar()->itemText(xbase::Symbol(item));
  }

  os::testing::ScratchFolder folder;
  gui::test::Driver driver;
  std::shared_ptr<shell::WINSHELL> shell;

 private:
  std::string previousProgram_;
  std::string previousWorking_;
  table::TableSettings previousTables_;
  std::string previousDates_;
};

}  // namespace config::testing
