// The callbook window over fake CD libraries and a local server standing in for the online
// callbook, with an owner that notes what the window hands it.
#include "lookups/callbookcd.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "browse/tests/browse_fixture.h"
#include "framework/controls/hoverbutton.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "framework/windows/vxfixedtext.h"
#include "lookups/cbsearch.h"
#include "lookups/online_lookups.h"
#include "lookups/testing/callbook_fakes.h"
#include "platform/gui/buttons.h"
#include "platform/gui/layout.h"
#include "platform/gui/test/driver.h"
#include "platform/lang/texts.h"
#include "platform/net/testing/http_stub.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "settings/config_file.h"

namespace lookups {
namespace {

using net::testing::HttpStub;
using net::testing::StubRequest;
using testing::hamCallAnswer;
using testing::managerFile;
using testing::racbAnswer;
using testing::TableHamCall;
using testing::TableRacb;
using xbase::Symbol;
using xbase::Value;

// The owner as the log editor and the QSL windows are to the window: notes each call it gets
// ("PUT_CD_FELDER_ALL" with its arguments joined by "|"); its first tab page has a grid.
class Owner : public gui::Window {
 public:
  explicit Owner(gui::Window* owner) : gui::Window(owner, Kind::kTopLevel) {}
  Symbol className() const override { return Symbol("CBTESTOWNER"); }
  // Builds one line per call: the method, a blank, then the arguments joined by "|", logic values
  // written as T or F. A call without arguments leaves the bare name, such as "ENACBPB". The tests
  // compare these lines literally, so a change of format changes their expected texts.
  void note(const std::string& method, std::span<const Value> args) {
    std::string line = method;
    for (std::size_t i = 0; i < args.size(); ++i) {
      line += i ? "|" : " ";
      line += args[i].isLogic() ? (args[i].asLogic() ? "T" : "F") : args[i].asString();
    }
    calls.push_back(line);
  }
  std::vector<std::string> calls;
  // These hold the page and its grid alive; the page itself keeps just a plain pointer to the
  // grid.
  std::shared_ptr<gui::Window> page, grid;
};

// The tab page the owner hands out. Its grid is reached through BROWSER and is not owned here, so
// it must not be used after Owner has let it go.
class Page : public gui::Window {
 public:
  using gui::Window::Window;
  Symbol className() const override { return Symbol("CBTESTPAGE"); }
  gui::Window* grid = nullptr;
};

// Registers both classes with the object model, because the window knows its owner by message
// names and not by C++ type. GETTABPAGES gives an array with the one page, and BROWSER on that
// page gives the grid; the tests expect the focus there after a button was pressed.
void defineOwner() {
  auto def = xbase::defineClass<Owner>("CBTESTOWNER");
  def.inherits("WINDOW").access("GETTABPAGES", [](Owner& o) {
    xbase::Array pages;
    pages.add(Value::checked(*o.page));
    return Value(pages);
  });
  // One handler serves the three messages; each lambda keeps its own copy of the name it notes.
  for (const char* m : {"PUT_CD_FELDER_ALL", "ENACBPB", "DELCALLBOOK"})
    def.method(m, [n = std::string(m)](Owner& o, std::span<const Value> args) { o.note(n, args); });
  xbase::defineClass<Page>("CBTESTPAGE").inherits("WINDOW").access("BROWSER", [](Page& p) {
    return p.grid;
  });
}

// A plain online answer: the text "csign", then four paragraphs for name, street, city line and
// country. "JANE ROE" with "SALEM, MA 01970" gives the first name JANE and the country USA.
std::string onlinePage(const std::string& name, const std::string& cityLine) {
  return "<html>csign<p>" + name + "</p><p>1 MAIN ST</p><p>" + cityLine + "</p><p>USA</p></html>";
}

// Red text is expected on the button of a source that has an answer, a yellow face on the button
// of the source ranked first. The two are independent: a source ranked first keeps its yellow face
// even when it found nothing.
const std::uint32_t kRed = gui::RGB(255, 0, 0).value;
const std::uint32_t kYellow = gui::RGB(255, 255, 0).value;

// Runs the window against two fake CDs, a local web server and the noting owner. Tests put answers
// in racb_, hamCall_ and pages_, open the window, search, and then compare what it displays with
// what the owner was told. The online source is off unless a test turns it on.
class CallbookWindowTest : public browse::testing::BrowseTest {
 protected:
  void SetUp() override {
    BrowseTest::SetUp();
    registerCallbookWindow();
    defineOwner();
    // Outages are remembered beyond the engine that met them, so a silent server in an earlier
    // test could keep this one from asking at all.
    forgetOnlineOutages();
    // Writing a file makes the DATA folder, in which the manager test later puts QSLMGR.DAT.
    folder.write("cd/DATA/.keep");
    framework::SETGLOBAL(Symbol("GCCD_PATH"), Value(folder.str() + "/cd/"));
    framework::SETGLOBAL(Symbol("GCCD1_PATH"), Value(folder.str() + "/hamcall/"));
    settings::VEL_DEFINITIONS& d = settings::definitions();
    d.DEF_CD_RACB_INST = d.DEF_CD_HAMCALL_INST = true;
    d.DEF_CD_QRZ_INST = false;
    // The stub is a member and so already has its address here; online look-ups go to it and not
    // to the real service.
    d.DEF_QRZ_URL = stub_.base();
    d.DEF_CD_SORDER = "";
    d.DEF_CDCALL = true;
    owner_ = gui::create<Owner>(shell.get());
    owner_->page = gui::create<Page>(owner_.get());
    owner_->grid = gui::create<gui::Window>(owner_->page.get());
    // The member is typed as a plain window, but it was created as a Page two lines up, which
    // makes the cast valid.
    static_cast<Page&>(*owner_->page).grid = owner_->grid.get();
    owner_->show(gui::SW_SHOWNORMAL);
  }
  void TearDown() override {
    // The owner was created under the shell, so it is let go before the base fixture takes its own
    // things down.
    owner_.reset();
    BrowseTest::TearDown();
  }
  // The window as an owner opens it: a child of the shell that knows its owner.
  CALLBOOKCD& open() {
    // Made by class name through the registry, as the program does it, which works only after
    // registerCallbookWindow has run.
    Value made = xbase::createInstance(Symbol("CALLBOOKCD"), {Value::checked(*shell)});
    auto* w = made.objectAs<CALLBOOKCD>();
    EXPECT_NE(w, nullptr);
    xbase::send(*w, Symbol("PUTOWNER"), {Value::checked(*owner_)});
    w->show(gui::SW_SHOWNORMAL);
    return *w;
  }
  // Sends the search and then keeps the event loop going until no online answer is outstanding,
  // for ten seconds at most. A test that needs the state before that answer arrives has to send
  // CD_SRCH itself.
  void search(CALLBOOKCD& w, const std::string& call) {
    xbase::send(w, Symbol("CD_SRCH"), {Value(call)});
    driver.waitUntil([&] { return !w.onlinePending(); }, std::chrono::seconds(10));
  }
  void press(gui::Window* button) {
    // A failed ASSERT leaves only this helper; the calling test goes on and fails at its own
    // checks.
    ASSERT_TRUE(button && button->owner());
    button->owner()->activate();  // the operator clicks into the window, which comes to the top
    // The pointer comes over from where it was, so a hover button left behind lets it go.
    driver.moveMouse(*button, {4, 4});
    ASSERT_TRUE(driver.click(*button, {4, 4}));
    // Lets everything the click has queued run, so callers can check its effects at once.
    driver.drain();
  }
  // Picks out the copies into the owner's fields and strips the name: 17 letters and a blank make
  // 18. The rest reads city, first name, locator, state, county, manager, then the overwrite flag
  // and one more flag. A noted line without arguments would be only 17 long and make substr throw.
  std::vector<std::string> handedOver() const {
    std::vector<std::string> out;
    for (const std::string& c : owner_->calls)
      if (c.starts_with("PUT_CD_FELDER_ALL")) out.push_back(c.substr(18));
    return out;
  }
  // A button without a text colour of its own gives 1, which is not the value of red.
  static std::uint32_t textColour(framework::HOVERBUTTON* b) { return b->textColor().value_or(1); }
  static std::uint32_t face(framework::HOVERBUTTON* b) { return b->BACKGROUND()->color.value; }

