// The callbook engine over fake CD libraries and a local server answering the online callbook.
#include "lookups/cbsearch.h"
#include "lookups/testing/callbook_fakes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <future>
#include <map>
#include <thread>

#include "framework/global_store.h"
#include "framework/message_box.h"
#include "lookups/online_lookups.h"
#include "platform/net/testing/http_stub.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/clock.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "settings/settings.h"

namespace lookups {
namespace {

using namespace std::string_literals;
using net::testing::HttpStub;
using net::testing::StubAnswer;
using net::testing::StubRequest;
using xbase::Symbol;
using xbase::Value;

using lookups::testing::hamCallAnswer;
using lookups::testing::racbAnswer;
using lookups::testing::TableHamCall;
using lookups::testing::TableRacb;

// Checks the search engine without a window: what it makes of CD and online answers, in which
// order sources are tried, and how it behaves when the online service refuses or stays silent.
// Each test fills the fake CDs or starts a local server, calls a search, and reads the results by
// name through the object model. Settings, global paths and remembered outages are shared by the
// whole process, so SetUp and TearDown reset them around each test. Message boxes are caught in
// boxes_, where tests count them.
class CbsearchTest : public ::testing::Test {
 protected:
  // Needed before any result can be read by name or an engine created from its class name.
  static void SetUpTestSuite() { registerCallbookEngine(); }
  void SetUp() override {
    framework::SETGLOBAL(Symbol("GCCD_PATH"), Value("/cd/racb/"));
    framework::SETGLOBAL(Symbol("GCCD1_PATH"), Value("/cd/hamcall/"));
    saved_ = settings::definitions();
    forgetOnlineOutages();
  }
  void TearDown() override {
    framework::AXITGLOBAL();
    settings::definitions() = saved_;
  }
  // Reads a result as other program parts do, through its registered name and not a C++ member.
  std::string item(CBSEARCH& e, const char* name) { return xbase::get(e, Symbol(name)).asString(); }

