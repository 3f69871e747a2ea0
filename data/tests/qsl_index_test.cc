#include <gtest/gtest.h>

#include <filesystem>

#include "data/index_progress.h"
#include "data/log_database.h"
#include "data/log_file.h"
#include "data/log_index.h"
#include "data/tests/data_fixture.h"
#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/os/paths.h"
#include "platform/table/work_area.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"

namespace data {
namespace {

using testing::DataFolder;
using xbase::Value;

class QslIndexTest : public ::testing::Test {
 protected:
  void SetUp() override { registerLogDatabaseClasses(); }

  // Runs `f` with the progress dialogs recorded.
  void run(const std::function<void()>& f) {
    ProgressObserverGuard guard([this](const ProgressReport& r) { reports.push_back(r); });
    driver.run(f);
  }

  // CALLSIGNs of the controlling order from the top.
  static std::vector<std::string> walk(table::DbServer& s) {
    std::vector<std::string> calls;
    for (s.goTop(); !s.eof(); s.skip()) {
      std::string c = s.fieldGet(Value("CALLSIGN")).asString();
      calls.push_back(std::string(xbase::trimRight(c)));
    }
    return calls;
  }

  DataFolder folder;
  gui::test::Driver driver;
  std::vector<ProgressReport> reports;
};

TEST_F(QslIndexTest, OutgoingCardsListOnlyCardsToSendByCountryAndCall) {
  folder.create("VELMARW.DBF", logFileDefinition());
  {
    table::WorkArea area;
    area.use(folder / "VELMARW.DBF");
    struct {
      const char *call, *dxcc, *gqsl;
    } rows[] = {{"K1B", "K", "J"},   {"DL9Z", "DL", "Y"}, {"DL1A", "DL", "A"}, {"DL2A", "DL", "S"},
                {"DL3A", "DL", "N"}, {"DL4A", "DL", " "}, {"DL9Z", "DL", "J"}, {"DL5C", "DL", "J"}};
    for (const auto& r : rows) {
      area.append();
      area.fieldPut("CALLSIGN", Value(r.call));
      area.fieldPut("DXCC", Value(r.dxcc));
      area.fieldPut("GQSL", Value(r.gqsl));
    }
  }
  LOG_FILE log;
  ASSERT_TRUE(log.used());
  log.clearIndex();
  auto owner = gui::create<gui::DialogWindow>(nullptr, false);
  bool built = false;
  run([&] { built = CREATEGQSLINDEX(log, owner.get()); });
  ASSERT_TRUE(built);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].caption, "Index for outgoing QSLs");
  EXPECT_EQ(reports[0].text, "Indexing running...");
  EXPECT_EQ(reports[0].count, 8u);  // every record is visited
  EXPECT_EQ(reports[0].owner, owner.get());

  EXPECT_TRUE(std::filesystem::exists(folder / "__gqsl__.CDX"));
  auto info = log.area().orderInfo(0);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->keyExpr, "DXCC+CALLSIGN");
  EXPECT_EQ(info->forExpr, "GQSL = 'J' .or. GQSL = 'Y'");
  EXPECT_FALSE(info->unique);
  // Both QSOs with DL9Z, in record order.
  EXPECT_EQ(walk(log), (std::vector<std::string>{"DL5C", "DL9Z", "DL9Z", "K1B"}));
  log.goTop();
  log.skip();
  EXPECT_EQ(log.recNo(), 2u);
}

TEST_F(QslIndexTest, PrintTableOfOneRecordAndTheCallsByName) {
  auto fields = table::structureOf(logFileDefinition());
  fields.push_back({"DXCCMGR", 'C', 5});
  table::createTable(folder / "qsl_sort.dbf", fields);
  table::DbServer print;
  print.init(folder / "qsl_sort.dbf", false);
  ASSERT_TRUE(print.used());
  print.append();
  print.fieldPut(Value("CALLSIGN"), Value("W1AW"));
  print.fieldPut(Value("DXCCMGR"), Value("K"));
  Value self;
  run([&] { self = xbase::send(print, xbase::Symbol("__CREATESQSLINDEX"), {Value()}); });
  EXPECT_EQ(self.asObject(), &print);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].caption, "Index for selected QSOs");
  EXPECT_EQ(reports[0].total, 1u);
  EXPECT_EQ(reports[0].count, 1u);
  EXPECT_EQ(print.orderKeyCount(), 1u);
  EXPECT_EQ(print.orderInfo(table::DBOI_EXPRESSION).asString(), "DXCCMGR+CALLSIGN");

  // __CREATEINDEX by name: the new order becomes the server's order.
  run([&] {
    xbase::send(print, xbase::Symbol("__CREATEINDEX"),
                {Value(), Value("bycall"), Value(folder / "extra"), Value("CALLSIGN"), Value(),
                 Value(false), Value("Caption"), Value("Text")});
  });
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1].caption, "Caption");
  EXPECT_EQ(reports[1].text, "Text");
  EXPECT_TRUE(std::filesystem::exists(folder / "extra.CDX"));
  EXPECT_TRUE(os::sameName(print.orderInfo(table::DBOI_NAME).asString(), "bycall"));
}

TEST_F(QslIndexTest, FailuresAreShownInBoxes) {
  table::DbServer closed;
  driver.expectMessageBox({"ERROR", "Error Creating Order : __gqsl__"});
  run([&] { EXPECT_FALSE(CREATEGQSLINDEX(closed, nullptr)); });
  folder.create("VELMARW.DBF", logFileDefinition());
  LOG_FILE log;
  driver.expectMessageBox({"ERROR", "Error Creating Order : bad"});
  run([&] {
    EXPECT_FALSE(
        CREATEINDEX(log, nullptr, "bad", folder / "bad", "NOSUCHFIELD+", {}, false, "c", "t"));
  });
  EXPECT_EQ(driver.messageBoxes().back().icon(), gui::MB_ICONERROR);
}

}  // namespace
}  // namespace data
