// The DIG QSO party page of the contest evaluation window through the test driver: its start
// state, its edits, and Start calling the section log of each section by name (a stand-in here
// records the calls) with the contest log open as dig_log.
#include "contest/tabcontestdig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "contest/tests/contest_window_fixture.h"
#include "framework/controls/slebackground.h"
#include "platform/gui/buttons.h"
#include "platform/gui/edit.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/strings.h"

namespace contest {
namespace {

namespace fs = std::filesystem;
using xbase::Symbol;
using xbase::Value;

struct Call {
  std::string method;
  int mode;
  bool logOpen;
};

std::vector<Call> calls;

// The page class again, with section logs that only record their calls.
void defineStandInSectionLogs() {
  auto record = [](const char* method) {
    return [method](TABCONTESTDIG&, int mode) {
      calls.push_back({method, mode, table::findArea("dig_log") != nullptr});
    };
  };
  xbase::defineClass<TABCONTESTDIG>("TABCONTESTDIG")
      .inherits("TABCONTESTDIG_VO")
      .factory([](gui::Window* owner, Value, Value, Value) {
        return gui::create<TABCONTESTDIG>(owner).get();
      })
      .method("DIGCONTESTSTARTPB", &TABCONTESTDIG::DIGCONTESTSTARTPB)
      .method("PRT_DIGLOGKW", record("PRT_DIGLOGKW"))
      .method("PRT_DIGLOGUKW", record("PRT_DIGLOGUKW"));
}

class DigPageTest : public testing::ContestEvalTest {
 protected:
  void SetUp() override {
    ContestEvalTest::SetUp();
    calls.clear();
  }
  TABCONTESTDIG* page(CONTESTEVAL& w) {
    w.TABCONTROL->selectTab(Symbol("TABCONTESTDIG"));
    return dynamic_cast<TABCONTESTDIG*>(w.GETTABPAGES().at(4).objectAs<gui::Window>());
  }
  gui::RadioButton* button(TABCONTESTDIG& p, int id) {
    return dynamic_cast<gui::RadioButton*>(p.layout().control(id));
  }
};

TEST_F(DigPageTest, StartsEmptyAndTheEditsTakeTheirCharacters) {
  CONTESTEVAL* w = open();
  ASSERT_NE(w, nullptr);
  TABCONTESTDIG* p = page(*w);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->section(), 1);
  EXPECT_TRUE(button(*p, 101)->checked());
  EXPECT_EQ(xbase::ALLTRIM(p->DIGCONTESTLOCATORSLE->currentText()), "");
  EXPECT_EQ(xbase::ALLTRIM(p->DIGCONTESTDIGSLE->currentText()), "");
  EXPECT_FALSE(p->DIGCERTIFICATECB->checked());
  EXPECT_EQ(p->formKeys(), gui::Window::FormKeys::kEnter);

  p->DIGCONTESTLOCATORSLE->setFocus();
  driver.typeKeys("jo31abcd");
  EXPECT_EQ(p->DIGCONTESTLOCATORSLE->currentText(), "JO31AB");
  p->DIGCONTESTDIGSLE->setFocus();
  driver.typeKeys("12x34");
  EXPECT_EQ(xbase::ALLTRIM(p->DIGCONTESTDIGSLE->currentText()), "1234");

  driver.expectMessageBox({"Contest Evaluation", "No Log file selected!"});
  p->DIGCONTESTSTARTPB();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_TRUE(w->CONTESTPATHSLE->hasFocus());
}

TEST_F(DigPageTest, EachSectionCallsItsSectionLogWithItsMode) {
  defineStandInSectionLogs();
  CONTESTEVAL* w = open();
  ASSERT_NE(w, nullptr);
  testing::writeContestLog(folder / "contest.dbf", {{"10:00", "DL1AA", 80, "DL", "EU"}});
  accept(*w, folder / "contest.dbf");
  TABCONTESTDIG* p = page(*w);
  for (int id = 101; id <= 106; ++id) {
    button(*p, id)->click();
    p->DIGCONTESTSTARTPB();
  }
  const std::vector<std::pair<std::string, int>> expected = {
      {"PRT_DIGLOGKW", 1},  {"PRT_DIGLOGKW", 2},  {"PRT_DIGLOGUKW", 1},
      {"PRT_DIGLOGUKW", 2}, {"PRT_DIGLOGUKW", 3}, {"PRT_DIGLOGUKW", 4}};
  ASSERT_EQ(calls.size(), expected.size());
  for (std::size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].method, expected[i].first) << i;
    EXPECT_EQ(calls[i].mode, expected[i].second) << i;
    EXPECT_TRUE(calls[i].logOpen) << i;
  }
  EXPECT_EQ(table::findArea("dig_log"), nullptr);
  EXPECT_EQ(p->call(), "DL0FD");
  EXPECT_EQ(p->logFile(), folder / "contest.dbf");
}

TEST_F(DigPageTest, WithoutItsSectionLogsStartSaysSo) {
  CONTESTEVAL* w = open();
  ASSERT_NE(w, nullptr);
  testing::writeContestLog(folder / "contest.dbf", {});
  accept(*w, folder / "contest.dbf");
  TABCONTESTDIG* p = page(*w);
  driver.expectMessageBox({"Contest Evaluation", "This evaluation is not available"});
  p->DIGCONTESTSTARTPB();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(table::findArea("dig_log"), nullptr);
}

}  // namespace
}  // namespace contest