  settings::VEL_DEFINITIONS saved_;
  std::shared_ptr<TableRacb> racb_ = std::make_shared<TableRacb>();
  std::shared_ptr<TableHamCall> hamCall_ = std::make_shared<TableHamCall>();
  radio::CallbookLibraryGuard guard_{racb_, hamCall_};
  std::vector<framework::MessageBoxRequest> boxes_;
  // Notes the box and answers 1 at once, so no test waits for an operator.
  framework::MessageBoxGuard boxGuard_{[this](const framework::MessageBoxRequest& r) {
    boxes_.push_back(r);
    return 1;
  }};
};

TEST_F(CbsearchTest, RacbFirstNameCityAndLocatorAreCompleted) {
  // Expected results when the CD lacks a first name, city or locator. In the first row the title
  // goes and ANNA is left; the last part after a comma loses "D-12345", which is not a plain word,
  // and gives SOMETOWN. A stored locator of four characters, as in "JO62", is not taken.
  struct Case {
    std::map<int, std::string> fields;
    const char* opName;
    const char* city;
    const char* loc;
    bool usa;
  } cases[] = {
      {{{2, "DR. ANNA EXAMPLE, MAIN ST 1, D-12345 SOMETOWN"}}, "ANNA", "SOMETOWN", "", false},
      // One word: the word without its title; no comma: the letter words of the whole line.
      {{{2, "PROF.ANNA"}}, "ANNA", "PROF.ANNA", "", false},
      {{{2, "ANNA MEIER 12 BERLIN"}}, "ANNA", "ANNA MEIER BERLIN", "", false},
      // Stored first name and city stay; a six-character stored locator is taken.
      {{{2, "X Y, Z"}, {4, "TOWN"}, {25, "OTTO"}, {26, " JO62QM "}},
       "OTTO",
       "TOWN",
       "JO62QM",
       false},
      {{{2, "A B"}, {26, "JO62"}}, "A", "A B", "", false},
      // A US entry's locator comes from its coordinates (degrees west), not from the CD.
      {{{2, "JOHN DOE, SPRINGFIELD"}, {6, "IL"}, {10, "89.65"}, {11, "39.78"}, {26, "AA00AA"}},
       "JOHN",
       "SPRINGFIELD",
       "EM59ES",
       true},
  };
  for (const Case& c : cases) {
    // The key is lower case though the search below uses capitals; the engine converts the call
    // for this library.
    racb_->answers["k1abc"] = racbAnswer(c.fields);
    CBSEARCH e;
    e.SEARCHRACB("K1ABC");
    ASSERT_TRUE(e.HASRACBDATA());
    EXPECT_EQ(item(e, "CB_RACB_OPNAME"), c.opName) << c.fields.at(2);
    EXPECT_EQ(item(e, "CB_RACB_CITY"), c.city) << c.fields.at(2);
    // Worked example for the US row: 180 - 89.65 = 90.35 gives E (4 x 20), 5 (5 x 2) and E (0.35 x
    // 12 = 4.2). 90 + 39.78 = 129.78 gives M (12 x 10), 9 and S (0.78 x 24 = 18.72). Interleaved,
    // that is EM59ES.
    EXPECT_EQ(item(e, "CB_RACB_LOC"), c.loc) << c.fields.at(2);
    EXPECT_EQ(e.ISUSARACB(), c.usa);
  }
}

TEST_F(CbsearchTest, EachSearchReplacesOnlyItsOwnSource) {
  // The counties in both answers are longer than the 22 characters the engine keeps.
  racb_->answers["dl1abc"] = racbAnswer({{2, "HANS MEIER, BERLIN"}, {13, std::string(30, 'C')}});
  hamCall_->answers["DL1ABC"] =
      hamCallAnswer({{1, "DL1ABC"}, {4, "DIPL.ING. ANNA"}, {12, "TX"}, {18, std::string(25, 'K')}});
  CBSEARCH e;
  e.SEARCHRACB("DL1ABC");
  e.SEARCHBUCK("DL1ABC");
  EXPECT_EQ(item(e, "CB_RACB_COUNTY"), std::string(22, 'C'));
  EXPECT_EQ(item(e, "CB_BUCK_COUNTY"), std::string(22, 'K'));
  EXPECT_EQ(item(e, "CB_BUCK_OPNAME"), "ANNA");
  EXPECT_TRUE(e.ISUSABUCK());
  // Same call without a state: the USA flag from the answer before must fall, and stacked titles
  // must go as single ones do.
  hamCall_->answers["DL1ABC"] = hamCallAnswer({{1, "DL1ABC"}, {4, "PROF.DR.DR. ANNA"}});
  e.SEARCHBUCK("DL1ABC");
  EXPECT_EQ(item(e, "CB_BUCK_OPNAME"), "ANNA");
  EXPECT_FALSE(e.ISUSABUCK());
  racb_->answers["w1aw"] = racbAnswer({{2, "HIRAM MAXIM"}, {6, "CT"}, {10, "72.7"}, {11, "41.7"}});
  e.SEARCHRACB("W1AW");
  EXPECT_TRUE(e.ISUSARACB());
  EXPECT_NE(item(e, "CB_RACB_LOC"), "");
  e.SEARCHRACB("OE1XYZ");  // unknown: RACB forgets its answer, Buckmaster keeps its own
  EXPECT_FALSE(e.HASRACBDATA());
  EXPECT_EQ(item(e, "CB_RACB_QTH"), "");
  EXPECT_EQ(item(e, "CB_RACB_LOC"), "");
  EXPECT_FALSE(e.ISUSARACB());
  EXPECT_TRUE(e.HASBUCKDATA());
  // The flag can also be read by name, and then comes as a logic value.
  EXPECT_EQ(xbase::get(e, Symbol("HASBUCKDATA")), Value(true));
  // Sets the USA flag once more, so that the miss that follows has something to clear.
  hamCall_->answers["DL1ABC"] = hamCallAnswer({{1, "DL1ABC"}, {12, "TX"}});
  e.SEARCHBUCK("DL1ABC");
  e.SEARCHBUCK("OE1XYZ");
  EXPECT_FALSE(e.ISUSABUCK());
}

using namespace radio;

// The order string holds groups of three digits: the source (1 RACB, 2 Buckmaster, 3 online), then
// its rank in two digits. "103201302" gives RACB rank 3, Buckmaster 1 and online 2, so B, O, R. In
// "101201302" two sources claim rank 1: the later group wins and RACB is tried last. Without any
// rank 1, as in "102202303", no source is tried.
TEST(CallbookDisplayOrder, RanksDecideWhichSourceIsTriedFirst) {
  using V = std::vector<CallbookSource>;
  const CallbookSource R = kRacbSource, B = kBuckSource, O = kOnlineSource;
  struct Case {
    const char* order;
    V tried;
  } cases[] = {
      {"", V{R, B, O}},          {"101202303", V{R, B, O}}, {"101203302", V{R, O, B}},
      {"102201303", V{B, R, O}}, {"103201302", V{B, O, R}}, {"102203301", V{O, R, B}},
      {"103202301", V{O, B, R}}, {"102202303", V{}},        {"101201302", V{B, O, R}},
  };
  for (const Case& c : cases) EXPECT_EQ(callbookDisplayOrder(c.order), c.tried) << c.order;
}

// Values chosen to need work: a county of 40 characters is cut to 22, the grid comes out in
// capitals, and a manager of "NONE" counts as no manager.
const std::string kXmlFound =
    "<QRZDatabase><Callsign><call>W1AW</call><fname>JOHN</fname><name>DOE</name>"
    "<addr1>1 MAIN ST</addr1><addr2>NEWINGTON 06111</addr2><state>CT</state>"
    "<country>usa</country><county>"s +
    std::string(40, 'H') +
    "</county><grid>fn31pr</grid><qslmgr>NONE</qslmgr></Callsign>"
    "</QRZDatabase>";

TEST_F(CbsearchTest, OnlineXmlLooksUpAfterTheLoginAndNeverShowsThePassword) {
  // The server reads this through a reference, so assigning a new text below changes the next
  // login answer.
  std::string login = "<Session><Key>k1</Key></Session>";
  HttpStub stub([&](const StubRequest& r) {
    // Only the login carries a user name in its request line; anything else is a look-up.
    if (r.line.find("username=") != std::string::npos) return HttpStub::reply(200, login);
    return HttpStub::reply(200, kXmlFound);
  });
  CallbookXmlBaseGuard base(stub.base());
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_CD_QRZ_XML = true;
  d.DEF_CD_QRZ_ID = "me";
  d.DEF_CD_QRZ_PW = "s3cret";
  CBSEARCH e;
  e.SEARCHQRZ("W1AW");
  ASSERT_TRUE(e.HASQRZDATA());
  EXPECT_EQ(item(e, "CB_QRZ_OPNAME"), "JOHN");
  EXPECT_EQ(item(e, "CB_QRZ_LOC"), "FN31PR");
  EXPECT_EQ(item(e, "CB_QRZ_QSLMGR"), "");
  EXPECT_EQ(item(e, "CB_QRZ_COUNTY"), std::string(22, 'H'));
  EXPECT_FALSE(e.ISUSAQRZ());  // "usa" is not "USA"
  EXPECT_TRUE(boxes_.empty());

  // A refused login: one box with the service's texts, cut short, and without the password.
  login = "<Session><Key>k2</Key><Error>Username/password incorrect</Error><Alert>" +
          std::string(5000, 'A') + "</Alert></Session>";
  // The refused login itself adds one request; a second would mean that the look-up was sent all
  // the same.
  std::size_t before = stub.requests().size();
  e.SEARCHQRZ("W1AW");
  EXPECT_FALSE(e.HASQRZDATA());
  EXPECT_EQ(stub.requests().size(), before + 1);  // no look-up after the refusal
  ASSERT_EQ(boxes_.size(), 1u);
  // rfind with position 0 tests whether the text starts this way, without searching further.
  EXPECT_EQ(
      boxes_[0].text.rfind("QRZ Access Error.\r\n\r\nUsername/password incorrect\r\n\r\nAAA", 0),
      0u);
  // Two service texts of at most kMaxOnlineItem each, with 40 characters to spare for heading and
  // line breaks, which take 25.
  EXPECT_LE(boxes_[0].text.size(), 40u + 2 * kMaxOnlineItem);
  EXPECT_EQ(boxes_[0].text.find("s3cret"), std::string::npos);
  EXPECT_EQ(boxes_[0].title.find("s3cret"), std::string::npos);
  // Both an error and a subscription element: the look-up runs.
  login = "<Key>k3</Key><Error>x</Error><SubExp>2030</SubExp>";
  // The count of boxes stays at one afterwards, so the error text in this login raises no second
  // box.
  e.SEARCHQRZ("W1AW");
  EXPECT_TRUE(e.HASQRZDATA());
  EXPECT_EQ(boxes_.size(), 1u);
}

TEST_F(CbsearchTest, OnlinePlainPageBoundedAndEndedByEndcb) {
  // Far longer than the engine keeps, to show that a page cannot fill a field without limit.
  std::string name(1000, 'N');
  HttpStub stub([&](const StubRequest&) {
    return HttpStub::reply(200, "junk csign<p>" + name +
                                    " X</p><p>ST 1</p><p>BOSTON, MA 02101"
                                    "</p><p>USA</p>");
  });
  settings::definitions().DEF_QRZ_URL = stub.base();
  // The value keeps the engine alive; the reference below is good only as long as it is.
  xbase::Value engine = xbase::createInstance(Symbol("CBSEARCH"));
  CBSEARCH& e = static_cast<CBSEARCH&>(*engine.asObject());
  EXPECT_EQ(xbase::send(e, Symbol("GETHOSTADDR")), Value(stub.base().substr(7)));
  Value answer = xbase::send(e, Symbol("HTTP_SEARCH"), std::vector<Value>{Value(" W1AW ")});
  ASSERT_EQ(answer.asArray().size(), 15u);
  EXPECT_EQ(stub.requests().back().line, "GET /cb/W1AW HTTP/1.1");
  e.SEARCHQRZ("W1AW");
  ASSERT_TRUE(e.HASQRZDATA());
  EXPECT_EQ(xbase::LEN(item(e, "CB_QRZ_QTH")), kMaxOnlineItem);
  EXPECT_TRUE(e.ISUSAQRZ());
  // Ending twice must do no harm. After that the engine drops its answer and sends nothing more,
  // as the unchanged request count shows.
  xbase::send(e, Symbol("ENDCB"));
  xbase::send(e, Symbol("ENDCB"));
  std::size_t sent = stub.requests().size();
  e.SEARCHQRZ("W1AW");
  EXPECT_FALSE(e.HASQRZDATA());
  EXPECT_EQ(stub.requests().size(), sent);
}

// Takes the online answer for `call` once its look-up is over; false when it never ends.
bool awaitOnline(CBSEARCH& e, const std::string& call) {
  // The steady clock does not follow changes of the system time. TAKEQRZ says whether the look-up
  // is over, not whether it found anything, so callers check HASQRZDATA afterwards.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!e.TAKEQRZ(call)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TEST_F(CbsearchTest, StartedLookUpsRunBesideTheCallerAndOnlyTheNewestCallIsAnswered) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  HttpStub stub([&](const StubRequest& r) {
    // Holds back the first call only. The limit lets the server finish even if the test fails
    // before the release.
    if (r.line.find("/cb/SLOW") != std::string::npos) released.wait_for(std::chrono::seconds(5));
    // "GET /cb/" is 8 characters long. In "GET /cb/LAST HTTP/1.1" the next blank after position 4
    // is at 12, and 12 - 8 = 4 characters give LAST.
    std::string call = r.line.substr(8, r.line.find(' ', 4) - 8);
    return HttpStub::reply(200, "csign<p>OP " + call + "</p><p>A</p><p>TOWN, ST 1</p><p>X</p>");
  });
  settings::definitions().DEF_QRZ_URL = stub.base();
  CBSEARCH e;
  ASSERT_TRUE(e.STARTQRZ("SLOW", gui::kNoHandle, 0));
  EXPECT_FALSE(e.TAKEQRZ("SLOW"));  // the server holds the answer: the caller goes on
  ASSERT_TRUE(e.STARTQRZ("NEXT", gui::kNoHandle, 0));
  // While SLOW is under way there is room for one waiting call, and the newest takes it.
  ASSERT_TRUE(e.STARTQRZ("LAST", gui::kNoHandle, 0));  // replaces NEXT, which is never asked
  release.set_value();
  ASSERT_TRUE(awaitOnline(e, "LAST"));
  EXPECT_TRUE(e.HASQRZDATA());
  EXPECT_EQ(item(e, "CB_QRZ_OPNAME"), "OP");
  EXPECT_EQ(item(e, "CB_QRZ_QTH"), "OP LAST, A, TOWN, ST 1");
  // SLOW and LAST: the call that was replaced never reached the server.
  ASSERT_EQ(stub.requests().size(), 2u);
  EXPECT_EQ(stub.requests()[1].line, "GET /cb/LAST HTTP/1.1");

