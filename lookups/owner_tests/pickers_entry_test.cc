// The IOTA and US-county pickers opened from the real QSO entry window's field menus: what the
// operator sees in them and what a pick writes back into the entry form.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "browse/browse_dialog_classes.h"
#include "browse/search_box.h"
#include "data/ref_lists.h"
#include "data/small_tables.h"
#include "lookups/lookup_pickers.h"
#include "platform/gui/messages.h"
#include "platform/gui/test/driver.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "qso/entry/callinput.h"
#include "qso/entry/tests/entry_window_fixture.h"

namespace lookups {
namespace {

using xbase::Symbol;
using xbase::Value;
using Strings = std::vector<std::string>;
using Rows = std::vector<std::vector<std::pair<const char*, const char*>>>;

// Opens a real entry window over small tables written to the scratch directory, then works it as
// an operator would: events ask for a picker, F12 picks a row, and the entry fields show what came
// back. The tables and the registered classes must be there before open(), so SetUp does them
// first.
class PickersEntryTest : public qso::testing::EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    browse::registerBrowseDialogClasses();
    registerLookupClasses();
    // Stored out of IOTA order, so a sorted list can be told from record order. "EU" alone holds
    // no more than the continent code and must drop out of every list.
    write("iota.dbf", data::iotaDefinition(),
          {{{"IOTA", "EU005"}, {"DXCC", "G,GM"}, {"IOTANAME", "Great Britain"}},
           {{"IOTA", "EU"}, {"DXCC", "DL"}, {"IOTANAME", "continent only"}},
           {{"IOTA", "EU042"}, {"DXCC", "DL"}, {"IOTANAME", "Ostfriesische Inseln"}},
           {{"IOTA", "NA001"}, {"DXCC", "KL7,K"}, {"IOTANAME", "Aleutians"}},
           {{"IOTA", "EU001"}, {"DXCC", "SV5"}, {"IOTANAME", "Dodecanese"}}});
    // Record order differs from county order here too: NY Queens comes before NY Albany, and a TX
    // row stands between them.
    write("uscounty.dbf", data::usCountyDefinition(),
          {{{"USCOUNTY", "NY Queens"}},
           {{"USCOUNTY", "TX Some Very Long CountyX"}},
           {{"USCOUNTY", "NY Albany"}},
           {{"USCOUNTY", "TX Travis"}}});
    open();
  }

  // A failed ASSERT leaves only this helper, not SetUp, which goes on to open the window with the
  // table missing or part filled.
  void write(const std::string& file, const table::ServerDefinition& definition, const Rows& rows) {
    const std::string path = scratch_ / file;
    ASSERT_TRUE(table::createTable(path, table::structureOf(definition)));
    table::WorkArea area;
    area.use(path, "", table::OpenOptions{false, false});
    for (const auto& row : rows) {
      ASSERT_TRUE(area.append());
      for (const auto& [field, value] : row) area.fieldPut(field, Value(value));
    }
  }
  void event(const char* name) {
    xbase::send(*window, Symbol(name));
    driver_.drain();
  }
  // The first column of each grid row, top to bottom, without the padding blanks; at(0) throws on
  // a row that has no cells.
  static Strings shown(const browse::PICKERWINDOW& picker) {
    Strings texts;
    for (const grid::Row& row : picker.grid()->rows())
      texts.push_back(xbase::TRIM(row.cells.at(0).text));
    return texts;
  }
  std::string field(int n) const { return xbase::TRIM(window->entryText(n)); }
  // Ask again after a pick or a destroy: either ends this list, so a pointer from before must not
  // be used.
  SHOWIOTAS* iotas() const { return window->lists.oIotaList.objectAs<SHOWIOTAS>(); }
  SHOWUSCOUNTIES* counties() const { return window->lists.oCountyList.objectAs<SHOWUSCOUNTIES>(); }
  // Picks the row `row` of `picker` by F12, as a double click would.
  void pickRow(browse::PICKERWINDOW& picker, int row) {
    // The key goes to the focused window, so the grid needs the focus first. Rows count from 0 at
    // the top of the filtered list: after goTop, skip(1) stands on the second row.
    picker.grid()->setFocus();
    picker.grid()->goTop();
    picker.grid()->skip(row);
    driver_.pressKey(gui::VK_F12);
    driver_.drain();
  }
};

