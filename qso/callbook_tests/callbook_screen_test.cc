// The QSO entry window on its callbook page once a callsign was found on the RACB CD (a fake
// library), offscreen; with VELMAR_SCREENSHOT_DIR set, the picture is kept there as
// qso-entry-callbook.png (docs/screenshots).
#include <gtest/gtest.h>

#include <cstring>

#include "framework/controls/hoverbutton.h"
#include "framework/windows/vxfixedtext.h"
#include "lookups/cbsearch.h"
#include "qso/pages/callbook_page.h"
#include "qso/qt_tests/entry_screen_fixture.h"
#include "radio/callbook.h"
#include "radio/locator.h"

namespace qso {
namespace {

using testing::EntryWindowScreenTest;
using testing::keepPicture;
using xbase::Symbol;

// Knows a single callsign and answers the same text each time, so the picture does not depend on a
// CD.
class OneCallRacb : public radio::RacbLibrary {
 public:
  bool installed() const override { return true; }
  void cGetVersionNr(std::uint16_t* v) override { *v = 9; }
  void cCheckDatabaseFormat(const char*, std::uint16_t* a, std::uint16_t*) override { *a = 0; }
  void cGetCallInfo(const char*, const char* call, char* buffer, std::uint16_t* status) override {
    // The library is asked in small letters although the test searches for W1AW. For other calls
    // buffer and status stay untouched.
    if (std::string(call) != "w1aw") return;
    // Each field is a one-byte number followed by its text. The numbers stand in literals of their
    // own because a hex escape takes in all hex digits after it: "\x06CT" would swallow the C.
    const std::string answer = std::string("\x02") + "JOHN DOE, 225 MAIN ST, NEWINGTON" + "\x05" +
                               "06111" + "\x06" + "CT" + "\x07" + "E" + "\x08" + "1994-02-01" +
                               "\x0a" + "72.72" + "\x0b" + "41.71" + "\x0d" + "HARTFORD" + "\x0e" +
                               "-5";
    // Clearing the whole buffer first ends the text with a zero byte.
    std::memset(buffer, 0, kAnswerSize);
    std::memcpy(buffer, answer.data(), answer.size());
    *status = kStatusFound;
  }
};

class NoHamCall : public radio::HamCallLibrary {
 public:
  // Finds nothing, so RACB is the source on show.
  int LookupCallSign(const char*, const char*, int, char*) override { return 0; }
};

TEST_F(EntryWindowScreenTest, TheCallbookPageWithAFoundEntry) {
  settings::VEL_DEFINITIONS& def = settings::definitions();
  def.DEF_LOC = "JN58TD";
  radio::CALC_LOC(def.DEF_LOC, def.DEF_EIGLG, def.DEF_EIGBR);
  def.DEF_CD_RACB_INST = def.DEF_CD_HAMCALL_INST = true;
  // Stands outside the inner block, so the fake libraries stay in place until window and screen
  // are gone.
  radio::CallbookLibraryGuard guard(std::make_shared<OneCallRacb>(), std::make_shared<NoHamCall>());
  lookups::registerCallbookEngine();
  {
    gui::qt::Screen screen(argc_, argv_);
    auto window = openWindow();
    window->TABCONTROL->SELECTTAB(Symbol("TABQSOCALLBOOK"));
    auto* page = dynamic_cast<TABQSOCALLBOOK*>(window->tabPage(4));
    ASSERT_NE(page, nullptr);
    page->CD_SRCH("W1AW");
    // Set after the search for the picture's sake; the empty selection keeps the callsign from
    // being drawn highlighted.
    window->QSO_CALL_VAR->setTextValue("W1AW");
    window->QSO_CALL_VAR->setSelection({0, 0});
    screen.processEvents();
    EXPECT_EQ(page->CB_GB->caption(), "CallBook Information (RACB)");
    EXPECT_EQ(page->CD_STATE_TXT->caption(), "CT");
    keepPicture(screen, *window, folder_.str(), "qso-entry-callbook.png");
    // The window goes, and its pending messages run, while the screen still exists.
    window->destroy();
    gui::processPending();
  }
}

}  // namespace
}  // namespace qso
