// The station, transceiver and antenna lists over tables of their own: the frequency and the
// "described" filters, and a pick handing the ID back and ending the list.
#include <gtest/gtest.h>

#include "browse/tests/picker_fixture.h"
#include "data/ref_lists.h"
#include "framework/grid/column_layout.h"
#include "framework/inifile.h"
#include "platform/gui/layout.h"
#include "platform/gui/messages.h"
#include "platform/os/sound.h"
#include "platform/table/order_create.h"
#include "platform/xbase/object_model.h"
#include "station/equipment_tables.h"
#include "station/station_classes.h"
#include "station/station_pickers.h"

namespace station {
namespace {

using xbase::Symbol;
using xbase::Value;
using Rows = std::vector<std::vector<std::pair<std::string, std::string>>>;

class StationPickerTest : public browse::testing::PickerTest {
 protected:
  void SetUp() override {
    PickerTest::SetUp();
    registerStationClasses();
  }
  void writeIndexed(const std::string& file, const table::ServerDefinition& d, const Rows& rows,
                    const std::string& bag, const std::string& tag) {
    writeTable(file, d, rows);
    table::WorkArea area;
    area.use(scratch_.str() + "/" + file, "", table::OpenOptions{false, false});
    ASSERT_EQ(table::createOrders(area, scratch_.str() + "/" + bag, {table::OrderSpec(tag, "ID")}),
              table::CreateResult::kOk);
  }
  // Three stations, in record order not by ID; S3 without antenna, S4 with blank limits.
  void writeStations() {
    writeIndexed("station.dbf", data::rigFileDefinition(),
                 {{{"ID", "S2"},
                   {"STATION", "IC-7300"},
                   {"ANTENNE", "Dipole"},
                   {"LOW_QRG", "14"},
                   {"HIGH_QRG", "14.35"}},
                  {{"ID", "S1"},
                   {"STATION", "FT-1000"},
                   {"ANTENNE", "Beam"},
                   {"LOW_QRG", "1.8"},
                   {"HIGH_QRG", "30"}},
                  {{"ID", "S3"}, {"STATION", "TS-50"}, {"LOW_QRG", "14.195"}, {"HIGH_QRG", "14.2"}},
                  {{"ID", "S4"}, {"STATION", "FT-817"}, {"ANTENNE", "Whip"}}},
                 "station.CDX", "station");
  }
  EquipmentPicker& open(const char* className) {
    Value made = xbase::createInstance(Symbol(className), {shellWindow->value()});
    auto* picker = made.objectAs<EquipmentPicker>();
    EXPECT_NE(picker, nullptr);
    xbase::set(*picker, Symbol("SETCALLINPUT"), caller->value());
    return *picker;
  }
};

TEST_F(StationPickerTest, TheFrequencyFilterKeepsRangesHoldingItBothEndsIncludedInIdOrder) {
  writeStations();
  struct Case {
    const char* qrg;
    std::vector<std::string> ids;
  } cases[] = {{"14.195", {"S1", "S2", "S3"}},
               {"14.35", {"S1", "S2"}},
               {"14", {"S1", "S2"}},
               {"3.5", {"S1"}},
               {"50", {}},
               {" 14.195 MHz", {"S1", "S2", "S3"}},  // read by its leading number
               {"", {"S4"}}};                        // 0: the blank limits only
  for (const Case& c : cases) {
    SCOPED_TRACE(c.qrg);
    EquipmentPicker& picker = open("SHOWRIGS");
    EXPECT_TRUE(xbase::send(picker, Symbol("SETRIGFILTERQRG"), {Value(c.qrg)}).asLogic());
    EXPECT_EQ(shown(picker), c.ids);
    picker.destroy();
  }
}

TEST_F(StationPickerTest, AllKeepsTheDescribedRecordsOfEachKind) {
  writeStations();
  writeIndexed("tx.dbf", data::rigTxFileDefinition(),
               {{{"ID", "T2"}, {"STATION", "IC-705"}}, {{"ID", "T1"}}}, "tx.CDX", "tx");
  writeIndexed("ant.dbf", data::rigAntFileDefinition(),
               {{{"ID", "A1"}, {"ANTENNE", "Vertical"}}, {{"ID", "A2"}}}, "ant.CDX", "ant");
  struct Case {
    const char* className;
    std::vector<std::string> ids;
  } cases[] = {{"SHOWRIGS", {"S1", "S2", "S4"}}, {"SHOWTXS", {"T2"}}, {"SHOWANTS", {"A1"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    EquipmentPicker& picker = open(c.className);
    EXPECT_EQ(picker.className(), Symbol(c.className));
    xbase::send(picker, Symbol("SETRIGFILTERNOTEMPTY"));
    EXPECT_EQ(shown(picker), c.ids);
    picker.destroy();
  }
  // The order files are the lists' own, in the program folder.
  for (const char* bag : {"rigctm.cdx", "txctm.cdx", "antctm.cdx"})
    EXPECT_TRUE(std::filesystem::exists(scratch_.path() / bag)) << bag;
}

TEST_F(StationPickerTest, EnterF12AndADoubleClickPickTheIdAndEndTheList) {
  writeIndexed("ant.dbf", data::rigAntFileDefinition(),
               {{{"ID", "A1"}, {"ANTENNE", "Vertical"}}, {{"ID", "A2"}, {"ANTENNE", "Yagi"}}},
               "ant.CDX", "ant");
  for (int how : {0, 1, 2}) {
    SCOPED_TRACE(how);
    caller->calls.clear();
    EquipmentPicker& picker = open("SHOWANTS");
    picker.SETRIGFILTERNOTEMPTY();
    picker.show(gui::SW_SHOWNORMAL);
    picker.grid()->setFocus();
    picker.grid()->skip(1);
    if (how == 2)
      xbase::send(picker, Symbol("CELLDOUBLECLICK"), {Value()});
    else
      EXPECT_TRUE(driver.pressKey(how == 0 ? gui::VK_RETURN : gui::VK_F12));
    driver.drain();
    EXPECT_EQ(caller->calls, (std::vector<std::string>{"PUTANT A2  ", "CLEARANT"}));
    EXPECT_EQ(driver.find(Symbol("SHOWANTS")), nullptr);
  }
}

// A list ends its grid with it, whether its caller destroys it or its own pick ends it, while a
// value still holds the window: the table is let go of at once, and the end of the window
// reaches nothing of the grid that went before it.
TEST_F(StationPickerTest, AnEndedListLetsGoOfItsTableAndReachesNoGridThatEnded) {
  writeStations();
  for (bool picked : {false, true}) {
    SCOPED_TRACE(picked);
    EquipmentPicker& picker = open("SHOWRIGS");
    picker.SETRIGFILTERNOTEMPTY();
    picker.show(gui::SW_SHOWNORMAL);
    std::shared_ptr<gui::Window> held = picker.shared_from_this();
    {
      // Let go of before the window's end, so that the grid's memory is freed by then.
      std::weak_ptr<gui::Window> grid = picker.grid()->shared_from_this();
      if (picked) {
        picker.grid()->setFocus();
        EXPECT_TRUE(driver.pressKey(gui::VK_RETURN));
        driver.drain();
      } else {
        picker.destroy();
      }
      EXPECT_TRUE(grid.expired());
    }
    EXPECT_EQ(picker.grid(), nullptr);
    ASSERT_NE(picker.table(), nullptr);
    EXPECT_FALSE(picker.table()->used());
    held.reset();
  }
}

TEST_F(StationPickerTest, ClosingTellsTheCallerAndAMissingTableGivesAnEmptyList) {
  EquipmentPicker& picker = open("SHOWTXS");
  EXPECT_FALSE(picker.SETRIGFILTERQRG("14.1"));
  picker.show(gui::SW_SHOWNORMAL);
  EXPECT_TRUE(driver.close(picker));
  EXPECT_EQ(caller->calls, std::vector<std::string>{"CLEARTX"});
}

TEST_F(StationPickerTest, CaptionsColumnsAndSizesOfTheThreeLists) {
  writeStations();
  writeIndexed("tx.dbf", data::rigTxFileDefinition(), {{{"ID", "T1"}}}, "tx.CDX", "tx");
  writeIndexed("ant.dbf", data::rigAntFileDefinition(), {{{"ID", "A1"}}}, "ant.CDX", "ant");
  struct Case {
    const char* className;
    const char* caption;
    std::vector<std::pair<std::string, int>> columns;
    int widthDlu;
  } cases[] = {
      {"SHOWRIGS", "RIGs", {{"ID", 40}, {"Station", 225}, {"Antenna", 225}, {"Power", 40}}, 382},
      {"SHOWTXS", "Transceivers", {{"ID", 40}, {"Station", 220}, {"Power", 40}}, 228},
      {"SHOWANTS", "Antennas", {{"ID", 40}, {"Antenna", 220}}, 229}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    EquipmentPicker& picker = open(c.className);
    EXPECT_EQ(picker.caption(), c.caption);
    std::vector<std::pair<std::string, int>> columns;
    for (const auto& column : picker.grid()->openColumns())
      columns.emplace_back(column->caption, column->width);
    EXPECT_EQ(columns, c.columns);
    // The frame comes on top of the layout's canvas.
    EXPECT_GE(picker.size().width, gui::dluToPixelsX(c.widthDlu));
    EXPECT_LT(picker.size().width, gui::dluToPixelsX(c.widthDlu) + 20);
    picker.destroy();
  }
}

TEST_F(StationPickerTest, TheListsTakeTheColoursOfTheIotaList) {
  writeIndexed("tx.dbf", data::rigTxFileDefinition(), {{{"ID", "T1"}}}, "tx.CDX", "tx");
  framework::CREATEBBROWSERINI(framework::layoutFileName(), "BrowserIota");
  framework::INIFILE(framework::layoutFileName())
      .writeString("BrowserIota", "NormalColorVG", "{ 1;2;3 }");
  EquipmentPicker& picker = open("SHOWTXS");
  ASSERT_EQ(picker.grid()->openColumns().size(), 3u);
  EXPECT_EQ(picker.grid()->openColumns()[1]->foreground, gui::RGB(1, 2, 3));
  picker.destroy();
}

TEST_F(StationPickerTest, AnEmptyListOnlyBeepsAndDeletedRecordsAreNeverOffered) {
  writeStations();
  {
    table::WorkArea area;
    area.use(scratch_.str() + "/station.dbf", "", table::OpenOptions{false, false});
    area.goTo(2);  // S1
    area.deleteRecord();
  }
  EquipmentPicker& picker = open("SHOWRIGS");
  picker.SETRIGFILTERNOTEMPTY();
  EXPECT_EQ(shown(picker), (std::vector<std::string>{"S2", "S4"}));
  picker.destroy();

  os::defaultSoundSink().clear();
  EquipmentPicker& empty = open("SHOWRIGS");
  empty.SETRIGFILTERQRG(" 50 MHz");
  empty.show(gui::SW_SHOWNORMAL);
  empty.CELLDOUBLECLICK(Value());
  EXPECT_TRUE(caller->calls.empty());
  EXPECT_EQ(os::defaultSoundSink().events().size(), 1u);
  EXPECT_NE(driver.find(Symbol("SHOWRIGS")), nullptr);
  EXPECT_TRUE(driver.close(empty));
}

TEST_F(StationPickerTest, TheFieldMenusSendTheListEvents) {
  struct Case {
    std::shared_ptr<gui::Menu> menu;
    std::vector<std::string> events;
  } cases[] = {{std::make_shared<RIGFILEMENU>(), {"_SHOWRIGN", "_SHOWRIGY"}},
               {std::make_shared<TXFILEMENU>(), {"_SHOWTXN", "_SHOWTXY"}},
               {std::make_shared<ANTFILEMENU>(), {"_SHOWANTN", "_SHOWANTY"}}};
  for (const Case& c : cases)
    for (const std::string& event : c.events)
      EXPECT_NE(c.menu->findId(c.menu->idOf(Symbol(event))), nullptr) << event;
  EXPECT_EQ(cases[0].menu->findId(cases[0].menu->idOf(Symbol("_SHOWRIGY")))->caption(),
            "Rig (QRG)");
}

}  // namespace
}  // namespace station
