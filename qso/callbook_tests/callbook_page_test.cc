// The callbook page of the QSO entry window as the operator uses it: an analysed callsign looked
// up on fake CD libraries and on a local server standing in for the online callbook, the source
// shown by rank, switching sources, copying into the QSO, the RACB manager file and the DIG
// member list.
#include "qso/pages/callbook_page.h"
#include "qso/qso_distance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <functional>
#include <future>
#include <map>

#include "data/ref_lists.h"
#include "framework/controls/hoverbutton.h"
#include "framework/global_store.h"
#include "framework/windows/vxfixedtext.h"
#include "lookups/cbsearch.h"
#include "lookups/online_lookups.h"
#include "lookups/testing/callbook_fakes.h"
#include "platform/gui/buttons.h"
#include "platform/gui/message_queue.h"
#include "platform/gui/test/driver.h"
#include "platform/net/testing/http_stub.h"
#include "platform/table/order_create.h"
#include "qso/entry/tests/entry_window_fixture.h"
#include "qso/qso_page_helpers.h"
#include "radio/locator.h"

namespace qso::testing {
namespace {

using net::testing::HttpStub;
using net::testing::StubRequest;

using lookups::testing::hamCallAnswer;
using lookups::testing::managerFile;
using lookups::testing::racbAnswer;
using lookups::testing::TableHamCall;
using lookups::testing::TableRacb;

// Builds the page body in the order name, street, city line, country. The city line carries three
// values: "BOSTON, MA 02101" ends up as town BOSTON, state MA and ZIP 02101.
std::string onlinePage(const std::string& name, const std::string& cityLine,
                       const std::string& country) {
  return "<html>csign<p>" + name + "</p><p>1 MAIN ST</p><p>" + cityLine + "</p><p>" + country +
         "</p></html>";
}

// A test fills the fakes and pages_ and changes settings first, then calls openPage(), and only
// then uses enter(), search(), field() or press(), because w_ and page_ are null until the window
// is open.
class CallbookPageTest : public EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    lookups::registerCallbookEngine();
    // A server that failed to answer is remembered beyond the window that asked it and is not
    // asked again, so an outage provoked by one test would silence the online source in the next.
    lookups::forgetOnlineOutages();
    // Tests that need a manager file write QSLMGR.DAT into this folder, which GCCD_PATH leads to.
    std::filesystem::create_directories(scratch_.path() / "cd" / "DATA");
    framework::SETGLOBAL(Symbol("GCCD_PATH"), Value(scratch_.str() + "/cd/"));
    framework::SETGLOBAL(Symbol("GCCD1_PATH"), Value(scratch_.str() + "/hamcall/"));
    settings::VEL_DEFINITIONS& d = settings::definitions();
    d.DEF_CD_RACB_INST = d.DEF_CD_HAMCALL_INST = d.DEF_CD_QRZ_INST = true;
    // Sends every online look-up to the local stub. stub_ is a member, so it is already listening
    // when SetUp() runs.
    d.DEF_QRZ_URL = stub_.base();
    d.DEF_CD_SORDER = "";
    d.DEF_CDQTH = d.DEF_CDNAME = d.DEF_CDLOC = d.DEF_CDWAS = true;
    d.DEF_LOC = "JN58TD";
    // Distance and beam are reckoned from the operator's own position, so longitude and latitude
    // have to follow the locator set just above.
    radio::CALC_LOC(d.DEF_LOC, d.DEF_EIGLG, d.DEF_EIGBR);
    makeDigList({});
  }
  // A failed ASSERT here leaves only this helper, not the test that called it.
  void openPage() {
    w_ = &open();
    page_ = dynamic_cast<TABQSOCALLBOOK*>(w_->tabPage(4));
    ASSERT_NE(page_, nullptr);
  }
  // The operator types `call` and leaves the callsign field; the online answer is waited for
  // unless `wait` is false.
  void enter(const std::string& call, bool wait = true) {
    // The look-up hangs on leaving the callsign field: focus goes there, the text is set, and
    // moving to the name field followed by draining the queue runs the handlers.
    w_->QSO_CALL_VAR->setFocus();
    w_->QSO_CALL_VAR->setText(call);
    w_->QSO_NAME_VAR->setFocus();
    driver_.drain();
    if (wait) awaitOnline();
  }
  // Goes straight to the page, so the callsign field and what happens on leaving it play no part.
  void search(const std::string& call) {
    page_->CD_SRCH(call);
    awaitOnline();
  }
  // The result of the wait is not checked: after ten seconds without an answer the test goes on
  // and fails at its next expectation.
  void awaitOnline() {
    driver_.waitUntil([this] { return !page_->onlinePending(); }, std::chrono::seconds(10));
  }
  // Each row holds CALL_AKT, DIGNR, VORNAME, DOK and SK in that order. Table and index file are
  // both removed first, so an index over earlier rows cannot outlive its table.
  void makeDigList(std::initializer_list<std::array<const char*, 5>> rows) {
    const std::string path = scratch_.str() + "/DIG_LIST.DBF";
    std::filesystem::remove(path);
    std::filesystem::remove(scratch_.str() + "/DIG_LIST.CDX");
    ASSERT_TRUE(table::createTable(path, table::structureOf(data::digListDefinition())));
    table::WorkArea t;
    // Neither shared nor read-only: the rows are appended and the order is built through this one
    // work area.
    t.use(path, "", table::OpenOptions{false, false});
    for (const auto& r : rows) {
      ASSERT_TRUE(t.append());
      t.fieldPut("CALL_AKT", Value(r[0]));
      t.fieldPut("DIGNR", Value(r[1]));
      t.fieldPut("VORNAME", Value(r[2]));
      t.fieldPut("DOK", Value(r[3]));
      t.fieldPut("SK", Value(r[4]));
    }
    // Built after the last append, from the finished set of rows.
    ASSERT_EQ(table::createOrders(t, "", {table::OrderSpec("digcall", "CALL_AKT")}),
              table::CreateResult::kOk);
  }
  std::string field(const char* getter) { return textOf(windowEdit(w_, getter)); }
  void setField(const char* getter, const std::string& text) {
    setText(windowEdit(w_, getter), text);
  }
  std::string caption() const { return page_->CB_GB->caption(); }
  int tabImage() const { return w_->TABCONTROL->tabImage(Symbol("TABQSOCALLBOOK")); }
  bool hasCdData() { return xbase::get(*w_, Symbol("HASCDDATA")) == Value(true); }
  // A button without a text colour of its own yields 1, which is neither kRed nor kBlack, so both
  // comparisons fail for it.
  std::uint32_t textColour(framework::HOVERBUTTON* b) { return b->textColor().value_or(1); }
  std::uint32_t face(framework::HOVERBUTTON* b) { return b->BACKGROUND()->color.value; }
  // The page is brought to the front first because the click is a real one at a point inside the
  // button, which must be showing to receive it.
  void press(gui::Window* button) {
    w_->TABCONTROL->SELECTTAB(Symbol("TABQSOCALLBOOK"));
    ASSERT_TRUE(driver_.click(*button, {4, 4}));
    driver_.drain();
  }
  // Only the online source, copied automatically; its answer for `path` waits for release_
  // (five seconds at most).
  void onlineOnlyHolding(const std::string& path) {
    // Call it before openPage() and at most once in a test: get_future() throws when asked a
    // second time on the same promise. It also switches RACB and Buckmaster off, so a test that
    // wants one of them must switch it on again afterwards.
    settings::VEL_DEFINITIONS& d = settings::definitions();
    d.DEF_CD_RACB_INST = d.DEF_CD_HAMCALL_INST = false;
    d.DEF_CD_FLD_AUTO = true;
    // std::function needs a callable that can be copied, hence the shared future. Once release_ is
    // set, later requests for the same path pass without waiting.
    stall_ = [path, released = release_.get_future().share()](const std::string& asked) {
      if (asked == path) released.wait_for(std::chrono::seconds(5));
    };
  }
  void call(const char* method, bool refocus) {
    xbase::send(*page_, Symbol(method), {Value(refocus)});
  }