  std::shared_ptr<TableRacb> racb_ = std::make_shared<TableRacb>();
  std::shared_ptr<TableHamCall> hamCall_ = std::make_shared<TableHamCall>();
  radio::CallbookLibraryGuard guard_{racb_, hamCall_};
  std::map<std::string, std::string> pages_;  // online pages by request path
  HttpStub stub_{[this](const StubRequest& r) {
    // "GET " takes 4 characters and " HTTP/1.1" takes 9, together 13. For "GET /cb/W1AW HTTP/1.1",
    // 21 long, that leaves the 8 characters "/cb/W1AW".
    const std::string path = r.line.substr(4, r.line.size() - 13);
    // The limit keeps the server from hanging when a test fails before it releases the answer.
    if (holdOnline_) onlineReleased_.wait_for(std::chrono::seconds(10));
    auto it = pages_.find(path);
    return it != pages_.end() ? HttpStub::reply(200, it->second) : HttpStub::reply(404, "none");
  }};
  // While set, the online answers wait for releaseOnline_.
  std::atomic<bool> holdOnline_{false};
  // Can be fulfilled once per test; a second set_value would throw. The shared future lets several
  // requests wait for the same release.
  std::promise<void> releaseOnline_;
  std::shared_future<void> onlineReleased_ = releaseOnline_.get_future().share();
  std::shared_ptr<Owner> owner_;
};

// A US entry without a stored locator, so the one shown has to be worked out from fields 10 and
// 11, degrees west and north. It names no QSL manager either, which the copy test relies on.
const std::map<int, std::string> kRacbUsa = {{2, "JOHN DOE, NEWINGTON"},
                                             {5, "06111"},
                                             {6, "CT"},
                                             {7, "E"},
                                             {8, "1990"},
                                             {10, "72.72"},
                                             {11, "41.71"},
                                             {13, "HARTFORD"},
                                             {14, "-5"},
                                             {25, "JOHN"}};
// Differs from the RACB entry in city, state, county and manager, so a value left over from the
// other source shows up. The title in field 4 has to disappear: the window shows "HIRAM MAXIM
// BOSTON".
const std::map<int, std::string> kBuck = {{2, "G"},        {4, "DR. HIRAM"}, {6, "MAXIM"},
                                          {11, "BOSTON"},  {12, "MA"},       {13, "02101"},
                                          {18, "SUFFOLK"}, {22, "FN42LI"},   {28, "K1MGR"}};

TEST_F(CallbookWindowTest, TheLayoutTakesTheLanguageTextsAndStartsEmptyAndDisabled) {
  CALLBOOKCD& w = open();
  EXPECT_EQ(w.caption(), "Callbook CD Information");
  struct Row {
    int id;
    const char* name;
    const char* className;
    std::string caption;
    const char* tooltip;
  } rows[] = {
      {100, "", "VXFIXEDTEXT", lang::text(1130), ""},
      {104, "", "VXFIXEDTEXT", lang::text(1123), ""},
      {107, "", "VXFIXEDTEXT", "Name,QTH:", ""},
      {106, "CD_QTH_TXT", "VXFIXEDTEXT", "", ""},
      {116, "CD_EMAIL_TXT", "VXFIXEDTEXT", "", ""},
      {126, "CD_FELDER_ALL", "PUSHBUTTON", lang::text(2326), "Copy selected fields"},
      {127, "CD_FELDER_SEL", "PUSHBUTTON", lang::text(2325), "Complete selected fields"},
      {128, "GROUPBOX1", "GROUPBOX", "", ""},
      {130, "", "VXFIXEDTEXT", "QslManager:", ""},
      {131, "CD_GET_QRZ", "HOVERBUTTON", "QRZ", "Get QRZ Data"},
      {132, "CD_GET_BUCK", "HOVERBUTTON", "Buckmaster", "Get Buckmaster Data"},
      {133, "CD_GET_RACB", "HOVERBUTTON", "RACB", "Get RACB Data"},
  };
  // Controls are looked up by id and compared with their layout entry; the trace names the id of a
  // row that fails.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    gui::Window* c = w.layout().control(r.id);
    ASSERT_TRUE(c);
    const gui::Layout::Entry* e = w.layout().entry(*c);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->name, Symbol(r.name));
    EXPECT_EQ(e->className, Symbol(r.className));
    EXPECT_EQ(c->caption(), r.caption);
    EXPECT_EQ(e->tooltip, r.tooltip);
    // Matches push buttons and hover buttons alike, five in this table; the group box and the
    // texts are passed over.
    if (std::string(r.className).ends_with("BUTTON")) {
      EXPECT_FALSE(c->isEnabled());
    }
  }
  // The table covers twelve controls; the total catches one that was added or lost among the
  // others.
  EXPECT_EQ(w.layout().entries().size(), 34u);
}

