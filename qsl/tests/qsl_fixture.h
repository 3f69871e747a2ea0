// A program folder with a small log for the QSL windows: the shell shown with its status bar,
// the browse and QSL classes registered, and the log in the order the windows expect (log1:
// callsign, date, start time).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "browse/browse_dialog_classes.h"
#include "browse/colour_classes.h"
#include "data/log_location.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "platform/gui/desktop.h"
#include "platform/gui/status_bar.h"
#include "platform/os/folders.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/date.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "qsl/qsl_classes.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "shell/tests/fixture_files.h"
#include "shell/tests/program_fixture.h"
#include "shell/winshell.h"

namespace qsl::testing {

// One QSO of the fixture log.
struct Qso {
  std::string prefix, callsign, suffix;
  xbase::Date date;
  std::string start, gqsl, eqsl, sqsl;
  bool deleted = false;
  std::string mode = "SSB", freq = "14.025", dxcc = "DL";
  double band = 20;
};

class QslTest : public shell::testing::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    browse::registerBrowseDialogClasses();
    browse::registerBrowseColourClasses();
    registerQslClasses();
    os::setWorkingFolder(folder.str());
    framework::setActiveConfiguration("Standard");
    folder.write("VelCfg/Standard.cfg", "");
    ini = std::make_shared<framework::INIFILE>(settings::configurationPath());
    framework::SETGLOBAL(xbase::Symbol("VELMARINIFILE"), xbase::Value(ini));
    data::setLogLocation(folder.str() + "/", "TESTLOG");
    saved_ = settings::definitions();
    settings::definitions() = settings::VEL_DEFINITIONS();
    makeLog(standardLog());
    shell = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
    shell->setRect({0, 0, 1200, 900});
    shell->setStatusBar(std::make_unique<gui::StatusBar>());
    shell->show(gui::SW_SHOWNORMAL);
  }
  void TearDown() override {
    gui::destroyAllWindows();
    shell.reset();
    settings::definitions() = saved_;
    ProgramTest::TearDown();
  }

  static xbase::Date day(int y, int m, int d) { return xbase::Date::fromYmd(y, m, d); }

  // Seven QSOs; marks "M" on three (one of them deleted, so the window shows two of the three),
  // another window's "#" on one. Record order differs from callsign order.
  static std::vector<Qso> standardLog() {
    return {{"", "K1ZZ", "", day(2020, 1, 6), "10:00", "S", "J", " "},
            {"", "DL1XYZ", "", day(2020, 1, 4), "09:00", "Y", "N", "M"},
            {"", "DL1ABC", "", day(2020, 1, 5), "11:00", "J", "J", "M"},
            {"", "F5AA", "P", day(2020, 1, 7), "12:00", "N", "E", "#"},
            {"EA8", "DL1ABC", "", day(2021, 3, 1), "08:30", "J", " ", "M"},
            {"", "DL0OLD", "", day(2019, 1, 1), "07:00", "J", "J", "M", true},
            {"", "OE5XX", "", day(2020, 2, 2), "13:00", "A", "R", " "}};
  }

  void makeLog(const std::vector<Qso>& qsos) {
    const std::string path = data::logTablePath();
    shell::testing::makeLog(path, 0);
    table::WorkArea log;
    log.use(path, {}, {.shared = false});
    std::uint32_t n = 0;
    for (const Qso& q : qsos) {
      log.append();
      log.fieldPut("PREFIX", xbase::Value(q.prefix));
      log.fieldPut("CALLSIGN", xbase::Value(q.callsign));
      log.fieldPut("SUFFIX", xbase::Value(q.suffix));
      log.fieldPut("DATUM", xbase::Value(q.date));
      log.fieldPut("AZEIT", xbase::Value(q.start));
      log.fieldPut("GQSL", xbase::Value(q.gqsl));
      log.fieldPut("EQSL", xbase::Value(q.eqsl));
      log.fieldPut("SQSL", xbase::Value(q.sqsl));
      log.fieldPut("LOTW_STATE", xbase::Value(" "));
      log.fieldPut("MODE", xbase::Value(q.mode));
      log.fieldPut("FREQ", xbase::Value(q.freq));
      log.fieldPut("DXCC", xbase::Value(q.dxcc));
      log.fieldPut("BAND", xbase::Value(q.band));
      log.fieldPut("QSONBR", xbase::Value(double(++n)));
      if (q.deleted) log.deleteRecord();
    }
    ASSERT_EQ(table::createOrder(log, {}, table::OrderSpec("log1", "CALLSIGN+DTOS(DATUM)+AZEIT")),
              table::CreateResult::kOk);
    log.commit();
  }

  // A field of record `recno` as stored now, trimmed.
  std::string stored(std::uint32_t recno, const char* field) {
    table::WorkArea log;
    log.use(data::logTablePath(), {}, {.shared = true, .readOnly = true});
    log.goTo(recno);
    const xbase::Value v = log.fieldGet(field);
    return v.isNumber() ? std::to_string(std::int64_t(v.asNumber())) : xbase::TRIM(v.asString());
  }

  // Chooses a command of the shell's main menu as a user does; while a child brings its own
  // menu, the shell runs the command as its menu would.
  void choose(std::string_view event) {
    shell->enableEvent(xbase::Symbol(event), true);
    if (shell->CURRENTCHILD())
      driver.run([&] { xbase::send(*shell, xbase::Symbol(event)); });
    else
      ASSERT_TRUE(driver.chooseMenuItem(*shell, xbase::Symbol(event))) << event;
  }

  std::shared_ptr<framework::INIFILE> ini;
  std::shared_ptr<shell::WINSHELL> shell;

 private:
  settings::VEL_DEFINITIONS saved_;
};

}  // namespace qsl::testing