  // Both fakes are shared with guard_, so answers added later in a test reach the library in use.
  // They must be declared before guard_, whose initializer copies the pointers.
  std::shared_ptr<TableRacb> racb_ = std::make_shared<TableRacb>();
  std::shared_ptr<TableHamCall> hamCall_ = std::make_shared<TableHamCall>();
  radio::CallbookLibraryGuard guard_{racb_, hamCall_};
  // The stub reads this map while the test's own loop goes on, and no lock protects it. Change it
  // only when no look-up is under way.
  std::map<std::string, std::string> pages_;  // online pages by request path
  std::promise<void> release_;
  std::function<void(const std::string&)> stall_;  // runs before each answer, by path
  std::atomic<bool> silent_{false};                // the server takes requests and says nothing
  // The handler reads pages_, stall_, release_ and silent_, so stub_ is declared after them: it is
  // built last and destroyed before they are.
  HttpStub stub_{[this](const StubRequest& r) {
    // Cuts the path out of the request line by dropping "GET " (4) in front and " HTTP/1.1" (9)
    // behind. "GET /cb/W1AW HTTP/1.1" has 21 characters, and 21 - 13 leaves the 8 of "/cb/W1AW".
    std::string path = r.line.substr(4, r.line.size() - 13);
    if (stall_) stall_(path);
    if (silent_) return net::testing::StubAnswer{"", true};
    auto it = pages_.find(path);
    // An unknown path answers 404, which the page takes as a callsign without an entry, not as an
    // outage: the caption stays bare and the button disabled.
    return it != pages_.end() ? HttpStub::reply(200, it->second) : HttpStub::reply(404, "not here");
  }};
  CALLINPUT* w_ = nullptr;
  TABQSOCALLBOOK* page_ = nullptr;
};

// Red text marks a source that has data for the callsign, black one that has none.
const std::uint32_t kRed = gui::RGB(255, 0, 0).value;
const std::uint32_t kBlack = gui::RGB(0, 0, 0).value;
const std::uint32_t kYellow = gui::RGB(255, 255, 0).value;

