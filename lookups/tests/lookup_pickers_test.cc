// The IOTA and US-county pickers over small tables of their own, with a recording caller.
#include <gtest/gtest.h>

#include "browse/search_box.h"
#include "browse/tests/picker_fixture.h"
#include "data/ref_lists.h"
#include "data/small_tables.h"
#include "lookups/lookup_pickers.h"
#include "platform/gui/messages.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"

namespace lookups {
namespace {

using xbase::Symbol;
using xbase::Value;
using Strings = std::vector<std::string>;

// Gives each test the registered picker classes, an opener that wires the picker to the recording
// caller, and writers for the two tables. A test writes its table before it opens the picker that
// shows it.
class LookupPickerTest : public browse::testing::PickerTest {
 protected:
  void SetUp() override {
    PickerTest::SetUp();
    registerLookupClasses();
  }
  // Creates the picker by class name with the shell window as its argument, then sets the
  // recording caller as its SETCALLINPUT, which is how a pick ends up in caller->calls. T must be
  // the C++ class registered under className. The check is an EXPECT because gtest's ASSERT macros
  // cannot be used in a function that returns a value.
  template <typename T>
  T& open(const char* className) {
    Value made = xbase::createInstance(Symbol(className), {shellWindow->value()});
    T* picker = made.objectAs<T>();
    EXPECT_NE(picker, nullptr);
    xbase::set(*picker, Symbol("SETCALLINPUT"), caller->value());
    return *picker;
  }
  // The references are deliberately out of order, so a sorted result cannot come from the row
  // order. The bare "EU" row carries a continent but no island number.
  void writeIotas() {
    writeTable("iota.dbf", data::iotaDefinition(),
               {{{"IOTA", "EU005"}, {"DXCC", "G,GM"}, {"IOTANAME", "Great Britain"}},
                {{"IOTA", "EU"}, {"DXCC", "DL"}, {"IOTANAME", "continent only"}},
                {{"IOTA", "EU042"}, {"DXCC", "DL"}, {"IOTANAME", "Ostfriesische Inseln"}},
                {{"IOTA", "NA001"}, {"DXCC", "KL7,K"}, {"IOTANAME", "Aleutians"}},
                {{"IOTA", "EU001"}, {"DXCC", "SV5"}, {"IOTANAME", "Dodecanese"}},
                {{"IOTA", "AS004"}, {"DXCC", "5B4,ZC4"}, {"IOTANAME", "Cyprus"}}});
  }
  // Each entry is the whole USCOUNTY text, with state and county together in one field.
  void writeCounties(const Strings& entries) {
    std::vector<std::vector<std::pair<std::string, std::string>>> rows;
    for (const std::string& e : entries) rows.push_back({{"USCOUNTY", e}});
    writeTable("uscounty.dbf", data::usCountyDefinition(), rows);
  }
};

TEST_F(LookupPickerTest, IotaFiltersByContinentOrByEntityAndContinent) {
  writeIotas();
  struct Case {
    const char* what;
    std::vector<Value> args;
    Strings shown;
  } cases[] = {
      {"continent: a bare continent code is left out", {Value("EU")}, {"EU001", "EU005", "EU042"}},
      {"entity anywhere in the DXCC text", {Value("K"), Value("NA")}, {"NA001"}},
      {"entity on another continent", {Value("5B4"), Value("EU")}, {}},
      {"entity prefix inside a longer one", {Value("G"), Value("EU")}, {"EU005"}},
  };
  // One argument selects the continent filter, two select entity and continent. For example, K
  // with NA finds NA001 because K stands second in "KL7,K", while 5B4 with EU finds nothing, since
  // Cyprus is filed under AS.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SHOWIOTAS& picker = open<SHOWIOTAS>("SHOWIOTAS");
    const char* filter = c.args.size() == 1 ? "SETIOTAFILTERCONT" : "SETIOTAFILTERDXCC";
    EXPECT_TRUE(xbase::send(picker, Symbol(filter), c.args).asLogic());
    EXPECT_EQ(shown(picker), c.shown);
    picker.destroy();
  }
}

TEST_F(LookupPickerTest, AnIotaPickHandsTheReferenceWithTheFocusFlagAndEndsTheList) {
  writeIotas();
  SHOWIOTAS& picker = open<SHOWIOTAS>("SHOWIOTAS");
  picker.SETIOTAFILTERCONT("EU");
  picker.show(gui::SW_SHOWNORMAL);
  picker.grid()->setFocus();
  // The EU list is EU001, EU005, EU042, so one step down from the top row reaches EU005, the
  // reference the caller is expected to get.
  picker.grid()->skip(1);
  driver.pressKey(gui::VK_F12);
  driver.drain();
  EXPECT_EQ(caller->calls, (Strings{"PUTIOTA EU005, TRUE", "CLEARIOTA"}));
  EXPECT_EQ(driver.find(Symbol("SHOWIOTAS")), nullptr);
}

TEST_F(LookupPickerTest, ACountyFilterKeepsOneStateInCountyOrderAndIsRebuiltForTheNext) {
  writeCounties({"NY Queens", "CA Alameda", "NY Albany", "NYX Not a state", "ny lower"});
  SHOWUSCOUNTIES& picker = open<SHOWUSCOUNTIES>("SHOWUSCOUNTIES");
  EXPECT_EQ(picker.caption(), "US Counties");
  EXPECT_TRUE(picker.SETSTATEFILTER("NY"));
  // The filter compares the beginning of the entry with the two letters as written: "NYX Not a
  // state" is kept, while "ny lower" is dropped because case counts.
  EXPECT_EQ(shown(picker), (Strings{"NY Albany", "NY Queens", "NYX Not a state"}));
  EXPECT_TRUE(picker.SETSTATEFILTER("CA"));
  EXPECT_EQ(shown(picker), Strings{"CA Alameda"});
  EXPECT_TRUE(picker.CLEARSTATEFILTER());
  // Without a filter the rows come back in table order, so the first one written leads instead of
  // "CA Alameda".
  EXPECT_EQ(shown(picker).front(), "NY Queens");
  EXPECT_EQ(shown(picker).size(), 5u);
}

TEST_F(LookupPickerTest, ACountyPickSplitsStateAndCountyAndOnlyHidesTheList) {
  // The county name fills the entry to its 25th character: 22 characters arrive.
  writeCounties({"TX:Some Very Long CountyX", "NY-Kings"});
  SHOWUSCOUNTIES& picker = open<SHOWUSCOUNTIES>("SHOWUSCOUNTIES");
  picker.CLEARSTATEFILTER();
  picker.SHOWSLE();
  picker.show(gui::SW_SHOWNORMAL);
  picker.searchBox()->setText("N");
  picker.FOCUSTOBROWSER();
  EXPECT_EQ(gui::focusWindow(), picker.grid());
  picker.grid()->goTop();
  // The unfiltered list is in table order, TX first, so one step down is "NY-Kings". The later
  // goTop returns to the TX entry for the second pick.
  picker.grid()->skip(1);
  driver.pressKey(gui::VK_F12);
  picker.grid()->goTop();
  xbase::send(picker, Symbol("CELLDOUBLECLICK"), {Value()});
  driver.drain();
  // The first two characters are the state, the third is skipped whether it is ":" or "-", and the
  // rest is the county. Both ways of picking, F12 and the double click, report state before
  // county.
  EXPECT_EQ(caller->calls, (Strings{"PUTUSSTATE NY", "PUTUSCOUNTY Kings", "PUTUSSTATE TX",
                                    "PUTUSCOUNTY Some Very Long CountyX"}));
  EXPECT_FALSE(picker.isVisible());
  // The "N" put in the search box earlier must be gone after a pick.
  EXPECT_EQ(xbase::TRIM(picker.searchBox()->currentText()), "");
  // Unlike the IOTA list, the window outlives its picks, and the caller hears CLEARUSCOUNTY only
  // when it is closed. This is an ASSERT because the next line uses the picker.
  ASSERT_EQ(driver.find(Symbol("SHOWUSCOUNTIES")), &picker);
  EXPECT_TRUE(driver.close(picker));
  EXPECT_EQ(caller->calls.back(), "CLEARUSCOUNTY");
}

TEST_F(LookupPickerTest, TypingInTheSearchBoxMovesToTheFirstCountyBeginningWithIt) {
  writeCounties({"CA Alameda", "NY Albany", "NY Kings", "TX Travis"});
  SHOWUSCOUNTIES& picker = open<SHOWUSCOUNTIES>("SHOWUSCOUNTIES");
  picker.CLEARSTATEFILTER();
  picker.SHOWSLE();
  picker.show(gui::SW_SHOWNORMAL);
  picker.searchBox()->setFocus();
  driver.typeKeys("N");
  // Rows count from 0: "CA Alameda" is row 0, so "N" lands on "NY Albany" in row 1, not on "NY
  // Kings" in row 2.
  EXPECT_EQ(picker.grid()->cursorRow(), 1);
  driver.typeKeys("Z");  // "NZ": no county, the list stays where it was
  EXPECT_EQ(picker.grid()->cursorRow(), 1);
  picker.HIDESLE();
  EXPECT_FALSE(picker.searchBox()->isVisible());
}

}  // namespace
}  // namespace lookups
