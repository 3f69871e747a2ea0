// The callbook window as the desktop shows it: a US station from the HamCall CD, the RACB CD
// holding it too. Offscreen; with VELMAR_SCREENSHOT_DIR set the picture is kept there as
// callbook.png (docs/screenshots).
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "framework/controls/hoverbutton.h"
#include "framework/global_store.h"
#include "lookups/callbookcd.h"
#include "lookups/testing/callbook_fakes.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/os/folders.h"
#include "settings/settings.h"
#include "settings/tests/config_fixture.h"
#include "shell/app.h"

namespace lookups {
namespace {

// Opens the callbook window on an offscreen Qt screen, searches one call that both fake CDs hold,
// and checks the picture taken of it. The screen and the fakes are members, so they exist before
// SetUp moves to the scratch folder, registers the classes and sets which sources are installed.
// TearDown destroys the windows before it puts the settings and the folder back, so no window
// lives on under settings it was not opened with.
class CallbookScreenTest : public settings::testing::ConfigTest {
 protected:
  // Qt reads this variable when its application starts. The screen member is built before SetUp
  // runs, so setting it there would come too late.
  static void SetUpTestSuite() { setenv("QT_QPA_PLATFORM", "offscreen", 1); }
  void SetUp() override {
    ConfigTest::SetUp();
    previousWorking_ = os::workingFolder();
    os::setWorkingFolder(scratch_.str());
    shell::registerProgramClasses();
    registerCallbookWindow();
    framework::SETGLOBAL(xbase::Symbol("GCCD_PATH"), xbase::Value(scratch_.str() + "/cd/"));
    // A copy, taken before the changes below: definitions() hands out a reference to shared
    // settings that TearDown has to restore.
    saved_ = settings::definitions();
    settings::VEL_DEFINITIONS& d = settings::definitions();
    d.DEF_CD_RACB_INST = d.DEF_CD_HAMCALL_INST = true;
    d.DEF_CD_QRZ_INST = false;
    // Groups of three digits, source then rank: 102 puts RACB second, 201 Buckmaster first, 303
    // the online source third. With both CDs answering, the HamCall entry is the one shown.
    d.DEF_CD_SORDER = "102201303";
  }
  void TearDown() override {
    gui::destroyAllWindows();
    gui::processPending();
    settings::definitions() = saved_;
    os::setWorkingFolder(previousWorking_);
    ConfigTest::TearDown();
  }

  // Declared ahead of screen because members are built in this order and destroyed in reverse, so
  // both outlive the screen that is given them.
  int argc = 1;
  char* argv[1] = {nullptr};
  gui::qt::Screen screen{argc, argv};
  std::shared_ptr<testing::TableRacb> racb_ = std::make_shared<testing::TableRacb>();
  std::shared_ptr<testing::TableHamCall> hamCall_ = std::make_shared<testing::TableHamCall>();
  radio::CallbookLibraryGuard guard_{racb_, hamCall_};

 private:
  std::string previousWorking_;
  settings::VEL_DEFINITIONS saved_;
};

TEST_F(CallbookScreenTest, AUsStationFromTheHamCallCd) {
  racb_->answers["w1aw"] = testing::racbAnswer({{2, "ARRL HQ, NEWINGTON"}, {6, "CT"}});
  hamCall_->answers["W1AW"] = testing::hamCallAnswer({{2, "E"},
                                                      {4, "HIRAM"},
                                                      {5, "PERCY"},
                                                      {6, "MAXIM"},
                                                      {8, "225 MAIN ST"},
                                                      {11, "NEWINGTON"},
                                                      {12, "CT"},
                                                      {13, "06111"},
                                                      {15, "1914-05-01"},
                                                      {18, "HARTFORD"},
                                                      {19, "-5"},
                                                      {20, "41.71"},
                                                      {21, "-72.73"},
                                                      {22, "FN31PR"},
                                                      {28, "K1MGR"}});
  auto w = gui::create<CALLBOOKCD>(nullptr);
  w->CD_SRCH("W1AW");
  // Both must hold before the picture is worth taking: an entry is on display, and the RACB answer
  // is there as well.
  ASSERT_TRUE(w->CD_FELDER_ALL_BUTTON->isEnabled());
  ASSERT_TRUE(w->CD_GET_RACB->isEnabled());
  const QImage image = gui::qt::testing::shoot(screen, *w, scratch_.str(), "callbook.png");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(w->size().width, w->size().height));
  // A window that was never painted would have the right size too, but hardly more than eight
  // colours.
  EXPECT_GT(gui::qt::testing::sampledColours(image), 8u);
}

}  // namespace
}  // namespace lookups