TEST_F(CallbookPageTest, DefaultRanksShowBuckmasterWhenOnlyBuckmasterAndOnlineHaveData) {
  // Fields 4, 5 and 6 are the parts of the name, and the title is dropped on the way to the form:
  // "DR. JOHN", "Q", "DOE" is shown as "JOHN Q DOE".
  hamCall_->answers["W1AW"] = hamCallAnswer({{4, "DR. JOHN"},
                                             {5, "Q"},
                                             {6, "DOE"},
                                             {8, "1 MAIN ST"},
                                             {11, "NEWINGTON"},
                                             {12, "CT"},
                                             {22, "FN31PR"},
                                             {28, "K1MGR"}});
  pages_["/cb/W1AW"] = onlinePage("JANE ROE", "BOSTON, MA 02101", "USA");
  openPage();
  enter("W1AW");
  EXPECT_EQ(caption(), "CallBook Information (Buckmaster)");
  EXPECT_EQ(page_->CD_QTH_TXT->caption(), "JOHN Q DOE 1 MAIN ST NEWINGTON");
  EXPECT_EQ(page_->CD_STATE_TXT->caption(), "CT");
  EXPECT_EQ(page_->CD_QSLMGR_TXT->caption(), "K1MGR");
  // RACB is installed but its fake knows no W1AW, so its button cannot be pressed.
  EXPECT_EQ(face(page_->CD_GET_RACB), kYellow);
  EXPECT_FALSE(page_->CD_GET_RACB->isEnabled());
  for (framework::HOVERBUTTON* b : {page_->CD_GET_BUCK, page_->CD_GET_QRZ}) {
    EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(textColour(b), kRed);
    EXPECT_EQ(b->TEXTCOLORHOVER.value, kRed);
  }
  EXPECT_TRUE(page_->CD_FELDER_ALL_BUTTON->isEnabled());
  EXPECT_TRUE(hasCdData());
  // The tab's picture follows the data: 1 while the page has something to show, 0 when it has
  // nothing.
  EXPECT_EQ(tabImage(), 1);

  // The operator switches to the online source; the focus goes back to the entry field.
  gui::Window* before = gui::focusWindow();
  w_->TABCONTROL->SELECTTAB(Symbol("TABQSOCALLBOOK"));
  press(page_->CD_GET_QRZ);
  EXPECT_EQ(caption(), "CallBook Information (QRZ)");
  EXPECT_EQ(page_->CD_QTH_TXT->caption(), "JANE ROE, 1 MAIN ST, BOSTON, MA 02101");
  EXPECT_EQ(page_->CD_STATE_TXT->caption(), "MA");
  EXPECT_EQ(page_->CD_DXCC_TXT->caption(), "USA");
  // The click must not keep the focus, or the operator's next keys would miss the entry field.
  EXPECT_EQ(gui::focusWindow(), before);

  // A new callsign clears everything first.
  enter("OE1XYZ");
  EXPECT_EQ(caption(), "CallBook Information");
  EXPECT_EQ(page_->CD_QTH_TXT->caption(), "");
  EXPECT_FALSE(page_->CD_FELDER_ALL_BUTTON->isEnabled());
  EXPECT_FALSE(hasCdData());
  EXPECT_EQ(tabImage(), 0);
  for (framework::HOVERBUTTON* b : {page_->CD_GET_BUCK, page_->CD_GET_QRZ}) {
    EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(textColour(b), kBlack);
  }
}

TEST_F(CallbookPageTest, TheRankStringDecidesWhichSourceWithDataIsShown) {
  racb_->answers["dl1abc"] = racbAnswer({{2, "HANS MEIER, BERLIN"}});
  hamCall_->answers["DL1ABC"] = hamCallAnswer({{4, "HANS"}, {11, "POTSDAM"}});
  pages_["/cb/DL1ABC"] = onlinePage("HANS MEIER", "HAMBURG, HH 20095", "Germany");
  openPage();
  struct Case {
    // Three groups of three digits, each a source (1 RACB, 2 Buckmaster, 3 online) and its
    // two-digit rank. "102203301" ranks online first, RACB second and Buckmaster third; as online
    // has no entry in that case, RACB is shown. In "102202303" no source holds rank 1, and nothing
    // is shown although all three have data.
    const char* order;
    bool racb, buck, online;  // which sources have the callsign
    const char* shown;        // "" when nothing is shown
  } cases[] = {
      {"101202303", true, true, true, "RACB"}, {"101202303", false, true, true, "Buckmaster"},
      {"101203302", false, true, true, "QRZ"}, {"102203301", true, true, false, "RACB"},
      {"103202301", false, true, true, "QRZ"}, {"102201303", true, true, true, "Buckmaster"},
      {"102202303", true, true, true, ""},     {"101202303", false, false, false, ""},
  };
  settings::VEL_DEFINITIONS& d = settings::definitions();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.order) + " " + c.shown);
    d.DEF_CD_SORDER = c.order;
    // The fakes keep their answers from case to case, so a source that should not know the
    // callsign has its entry erased as well. The RACB library is asked in small letters, the other
    // two sources in capitals.
    racb_->answers[c.racb ? "dl1abc" : "none"] = racbAnswer({{2, "HANS MEIER, BERLIN"}});
    if (!c.racb) racb_->answers.erase("dl1abc");
    hamCall_->answers[c.buck ? "DL1ABC" : "none"] = hamCallAnswer({{4, "HANS"}});
    if (!c.buck) hamCall_->answers.erase("DL1ABC");
    pages_[c.online ? "/cb/DL1ABC" : "/none"] = onlinePage("HANS MEIER", "HAMBURG, HH", "DL");
    if (!c.online) pages_.erase("/cb/DL1ABC");
    // The blanks around the callsign must be trimmed, since the fakes and pages_ know only the
    // bare call.
    search(" DL1ABC ");
    EXPECT_EQ(caption(), *c.shown ? "CallBook Information (" + std::string(c.shown) + ")"
                                  : std::string("CallBook Information"));
    EXPECT_EQ(page_->CD_FELDER_ALL_BUTTON->isEnabled(), *c.shown != 0);
    // Source buttons with data are enabled and red whatever is shown.
    EXPECT_EQ(page_->CD_GET_RACB->isEnabled(), c.racb);
    EXPECT_EQ(page_->CD_GET_BUCK->isEnabled(), c.buck);
    EXPECT_EQ(page_->CD_GET_QRZ->isEnabled(), c.online);
  }
}