TEST_F(CallbookWindowTest, AllSourcesAskedTheFirstRankedShownAndTheButtonsSwitchWithoutAsking) {
  settings::definitions().DEF_CD_QRZ_INST = true;
  racb_->answers["w1aw"] = racbAnswer(kRacbUsa);
  hamCall_->answers["W1AW"] = hamCallAnswer(kBuck);
  pages_["/cb/W1AW"] = onlinePage("JANE ROE", "SALEM, MA 01970");
  CALLBOOKCD& w = open();
  // The blanks around the call must go: both fakes and the request path know it only without them,
  // and so does the caption.
  search(w, " W1AW ");
  EXPECT_EQ(w.caption(), "Callbook CD Information W1AW (RACB)");
  EXPECT_EQ(w.CD_QTH_TXT->caption(), "JOHN DOE, NEWINGTON");
  EXPECT_EQ(w.CD_STATE_TXT->caption(), "CT");
  EXPECT_EQ(w.CD_COUNTY_TXT->caption(), "HARTFORD");
  EXPECT_EQ(w.CD_LOCATOR_TXT->caption(), w.shown().locator);
  EXPECT_EQ(w.shown().locator.size(), 6u);
  EXPECT_TRUE(w.shown().usa);
  EXPECT_EQ(face(w.CD_GET_RACB), kYellow);
  EXPECT_NE(face(w.CD_GET_BUCK), kYellow);
  for (framework::HOVERBUTTON* b : {w.CD_GET_RACB, w.CD_GET_BUCK, w.CD_GET_QRZ}) {
    EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(textColour(b), kRed);
  }
  EXPECT_TRUE(w.CD_FELDER_ALL_BUTTON->isEnabled());
  // The owner is told that there is something to copy, but without the automatic copy nothing is
  // put into its fields.
  EXPECT_EQ(owner_->calls, (std::vector<std::string>{"ENACBPB"}));

  // All three answers were fetched by the one search, so the presses below must leave this count
  // as it is.
  const std::size_t asked = stub_.requests().size();
  press(w.CD_GET_BUCK);
  EXPECT_EQ(w.caption(), "Callbook CD Information W1AW (Buckmaster)");
  EXPECT_EQ(w.CD_QTH_TXT->caption(), "HIRAM MAXIM BOSTON");
  EXPECT_EQ(w.CD_QSLMGR_TXT->caption(), "K1MGR");
  EXPECT_EQ(w.CD_LIZENZ_TXT->caption(), "G");
  // After a choice the keyboard goes back to the owner's grid, so the operator can carry on with
  // the log.
  EXPECT_EQ(gui::focusWindow(), owner_->grid.get());
  press(w.CD_GET_QRZ);
  EXPECT_EQ(w.caption(), "Callbook CD Information W1AW (QRZ)");
  EXPECT_EQ(w.CD_DXCC_TXT->caption(), "USA");
  // What the online answer does not hold is not left over from the source shown before.
  EXPECT_EQ(w.CD_LIZENZ_TXT->caption(), "");
  EXPECT_EQ(w.shown().manager, "");
  EXPECT_EQ(w.shown().name, "JANE");
  EXPECT_EQ(stub_.requests().size(), asked);
}