TEST_F(PickersEntryTest, TheCountyPickerFiltersByTheTypedStateAndFillsStateAndCounty) {
  const std::size_t before = warningBeeps();
  event("_SHOWCOUNTIES");
  EXPECT_EQ(warningBeeps(), before + 1) << "no state typed";
  // Either is right without a state: no list made yet, or one that stays hidden.
  EXPECT_TRUE(counties() == nullptr || !counties()->isVisible());

  struct Case {
    const char* state;  // typed into the entry window
    Strings listed;
    int row;
    const char* county;  // written back
  };
  // Row 1 of the NY list is "NY Queens": characters 1 and 2 give the state, those from the fourth
  // on give "Queens".
  const Case cases[] = {
      {"ny", {"NY Albany", "NY Queens"}, 1, "Queens"},
      // A second state rebuilds the list; 25 characters give a 22-long county.
      {"TX", {"TX Some Very Long CountyX", "TX Travis"}, 0, "Some Very Long CountyX"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    window->setEntryText(qso::kFieldUsState, c.state);
    event("_SHOWCOUNTIES");
    SHOWUSCOUNTIES* list = counties();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(shown(*list), c.listed);
    EXPECT_EQ(gui::focusWindow(), list->grid());
    pickRow(*list, c.row);
    // Taken from the listed row, not from the typed text: after "ny" the field must read "NY".
    EXPECT_EQ(field(qso::kFieldUsState), std::string(c.listed[0], 0, 2));
    EXPECT_EQ(field(qso::kFieldUsCounty), c.county);
    EXPECT_EQ(focused(), window->entryField(qso::kFieldUsCounty));
    EXPECT_FALSE(list->isVisible()) << "a pick only hides the list";
  }
  EXPECT_EQ(warningBeeps(), before + 1);
}

TEST_F(PickersEntryTest, AllCountiesInRecordOrderAndATypedLetterMovesToTheFirstMatch) {
  event("_SHOWALLCOUNTIES");
  SHOWUSCOUNTIES* list = counties();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(shown(*list),
            (Strings{"NY Queens", "TX Some Very Long CountyX", "NY Albany", "TX Travis"}));
  list->searchBox()->setFocus();
  driver_.typeKeys("t");
  // Row 1 is "TX Some Very Long CountyX", the first TX row in record order; "TX Travis" is row 3.
  // The small "t" must find the capital one.
  EXPECT_EQ(list->grid()->cursorRow(), 1);
}

TEST_F(PickersEntryTest, TheIotaPickerListsAndHandsTheWholeReferenceOnce) {
  struct Case {
    const char* name;
    const char* dxcc;       // the analysed entity, "" for none
    const char* continent;  // its continent
    const char* event;
    Strings listed;
  };
  // "G" is found in "G,GM" and in no other EU row. "K" is found in "KL7,K", but that reference is
  // NA001, so continent EU leaves nothing.
  const Case cases[] = {
      {"Show EU: references longer than the continent",
       "",
       "",
       "_SHOWIOTAEU",
       {"EU001", "EU005", "EU042"}},
      {"the entity's references, a prefix inside a longer DXCC text",
       "G",
       "EU",
       "_SHOWIOTADXCC",
       {"EU005"}},
      {"the entity on another continent", "K", "EU", "_SHOWIOTADXCC", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    xbase::set(*window, Symbol("PUTDXCCVAR"), Value(c.dxcc));
    xbase::set(*window, Symbol("PUTCNVAR"), Value(c.continent));
    event(c.event);
    SHOWIOTAS* list = iotas();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(shown(*list), c.listed);
    // An open picker makes the next request only beep, so each case must end its own list.
    list->destroy();
    driver_.drain();
  }

  event("_SHOWIOTAEU");
  ASSERT_NE(iotas(), nullptr);
  const std::size_t before = warningBeeps();
  event("_SHOWIOTANA");
  EXPECT_EQ(warningBeeps(), before + 1) << "a second picker only beeps";
  // The refused request must also leave the open list's EU filter as it was.
  EXPECT_EQ(shown(*iotas()), (Strings{"EU001", "EU005", "EU042"}));

  // Starts the focus on another field, so that finding it on the IOTA field afterwards is the work
  // of the pick.
  window->QSO_BEM_VAR->setFocus();
  pickRow(*iotas(), 2);
  EXPECT_EQ(field(qso::kFieldIota), "EU042");
  EXPECT_EQ(focused(), window->entryField(qso::kFieldIota));
  EXPECT_EQ(driver_.find(Symbol("SHOWIOTAS")), nullptr);
  event("_SHOWIOTANA");
  EXPECT_EQ(warningBeeps(), before + 1) << "the closed picker can be opened again";
  ASSERT_NE(iotas(), nullptr);
  EXPECT_EQ(shown(*iotas()), Strings{"NA001"});
}

}  // namespace
}  // namespace lookups