TEST_F(CallbookPageTest, ReplaceAndCompleteCopyTheShownValuesWithDistanceAndBeam) {
  // Field 10 counts longitude positive to the west and field 11 latitude to the north. 72.72 west
  // and 41.71 north lie in FN31PR, the locator expected below.
  racb_->answers["w1aw"] = racbAnswer({{2, "JOHN DOE, 225 MAIN ST, NEWINGTON"},
                                       {6, "CT"},
                                       {10, "72.72"},
                                       {11, "41.71"},
                                       {13, "HARTFORD"},
                                       {18, "0"}});
  // With RACB as the only source left, the caption and the copied values can come from nowhere
  // else.
  settings::definitions().DEF_CD_HAMCALL_INST = settings::definitions().DEF_CD_QRZ_INST = false;
  openPage();
  // Nothing to copy yet: F7, F8 and F9 change nothing.
  setField("GETQTHVAR", "KEEP");
  for (const char* op : {"CD_FELDER_SEL", "CD_FELDER_ALL", "DIG_FELDER_SEL"}) call(op, true);
  EXPECT_EQ(xbase::RTRIM(field("GETQTHVAR")), "KEEP");

  enter("W1AW");
  ASSERT_EQ(caption(), "CallBook Information (RACB)");
  call("CD_FELDER_SEL", true);  // F7: only empty fields
  EXPECT_EQ(xbase::RTRIM(field("GETQTHVAR")), "KEEP");
  EXPECT_EQ(xbase::RTRIM(field("GETNAMEVAR")), "JOHN");
  EXPECT_EQ(xbase::RTRIM(field("GETLOCATORVAR")), "FN31PR");
  EXPECT_EQ(xbase::RTRIM(field("GETUSSTATEVAR")), "CT");
  EXPECT_EQ(xbase::RTRIM(field("GETUSCOUNTYVAR")), "HARTFORD");
  // Kept for comparison: replacing the locator at the end must bring back exactly this distance.
  const std::string qrb = w_->QSO_STAT_QRB_VAR->caption();
  EXPECT_NE(xbase::TRIM(qrb), "");

  setField("GETLOCATORVAR", "JO62QM");
  // A marker no calculation produces; it survives only if the distance is not worked out again.
  w_->QSO_STAT_QRB_VAR->setCaption("x");
  call("CD_FELDER_SEL", true);  // a locator already there: locator, distance and beam stay
  EXPECT_EQ(xbase::RTRIM(field("GETLOCATORVAR")), "JO62QM");
  EXPECT_EQ(w_->QSO_STAT_QRB_VAR->caption(), "x");

  press(page_->CD_FELDER_ALL_BUTTON);  // F8: everything replaced
  EXPECT_EQ(xbase::RTRIM(field("GETQTHVAR")), "NEWINGTON");
  EXPECT_EQ(xbase::RTRIM(field("GETLOCATORVAR")), "FN31PR");
  // The locator is FN31PR again, so distance and marker are overwritten with the first result.
  EXPECT_EQ(w_->QSO_STAT_QRB_VAR->caption(), qrb);
}

TEST_F(CallbookPageTest, ReplaceWithoutATownEmptiesTheQthAndForeignStatesStayOut) {
  // The online source gives no city and a foreign station; its state is not copied.
  pages_["/cb/DL1ABC"] =
      "csign<p>HANS</p><p>X</p><p>NOCOMMA</p><p>DL</p>"
      "<tr><td>Grid Square:</td><td>jo62qm</td></tr>";
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_CD_RACB_INST = d.DEF_CD_HAMCALL_INST = false;
  openPage();
  enter("DL1ABC");
  ASSERT_EQ(caption(), "CallBook Information (QRZ)");
  setField("GETQTHVAR", "BERLIN");
  setField("GETUSSTATEVAR", "");
  // Completing has to come before replacing: it shows that a filled QTH survives, while replacing
  // writes the missing town over it as an empty text.
  call("CD_FELDER_SEL", false);
  EXPECT_EQ(xbase::RTRIM(field("GETQTHVAR")), "BERLIN");
  call("CD_FELDER_ALL", false);
  EXPECT_EQ(xbase::RTRIM(field("GETQTHVAR")), "");
  EXPECT_EQ(xbase::RTRIM(field("GETUSSTATEVAR")), "");
}

