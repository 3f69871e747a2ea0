// The hand-overs of construction as page 1 holds them, and the locator rows when a blank or a
// new locator is moved in.
#include <gtest/gtest.h>

#include "qso/entry/tests/entry_window_fixture.h"
#include "qso/entry/tests/matrix_rows.h"
#include "qso/qso_data_page.h"

namespace qso::testing {
namespace {

// Compares addresses, not texts: equal pointers mean that whatever the page reads or writes goes
// to the window's own edit fields, with no copy that could drift apart.
TEST_F(EntryWindowTest, PageOneWorksOnTheLiveFieldsTheLogAndTheTwoPagesItWasHanded) {
  CALLINPUT& w = open();
  TABQSOIN& page = *dynamic_cast<TABQSOIN*>(w.tabPage(1));
  const std::pair<gui::Edit*, gui::Edit*> links[] = {
      {page.QSO_CALL_VAR, w.QSO_CALL_VAR},       {page.QSO_QRG_VAR, w.QSO_QRG_VAR},
      {page.QSO_MODE_VAR, w.QSO_MODE_VAR},       {page.QSO_ERPT_VAR, w.QSO_ERPT_VAR},
      {page.QSO_GRPT_VAR, w.QSO_GRPT_VAR},       {page.QSO_EQSL_VAR, w.QSO_EQSL_VAR},
      {page.QSO_GQSL_VAR, w.QSO_GQSL_VAR},       {page.QSO_DIG_VAR, w.QSO_DIG_VAR},
      {page.QSO_RIG_VAR, w.QSO_RIG_VAR},         {page.QSO_PWR_VAR, w.QSO_PWR_VAR},
      {page.QSO_NAME_VAR, w.QSO_NAME_VAR},       {page.QSO_QTH_VAR, w.QSO_QTH_VAR},
      {page.QSO_LOCATOR_VAR, w.QSO_LOCATOR_VAR}, {page.QSO_DOK_VAR, w.QSO_DOK_VAR},
      {page.QSO_SPEZIAL_VAR, w.QSO_SPEZIAL_VAR}, {page.QSO_QSLMGR_VAR, w.QSO_QSLMGR_VAR},
      {page.QSO_IOTA_VAR, w.QSO_IOTA_VAR},       {page.QSO_BEM_VAR, w.QSO_BEM_VAR},
      {page.QSO_SATMODE_VAR, w.QSO_SATMODE_VAR}, {page.QSO_SATNAME_VAR, w.QSO_SATNAME_VAR},
      {page.QSO_USSTATE_VAR, w.QSO_USSTATE_VAR}, {page.QSO_USCOUNTY_VAR, w.QSO_USCOUNTY_VAR},
      {page.QSO_TX_VAR, w.QSO_TX_VAR},           {page.QSO_ANT_VAR, w.QSO_ANT_VAR}};
  for (std::size_t i = 0; i < std::size(links); ++i) {
    // The trace counts from 1, so a failure marked 3 points to the third pair of the table,
    // QSO_MODE_VAR.
    SCOPED_TRACE(i + 1);
    // Two null pointers would compare equal, so a field the window never created has to stop the
    // test here.
    ASSERT_NE(links[i].second, nullptr);
    EXPECT_EQ(links[i].first, links[i].second);
  }
  // The table above has 24 pairs. A field added to PUT_QSO_FIELDS breaks this count until it gets
  // its own pair here.
  EXPECT_EQ(w.PUT_QSO_FIELDS().size(), 24u);
  EXPECT_EQ(page.QSO_DB, w.tables.oLogServer.get());
  EXPECT_EQ(page.ADDDXCC_PAGE, w.tabPage(3));
  EXPECT_EQ(page.PREVQSO_PAGE, w.tabPage(7));
}

TEST_F(EntryWindowTest, ABlankLocatorLeavesTheSearchedLocatorRowsAsTheyWere) {
  CALLINPUT& w = open();
  TABQSOIN& page = *dynamic_cast<TABQSOIN*>(w.tabPage(1));
  settings::VEL_DEFINITIONS& d = settings::definitions();
  // Both switches are set before CREATE_QSOINBRW builds the rows, since the test needs the LOC row
  // to be there.
  d.DEF_SLOC = d.DEF_SSQR = true;
  page.CREATE_QSOINBRW();
  markAllWorked(page);
  const std::string worked = matrixRow(page, "LOC");
  // An empty row would let both later checks pass without showing anything: it would equal itself
  // and hold no 'W'.
  ASSERT_FALSE(worked.empty());
  // Six blanks, the same length as the locator moved in below, so the field is blank at full width
  // and not an empty string.
  w.MOVELOCATOR("      ");
  EXPECT_EQ(matrixRow(page, "LOC"), worked);
  w.MOVELOCATOR("JO62QM");  // searched in the empty log: new
  EXPECT_EQ(matrixRow(page, "LOC").find('W'), std::string::npos);
}

}  // namespace
}  // namespace qso::testing
