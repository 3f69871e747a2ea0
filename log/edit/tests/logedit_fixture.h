// A program folder whose log holds 1234 QSOs (record 10 deleted, a "#" left over in record 5,
// "M" in record 3, US states on the W1AW QSOs), the browse and log classes registered, a shell
// shown, and the log editor opened on request.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "browse/colour_classes.h"
#include "browse/tests/browse_fixture.h"
#include "data/log_file.h"
#include "data/log_index.h"
#include "data/log_location.h"
#include "log/edit/logedit.h"
#include "log/edit/logfile_pages.h"
#include "log/log_classes.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/date.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"

namespace logbook::testing {

inline constexpr std::uint32_t kQsos = 1234;
inline constexpr const char* kCalls[] = {"K1ZZ", "DL1ABC", "F5AA", "DK2AB",
                                         "W1AW", "DL5XYZ", "G3ABC"};

// The callsign of record `r` of the fixture log.
inline std::string callOf(std::uint32_t r) {
  return kCalls[r % 7];
}

class LogEditTest : public browse::testing::BrowseTest {
 protected:
  void SetUp() override {
    BrowseTest::SetUp();
    browse::registerBrowseColourClasses();
    registerLogClasses();
    data::setLogLocation(folder.str() + "/", "VELMARW");
    radio::velBands().CREATEBANDSARRAY();
    writeLog();
  }

  void writeLog() {
    const std::string file = folder / "VELMARW.DBF";
    std::filesystem::remove(folder / "VELMARW.CDX");
    ASSERT_TRUE(table::createTable(file, table::structureOf(data::logFileDefinition())));
    table::WorkArea log;
    log.use(file, "", table::OpenOptions{false, false});
    const xbase::Date first = xbase::STOD("20040101");
    for (std::uint32_t r = 1; r <= kQsos; ++r) {
      ASSERT_TRUE(log.append());
      log.fieldPut(log.fieldPos("CALLSIGN"), xbase::Value(callOf(r)));
      log.fieldPut(log.fieldPos("DATUM"), xbase::Value(first + int(r)));
      log.fieldPut(log.fieldPos("AZEIT"), xbase::Value("12:00"));
      log.fieldPut(log.fieldPos("FREQ"), xbase::Value(r % 2 ? "7.050" : "14.070"));
      log.fieldPut(log.fieldPos("BAND"), xbase::Value(r % 2 ? 40.0 : 20.0));
      log.fieldPut(log.fieldPos("MODE"), xbase::Value("SSB"));
      log.fieldPut(log.fieldPos("BEM"), xbase::Value(r == 700 ? "XABCY" : "remark"));
      log.fieldPut(log.fieldPos("SQSL"), xbase::Value(r == 3 ? "M" : r == 5 ? "#" : " "));
      if (callOf(r) == "W1AW") log.fieldPut(log.fieldPos("USSTATE"), xbase::Value("CT"));
      if (r == 10) log.deleteRecord();
    }
    ASSERT_EQ(table::createOrders(log, "", data::logOrderSpecs()), table::CreateResult::kOk);
  }

  std::shared_ptr<LOGEDIT> open() {
    auto w = gui::create<LOGEDIT>(shell.get());
    w->show(gui::SW_SHOWNORMAL);
    return w;
  }

  // Field `name` of record `r` as stored, read through a work area of its own.
  static std::string stored(const std::string& path, std::uint32_t r, const char* name) {
    table::WorkArea log;
    log.use(path, "", table::OpenOptions{true, true});
    log.goTo(r);
    const xbase::Value v = log.fieldGet(log.fieldPos(name));
    if (v.isDate()) return xbase::DTOS(v.asDate());
    if (v.isNumber()) return std::to_string(int(v.asNumber()));
    return xbase::TRIM(v.asString());
  }
  std::string stored(std::uint32_t r, const char* name) const {
    return stored(folder / "VELMARW.DBF", r, name);
  }
  static std::string field(LOGEDIT& w, const char* name) {
    return xbase::TRIM(w.server()->fieldGet(xbase::Value(name)).asString());
  }
  static std::string caption(std::uint32_t record, const std::string& suffix = {}) {
    return lang::textOr(1136, "LogEdit") + std::string(10, ' ') +
           "Record: " + std::to_string(record) + suffix;
  }
  framework::BRWBBROWSER& grid(LOGEDIT& w) { return *w.gridPage()->LOGFILEBROWSER(); }
  // Moves the grid's cursor to `field`'s column; false when the grid has none.
  bool toColumn(LOGEDIT& w, const char* field) {
    grid::Column* c = grid(w).findColumn(xbase::Symbol(field));
    return c && grid(w).setCurrentColumn(grid(w).positionOf(*c));
  }
};

}  // namespace logbook::testing