// Online callbooks hold what their members typed: a locator in small letters is the square it
// names, one that names no square is left out like a missing one, so neither the QSO's locator
// nor the partner's position (read by the maps page and the map program) takes it.
TEST_F(CallbookPageTest, ALocatorThatNamesNoSquareIsNotCopied) {
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_CD_RACB_INST = d.DEF_CD_HAMCALL_INST = false;
  openPage();
  struct Case {
    const char* given;
    const char* copied;  // null: the QSO keeps its locator, distance and position
  };
  // "JO3" stops after one digit, "JOAB" has letters where the digits belong, and the field letters
  // in "ZZ99" lie beyond R, the last one of the locator grid. "io91" shows that four characters
  // are enough.
  const Case cases[] = {{"jo31ab", "JO31AB"},
                        {"JO3", nullptr},
                        {"JOAB", nullptr},
                        {"ZZ99", nullptr},
                        {"io91", "IO91"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    // The line break and the class attribute between label and value must not keep the locator
    // from being found.
    pages_["/cb/DL1ABC"] = std::string("csign<p>HANS</p><p>X</p><p>10115 BERLIN</p><p>DL</p>") +
                           "<tr><td>Grid Square:</td>\n<td class=\"v\">" + c.given + "</td></tr>";
    search("DL1ABC");
    ASSERT_EQ(caption(), "CallBook Information (QRZ)");
    setField("GETLOCATORVAR", "JO62QM");
    // Position and distance text get known values before each copy, so an unwanted change shows up
    // in either of them.
    setPartnerPosition(13.5, 52.5);
    w_->QSO_STAT_QRB_VAR->setCaption("x");
    // For a refused locator both ways of copying are tried, since each could let it through by
    // itself.
    for (const char* op : {"CD_FELDER_ALL", "CD_FELDER_SEL"}) {
      call(op, false);
      if (c.copied) break;  // completing finds the locator filled
    }
    EXPECT_EQ(xbase::RTRIM(field("GETLOCATORVAR")), c.copied ? c.copied : "JO62QM");
    if (c.copied) {
      // JO31AB begins at 6 degrees east and IO91 reaches from 2 degrees west to 0, so neither can
      // yield 13.5 by chance.
      EXPECT_NE(partnerLongitude(), 13.5);
      EXPECT_NE(w_->QSO_STAT_QRB_VAR->caption(), "x");
    } else {
      EXPECT_EQ(partnerLongitude(), 13.5);
      EXPECT_EQ(partnerLatitude(), 52.5);
      EXPECT_EQ(w_->QSO_STAT_QRB_VAR->caption(), "x");
    }
  }
}

// Buckmaster's manager is copied freely while RACB is not installed. Once RACB is installed,
// DEF_CDCALL decides: off leaves the manager field empty, on copies EA8MGR.
TEST_F(CallbookPageTest, TheManagerRuleDependsOnWhichSourcesAreInstalled) {
  hamCall_->answers["EA8XX"] = hamCallAnswer({{4, "JUAN"}, {28, "EA8MGR"}});
  struct Case {
    bool racbInstalled;
    bool fromCallbook;
    bool copied;
  } cases[] = {{false, false, true}, {true, false, false}, {true, true, true}};
  for (const Case& c : cases) {
    settings::VEL_DEFINITIONS& d = settings::definitions();
    d.DEF_CD_RACB_INST = c.racbInstalled;
    d.DEF_CD_QRZ_INST = false;
    d.DEF_CDCALL = c.fromCallbook;
    openPage();
    // No wait is needed, as the online source is switched off for this test.
    page_->CD_SRCH("EA8XX");
    setField("GETQSLMGRVAR", "");
    call("CD_FELDER_ALL", false);
    EXPECT_EQ(xbase::RTRIM(field("GETQSLMGRVAR")), c.copied ? "EA8MGR" : "")
        << c.racbInstalled << c.fromCallbook;
    // Each round opens a window of its own under new settings, so the old one goes first. w_ and
    // page_ are invalid from here until the next openPage().
    window.reset();
    gui::destroyAllWindows();
  }
}

// The flag given to managerFile() picks the layout: true stores an info text beside the date,
// false a date only. The reader has to tell them apart from the file itself, as it is given just a
// path and a record number.
TEST(RacbManagerFile, InfoAndDateLayoutsWithBoundedLengths) {
  os::testing::ScratchFolder folder;
  const std::string path = folder.str() + "/QSLMGR.DAT";
  auto write = [&](const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; };
  write(managerFile(true, {{"EA8XX", "DL1MGR", "via bureau", "01022003"}}));
  std::optional<RacbManager> m = readRacbManager(path, 1);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->manager, "DL1MGR");
  EXPECT_EQ(m->info, "via bureau");
  EXPECT_EQ(m->date, "01022003");
  EXPECT_FALSE(readRacbManager(path, 2));  // beyond the end
  // Record numbers start at 1, so 0 names no record.
  EXPECT_FALSE(readRacbManager(path, 0));

  write(managerFile(false, {{"A", "B", "", "1"}, {"EA8XX", "DL2MGR", "", "31122020"}}));
  // Reading the second record also checks the record length of this layout: a wrong step would
  // land inside a neighbouring record.
  m = readRacbManager(path, 2);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->manager, "DL2MGR");
  EXPECT_EQ(m->info, "");
  EXPECT_EQ(m->date, "31122020");

  // Length bytes larger than their fields read no more than the field.
  write(managerFile(true, {{"EA8XX", "DL1MGR", "via bureau", "01022003"}}, 255));
  m = readRacbManager(path, 1);
  ASSERT_TRUE(m);
  // All length bytes say 255, yet each text ends with its field: 13 bytes for the manager, 15 for
  // the info and 8 for the date.
  EXPECT_EQ(m->manager.size(), 13u);
  EXPECT_EQ(m->info.size(), 15u);
  EXPECT_EQ(m->date.size(), 8u);

  std::string bad = managerFile(true, {{"A", "B", "C", "D"}});
  // Four bytes are exchanged for four others, so the file keeps its size and must be refused for
  // its content.
  bad.replace(29, 4, "Junk");
  write(bad);
  EXPECT_FALSE(readRacbManager(path, 1));
  EXPECT_FALSE(readRacbManager(folder.str() + "/missing.dat", 1));
  // A folder or a FIFO without a writer in the file's place gives nothing, and at once.
  EXPECT_FALSE(readRacbManager(folder.str(), 1));
  const std::string fifo = folder.str() + "/FIFO.DAT";
  // A plain blocking open of a FIFO for reading waits until somebody opens it for writing, which
  // here would never happen.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(readRacbManager(fifo, 1));
}

