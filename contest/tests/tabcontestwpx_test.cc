// The WPX page of the contest evaluation window through the test driver: its settings from the
// station data, Start without a log, and both files written from a contest log, the same for
// single and multi operator.
#include "contest/tabcontestwpx.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "contest/tests/contest_window_fixture.h"
#include "framework/controls/slebackground.h"
#include "framework/dialogs/dlgprogress.h"
#include "platform/gui/edit.h"

namespace contest {
namespace {

namespace fs = std::filesystem;
using xbase::Symbol;

// Looks at the progress dialog when a posted message reaches it, which happens while the dialog
// runs the waiting messages, and tries to cancel it.
class ProgressProbe : public gui::Window {
 public:
  static constexpr std::uint32_t kLook = gui::WM_USER + 77;
  explicit ProgressProbe(gui::test::Driver& driver) : driver_(driver) {}
  std::int64_t dispatch(const gui::Message& m) override {
    if (m.msg != kLook) return gui::Window::dispatch(m);
    auto* dialog = dynamic_cast<framework::DLGPROGRESS*>(driver_.find(Symbol("DLGPROGRESS")));
    if (dialog) {
      caption = dialog->caption();
      cancelEnabled = dialog->cancelButton() && dialog->cancelButton()->isEnabled();
      dialog->PSHCANCEL();
      cancelled = dialog->cancelled();
    }
    return 0;
  }
  std::string caption;
  bool cancelEnabled = true;
  bool cancelled = true;

 private:
  gui::test::Driver& driver_;
};

// Tries to close the evaluation window when a posted message reaches it under the progress bar.
class CloseProbe : public gui::Window {
 public:
  static constexpr std::uint32_t kLook = gui::WM_USER + 78;
  CloseProbe(gui::test::Driver& driver, gui::Window& window) : driver_(driver), window_(window) {}
  std::int64_t dispatch(const gui::Message& m) override {
    if (m.msg != kLook) return gui::Window::dispatch(m);
    seen = driver_.find(Symbol("DLGPROGRESS")) != nullptr;
    closed = driver_.close(window_);
    return 0;
  }
  bool seen = false, closed = true;

 private:
  gui::test::Driver& driver_;
  gui::Window& window_;
};

class WpxPageTest : public testing::ContestEvalTest {
 protected:
  void SetUp() override {
    ContestEvalTest::SetUp();
    settings::definitions().DEF_DXCC = "DL";
    settings::definitions().DEF_CONT = "EU";
  }
  void TearDown() override {
    ContestEvalTest::TearDown();
    settings::definitions().DEF_DXCC.clear();
    settings::definitions().DEF_CONT.clear();
  }
  // The page with its tab selected, so that it takes clicks and keys.
  TABCONTESTWPX* page(CONTESTEVAL& w) {
    w.TABCONTROL->selectTab(Symbol("TABCONTESTWPX"));
    return dynamic_cast<TABCONTESTWPX*>(w.GETTABPAGES().at(3).objectAs<gui::Window>());
  }
  // Runs Start on a removed earlier file and gives the file it wrote.
  std::string start(TABCONTESTWPX& p, const std::string& name) {
    const std::string file = program_ + "contest/" + name;
    fs::remove(file);
    driver.expectMessageBox({"VELMAR Contest", "File " + file + " created."});
    p.WPXCONTESTSTARTPB();
    EXPECT_TRUE(driver.expectationsMet());
    return read(file);
  }
};

TEST_F(WpxPageTest, StartsFromTheStationDataAndNeedsALog) {
  CONTESTEVAL* w = open();
  ASSERT_NE(w, nullptr);
  TABCONTESTWPX* p = page(*w);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->WPXCONTESTDXCCSLE->currentText(), "DL   ");
  EXPECT_EQ(p->WPXCONTESTCNSLE->currentText(), "EU");
  EXPECT_EQ(p->operatorMode(), 1);
  EXPECT_EQ(p->printFormat(), 1);
  EXPECT_EQ(p->formKeys(), gui::Window::FormKeys::kEnter);