TEST_F(CallbookWindowTest, ASourceChosenWhileTheOnlineAnswerIsOnItsWayStaysShown) {
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_CD_QRZ_INST = true;
  // The online source has rank 1, RACB rank 2 and Buckmaster rank 3; the groups need not come in
  // source order.
  d.DEF_CD_SORDER = "301102203";
  d.DEF_CD_FLD_AUTO = true;
  d.DEF_CD_FLD_SEL = false;
  racb_->answers["w1aw"] = racbAnswer(kRacbUsa);
  pages_["/cb/W1AW"] = onlinePage("JANE ROE", "SALEM, MA 01970");
  holdOnline_ = true;
  CALLBOOKCD& w = open();
  // Sent directly, because search() would wait for the answer that is being held back.
  xbase::send(w, Symbol("CD_SRCH"), {Value("W1AW")});
  ASSERT_TRUE(w.onlinePending());
  // RACB has answered by now, but the source ranked first is still outstanding, so no entry is
  // shown yet.
  EXPECT_EQ(w.caption(), "Callbook Information: W1AW");
  press(w.CD_GET_RACB);
  EXPECT_EQ(w.caption(), "Callbook CD Information W1AW (RACB)");
  // From here the late answer can arrive; the wait below lets the window take it in.
  releaseOnline_.set_value();
  driver.waitUntil([&] { return !w.onlinePending(); }, std::chrono::seconds(10));
  EXPECT_EQ(w.caption(), "Callbook CD Information W1AW (RACB)");
  EXPECT_EQ(w.CD_QTH_TXT->caption(), "JOHN DOE, NEWINGTON");
  EXPECT_TRUE(w.CD_GET_QRZ->isEnabled());  // the online answer is there to be chosen
  // The single copy comes from the press on RACB; a second one would mean that the late answer had
  // replaced the operator's choice.
  EXPECT_EQ(handedOver().size(), 1u);      // and is not copied over the operator's choice
}

