// The callsign field of the real entry window under the shell: leaving it runs page 1's analysis
// and starts the contact; "&Neu" ends it again.
#include <gtest/gtest.h>

#include "platform/gui/listbox.h"
#include "platform/gui/messages.h"
#include "platform/gui/test/driver.h"
#include "qso/entry/tests/entry_window_fixture.h"
#include "qso/prefix_dialog.h"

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

// A designator of how the station works or a district digit decides without a question; where
// the question comes, the part that locates the station is highlighted, as in the import.
TEST_F(EntryWindowTest, ThePrefixQuestionComesOnlyWhereNoRuleDecidesAndHighlightsThePlace) {
  gui::test::Driver driver;
  CALLINPUT& w = open();
  const auto leave = [&](const std::string& call) {
    w.QSO_CALL_VAR->setFocus();
    w.QSO_CALL_VAR->setText("");
    w.QSO_CALL_VAR->setSelection({0, 0});
    driver.typeKeys(call);
    driver.pressKey(gui::VK_TAB);
    driver.drain();
  };
  const std::pair<const char*, const char*> decided[] = {
      {"DL1ABC/QRP", "DL"}, {"DL1ABC/QRPP", "DL"}, {"DL1ABC/LH", "DL"}, {"DL1ABC/P", "DL"},
      {"DL1ABC/M", "DL"},   {"DL1ABC/MM", "DL"},   {"DL1ABC/AM", "DL"}, {"W1ABC/4", "K"},
  };
  for (const auto& [call, dxcc] : decided) {
    SCOPED_TRACE(call);
    leave(call);
    EXPECT_TRUE(driver.expectationsMet());
    EXPECT_EQ(trimmed(w.QSO_DXCC_VAR), dxcc);
  }

  struct Asked {
    const char* call;
    std::vector<std::string> offered;
    std::string highlighted;  // taken with OK
    const char* dxcc;
  };
  const Asked asked[] = {
      {"DL1ABC/XYZ", {"DL1ABC", "XYZ"}, "DL1ABC", "DL"},  // letters any search matches
      {"W1ABC/UA9", {"W1ABC", "UA9"}, "UA9", "UA"},       // a prefix the search finds
      {"F/DL1ABC/XYZ", {"F", "DL1ABC", "XYZ"}, "DL1ABC", "DL"},
  };
  for (const Asked& a : asked) {
    SCOPED_TRACE(a.call);
    std::vector<std::string> offered;
    std::string highlighted;
    driver.expectDialog(Symbol("DLGPREFIX"), [&](gui::DialogWindow& d) {
      auto& dialog = dynamic_cast<DLGPREFIX&>(d);
      for (int i = 0; i < dialog.list()->itemCount(); ++i)
        offered.push_back(dialog.list()->itemText(i));
      highlighted = dialog.choice();
      dialog.PSHOK();
    });
    leave(a.call);
    EXPECT_TRUE(driver.expectationsMet());
    EXPECT_EQ(offered, a.offered);
    EXPECT_EQ(highlighted, a.highlighted);
    EXPECT_EQ(trimmed(w.QSO_DXCC_VAR), a.dxcc);
  }
}

}  // namespace
}  // namespace qso::testing
