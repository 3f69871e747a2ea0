// A program folder for the refresh-log tests: small country tables (DL, K, Mount Athos, UA and
// its pre-1994 pseudo prefix, VK with a group of additional entities, Y2 that became DL, and a
// prefix ZZ whose country is missing), the equipment tables, the shipped band
// table, and logs written from rows of field values. Stand-ins for the classes other folders
// register by name: the prefix choice and the equipment tables.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/log_file.h"
#include "data/log_location.h"
#include "data/ref_lists.h"
#include "data/reference_layouts.h"
#include "framework/windows/dlgwindow.h"
#include "maintenance/maintenance_classes.h"
#include "maintenance/refreshlogfile.h"
#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/dbserver.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"
#include "settings/settings.h"
#include "shell/app.h"

namespace maintenance::testing {

using Row = std::map<std::string, xbase::Value>;

// Writes `rows` into a new table of `definition` at `file`, with the orders in `index` when
// given.
inline void writeRows(const std::string& file, const table::ServerDefinition& definition,
                      const std::vector<Row>& rows, const std::string& index = {},
                      const std::vector<table::OrderSpec>& orders = {}) {
  ASSERT_TRUE(table::createTable(file, table::structureOf(definition)));
  table::WorkArea area;
  area.use(file, "", table::OpenOptions{false, false});
  for (const Row& row : rows) {
    area.append();
    for (const auto& [name, value] : row) area.fieldPut(name, value);
  }
  if (!index.empty()) {
    ASSERT_EQ(table::createOrders(area, index, orders), table::CreateResult::kOk);
  }
}

inline void writeReference(const std::string& folder, const data::ReferenceLayout& layout,
                           const std::vector<Row>& rows) {
  writeRows(folder + std::string(layout.definition.fileName), layout.definition, rows,
            folder + std::string(layout.indexFile), data::orderSpecs(layout));
}

inline Row country(const char* ref, const char* dxcc, const char* zone, const char* wae,
                   xbase::Date from = {}, xbase::Date until = {}, const char* group = "") {
  return {{"REF_LA", ref},      {"DXCC", dxcc}, {"ZN", zone},     {"CN", "EU"},
          {"ITU", "28"},        {"WAE", wae},   {"LAND", dxcc},   {"VON_DATUM", from},
          {"BIS_DATUM", until}, {"WPR", group}, {"FIRST_LAND", 1}};
}

inline Row oblast(Row row, const char* value) {
  row["OBLAST"] = value;
  return row;
}

inline xbase::Date day(int y, int m, int d) {
  return xbase::Date::fromYmd(y, m, d);
}

// The prefix choice as the entry window offers it, reduced to what a run uses: AUSWAHL, the
// highlighted entry, and SHOWCANCEL. `pick` ends with an entry; `cancelRun` is its Cancel.
class PrefixChoice : public framework::DLGWINDOW {
 public:
  explicit PrefixChoice(gui::Window* owner) : DLGWINDOW(owner, true) {}
  xbase::Symbol className() const override { return xbase::Symbol("DLGPREFIX"); }
  void pick(int i) {
    chosen = entries.at(std::size_t(i));
    ENDDIALOG(1);
  }
  void cancelRun() {
    chosen = entries.at(0);
    if (owner()) xbase::sendIfPresent(*owner(), xbase::Symbol("CANCELPB"));
    ENDDIALOG(1);
  }
  std::vector<std::string> entries;
  std::string chosen;
};

inline void definePrefixChoice() {
  xbase::defineClass<PrefixChoice>("DLGPREFIX")
      .inherits("DLGWINDOW")
      .factory([](gui::Window* owner) { return gui::create<PrefixChoice>(owner).get(); })
      .access("AUSWAHL", [](PrefixChoice& d) { return d.chosen; })
      .assign("AUSWAHL",
              [](PrefixChoice& d, xbase::Value v) {
                for (const xbase::Value& e : v.asArray().items()) d.entries.push_back(e.asString());
              })
      .method("SHOWCANCEL", [](PrefixChoice&) {});
}

// An equipment table of the program folder opened by name, as the station folder's servers do.
inline void defineEquipmentTable(const char* className, const char* file) {
  xbase::defineClass<table::DbServer>(className).factory([file] {
    auto server = std::make_shared<table::DbServer>();
    server->init(xbase::Value(os::programFolder() + file), xbase::Value(true));
    return server;
  });
}

class RefreshTest : public ::testing::Test {
 protected:
  RefreshTest() {
    program = folder.str() + "/";
    os::setProgramFolder(program);
    os::setWorkingFolder(folder.str());
    shell::registerProgramClasses();
    registerMaintenanceClasses();
    definePrefixChoice();
    defineEquipmentTable("RIG_ANT_FILE", "ant.dbf");
    defineEquipmentTable("RIG_TX_FILE", "tx.dbf");
    settings::definitions().DEF_LANGUAGE = 2;
    writeCountries();
    folder.write("velfreq.ini",
                 os::testing::ScratchFolder::readFile(VELMAR_SOURCE_DIR "/resources/velfreq.ini"));
    radio::velBands().CREATESTANDARDBANDSARRAY();
    folder.write("lang/VELMARUK.txt", os::testing::ScratchFolder::readFile(
                                          VELMAR_SOURCE_DIR "/resources/lang/VELMARUK.txt"));
    lang::load(program + "VELMARUK.DLL");
    data::setLogLocation(program, "ACTIVE");
  }
  ~RefreshTest() override {
    gui::destroyAllWindows();
    lang::unload();
    for (const char* name : {"DLGPREFIX", "RIG_ANT_FILE", "RIG_TX_FILE"})
      xbase::forgetClass(xbase::Symbol(name));
    radio::velBands() = radio::VEL_BANDS();
    data::setLogLocation("", "VELMARW");
    os::setProgramFolder("");
  }