  // An answer that is not for the call asked about is not taken.
  ASSERT_TRUE(e.STARTQRZ("OTHER", gui::kNoHandle, 0));
  // The look-up for OTHER ends and counts as over, but its answer is dropped because LAST was
  // asked for.
  ASSERT_TRUE(awaitOnline(e, "LAST"));
  EXPECT_FALSE(e.HASQRZDATA());
}

TEST_F(CbsearchTest, ASilentServerIsLeftAloneForFiveMinutesUnlessTheSettingsChange) {
  // The engine's five minutes run on this clock, so the test moves it forward and does not have to
  // wait.
  xbase::FixedClock clock(xbase::LocalDateTime{2026, 12, 21, 18, 0, 0});
  xbase::ClockGuard clockGuard(clock);
  HttpStub stub([](const StubRequest&) { return StubAnswer{"", true}; });
  // Shortens the time a look-up may take, so the silent server is given up after 300 ms.
  OnlineBudgetGuard budget(std::chrono::milliseconds(300));
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_CD_QRZ_XML = true;
  d.DEF_CD_QRZ_ID = "me";
  d.DEF_CD_QRZ_PW = "s3cret";
  CallbookXmlBaseGuard base(stub.base());
  CBSEARCH e;
  ASSERT_TRUE(e.STARTQRZ("W1AW", gui::kNoHandle, 0));
  ASSERT_TRUE(awaitOnline(e, "W1AW"));
  EXPECT_FALSE(e.HASQRZDATA());
  EXPECT_TRUE(boxes_.empty());  // no answer is no refusal
  // Kept in a variable, because asking for the outage also clears it.
  const std::string why = e.QRZOUTAGE();
  EXPECT_NE(why, "");
  EXPECT_EQ(why.find("s3cret"), std::string::npos);
  EXPECT_EQ(e.QRZOUTAGE(), "");  // told once

  // Remembered: neither this engine nor a new one asks again for five minutes.
  EXPECT_FALSE(e.STARTQRZ("DL1ABC", gui::kNoHandle, 0));
  CBSEARCH again;
  // The blocking search is held back in the same way, and the new engine has no outage of its own
  // to tell.
  again.SEARCHQRZ("DL1ABC");
  EXPECT_FALSE(again.HASQRZDATA());
  EXPECT_EQ(again.QRZOUTAGE(), "");
  // Four minutes in, look-ups are still refused, and the request count shows that nothing was
  // sent. One more minute makes exactly five, and at that point asking is allowed again.
  clock.advance(std::chrono::minutes(4));
  EXPECT_FALSE(e.STARTQRZ("DL1ABC", gui::kNoHandle, 0));
  EXPECT_EQ(stub.requests().size(), 1u);
  // Then it is asked again, as a link that dropped may be back, and a new silence is told.
  clock.advance(std::chrono::minutes(1));
  ASSERT_TRUE(e.STARTQRZ("DL1ABC", gui::kNoHandle, 0));
  ASSERT_TRUE(awaitOnline(e, "DL1ABC"));  // the stub still holds the first: silent again
  EXPECT_NE(e.QRZOUTAGE(), "");
  // Other settings are tried afresh.
  d.DEF_CD_QRZ_PW = "other";
  // The clock has not moved since the second silence, so it is the new password alone that lets
  // this look-up start.
  CBSEARCH changed;
  EXPECT_TRUE(changed.STARTQRZ("DL1ABC", gui::kNoHandle, 0));
  // Ends the look-up just started, whose answer this test does not wait for.
  changed.ENDCB();
}

