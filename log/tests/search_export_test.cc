// The search result editor's export of its marked results with the LoTW marking: the ADIF file
// holds exactly the marked QSOs, and their QSOs in the log are marked as uploaded, a confirmed
// one staying confirmed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "log/export/edit_mark.h"
#include "log/searchedit/tests/searchedit_fixture.h"
#include "platform/gui/test/driver.h"
#include "platform/os/testing/scratch_folder.h"

namespace logbook {
namespace {

using xbase::Symbol;
using xbase::Value;

class SearchExportTest : public testing::SearchEditTest {};

TEST_F(SearchExportTest, MarkedResultsGoToTheFileAndTheirLogQsosAreUploaded) {
  changeLog(20, "LOTW_STATE", "C");
  SEARCHEDIT* w = search(20, 23);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->server()->lastRec(), 4u);
  for (const std::uint32_t n : {1u, 2u}) {
    w->server()->goTo(n);
    w->_LE_MARK();
  }
  driver.expectDialog(Symbol("EDIT_MARK"), [&](gui::DialogWindow& shown) {
    auto* d = dynamic_cast<EDIT_MARK*>(&shown);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->mode(), "S");
    dynamic_cast<gui::RadioButton*>(d->control("LE_MARK_ADIF_RB"))->press();
    dynamic_cast<gui::CheckBox*>(d->control("LE_MARK_LOTW_U"))->setValue(Value(true));
    d->buttonClick(*d->control("LE_MARK_START_PB"));
  });
  w->_LE_LISTEN_FILE();
  ASSERT_TRUE(driver.expectationsMet());
  const std::string adif = os::testing::ScratchFolder::readFile(folder / "SRCHDATA.ADI");
  std::string upper = adif;
  std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
  std::size_t records = 0;
  for (std::size_t at = 0; (at = upper.find("<EOR>", at)) != std::string::npos; ++at) ++records;
  EXPECT_EQ(records, 2u) << adif;
  struct Case {
    std::uint32_t record;
    const char* state;
  };
  for (const Case& c : {Case{20, "C"}, Case{21, "U"}, Case{22, ""}, Case{23, ""}})
    EXPECT_EQ(stored(c.record, "LOTW_STATE"), c.state) << c.record;
  EXPECT_EQ(result(*w, 2, "LOTW_STATE"), "U");
}

}  // namespace
}  // namespace logbook
