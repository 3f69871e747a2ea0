// The search result editor's export of its marked results with the LoTW marking: the ADIF file
// holds exactly the marked QSOs, and their QSOs in the log are marked as uploaded, a confirmed
// one staying confirmed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "log/edit/tests/logedit_fixture.h"
#include "log/export/edit_mark.h"
#include "log/search/logsearch.h"
#include "log/searchedit/searchedit.h"
#include "platform/gui/buttons.h"
#include "platform/gui/edit.h"
#include "platform/gui/test/driver.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/xbase/date.h"

namespace logbook {
namespace {

using xbase::Symbol;
using xbase::Value;

class SearchExportTest : public testing::LogEditTest {
 protected:
  // The result editor on the QSOs of 2004-01-21 to 2004-01-24 (log records 20 to 23), found
  // through the search window from the menu.
  SEARCHEDIT* searchDays() {
    EXPECT_TRUE(driver.chooseMenuItem(*shell, Symbol("_LOGSUCHE")));
    auto* w = dynamic_cast<logsearch::LOGSEARCH*>(driver.find(Symbol("LOGSEARCH")));
    if (!w) return nullptr;
    dynamic_cast<gui::Edit*>(w->control("LS_ADATUM_VAR"))
        ->setText(xbase::DTOC(xbase::STOD("20040121")));
    dynamic_cast<gui::Edit*>(w->control("LS_EDATUM_VAR"))
        ->setText(xbase::DTOC(xbase::STOD("20040124")));
    dynamic_cast<gui::Button*>(w->control("LS_START"))->click();
    return dynamic_cast<SEARCHEDIT*>(driver.find(Symbol("SEARCHEDIT")));
  }
};

TEST_F(SearchExportTest, MarkedResultsGoToTheFileAndTheirLogQsosAreUploaded) {
  {
    table::WorkArea log;
    log.use(folder / "VELMARW.DBF", "", table::OpenOptions{false, false});
    log.goTo(20);
    log.fieldPut("LOTW_STATE", Value("C"));
  }
  SEARCHEDIT* w = searchDays();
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
  w->server()->goTo(2);
  EXPECT_EQ(xbase::TRIM(w->server()->fieldGet(Value("LOTW_STATE")).asString()), "U");
}

}  // namespace
}  // namespace logbook
