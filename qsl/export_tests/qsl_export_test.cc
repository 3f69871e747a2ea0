// Exporting a QSL selection through the log's export dialog: the dialog's set-up per window, the
// file in route-country order, LoTW marks, and the mark step that follows with or without export.
#include <gtest/gtest.h>

#include "exchange/adif_reader.h"
#include "log/log_classes.h"
#include "qsl/tests/print_fixture.h"

namespace qsl {
namespace {

using testing::PrintRoadTest;
using xbase::Symbol;
using xbase::Value;

class QslExportTest : public PrintRoadTest {
 protected:
  void SetUp() override {
    PrintRoadTest::SetUp();
    logbook::registerLogClasses();
  }
  static bool checked(gui::Window& d, const char* box) {
    auto* b = dynamic_cast<gui::Button*>(child(d, box));
    return b && b->checked();
  }
};

TEST_F(QslExportTest, AllToSendGoByTheirOwnCountryMarkLotwAndAreBookedWhateverTheirType) {
  {
    table::WorkArea log;
    log.use(data::logTablePath(), {}, {.shared = false});
    log.goTo(1);
    log.fieldPut("LOTW_STATE", Value("C"));
  }
  QslWindow* w = open("_QSLSELECTALL");
  ASSERT_TRUE(w);
  driver.expectDialog(Symbol("EDIT_MARK"), [&](gui::DialogWindow& d) {
    EXPECT_FALSE(checked(d, "LE_MARK_ONLY_CB"));
    EXPECT_FALSE(child(d, "LE_MARK_ONLY_CB")->isEnabled());
    EXPECT_FALSE(checked(d, "LE_MARK_SORT_ORDER_CB"));
    EXPECT_EQ(xbase::TRIM(dynamic_cast<gui::Edit*>(child(d, "LE_MARK_FILENAME"))->currentText()),
              "QSLDATA");
    driver.click(*child(d, "LE_MARK_ADIF_RB"), {3, 3});
    driver.click(*child(d, "LE_MARK_REPLACE_RB"), {3, 3});
    driver.click(*child(d, "LE_MARK_LOTW_U"), {3, 3});
    driver.click(*child(d, "LE_MARK_START_PB"), {3, 3});
  });
  answerMark(0);
  run(*w, "_QSL_ADIF_ALL");
  EXPECT_TRUE(driver.expectationsMet());
  std::vector<std::string> calls;
  qsoimport::readAdifRecords(folder.read("QSLDATA.ADI"), [&](const auto& tags) {
    for (const qsoimport::AdifTag& t : tags)
      if (t.name == "CALL") calls.push_back(t.value);
    return true;
  });
  // Unticked "QSL Manager": EA8XX under its own country, between DL and K.
  EXPECT_EQ(calls, (std::vector<std::string>{"DL1ABC", "EA8/DL1ABC", "DL1XYZ", "EA8XX", "K1ZZ"}));
  EXPECT_EQ(stored(1, "LOTW_STATE"), "C");
  EXPECT_EQ(stored(6, "LOTW_STATE"), "U");
  EXPECT_EQ(stored(4, "LOTW_STATE"), "");
  // Every exported QSO is booked, the direct, electronic and other types too.
  EXPECT_EQ(gqsl(), (std::vector<std::string>{"S", "S", "S", "N", "S", "S", "J", "A"}));
}

TEST_F(QslExportTest, TheIncomingWindowTicksTheManagerAndAClosedDialogStillAsks) {
  QslWindow* w = open("_QSLEINGANG");
  ASSERT_TRUE(w);
  driver.expectDialog(Symbol("EDIT_MARK"), [&](gui::DialogWindow& d) {
    EXPECT_TRUE(checked(d, "LE_MARK_SORT_ORDER_CB"));
    driver.pressKey(gui::VK_ESCAPE);
  });
  answerMark(0);
  run(*w, "_QSL_ADIF_MARKED");
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(gqsl(), (std::vector<std::string>{"J", "S", "J", "S", "J", "Y", "J", "S"}));
  EXPECT_EQ(rows("qsl_adif.dbf"), (std::vector<std::string>{"DL1XYZ DL", "F5AA F", "OE5XX OE"}));
}

}  // namespace
}  // namespace qsl