  driver.expectMessageBox({"Contest Evaluation", "No Log file selected!"});
  p->WPXCONTESTSTARTPB();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_TRUE(w->CONTESTPATHSLE->hasFocus());
  EXPECT_FALSE(fs::exists(program_ + "contest"));
}

TEST_F(WpxPageTest, BothFilesComeFromTheLogWhateverTheOperatorMode) {
  CONTESTEVAL* w = open();
  ASSERT_NE(w, nullptr);
  testing::writeContestLog(folder / "contest.dbf", {{"10:00", "F5AB", 40, "F", "EU"},
                                                    {"10:05", "W1AW", 20, "W", "NA"},
                                                    {"10:07", "DL1AA", 80, "DL", "EU"}});
  {
    table::WorkArea area;
    area.use(folder / "contest.dbf", {}, {.shared = false});
    area.clearIndex();
    for (const char* wpx : {"F5", "W1", "DL1"}) {
      area.fieldPut("WPX", xbase::Value(wpx));
      area.skip();
    }
  }
  const std::string index = read(folder / "contest.cdx");
  accept(*w, folder / "contest.dbf");
  TABCONTESTWPX* p = page(*w);

  auto probe = gui::create<ProgressProbe>(driver);
  driver.post(*probe, ProgressProbe::kLook);
  const std::string single = start(*p, "WPXLOG.txt");
  EXPECT_EQ(probe->caption, "WPX Contest");
  EXPECT_FALSE(probe->cancelEnabled);
  EXPECT_FALSE(probe->cancelled);
  EXPECT_NE(single.find("\r\n10:00    40  F5AB               599001    579        F5          2\r\n"
                        "10:05    20  W1AW               599001    579        W1          3\r\n"
                        "10:07    80  DL1AA              599001    579        DL1         1\r\n"),
            std::string::npos);
  EXPECT_TRUE(single.ends_with("Prefixes:     3         Points:          6\r\n\f"));
  EXPECT_EQ(driver.find(Symbol("DLGPROGRESS")), nullptr);

  p->WPXMULTIOPRB->click();
  EXPECT_EQ(start(*p, "WPXLOG.txt"), single);

  // The continent typed on the page scores: with North America W1AW is the same continent.
  p->WPXCONTESTCNSLE->setText("NA");
  EXPECT_TRUE(start(*p, "WPXLOG.txt").ends_with("Points:          9\r\n\f"));

  p->WPXCHECKLISTRB->click();
  const std::string check = start(*p, "WPXCHECK.txt");
  EXPECT_NE(check.find("\r\nDL1  " + std::string(55, ' ') + "\r\nF5   " + std::string(55, ' ') +
                       "\r\nW1   " + std::string(55, ' ') + "\r\n"),
            std::string::npos);
  p->WPXSINGLEOPRB->click();
  EXPECT_EQ(start(*p, "WPXCHECK.txt"), check);
  EXPECT_EQ(read(folder / "contest.cdx"), index);
  EXPECT_EQ(table::findArea("fd_log"), nullptr);
}

// Closed while its WPX log sheet is written, the window took itself from under the page's run;
// it stays open until the file is written, and closes afterwards.
TEST_F(WpxPageTest, TheWindowStaysOpenWhileTheLogSheetIsWritten) {
  CONTESTEVAL* w = open();
  ASSERT_NE(w, nullptr);
  testing::writeContestLog(folder / "contest.dbf", {{"10:00", "F5AB", 40, "F", "EU"}});
  accept(*w, folder / "contest.dbf");
  TABCONTESTWPX* p = page(*w);
  auto probe = gui::create<CloseProbe>(driver, *w);
  driver.post(*probe, CloseProbe::kLook);
  EXPECT_NE(start(*p, "WPXLOG.txt").find("F5AB"), std::string::npos);
  EXPECT_TRUE(probe->seen);
  EXPECT_FALSE(probe->closed);
  EXPECT_TRUE(driver.close(*w));
}

}  // namespace
}  // namespace contest