  void writeCountries() {
    writeReference(program, data::lanLayout(),
                   {country("1", "DL", "14", "DL"), country("2", "K", "05", ""),
                    country("3", "SV/A", "20", "SY"), oblast(country("4", "UA", "16", "UA"), "13"),
                    country("5", "VK", "30", "", {}, {}, "VK0"), country("6", "U", "17", "U"),
                    country("7", "Y2", "14", "Y2", {}, day(1990, 10, 2)),
                    country("7", "DL", "14", "DL", day(1990, 10, 3))});
    writeReference(program, data::lazLayout(),
                   {{{"PREFIX", "DL"}, {"REF_LA", "1"}},
                    {{"PREFIX", "W"}, {"REF_LA", "2"}},
                    {{"PREFIX", "SVA"}, {"REF_LA", "3"}},
                    {{"PREFIX", "UA"}, {"REF_LA", "4"}},
                    {{"PREFIX", "VK"}, {"REF_LA", "5"}},
                    {{"PREFIX", "_A"}, {"REF_LA", "6"}},
                    {{"PREFIX", "Y2"}, {"REF_LA", "7"}},
                    {{"PREFIX", "ZZ"}, {"REF_LA", "9"}}});
    writeReference(program, data::synonymLayout(), {});
    writeReference(program, data::la1nLayout(),
                   {{{"WPR", "VK0"},
                     {"LAND", "Heard Island"},
                     {"DXCC", "VK0H"},
                     {"ZN", "39"},
                     {"CN", "AF"},
                     {"ITU", "68"},
                     {"WAE", ""}},
                    {{"WPR", "VK0"},
                     {"LAND", "Macquarie Island"},
                     {"DXCC", "VK0M"},
                     {"ZN", "30"},
                     {"CN", "OC"},
                     {"ITU", "60"},
                     {"WAE", ""}}});
  }

  // A log at program folder + `name` with `rows`.
  std::string writeLog(const std::string& name, const std::vector<Row>& rows) {
    const std::string file = program + name;
    writeRows(file, data::logFileDefinition(), rows);
    return file;
  }
  // The stored text (trailing blanks kept) of `field` in record `recno` of `file`.
  static std::string stored(const std::string& file, std::uint32_t recno, const char* field) {
    table::WorkArea area;
    area.use(file, "", table::OpenOptions{true, true});
    area.goTo(recno);
    const xbase::Value v = area.fieldGet(field);
    return v.isString() ? v.asString() : v.isNumber() ? std::to_string(int(v.asNumber())) : "";
  }

  REFRESHLOGFILE& open() {
    auto w = gui::create<REFRESHLOGFILE>(nullptr);
    w->show(gui::SW_SHOWNORMAL);
    return *w;
  }
  static gui::Button& box(REFRESHLOGFILE& w, const char* name) { return *w.button(name); }
  // Names `file` and presses Start.
  void start(REFRESHLOGFILE& w, const std::string& file) {
    w.control("LOGFILESLE")->setCaption(file);
    driver.run([&] { box(w, "STARTPB").click(); });
  }
  void expectSummary(const std::string& text = {}) {
    driver.expectMessageBox(
        {"", text.empty() ? lang::textOr(2335, "Refresh Logfile complete") : text});
  }

  os::testing::ScratchFolder folder;
  std::string program;
  gui::test::Driver driver;
};

}  // namespace maintenance::testing
