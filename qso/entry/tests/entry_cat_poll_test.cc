// The CAT link as the entry window finds it on opening: the CAT buttons, and which link is asked
// to poll the transceiver at which interval.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qso/entry/tests/entry_window_fixture.h"
#include "shell/tests/cat_link_fakes.h"

namespace qso::testing {
namespace {

class EntryCatPollTest : public EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    shell::testing::registerFakeCatLinks();
    shell::testing::catScript() = {};
  }
  void TearDown() override {
    shell::testing::unregisterFakeCatLinks();
    EntryWindowTest::TearDown();
  }
};

TEST_F(EntryCatPollTest, OpeningStartsThePollOfTheSelectedLinkAtItsInterval) {
  struct Case {
    const char* what;
    bool comrig, trxman, hrd, rigctld;
    const char* maker;
    std::vector<std::string> calls;  // of the link, once the window is open
  };
  const Case cases[] = {
      {"automation link polls at its interval",
       true,
       true,
       false,
       false,
       "",
       {"TRXMANAGEROLE startTimer", "TRXMANAGEROLE putInterval 2000"}},
      {"serial link of a Y maker",
       true,
       false,
       false,
       false,
       "YAESU",
       {"CATCONTROL startTimer", "CATCONTROL putInterval 3000"}},
      {"serial link of another maker reads on its own", true, false, false, false, "ICOM", {}},
      {"the DDE link is asked by its peer", true, false, true, false, "", {}},
      // A Y maker left from a serial set-up does not change the daemon link's interval.
      {"the daemon link polls at its own interval", true, false, false, true, "YAESU", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings::VEL_DEFINITIONS& d = settings::definitions();
    d.DEF_COMRIG = c.comrig;
    d.DEF_TRXMAN = c.trxman;
    d.DEF_HRD_DDE = c.hrd;
    d.DEF_RIGCTLD = c.rigctld;
    d.DEF_CPNY = c.maker;
    d.DEF_TRXPOLL = 2;
    d.DEF_YAESUPOLL = 3;
    shell->STARTCAT();
    ASSERT_TRUE(shell->ISCATACTIVE());
    shell::testing::catScript().calls.clear();
    CALLINPUT& w = open();
    EXPECT_TRUE(w.QSOREADCAT->isEnabled());
    EXPECT_TRUE(w.QSOSENDCAT->isEnabled());
    std::vector<std::string> polls;
    for (const std::string& call : shell::testing::catScript().calls)
      if (call.find("Timer") != std::string::npos || call.find("Interval") != std::string::npos)
        polls.push_back(call);
    EXPECT_EQ(polls, c.calls);
    ASSERT_TRUE(close());
    window.reset();
    shell->STOPCAT();
  }
}

TEST_F(EntryCatPollTest, WithoutACatLinkTheCatButtonsStayDisabled) {
  CALLINPUT& w = open();
  EXPECT_FALSE(shell->ISCATACTIVE());
  EXPECT_FALSE(w.QSOREADCAT->isEnabled());
  EXPECT_FALSE(w.QSOSENDCAT->isEnabled());
  EXPECT_TRUE(shell::testing::catScript().calls.empty());
}

}  // namespace
}  // namespace qso::testing