TEST_F(CallbookPageTest, TheRacbManagerReachesTheFormAndTheQsoField) {
  // Field 18 is the number of a record in the manager file: "2" leads to the second record written
  // below, whose manager is DL2MGR.
  racb_->answers["ea8xx"] = racbAnswer({{2, "JUAN PEREZ, LAS PALMAS"}, {18, "2"}});
  racb_->answers["dl2mgr"] = racbAnswer({{2, "KARL MGR, 12345 STADT"}});
  {
    // The inner block closes the stream, so the bytes are on disk before the page reads the file.
    std::ofstream out(scratch_.str() + "/cd/DATA/QSLMGR.DAT", std::ios::binary);
    out << managerFile(false, {{"X", "Y", "", "1"}, {"EA8XX", "DL2MGR", "", "31122020"}});
  }
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_CD_HAMCALL_INST = d.DEF_CD_QRZ_INST = false;
  d.DEF_CDCALL = d.DEF_CD_MGR_AUTO = true;
  openPage();
  enter("EA8XX");
  EXPECT_EQ(page_->CD_QSLMGR_TXT->caption(), "DL2MGR");
  // No copy was asked for with call() or a button; the search itself brings the manager into the
  // QSO.
  EXPECT_EQ(xbase::RTRIM(field("GETQSLMGRVAR")), "DL2MGR");
  // An entry without manager number empties the manager in the QSO.
  racb_->answers["ea8xx"] = racbAnswer({{2, "JUAN PEREZ, LAS PALMAS"}});
  enter("EA8XX/P");
  EXPECT_EQ(page_->CD_QSLMGR_TXT->caption(), "");
  EXPECT_EQ(xbase::RTRIM(field("GETQSLMGRVAR")), "");
}

TEST_F(CallbookPageTest, AutomaticCopyPrecedesTheManagerStepAndSwitchingKeepsUnfilledFields) {
  // Field 18 points to record 1 of the manager file, which holds DL2MGR. That manager has to
  // appear on the form but not in the QSO.
  racb_->answers["ea8xx"] = racbAnswer({{2, "JUAN PEREZ, LAS PALMAS"}, {18, "1"}});
  pages_["/cb/EA8XX"] = onlinePage("JANE ROE", "BOSTON, MA 02101", "USA");
  {
    std::ofstream out(scratch_.str() + "/cd/DATA/QSLMGR.DAT", std::ios::binary);
    out << managerFile(true, {{"EA8XX", "DL2MGR", "direct only", "31122020"}});
  }
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_CD_HAMCALL_INST = false;
  d.DEF_CD_SORDER = "102203301";  // online first, RACB second
  d.DEF_CD_FLD_AUTO = d.DEF_CDCALL = true;
  openPage();
  enter("EA8XX");
  ASSERT_EQ(caption(), "CallBook Information (QRZ)");
  EXPECT_EQ(xbase::RTRIM(field("GETQTHVAR")), "BOSTON");  // copied as the answer arrives
  EXPECT_EQ(xbase::RTRIM(field("GETUSSTATEVAR")), "MA");

  press(page_->CD_GET_RACB);
  EXPECT_EQ(caption(), "CallBook Information (RACB)");
  // Picking another source copies again and replaces the town taken from the online page; LAS
  // PALMAS is the part of the RACB text after the comma.
  EXPECT_EQ(xbase::RTRIM(field("GETQTHVAR")), "LAS PALMAS");
  // A station outside the USA: RACB fills no state or ZIP, so the online ones stay shown.
  EXPECT_EQ(page_->CD_STATE_TXT->caption(), "MA");
  EXPECT_EQ(page_->CD_ZIP_TXT->caption(), "02101");
  EXPECT_EQ(page_->CD_QSLMGR_TXT->caption(), "DL2MGR");
  // The copy ran before the manager was read, so the QSO has no manager from it.
  EXPECT_EQ(xbase::RTRIM(field("GETQSLMGRVAR")), "");
}