TEST_F(CallbookWindowTest, TheSearchOrderChoosesTheSourceShown) {
  struct Case {
    const char* order;
    bool racb, buck;
    const char* shown;  // the caption's source, "" when none
    // A pointer to member, because the table is written before the window exists. It names the
    // button of rank 1, which need not be the source shown: with "101202303" and no RACB entry,
    // RACB is marked while Buckmaster is displayed.
    framework::HOVERBUTTON* CALLBOOKCD_VO::*marked;
  } cases[] = {
      {"101202303", true, true, "RACB", &CALLBOOKCD_VO::CD_GET_RACB},
      {"102201303", true, true, "Buckmaster", &CALLBOOKCD_VO::CD_GET_BUCK},
      {"101202303", false, true, "Buckmaster", &CALLBOOKCD_VO::CD_GET_RACB},
      {"102201303", true, false, "RACB", &CALLBOOKCD_VO::CD_GET_BUCK},
      // The online source is not installed: the next rank is shown.
      {"103202301", true, true, "Buckmaster", &CALLBOOKCD_VO::CD_GET_QRZ},
      {"102202303", true, true, "", nullptr},  // no first rank: nothing is shown
  };
  CALLBOOKCD& w = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order + std::string(" ") + c.shown);
    // Changed between searches in the same open window, so the order has to be read anew for each
    // search.
    settings::definitions().DEF_CD_SORDER = c.order;
    racb_->answers.clear();
    hamCall_->answers.clear();
    // The same station under two keys: the RACB library is asked in lower case, the HamCall
    // library in upper case.
    if (c.racb) racb_->answers["dl1abc"] = racbAnswer({{2, "HANS MEIER, BERLIN"}});
    if (c.buck) hamCall_->answers["DL1ABC"] = hamCallAnswer({{4, "OTTO"}, {11, "BONN"}});
    search(w, "DL1ABC");
    EXPECT_EQ(w.caption(), *c.shown
                               ? "Callbook CD Information DL1ABC (" + std::string(c.shown) + ")"
                               : std::string("Callbook Information: DL1ABC"));
    EXPECT_EQ(w.CD_FELDER_SEL_BUTTON->isEnabled(), *c.shown != 0);
    // Without a first rank there is no button to look at, hence the null check.
    if (c.marked) {
      EXPECT_EQ(face(w.*c.marked), kYellow);
    }
    EXPECT_EQ(w.CD_GET_RACB->isEnabled(), c.racb);
    EXPECT_EQ(w.CD_GET_BUCK->isEnabled(), c.buck);
  }
}