// Answers as services write them: XML escapes its markup characters, names come in UTF-8 or, from
// older hosts, in Windows-1252, and fields may be missing or the answer cut short.
TEST_F(CbsearchTest, OnlineTextArrivesAsTheHamReadsIt) {
  std::string answer;
  bool cut = false;
  HttpStub stub([&](const StubRequest& r) {
    // The login is answered in full even while answers are being cut, so the look-up is the one
    // that fails.
    if (r.line.find("username=") != std::string::npos)
      return HttpStub::reply(200, "<Session><Key>k1</Key></Session>");
    StubAnswer whole = HttpStub::reply(200, answer);
    // Shortens the finished reply and not the text inside it, so the bytes stop before the reply
    // is complete.
    if (cut) whole.bytes.resize(whole.bytes.size() - 10);
    return whole;
  });
  CallbookXmlBaseGuard base(stub.base());
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_CD_QRZ_XML = true;
  d.DEF_CD_QRZ_ID = "me";
  d.DEF_CD_QRZ_PW = "s3cret";
  // qth joins first and last name, then street and town after commas; missing parts keep their
  // separators, so an empty entry reads " , , ". opname is the first word of the first name, and
  // city comes from addr2.
  struct Case {
    const char* what;
    std::string xml;
    bool found;
    std::string qth, opname, city, manager;
  };
  const std::string open = "<?xml version=\"1.0\" ?><QRZDatabase><Callsign><call>W9ZZQ</call>";
  // Entities are resolved once, named or numeric; those that are unknown or invalid stay as
  // written, and text in CDATA is not resolved at all. A raw CR LF counts as one line end and
  // becomes one blank, while the two written as entities become two. Bytes that are not valid
  // UTF-8 are read as Windows-1252.
  const Case cases[] = {
      {"named entities",
       open + "<fname>Mary &amp; Jo</fname><name>O&apos;Dell</name><addr1>1 &quot;Oak&quot; "
              "&lt;Rd&gt;</addr1><addr2>Dover</addr2><qslmgr>via W9ZZX &amp; bureau</qslmgr>"
              "</Callsign></QRZDatabase>",
       true, "Mary & Jo O'Dell, 1 \"Oak\" <Rd>, Dover", "Mary", "Dover", "via W9ZZX & bureau"},
      {"numeric entities",
       open + "<fname>Ren&#233;</fname><name>M&#xFC;ller</name><addr1>A&#x26;B</addr1>"
              "<addr2>K&#246;ln</addr2></Callsign>",
       true, "René Müller, A&B, Köln", "René", "Köln", ""},
      {"UTF-8 as sent",
       open + "<fname>Jürgen</fname><name>Łoś</name><addr2>Zürich</addr2><country>USA</country>"
              "</Callsign>",
       true, "Jürgen Łoś, , Zürich", "Jürgen", "Zürich", ""},
      {"Windows-1252 bytes",
       open + "<fname>J\xFCrgen</fname><name>G\xF6\xDFl</name><addr2>Br\xFCnn</addr2></Callsign>",
       true, "Jürgen Gößl, , Brünn", "Jürgen", "Brünn", ""},
      {"not an entity", open + "<fname>AT&amp;T &#0; &bogus; &#xZZ; &</fname></Callsign>", true,
       "AT&T &#0; &bogus; &#xZZ; & , , ", "AT&T", "", ""},
      {"CDATA and line breaks",
       open + "<fname><![CDATA[AT&amp;T]]></fname><name>O'<![CDATA[Dell & Co]]></name>"
              "<addr1>1 Oak&#13;&#10;Rd</addr1><addr2>Dover\r\nDE</addr2></Callsign>",
       true, "AT&amp;T O'Dell & Co, 1 Oak  Rd, Dover DE", "AT&amp;T", "Dover DE", ""},
      {"fields missing", open + "</Callsign>", true, " , , ", "", "", ""},
      {"not found", "<QRZDatabase><Session><Error>Not found: W9ZZQ</Error></Session></QRZDatabase>",
       false, "", "", "", ""},
  };
  // One engine for all: an answer leaves nothing of the one before.
  CBSEARCH e;
  for (const Case& c : cases) {
    answer = c.xml;
    e.SEARCHQRZ("W9ZZQ");
    // Fatal, because the texts of a wrong answer would only add noise to the failure.
    ASSERT_EQ(e.HASQRZDATA(), c.found) << c.what;
    EXPECT_EQ(item(e, "CB_QRZ_QTH"), c.qth) << c.what;
    EXPECT_EQ(item(e, "CB_QRZ_OPNAME"), c.opname) << c.what;
    EXPECT_EQ(item(e, "CB_QRZ_CITY"), c.city) << c.what;
    EXPECT_EQ(item(e, "CB_QRZ_QSLMGR"), c.manager) << c.what;
  }
  // Picked by position: the third row is the one with the country USA, and the last row has to
  // stay the one not found. Rows added to the table must respect both.
  answer = cases[2].xml;  // a station in the USA, then a call the service does not know
  e.SEARCHQRZ("W9ZZQ");
  EXPECT_TRUE(e.ISUSAQRZ());
  answer = cases[std::size(cases) - 1].xml;
  e.SEARCHQRZ("W9ZZQ");
  EXPECT_FALSE(e.ISUSAQRZ());
  EXPECT_EQ(item(e, "CB_QRZ_OPNAME"), "");
  EXPECT_TRUE(boxes_.empty());

  // An answer cut short on the way is no answer, and is said as an outage, not a refusal.
  cut = true;
  {
    // A new engine, so neither data nor an outage message can come from the searches above.
    CBSEARCH e;
    e.SEARCHQRZ("W9ZZQ");
    EXPECT_FALSE(e.HASQRZDATA());
    EXPECT_NE(e.QRZOUTAGE(), "");
    EXPECT_TRUE(boxes_.empty());
  }
  cut = false;

  // The plain page is HTML and escapes the same way.
  d.DEF_CD_QRZ_XML = false;
  // The outage just met holds back further look-ups only while the settings stay the same;
  // changing to the plain page lets the next one start at once.
  d.DEF_QRZ_URL = stub.base();
  answer =
      "<html>csign<p>Ana&#239;s O&#39;Hara</p><p>12 Elm &amp; Main</p>"
      "<p>Saint-L\xE9onard, QC H1R</p><p>Canada</p>";
  // Asked beside the caller, as the windows ask.
  CBSEARCH plain;
  // Runs the page through the path that works beside the caller, so decoding is checked there as
  // well as in the blocking search.
  ASSERT_TRUE(plain.STARTQRZ("VE2ZZV", gui::kNoHandle, 0));
  ASSERT_TRUE(awaitOnline(plain, "VE2ZZV"));
  ASSERT_TRUE(plain.HASQRZDATA());
  EXPECT_EQ(item(plain, "CB_QRZ_QTH"), "Anaïs O'Hara, 12 Elm & Main, Saint-Léonard, QC H1R");
  // The city is what stands before the comma in the third paragraph; its \xE9 byte is Windows-1252
  // and has to arrive as é.
  EXPECT_EQ(item(plain, "CB_QRZ_CITY"), "Saint-Léonard");
}

}  // namespace
}  // namespace lookups
