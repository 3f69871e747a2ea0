// The field order from the shell's menu: moving fields between and within the lists, the Mode
// toggle, what OK stores and refuses, and a stored order that does not hold. Headless.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/field_order.h"
#include "config/k_fields.h"
#include "config/tests/config_fixture.h"
#include "platform/gui/buttons.h"
#include "platform/os/sound.h"
#include "platform/xbase/object_model.h"
#include "settings/qso_entry_layout.h"

namespace config {
namespace {

using gui::test::BoxMatch;
using xbase::Symbol;

const Symbol kName("FELDNAME");
const Symbol kMode("FELDMODE");

class KFieldsTest : public testing::ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    os::defaultSoundSink().clear();
  }
  void withDialog(const std::function<void(K_FIELDS&)>& action) {
    ConfigTest::withDialog<K_FIELDS>("_K_FELDER", "K_FIELDS", action);
  }
  static void click(K_FIELDS& d, const char* button) { d.buttonClick(*d.control(button)); }
  // The captions of a list, each followed by its Mode when it is "+".
  static std::vector<std::string> rows(const gui::ListView* list) {
    std::vector<std::string> out;
    for (int r = 0; r < list->rowCount(); ++r)
      out.push_back(list->text(r, kName) + (list->text(r, kMode) == "+" ? "+" : ""));
    return out;
  }
  void doubleClick(gui::ListView& list, int row) {
    list.ensureVisible(row);
    const int y = gui::ListView::kHeaderHeight + (row - list.topRow()) * gui::ListView::kRowHeight;
    driver.send(list, gui::WM_LBUTTONDBLCLK, 0, gui::MAKELPARAM(5, y + 3));
  }
  std::vector<std::uint32_t> beeps() const {
    std::vector<std::uint32_t> types;
    for (const auto& e : os::defaultSoundSink().events())
      if (e.kind == os::RecordingSoundSink::Event::Kind::kBeep) types.push_back(e.type);
    return types;
  }
  std::string storedOrder() {
    const std::string all = readBack("Velmar_Config_Fields");
    const auto at = all.find("Qsoin_Fields=");
    return at == std::string::npos ? ""
                                   : all.substr(at + 13, all.find(",field_callsign") - at - 13);
  }
};