TEST_F(CallbookWindowTest, NoHitLeavesTheWindowClearedAndHandsNothingOver) {
  hamCall_->answers["W1AW"] = hamCallAnswer(kBuck);
  CALLBOOKCD& w = open();
  // Fills the window first; otherwise empty fields after the miss would prove nothing.
  search(w, "W1AW");
  ASSERT_EQ(w.CD_QTH_TXT->caption(), "HIRAM MAXIM BOSTON");
  search(w, "XX1XX");
  EXPECT_EQ(w.caption(), "Callbook Information: XX1XX");
  EXPECT_EQ(w.CD_QTH_TXT->caption(), "");
  for (gui::Window* b :
       std::initializer_list<gui::Window*>{w.CD_GET_RACB, w.CD_GET_BUCK, w.CD_GET_QRZ,
                                           w.CD_FELDER_ALL_BUTTON, w.CD_FELDER_SEL_BUTTON})
    EXPECT_FALSE(b->isEnabled());
  // The owner's own copy buttons may still be enabled: an overwrite must not empty its fields.
  xbase::send(w, Symbol("CD_FELDER_ALL"));
  // Sent past the disabled button: the Buckmaster answer for W1AW must not come back under the new
  // call.
  xbase::send(w, Symbol("CD_GET_BUCK"));
  EXPECT_TRUE(handedOver().empty());
}

TEST_F(CallbookWindowTest, ARacbEntryOutsideTheUsaAndItsManagerFromTheFile) {
  // Outside the USA, field 16 goes to the DXCC text and 17 to the postal text, while zip, county
  // and locator stay empty although the entry has them. Field 18 is the number of the record in
  // the manager file, counted from 1 after the header. In the 37-byte layout, record 2 therefore
  // starts at 37 + 37 = 74.
  racb_->answers["dl1abc"] = racbAnswer({{2, "HANS MEIER, BERLIN"},
                                         {5, "10115"},
                                         {7, "A"},
                                         {13, "MITTE"},
                                         {16, "DL"},
                                         {17, "GERMANY"},
                                         {18, "2"},
                                         {26, "JO62QM"}});
  // Record 1 belongs to another call, so reading one record too early would give DL1XX. The rows
  // go through both record layouts, length bytes of zero, a file that ends before record 2, and
  // managers from the callbook switched off.
  struct Case {
    std::string file;
    bool fromCallbook;
    const char* manager;
  } cases[] = {
      {managerFile(false, {{"X", "DL1XX", "", "1"}, {"DL1ABC", "DL9MGR", "", "01012000"}}), true,
       "DL9MGR"},
      {managerFile(true, {{"X", "DL1XX", "a", "1"}, {"DL1ABC", "DL8MGR", "b", "1"}}), true,
       "DL8MGR"},
      {managerFile(false, {{"X", "DL1XX", "", "1"}, {"DL1ABC", "DL9MGR", "", "1"}}, 0), true, ""},
      {managerFile(false, {{"X", "DL1XX", "", "1"}}), true, ""},  // record 2 is missing
      {managerFile(false, {{"X", "DL1XX", "", "1"}, {"DL1ABC", "DL9MGR", "", "1"}}), false, ""},
  };
  // One window serves all rows, so a manager found in one row must be gone in the next.
  CALLBOOKCD& w = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.manager);
    folder.write("cd/DATA/QSLMGR.DAT", c.file);
    settings::definitions().DEF_CDCALL = c.fromCallbook;
    search(w, "DL1ABC");
    EXPECT_EQ(w.CD_QTH_TXT->caption(), "HANS MEIER, BERLIN");
    EXPECT_EQ(w.CD_LIZENZ_TXT->caption(), "A");
    EXPECT_EQ(w.CD_DXCC_TXT->caption(), "DL");
    EXPECT_EQ(w.CD_POST_TXT->caption(), "GERMANY");
    EXPECT_EQ(w.CD_ZIP_TXT->caption(), "");
    EXPECT_EQ(w.CD_COUNTY_TXT->caption(), "");
    EXPECT_EQ(w.CD_LOCATOR_TXT->caption(), "");
    EXPECT_EQ(w.shown().qth, "BERLIN");
    // Joined so that one comparison shows all three to be empty.
    EXPECT_EQ(w.shown().state + w.shown().county + w.shown().locator, "");
    EXPECT_FALSE(w.shown().usa);
    EXPECT_EQ(w.shown().manager, c.manager);
    EXPECT_EQ(w.CD_QSLMGR_TXT->caption(), c.manager);
  }
}

