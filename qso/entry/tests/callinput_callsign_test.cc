// The callsign field of the real entry window under the shell: leaving it runs page 1's analysis
// and starts the contact; "&Neu" ends it again.
#include <gtest/gtest.h>

#include "platform/gui/test/driver.h"
#include "qso/entry/tests/entry_window_fixture.h"

namespace qso::testing {
namespace {

std::string trimmed(const gui::Edit* field) {
  std::string t = field->currentText();
  return t.substr(0, t.find_last_not_of(' ') + 1);
}

TEST_F(EntryWindowTest, LeavingANewCallsignAnalysesItAndNeuEndsTheContact) {
  gui::test::Driver driver;
  CALLINPUT& w = open();
  EXPECT_FALSE(w.QSO_POSTPONE->isEnabled());
  w.QSO_CALL_VAR->setFocus();
  w.QSO_CALL_VAR->setText("dl1abc");
  w.QSO_NAME_VAR->setFocus();
  driver.drain();
  EXPECT_TRUE(driver.messageBoxes().empty());
  EXPECT_EQ(trimmed(w.QSO_CALL_VAR), "DL1ABC");
  EXPECT_EQ(trimmed(w.QSO_DXCC_VAR), "DL");
  EXPECT_EQ(trimmed(w.QSO_STAT_WAZ_VAR), "14");
  EXPECT_TRUE(w.QSO_LAND_VAR->caption().starts_with("Germany")) << w.QSO_LAND_VAR->caption();
  EXPECT_EQ(w.contact.cAnalysedCall.substr(0, 6), "DL1ABC");
  EXPECT_TRUE(w.contact.lEndTimeRunning);
  EXPECT_TRUE(w.QSO_POSTPONE->isEnabled());
  EXPECT_EQ(w.GETCUREDITFIELD(), w.QSO_NAME_VAR);

  ASSERT_TRUE(driver.click(*w.QSO_NEU_PB, {4, 4}));
  driver.drain();
  EXPECT_EQ(trimmed(w.QSO_CALL_VAR), "");
  EXPECT_EQ(trimmed(w.QSO_DXCC_VAR), "");
  EXPECT_EQ(w.QSO_LAND_VAR->caption(), "");
  EXPECT_EQ(w.contact.cAnalysedCall, std::string(26, ' '));
  EXPECT_FALSE(w.contact.lEndTimeRunning);
  EXPECT_FALSE(w.QSO_POSTPONE->isEnabled());
  EXPECT_EQ(focused(), w.QSO_CALL_VAR);
}

}  // namespace
}  // namespace qso::testing