TEST_F(CallbookPageTest, DigMemberSkipsSilentKeysAndCompletesItsGroup) {
  settings::definitions().DEF_SDIG = true;
  // A value in SK marks a silent key. OTTO comes first under DL1ABC but has 2001 there, so the
  // search must go on to ANNA; DL9SK has no other row to go on to.
  makeDigList({{{"DL1ABC", "1234", "OTTO", "B01", "2001"}},
               {{"DL1ABC", "5678", "ANNA", "P23", ""}},
               {{"DL9SK", "9", "SK", "A01", "1999"}},
               {{"DL1ABCD", "42", "LONG", "X99", ""}}});
  openPage();
  enter("DL1ABC");
  EXPECT_EQ(page_->DIG_DIG_TXT->caption(), "5678");
  EXPECT_EQ(page_->DIG_NAME_TXT->caption(), "ANNA");
  EXPECT_EQ(page_->DIG_DOK_TXT->caption(), "P23");
  EXPECT_TRUE(page_->DIG_FELDER_SEL_BUTTON->isEnabled());
  EXPECT_EQ(tabImage(), 1);
  EXPECT_EQ(xbase::get(*w_, Symbol("HASDIGDATA")), Value(true));

  // A name other than ANNA, so the check below can tell a kept name from a copied one.
  setField("GETNAMEVAR", "Otto");
  call("DIG_FELDER_SEL", true);  // F9: only the empty fields
  EXPECT_EQ(xbase::RTRIM(field("GETDIGVAR")), "5678");
  EXPECT_EQ(xbase::RTRIM(field("GETNAMEVAR")), "Otto");
  EXPECT_EQ(xbase::RTRIM(field("GETDOKVAR")), "P23");

  page_->GET_DIG("DL9SK  ");  // only a silent key: no member
  EXPECT_FALSE(page_->DIG_FELDER_SEL_BUTTON->isEnabled());
  EXPECT_EQ(xbase::get(*w_, Symbol("HASDIGDATA")), Value(false));
  EXPECT_EQ(tabImage(), 0);

  page_->GET_DIG("DL1ABCDE");  // eight characters: matched by the first seven
  // The first seven characters are DL1ABCD, the fourth row; the rows of the shorter DL1ABC must
  // not match.
  EXPECT_EQ(page_->DIG_NAME_TXT->caption(), "LONG");
}

// The distance is right-aligned to five places: 1000 km give 621 miles. The long path in brackets
// is the beam plus 180, less 360 only when the sum exceeds 360, so 180 gives 360 and 181 gives 1.
// The beam is left blank only when distance and beam are both 0.
TEST(CallbookQrbTexts, LongPathAndMiles) {
  struct Case {
    double km, beam;
    bool useKm;
    const char* distance;
    const char* beamText;
  } cases[] = {
      {1000, 180, false, "  621", "180°(360)"},
      {1000, 181, true, " 1000", "181°(  1)"},
      {12.4, 45.3, true, "   12", " 45°(225)"},
      {0, 0, false, "     ", "   °(   )"},    // no result: nothing for the rotor buttons
      {12.4, 0, true, "   12", "  0°(180)"},  // due north is a bearing
  };
  for (const Case& c : cases) {
    QrbTexts t = qrbTexts(c.km, c.beam, c.useKm);
    EXPECT_EQ(t.distance, c.distance);
    EXPECT_EQ(t.beam, c.beamText);
  }
}

TEST_F(CallbookPageTest, TheOperatorTypesOnWhileTheServerIsSlowAndOnlyTheCurrentCallIsFilled) {
  pages_["/cb/W1AW"] = onlinePage("JOHN DOE", "NEWINGTON, CT 06111", "USA");
  pages_["/cb/K1ABC"] = onlinePage("JANE ROE", "BOSTON, MA 02101", "USA");
  // Only W1AW is held back; a request for K1ABC is answered without delay once it reaches the
  // server.
  onlineOnlyHolding("/cb/W1AW");
  openPage();
  enter("W1AW", false);
  EXPECT_TRUE(page_->onlinePending());
  EXPECT_EQ(caption(), "CallBook Information");
  // The second callsign is entered while the first is still unanswered, so the page must drop W1AW
  // and stay pending for K1ABC.
  enter("K1ABC", false);
  // The loop runs while the server holds W1AW: keys reach the name field.
  ASSERT_TRUE(driver_.typeKeys("Bob"));
  EXPECT_EQ(xbase::RTRIM(field("GETNAMEVAR")), "Bob");
  EXPECT_TRUE(page_->onlinePending());
  // Frees the held request, after which the look-up of K1ABC can finish.
  release_.set_value();
  awaitOnline();
  EXPECT_EQ(caption(), "CallBook Information (QRZ)");
  EXPECT_EQ(page_->CD_QTH_TXT->caption(), "JANE ROE, 1 MAIN ST, BOSTON, MA 02101");
  EXPECT_TRUE(page_->CD_GET_QRZ->isEnabled());
  // The late copy fills what is empty and keeps what the operator typed.
  EXPECT_EQ(xbase::RTRIM(field("GETQTHVAR")), "BOSTON");
  EXPECT_EQ(xbase::RTRIM(field("GETNAMEVAR")), "Bob");
  // W1AW was never looked up once K1ABC was asked for: its answer cannot arrive late.
  driver_.drain();
  EXPECT_EQ(page_->CD_QTH_TXT->caption(), "JANE ROE, 1 MAIN ST, BOSTON, MA 02101");
}

