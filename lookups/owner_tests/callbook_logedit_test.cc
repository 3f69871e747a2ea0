// The callbook window as the log editor opens and uses it, each reaching the other by class name
// only: one window in the program, a look-up for the current QSO, the copy into it, the late
// online answer and the close.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "framework/inifile.h"
#include "log/edit/tests/logedit_fixture.h"
#include "lookups/callbookcd.h"
#include "lookups/online_lookups.h"
#include "lookups/testing/callbook_fakes.h"
#include "platform/gui/test/driver.h"
#include "platform/net/testing/http_stub.h"
#include "platform/xbase/object_model.h"
#include "settings/config_file.h"

namespace lookups {
namespace {

using net::testing::HttpStub;
using net::testing::StubRequest;
using xbase::Symbol;
using xbase::Value;

class CallbookLogEditTest : public logbook::testing::LogEditTest {
 protected:
  void SetUp() override {
    LogEditTest::SetUp();
    registerCallbookWindow();
    forgetOnlineOutages();
    settings::VEL_DEFINITIONS& d = settings::definitions();
    d.DEF_CD_NOT_USED = false;
    d.DEF_CD_RACB_INST = d.DEF_CD_QRZ_INST = false;
    d.DEF_CD_HAMCALL_INST = true;
    d.DEF_CD_SORDER = "";
    d.DEF_CDQTH = d.DEF_CDNAME = d.DEF_CDLOC = d.DEF_CDWAS = true;
    d.DEF_QRZ_URL = stub_.base();
    hamCall_->answers["W1AW"] = testing::hamCallAnswer(
        {{4, "HIRAM"}, {11, "NEWINGTON"}, {12, "CT"}, {18, "HARTFORD"}, {22, "FN31PR"}});
  }
  CALLBOOKCD* callbook() const {
    return dynamic_cast<CALLBOOKCD*>(shell->GETCHILD(Symbol("CALLBOOKCD")));
  }

  std::shared_ptr<testing::TableRacb> racb_ = std::make_shared<testing::TableRacb>();
  std::shared_ptr<testing::TableHamCall> hamCall_ = std::make_shared<testing::TableHamCall>();
  radio::CallbookLibraryGuard guard_{racb_, hamCall_};
  std::atomic<bool> hold_{false};  // the server keeps its answer back while set (5 s at most)
  HttpStub stub_{[this](const StubRequest&) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (hold_ && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return HttpStub::reply(200,
                           "csign<p>JANE ROE</p><p>1 MAIN ST</p><p>SALEM, MA 01970</p><p>USA</p>");
  }};
};

TEST_F(CallbookLogEditTest, TheEditorOpensOneWindowLooksUpItsQsoAndTakesTheCopy) {
  auto w = open();
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("_LE_CALLBOOK")));
  CALLBOOKCD* cb = callbook();
  ASSERT_TRUE(cb);
  EXPECT_TRUE(cb->isVisible());

  // A second one is refused while this one is open.
  driver.expectMessageBox(gui::test::BoxMatch{"CallBook CD", lang::text(2363)}, gui::IDOK);
  driver.run([&] { xbase::send(*w, Symbol("_LE_CALLBOOK")); });
  EXPECT_TRUE(driver.expectationsMet());

  w->server()->goTo(4);  // W1AW
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("_LE_FINDCALLBOOK")));
  EXPECT_EQ(cb->caption(), "Callbook CD Information W1AW (Buckmaster)");
  ASSERT_TRUE(w->control("PUSH_CB_ALL")->isEnabled());
  xbase::send(*w, Symbol("PUSH_CB_ALL"));
  EXPECT_EQ(field(*w, "ORT"), "NEWINGTON");
  EXPECT_EQ(field(*w, "OP_NAME"), "HIRAM");
  EXPECT_EQ(field(*w, "LOCATOR"), "FN31PR");
  EXPECT_EQ(field(*w, "USCOUNTY"), "HARTFORD");
  EXPECT_EQ(gui::focusWindow(), &grid(*w));

  cb->setRect({10, 20, 510, 189});
  const gui::Point at = cb->origin();
  ASSERT_TRUE(driver.close(*cb));
  EXPECT_EQ(callbook(), nullptr);
  EXPECT_FALSE(w->control("PUSH_CB_ALL")->isEnabled());
  EXPECT_FALSE(driver.chooseMenuItem(*w, Symbol("_LE_FINDCALLBOOK")));
  EXPECT_EQ(framework::INIFILE(settings::configurationPath()).getString("WindowPos", "CallbookCD"),
            std::to_string(at.x) + "," + std::to_string(at.y) + ",510,189,0");
  // The editor may open it again, and closes it when it closes itself.
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("_LE_CALLBOOK")));
  EXPECT_TRUE(callbook());
  ASSERT_TRUE(driver.close(*w));
  EXPECT_EQ(callbook(), nullptr);
}

TEST_F(CallbookLogEditTest, ALateOnlineAnswerIsCopiedOnlyIntoTheQsoItWasAskedFor) {
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_CD_QRZ_INST = true;
  d.DEF_CD_SORDER = "103202301";  // online first
  d.DEF_CD_FLD_AUTO = true;
  auto w = open();
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("_LE_CALLBOOK")));
  CALLBOOKCD* cb = callbook();
  ASSERT_TRUE(cb);
  auto ask = [&](std::uint32_t record) {
    hold_ = true;
    w->server()->goTo(record);
    ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("_LE_FINDCALLBOOK")));
    // The GUI goes on while the server holds its answer; the source ranked below waits for it.
    EXPECT_TRUE(cb->onlinePending());
    EXPECT_EQ(cb->caption(), "Callbook Information: W1AW");
  };
  auto answer = [&] {
    hold_ = false;
    driver.waitUntil([&] { return !cb->onlinePending(); }, std::chrono::seconds(10));
  };

  // The editor moves on: it empties the callbook window, which then drops the answer.
  ask(4);
  w->server()->goTo(11);
  w->server()->notify(3);
  EXPECT_FALSE(cb->onlinePending());
  answer();
  driver.drain();
  EXPECT_EQ(cb->caption(), "Callbook CD Information");

  // Moved without a word to the window: shown, but not copied into the other QSO.
  ask(4);
  w->server()->area().goTo(11);
  answer();
  EXPECT_EQ(cb->caption(), "Callbook CD Information W1AW (QRZ)");
  for (std::uint32_t r : {4u, 11u}) {
    w->server()->goTo(r);
    EXPECT_EQ(field(*w, "ORT"), "") << r;
  }

  // Asked and answered on the same QSO: copied.
  ask(4);
  answer();
  EXPECT_EQ(field(*w, "ORT"), "SALEM");
  EXPECT_EQ(field(*w, "OP_NAME"), "JANE");
}

}  // namespace
}  // namespace lookups