// Standard then OK stores the standard order of 241 characters and the box; excluding "Date"
// moves it behind the others.
TEST_F(KFieldsTest, OkStoresTheOrderTheListsShow) {
  struct Case {
    const char* what;
    bool excludeDate;
    bool mark;
    std::string begins;
  };
  const Case cases[] = {{"standard", false, true, settings::defaultQsoInFields()},
                        {"without Date", true, false, "1,26,0,0,2,1,1,0,3,2,1,0,"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    withDialog([&](K_FIELDS& d) {
      click(d, "PBSTANDARD");
      if (c.excludeDate) click(d, "PBEXCLUDE");
      static_cast<gui::CheckBox*>(d.control("CALLSIGNCB"))->setValue(xbase::Value(c.mark));
      click(d, "PBOK");
      EXPECT_TRUE(d.ended());
    });
    const std::string stored = storedOrder();
    EXPECT_EQ(stored.size(), 241u);
    EXPECT_EQ(stored.substr(0, c.begins.size()), c.begins);
    EXPECT_NE(
        readBack("Velmar_Config_Fields").find(c.mark ? "field_callsign=YES" : "field_callsign=NO"),
        std::string::npos);
    EXPECT_EQ(framework::GETGLOBAL(Symbol("QSOINCALLFIELD")), xbase::Value(c.mark));
    EXPECT_EQ(fieldOrderText(storedFieldOrder()), stored);
  }
}

// A moved field lands at the end of the other list, and back at the end of the left one; its Mode
// goes with it; a double click twice restores the Mode; the excluded fields keep their order
// across OK and a new opening.
TEST_F(KFieldsTest, MovesKeepTheModeAndLandAtTheEnd) {
  withDialog([&](K_FIELDS& d) {
    gui::ListView& left = *d.included();
    gui::ListView& right = *d.excluded();
    EXPECT_EQ(left.selectedRow(), 0);
    EXPECT_EQ(gui::focusWindow(), &left);
    doubleClick(left, 2);
    EXPECT_EQ(left.text(2, kMode), "+");
    EXPECT_EQ(left.selectedRow(), 2);
    click(d, "PBEXCLUDE");  // Mode+
    EXPECT_EQ(left.text(left.selectedRow(), kName), "Received report");
    left.selectRow(0);
    click(d, "PBEXCLUDE");  // Date
    EXPECT_EQ(rows(&right), (std::vector<std::string>{"Mode+", "Date"}));
    right.selectRow(0);
    click(d, "PBINCLUDE");
    EXPECT_EQ(rows(&left).back(), "Mode+");
    EXPECT_EQ(left.rowCount(), 25);
    doubleClick(left, 24);
    doubleClick(left, 24);
    EXPECT_EQ(rows(&left).back(), "Mode+");
    doubleClick(left, 24);
    EXPECT_EQ(rows(&left).back(), "Mode");
    left.selectRow(2);
    click(d, "PBEXCLUDE");  // Sent report behind Date
    click(d, "PBOK");
  });
  withDialog([&](K_FIELDS& d) {
    EXPECT_EQ(rows(d.excluded()), (std::vector<std::string>{"Date", "Sent report"}));
    EXPECT_EQ(rows(d.included()).back(), "Mode");
  });
}

// Up at the top, Down at the bottom or either without a selection sound the information beep
// and move nothing; Up and Down move the selected row, which stays selected.
TEST_F(KFieldsTest, UpAndDownMoveWithinTheLeftList) {
  withDialog([&](K_FIELDS& d) {
    gui::ListView& left = *d.included();
    const std::vector<std::string> standard = rows(&left);
    struct Case {
      int row;  // -1: none selected
      const char* button;
    };
    for (const Case& c :
         {Case{0, "PBUP"}, Case{25, "PBDOWN"}, Case{-1, "PBUP"}, Case{-1, "PBDOWN"}}) {
      os::defaultSoundSink().clear();
      left.selectRow(c.row);
      click(d, c.button);
      EXPECT_EQ(beeps(), (std::vector<std::uint32_t>{64})) << c.button << c.row;
      EXPECT_EQ(rows(&left), standard);
    }
    left.selectRow(1);
    click(d, "PBDOWN");
    click(d, "PBDOWN");
    EXPECT_EQ(left.selectedRow(), 3);
    EXPECT_EQ(left.text(3, kName), "Frequency");
    click(d, "PBUP");
    EXPECT_EQ(left.text(2, kName), "Frequency");
    EXPECT_EQ(gui::focusWindow(), &left);
    // The toggle by name, as an event names the list and the row.
    xbase::send(d, Symbol("LISTVIEWMOUSEBUTTONDOUBLECLICK"),
                {xbase::Value::checked(left), xbase::Value(1.0)});
    EXPECT_EQ(left.text(0, kMode), "+");
  });
}

// All fields out: OK beeps, says so and stores nothing; Standard then closing changes nothing;
// "<< All" with an empty right list changes nothing.
TEST_F(KFieldsTest, AnEmptyLeftListIsRefusedAndClosingStoresNothing) {
  const std::string file = folder.read("VelCfg/Standard.cfg");
  const xbase::Value order = framework::GETGLOBAL(Symbol("AQSOINFIELDS"));
  withDialog([&](K_FIELDS& d) {
    click(d, "PBINCLUDEALL");
    EXPECT_EQ(d.included()->rowCount(), 26);
    click(d, "PBEXCLUDEALL");
    EXPECT_EQ(d.included()->rowCount(), 0);
    EXPECT_EQ(rows(d.excluded()).front(), "Date");
    driver.expectMessageBox(BoxMatch{lang::text(1954), lang::text(1955)});
    click(d, "PBOK");
    EXPECT_FALSE(d.ended());
    EXPECT_EQ(beeps(), (std::vector<std::uint32_t>{48}));
    click(d, "PBSTANDARD");
  });
  EXPECT_EQ(folder.read("VelCfg/Standard.cfg"), file);
  EXPECT_EQ(framework::GETGLOBAL(Symbol("AQSOINFIELDS")), order);
}

// A stored order that repeats a field or a position, or leaves one out, opens as the standard
// order; a complete one opens as stored, hidden fields on the right.
TEST_F(KFieldsTest, AnIncompleteStoredOrderOpensAsTheStandard) {
  auto store = [](std::vector<settings::QsoInField> rows) {
    framework::SETGLOBAL(Symbol("AQSOINFIELDS"), settings::qsoInFieldsArray(rows));
  };
  std::vector<settings::QsoInField> repeated = settings::CONVQSOIN2ARR("");
  repeated[4] = {4, 5, 1, 0};
  std::vector<settings::QsoInField> samePlace = settings::CONVQSOIN2ARR("");
  samePlace[4] = {5, 4, 1, 0};
  std::vector<settings::QsoInField> short25 = settings::CONVQSOIN2ARR("");
  short25.pop_back();
  std::vector<settings::QsoInField> swapped = settings::CONVQSOIN2ARR("");
  swapped[0] = {1, 26, 0, 1};
  swapped[25] = {26, 1, 1, 0};
  struct Case {
    const char* what;
    std::vector<settings::QsoInField> stored;
    std::string first;
    int hidden;
  };
  const Case cases[] = {{"repeated field", repeated, "Date", 0},
                        {"repeated position", samePlace, "Date", 0},
                        {"25 rows", short25, "Date", 0},
                        {"complete", swapped, "Sat Name", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store(c.stored);
    withDialog([&](K_FIELDS& d) {
      EXPECT_EQ(d.included()->text(0, kName), c.first);
      EXPECT_EQ(d.excluded()->rowCount(), c.hidden);
      EXPECT_EQ(isCompleteOrder(d.shownOrder()), true);
    });
  }
}

}  // namespace
}  // namespace config