TEST_F(CallbookPageTest, ASourcePickedWhileTheOnlineAnswerIsOnItsWayStaysShown) {
  racb_->answers["w1aw"] = racbAnswer({{2, "JOHN DOE, NEWINGTON"}, {25, "JOHN"}});
  pages_["/cb/W1AW"] = onlinePage("JANE ROE", "BOSTON, MA 02101", "USA");
  onlineOnlyHolding("/cb/W1AW");
  // Must follow onlineOnlyHolding(), which switches RACB off.
  settings::definitions().DEF_CD_RACB_INST = true;
  // The groups may come in any order: source 3, online, has rank 01 here and RACB rank 02. By rank
  // alone the late answer would replace the RACB entry.
  settings::definitions().DEF_CD_SORDER = "301102203";
  openPage();
  enter("W1AW", false);
  ASSERT_TRUE(page_->onlinePending());
  press(page_->CD_GET_RACB);
  EXPECT_EQ(caption(), "CallBook Information (RACB)");
  release_.set_value();
  awaitOnline();
  EXPECT_EQ(caption(), "CallBook Information (RACB)");
  EXPECT_EQ(page_->CD_QTH_TXT->caption(), "JOHN DOE, NEWINGTON");
  // The answer was still taken in: it enables its button without taking over the display.
  EXPECT_TRUE(page_->CD_GET_QRZ->isEnabled());
}

TEST_F(CallbookPageTest, ANewQsoDropsTheOnlineAnswerStillToCome) {
  pages_["/cb/W1AW"] = onlinePage("JOHN DOE", "NEWINGTON, CT 06111", "USA");
  onlineOnlyHolding("/cb/W1AW");
  openPage();
  enter("W1AW", false);
  ASSERT_TRUE(page_->onlinePending());
  page_->CLR_CD_FIELDS();
  // The page stops waiting at once although the server still holds the request, so awaitOnline()
  // would return immediately; the wait further down watches the message queue instead.
  EXPECT_FALSE(page_->onlinePending());
  release_.set_value();
  // Until the answer's message is queued, then run.
  driver_.waitUntil([] { return !gui::messageQueue().empty(); }, std::chrono::seconds(10));
  // Runs the late answer's message, which must find nothing to fill.
  driver_.drain();
  EXPECT_EQ(caption(), "CallBook Information");
  EXPECT_EQ(page_->CD_QTH_TXT->caption(), "");
  EXPECT_EQ(xbase::RTRIM(field("GETQTHVAR")), "");
}

TEST_F(CallbookPageTest, ADeadServerIsReportedOnceAndNotAskedAgain) {
  silent_ = true;
  // Cuts the time allowed for an online look-up to 300 ms, so the silent server is given up
  // quickly. The guard has to live as long as look-ups are made.
  lookups::OnlineBudgetGuard budget(std::chrono::milliseconds(300));
  racb_->answers["w1aw"] = racbAnswer({{2, "JOHN DOE, NEWINGTON"}});
  settings::definitions().DEF_CD_SORDER = "103202301";  // online first
  openPage();
  enter("W1AW");
  // Ranked below the online source, the RACB entry is shown once the look-up failed.
  EXPECT_EQ(caption().rfind("CallBook Information (RACB) - QRZ did not answer: ", 0), 0u)
      << caption();
  // A failed look-up counts as no data, so the online entry cannot be picked.
  EXPECT_FALSE(page_->CD_GET_QRZ->isEnabled());
  enter("DL1ABC");
  // The outage is remembered, so the second callsign starts no online look-up, and RACB does not
  // know it either.
  EXPECT_FALSE(page_->onlinePending());
  EXPECT_EQ(caption(), "CallBook Information");
  EXPECT_EQ(stub_.requests().size(), 1u);
}

TEST_F(CallbookPageTest, ClosingThePageEndsTheOnlineConnection) {
  pages_["/cb/DL1ABC"] = onlinePage("HANS", "HAMBURG, HH 1", "DL");
  openPage();
  EXPECT_TRUE(xbase::send(*page_, Symbol("QUERYCLOSE")) == Value(true));
  // Counted after closing, so the comparison covers only what the search below sends.
  const std::size_t sent = stub_.requests().size();
  page_->CD_SRCH("DL1ABC");
  EXPECT_EQ(stub_.requests().size(), sent);
  EXPECT_FALSE(page_->CD_GET_QRZ->isEnabled());
}

}  // namespace
}  // namespace qso::testing