TEST_F(CallbookWindowTest, CopyOverwritesCompleteFillsAndTheAutomaticCopyFollowsEveryDisplay) {
  racb_->answers["w1aw"] = racbAnswer(kRacbUsa);
  hamCall_->answers["W1AW"] = hamCallAnswer(kBuck);
  // Puts Buckmaster first, so the first display and its copy come from the HamCall entry.
  settings::definitions().DEF_CD_SORDER = "102201303";
  CALLBOOKCD& w = open();
  search(w, "W1AW");
  EXPECT_TRUE(handedOver().empty());
  press(w.CD_FELDER_ALL_BUTTON);
  press(w.CD_FELDER_SEL_BUTTON);
  // Both buttons hand over the same values; only the seventh part differs, T to overwrite and F to
  // complete. What to do with fields already filled is thus left to the owner.
  EXPECT_EQ(handedOver(), (std::vector<std::string>{"BOSTON|HIRAM|FN42LI|MA|SUFFOLK|K1MGR|T|T",
                                                    "BOSTON|HIRAM|FN42LI|MA|SUFFOLK|K1MGR|F|T"}));
  EXPECT_EQ(gui::focusWindow(), owner_->grid.get());

  struct Case {
    bool complete;
    const char* flag;
  } cases[] = {{false, "T"}, {true, "F"}};
  for (const Case& c : cases) {
    owner_->calls.clear();
    // With this set, each display copies by itself, so one search and one press give two copies.
    settings::definitions().DEF_CD_FLD_AUTO = true;
    settings::definitions().DEF_CD_FLD_SEL = c.complete;
    search(w, "W1AW");
    press(w.CD_GET_RACB);  // the RACB entry has no manager: the owner's is emptied on overwrite
    const std::string f = c.flag;
    // The RACB copy has nothing between county and flag, because that entry has no manager. The
    // locator is read from the window, as it was worked out from coordinates.
    EXPECT_EQ(handedOver(),
              (std::vector<std::string>{
                  "BOSTON|HIRAM|FN42LI|MA|SUFFOLK|K1MGR|" + f + "|T",
                  "NEWINGTON|JOHN|" + w.shown().locator + "|CT|HARTFORD||" + f + "|T"}));
  }
}

TEST_F(CallbookWindowTest, ClosingTellsTheOwnerUnregistersAndKeepsThePlacement) {
  CALLBOOKCD& w = open();
  w.setRect({30, 40, 520, 240});
  // Read back after the move: the saved position is compared with where the window really is, not
  // with the numbers asked for.
  const gui::Point at = w.origin();
  EXPECT_EQ(shell->GETCHILD(Symbol("CALLBOOKCD")), &w);
  ASSERT_TRUE(driver.close(w));
  // The owner hears of the closing exactly once, and of nothing else.
  EXPECT_EQ(owner_->calls, (std::vector<std::string>{"DELCALLBOOK"}));
  EXPECT_EQ(shell->GETCHILD(Symbol("CALLBOOKCD")), nullptr);
  EXPECT_EQ(framework::INIFILE(settings::configurationPath()).getString("WindowPos", "CallbookCD"),
            std::to_string(at.x) + "," + std::to_string(at.y) + ",520,240,0");

  // Without an owner nothing is told.
  owner_->calls.clear();
  // Opened without PUTOWNER, so closing has nobody to tell and must cope with that.
  Value made = xbase::createInstance(Symbol("CALLBOOKCD"), {Value::checked(*shell)});
  auto* lone = made.objectAs<CALLBOOKCD>();
  ASSERT_TRUE(lone);
  lone->show(gui::SW_SHOWNORMAL);
  ASSERT_TRUE(driver.close(*lone));
  EXPECT_TRUE(owner_->calls.empty());
}

}  // namespace
}  // namespace lookups
