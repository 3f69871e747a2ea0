// Refresh runs with the manager, district, DIG, member-list and callbook steps ticked, on a
// fixture log with its own DOK table, DIG list, member lists and callbook CD fakes.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/program_lists.h"
#include "data/ref_lists.h"
#include "framework/global_store.h"
#include "framework/message_box.h"
#include "lookups/cbsearch.h"
#include "lookups/online_lookups.h"
#include "lookups/testing/callbook_fakes.h"
#include "maintenance/tests/refresh_fixture.h"
#include "platform/net/testing/http_stub.h"

namespace maintenance {
namespace {

using testing::RefreshTest;
using testing::Row;
using xbase::Symbol;
using xbase::Value;

// Writes a table of `fields` with `rows` and, when given, the orders of `index`.
void writeTable(const std::string& file, const std::vector<table::FieldSpec>& fields,
                const std::vector<Row>& rows, const std::string& index = {},
                const std::vector<table::OrderSpec>& orders = {}) {
  // A failed ASSERT here returns from this helper alone. The calling constructor or test carries
  // on, so one bad table can show up later as further failed expectations.
  ASSERT_TRUE(table::createTable(file, fields));
  table::WorkArea area;
  area.use(file, "", table::OpenOptions{false, false});
  for (const Row& row : rows) {
    area.append();
    for (const auto& [name, value] : row) area.fieldPut(name, value);
  }
  // With no index name the table is left without orders, as the manager tables under list/data
  // are.
  if (!index.empty()) {
    ASSERT_EQ(table::createOrders(area, index, orders), table::CreateResult::kOk);
  }
}

// Fixture for the look-up steps. The base class has already set the program folder, so the tables
// written here land where the run looks for them, and a test needs just a log, the ticked boxes
// and a run.
class RefreshLookUpTest : public RefreshTest {
 protected:
  RefreshLookUpTest() {
    // Taken after the base constructor has set DEF_LANGUAGE to 2, so the copy put back at the end
    // holds that value too.
    saved_ = settings::definitions();
    // The same DOK stands under two countries, and the order's key joins both fields. P01 with DL
    // must give district P; a search by DOK alone could just as well end on Q, the OE record.
    writeTable(program + "dok.dbf",
               {{"DOK", 'C', 12, 0}, {"DXCC", 'C', 5, 0}, {"DISTRICT", 'C', 3, 0}},
               {{{"DOK", "P01"}, {"DXCC", "DL"}, {"DISTRICT", "P"}},
                {{"DOK", "P01"}, {"DXCC", "OE"}, {"DISTRICT", "Q"}}},
               program + "dok.CDX", {{"dok", "DOK+DXCC"}});
    // DL1ABC appears twice, the first time with SK filled, and DL1ABCD differs by one more letter.
    // The records thus test both the passing over of an SK entry and the comparison of whole
    // calls. Numbers are right-aligned in six characters, which the expected values repeat.
    writeTable(program + "dig_list.dbf",
               {{"DIGNR", 'C', 6, 0},
                {"CALL_AKT", 'C', 10, 0},
                {"SK", 'C', 10, 0},
                {"VORNAME", 'C', 15, 0},
                {"DOK", 'C', 12, 0}},
               {{{"DIGNR", "  1111"}, {"CALL_AKT", "DL1ABC"}, {"SK", "SK 2001"}},
                {{"DIGNR", "  2222"}, {"CALL_AKT", "DL1ABC"}},
                {{"DIGNR", "  3333"}, {"CALL_AKT", "DL1ABCD"}}},
               program + "dig_list.cdx", {{"digcall", "CALL_AKT"}});
    // The folder has to exist before the member tables can be created in it.
    std::filesystem::create_directories(program + "MemberFiles");
    const std::vector<table::FieldSpec> member = {{"CALL", 'C', 10, 0},
                                                  {"NR", 'C', 6, 0},
                                                  {"NAME", 'C', 15, 0},
                                                  {"DOK", 'C', 12, 0},
                                                  {"BEMERKUNG", 'C', 20, 0}};
    writeTable(program + "MemberFiles/CLUB.DBF", member,
               {{{"CALL", "DL1ABC"}, {"NR", "123"}, {"NAME", "Hans"}, {"DOK", "P01"}}},
               program + "MemberFiles/CLUB.CDX", {{"CALL", "CALL"}});
    writeTable(program + "MemberFiles/OTHER.DBF", member,
               {{{"CALL", "DL1ABC"}, {"NR", "77"}, {"NAME", "Johann"}, {"BEMERKUNG", "YL"}}},
               program + "MemberFiles/OTHER.CDX", {{"CALL", "CALL"}});
    // One row per member file says what is taken from it. CLUB gives its text and number to the
    // remarks but no name, as COPY_NAME is blank. OTHER gives name and remark, and its number 77
    // must turn up nowhere in the log.
    writeTable(program + "MEMBRDAT.DBF",
               {{"FILE_NAME", 'C', 20, 0},
                {"SEARCH_MEM", 'C', 1, 0},
                {"MEMBERTEXT", 'C', 10, 0},
                {"TO_FIELD", 'C', 1, 0},
                {"COPY_NAME", 'C', 1, 0},
                {"COPY_DOK", 'C', 1, 0},
                {"COPY_REM", 'C', 1, 0},
                {"COPY_NBR", 'C', 1, 0},
                {"TONE", 'C', 1, 0}},
               {{{"FILE_NAME", "CLUB.DBF"},
                 {"SEARCH_MEM", "J"},
                 {"MEMBERTEXT", "ABC"},
                 {"TO_FIELD", "1"},
                 {"COPY_NBR", "X"}},
                // "3" is the QSO entry's DIG field: the refresh writes nothing there.
                {{"FILE_NAME", "OTHER.DBF"},
                 {"SEARCH_MEM", "J"},
                 {"MEMBERTEXT", "OTH"},
                 {"TO_FIELD", "3"},
                 {"COPY_NAME", "X"},
                 {"COPY_REM", "X"},
                 {"COPY_NBR", "X"}}});
    // Comes last, when MEMBRDAT and both member files are on disk.
    data::FILLMGDARRAY();
  }
  // Runs before the base destructor, so settings and globals are reset while windows of the test
  // may still exist; the base class destroys those afterwards.
  ~RefreshLookUpTest() override {
    settings::definitions() = saved_;
    framework::AXITGLOBAL();
  }
  // Each name is clicked once, which turns a box over rather than setting it. On a window that is
  // used again, name just the boxes that are to change. Radio buttons such as OVERWRITERB can be
  // passed too.
  void tick(REFRESHLOGFILE& w, std::initializer_list<const char*> names) {
    for (const char* name : names) box(w, name).click();
  }
  // Takes the log's name without its extension, so the window has to find MYLOG.dbf from MYLOG.
  // The summary box must be announced before the start, because it appears while the run is being
  // driven.
  void run(REFRESHLOGFILE& w, const std::string& name) {
    expectSummary();
    start(w, program + name);
    EXPECT_TRUE(driver.expectationsMet());
  }
  settings::VEL_DEFINITIONS saved_;
};

TEST_F(RefreshLookUpTest, ManagerDistrictDigAndMemberListsAreWrittenAndASecondRunAddsNothing) {
  // The first record has a match for every step. The second holds near misses: a call one letter
  // short, a DOK that is not in the table, and a manager in small letters after a colon. The third
  // has a blank between MGR. and the call.
  const std::string file =
      writeLog("MYLOG.dbf", {{{"CALLSIGN", "DL1ABC"},
                              {"BEM", "Tnx MGR.W1ABC, 73"},
                              {"SPEZ", "S1"},
                              {"DOK", "P01"},
                              {"DXCC", "DL"},
                              {"DIG", "999"}},
                             {{"CALLSIGN", "DL1AB"},
                              {"BEM", "mgr:abc1/p"},
                              {"DOK", "Z99"},
                              {"DXCC", "DL"},
                              {"DISTRICT", "OLD"},
                              {"DIG", "  4444"}},
                             {{"CALLSIGN", "K1ZZ"}, {"BEM", "MGR. W1ABC"}, {"DISTRICT", "OLD"}}});
  REFRESHLOGFILE& w = open();
  tick(w, {"QSLMGRCB", "DISCB", "DIGCB", "INCMGDCB"});
  run(w, "MYLOG");
  // Kept as a lambda because the second run must leave exactly the same values. A step that added
  // its text again would give the remarks a second ABC:123 or YL.
  const auto expectRecords = [&] {
    // The manager's call ends at the comma in "MGR.W1ABC, 73". The blanks fill the field's eight
    // characters, which stored() keeps.
    EXPECT_EQ(stored(file, 1, "QSLMGR"), "W1ABC   ");
    EXPECT_EQ(stored(file, 1, "DISTRICT"), "P  ");
    // The first DIG record is a silent key's; the next of the same call counts.
    EXPECT_EQ(stored(file, 1, "DIG"), "  2222");
    // The stored remarks stay in front. CLUB adds its text and number as ABC:123, then OTHER adds
    // its remark YL, each after a comma.
    EXPECT_EQ(xbase::TRIM(stored(file, 1, "BEM")), "Tnx MGR.W1ABC, 73,ABC:123,YL");
    EXPECT_EQ(xbase::TRIM(stored(file, 1, "SPEZ")), "S1");
    // Johann comes from OTHER, whose row has COPY_NAME set. Hans in CLUB is not copied.
    EXPECT_EQ(xbase::TRIM(stored(file, 1, "OP_NAME")), "Johann");
    // From "mgr:abc1/p": the colon serves as well as the dot, the call is put in capitals, and it
    // ends at the slash.
    EXPECT_EQ(stored(file, 2, "QSLMGR"), "ABC1    ");
    EXPECT_EQ(stored(file, 2, "DISTRICT"), "OLD");  // DOK not in the table
    EXPECT_EQ(stored(file, 2, "DIG"), "  4444");    // DL1AB is not DL1ABC
    EXPECT_EQ(xbase::TRIM(stored(file, 2, "BEM")), "mgr:abc1/p");
    // A blank directly after "MGR." means that no manager is read, although a call follows.
    EXPECT_EQ(xbase::TRIM(stored(file, 3, "QSLMGR")), "");
    EXPECT_EQ(stored(file, 3, "DISTRICT"), "OLD");  // no DOK
  };
  expectRecords();
  run(w, "MYLOG");
  expectRecords();

  // Overwrite: the remarks start from the list's texts, the special field stays.
  tick(w, {"OVERWRITEMGDCB"});
  run(w, "MYLOG");
  EXPECT_EQ(xbase::TRIM(stored(file, 1, "BEM")), "YL");  // the second list starts again
  EXPECT_EQ(xbase::TRIM(stored(file, 1, "SPEZ")), "S1");
}

// A member file as a club's program leaves it: the struck-off member is marked deleted, not yet
// packed away. The refresh passes it over, as the QSO entry does.
TEST_F(RefreshLookUpTest, AMemberMarkedDeletedInItsListIsNoMember) {
  {
    // The inner block ends the work area before the refresh opens the same table.
    table::WorkArea club;
    club.use(program + "MemberFiles/CLUB.DBF", "", table::OpenOptions{false, false});
    club.goTo(1);
    club.deleteRecord();
  }
  const std::string file = writeLog("MYLOG.dbf", {{{"CALLSIGN", "DL1ABC"}, {"BEM", "X"}}});
  REFRESHLOGFILE& w = open();
  tick(w, {"INCMGDCB"});
  run(w, "MYLOG");
  // CLUB would have added ABC:123 before YL. Its absence shows that the mark was respected, and YL
  // shows that the other list is still searched.
  EXPECT_EQ(xbase::TRIM(stored(file, 1, "BEM")), "X,YL");
}

// Adds two callbook fakes and a manager file to the look-up tables. Tests change the answers or
// settings before opening the window.
class RefreshCallbookTest : public RefreshLookUpTest {
 protected:
  RefreshCallbookTest() {
    lookups::registerCallbookEngine();
    lookups::forgetOnlineOutages();
    // The file lies in DATA below the folder that GCCD_PATH names, so the two paths must change
    // together. Its entry is for W1ABC, yet W1AW is to receive K9MGR: the link is the manager
    // number "1" in W1AW's RACB answer, not the call.
    folder.write("cd/DATA/QSLMGR.DAT",
                 lookups::testing::managerFile(true, {{"W1ABC", "K9MGR", "", "01012000"}}));
    framework::SETGLOBAL(Symbol("GCCD_PATH"), Value(folder.str() + "/cd/"));
    framework::SETGLOBAL(Symbol("GCCD1_PATH"), Value(folder.str() + "/hamcall/"));
    settings::VEL_DEFINITIONS& d = settings::definitions();
    d.DEF_CD_RACB_INST = d.DEF_CD_HAMCALL_INST = true;
    // Off by default, so that just the test with its own HTTP stub turns the online source on.
    d.DEF_CD_QRZ_INST = false;
    d.DEF_CD_SORDER = "101202303";  // RACB first, Buckmaster second
    d.DEF_CDCALL = false;
    using lookups::testing::hamCallAnswer;
    using lookups::testing::racbAnswer;
    // The RACB answers are filed under small letters and the HamCall ones under capitals. W1AW is
    // in both with different names and towns, so the result tells which source was used: NEWINGTON
    // is RACB's, BOSTON would be HamCall's.
    racb_->answers["w1aw"] = racbAnswer(
        {{2, "JOHN DOE, NEWINGTON"}, {4, "NEWINGTON"}, {6, "CT"}, {13, "HARTFORD"}, {18, "1"}});
    racb_->answers["dl1abc"] =
        racbAnswer({{2, "HANS MEIER, BERLIN"}, {4, "BERLIN"}, {25, "HANS"}, {26, "JO62QM"}});
    hamCall_->answers["W1AW"] = hamCallAnswer({{4, "HIRAM"}, {11, "BOSTON"}, {12, "MA"}});
    hamCall_->answers["K1ZZ"] = hamCallAnswer(
        {{4, "MAX"}, {11, "BOSTON"}, {12, "MA"}, {18, "SUFFOLK"}, {22, "FN42LI"}, {28, "K1MGR"}});
    hamCall_->answers["N1NONAME"] = hamCallAnswer({{11, "SALEM"}, {12, "MA"}});
  }
  std::shared_ptr<lookups::testing::TableRacb> racb_ =
      std::make_shared<lookups::testing::TableRacb>();
  std::shared_ptr<lookups::testing::TableHamCall> hamCall_ =
      std::make_shared<lookups::testing::TableHamCall>();
  // Must stay below the two fakes: members are initialised in the order of declaration, and the
  // guard is built from both. It is also destroyed before them.
  radio::CallbookLibraryGuard guard_{racb_, hamCall_};
};

TEST_F(RefreshCallbookTest, TheChosenSourceFillsTheTickedFieldsByTheReplaceMode) {
  const std::vector<Row> rows = {
      // RACB first: its US record with the CD's manager number.
      {{"CALLSIGN", "W1AW"}, {"PREFIX", "VE3"}, {"OP_NAME", "Stored"}},
      // A station outside the USA fills no state, county or locator.
      {{"CALLSIGN", "DL1ABC"}, {"USSTATE", "XX"}, {"LOCATOR", "AA00AA"}},
      // Known to Buckmaster only.
      {{"CALLSIGN", "K1ZZ"}, {"QSLMGR", "OLD"}},
      // The callbook gives no name.
      {{"CALLSIGN", "N1NONAME"}, {"OP_NAME", "Kept"}},
      {{"CALLSIGN", "UNKNOWN"}, {"OP_NAME", "Same"}, {"ORT", "Town"}},
  };
  // The outer position in `expected` is the record, and just the fields named there are compared.
  // Mode 1 fills empty fields, so "Stored" stays; mode 2 replaces it with JOHN. A blank answer
  // replaces nothing in either mode, so N1NONAME keeps "Kept".
  const struct {
    const char* mode;
    std::vector<std::map<std::string, std::string>> expected;
  } cases[] = {
      {"1",
       {{{"OP_NAME", "Stored"},
         {"ORT", "NEWINGTON"},
         {"USSTATE", "CT"},
         {"USCOUNTY", "HARTFORD"},
         {"QSLMGR", "K9MGR"}},
        {{"OP_NAME", "HANS"}, {"ORT", "BERLIN"}, {"USSTATE", "XX"}, {"LOCATOR", "AA00AA"}},
        {{"OP_NAME", "MAX"}, {"USCOUNTY", "SUFFOLK"}, {"LOCATOR", "FN42LI"}, {"QSLMGR", "OLD"}},
        {{"OP_NAME", "Kept"}, {"ORT", "SALEM"}},
        {{"OP_NAME", "Same"}, {"ORT", "Town"}}}},
      {"2",
       {{{"OP_NAME", "JOHN"}, {"USSTATE", "CT"}, {"QSLMGR", ""}},
        {{"OP_NAME", "HANS"}, {"USSTATE", "XX"}, {"LOCATOR", "AA00AA"}},
        // A manager of the callbook alone replaces no stored one.
        {{"OP_NAME", "MAX"}, {"QSLMGR", "OLD"}},
        {{"OP_NAME", "Kept"}, {"ORT", "SALEM"}, {"USSTATE", "MA"}},
        {{"OP_NAME", "Same"}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    // Each mode gets its own new log, so the second does not start from fields the first has
    // filled.
    const std::string file = writeLog(std::string("CB") + c.mode + ".dbf", rows);
    REFRESHLOGFILE& w = open();
    tick(w, {"CALLBOOKCB", "NAMECB", "QTHCB", "LOCATORCB", "USSTATECB", "QSLMGRCDCB"});
    dynamic_cast<gui::RadioButtonGroup*>(w.control("REPLACERBG"))->setValue(Value(c.mode));
    run(w, std::string("CB") + c.mode);
    // The cases count from 0 and table records from 1, hence r + 1.
    for (std::size_t r = 0; r < c.expected.size(); ++r)
      for (const auto& [field, value] : c.expected[r])
        EXPECT_EQ(xbase::TRIM(stored(file, std::uint32_t(r + 1), field.c_str())), value)
            << "record " << r + 1 << " " << field;
    // The next round opens a new window. Clicking the same boxes again on this one would untick
    // them.
    w.destroy();
  }
}

TEST_F(RefreshCallbookTest, TheOutsideListsNameTheManagerUnlessTheCallbookAloneCounts) {
  // K1ZZ has two entries: "VIA HOME" names no manager, so the search must go on to the next one
  // and find W1LIST. W1AW has just a HOME entry and so gets nothing from the list.
  writeTable(program + "VXKORRIN.DBF", {{"CALLSIGN", 'C', 13, 0}, {"INFO_TEXT", 'C', 100, 0}},
             {{{"CALLSIGN", "K1ZZ"}, {"INFO_TEXT", "QSL VIA HOME"}},
              {{"CALLSIGN", "K1ZZ"}, {"INFO_TEXT", "QSL VIA W1LIST direct"}},
              {{"CALLSIGN", "W1AW"}, {"INFO_TEXT", "QSL VIA HOME only"}}},
             program + "VXKORRIN.CDX", {{"CALLSIGN", "CALLSIGN"}});
  settings::definitions().DEF_KORRIN_INST = true;
  const std::vector<Row> rows = {{{"CALLSIGN", "K1ZZ"}, {"QSLMGR", "OLD"}}, {{"CALLSIGN", "W1AW"}}};
  // With overwrite, the list replaces OLD by W1LIST unless DEF_CDCALL is set. W1AW stays empty in
  // both overwrite cases although the CD's file offers K9MGR.
  const struct {
    bool callbookOnly;
    const char* mode;
    const char* first;   // K1ZZ, stored "OLD", the list names W1LIST
    const char* second;  // W1AW, empty, the list says "QSL VIA HOME", the CD's file K9MGR
  } cases[] = {
      {false, "OVERWRITERB", "W1LIST", ""},
      {true, "OVERWRITERB", "OLD", ""},
      // Complete: the callbook's manager fills an empty field, a stored one stays.
      {false, "COMPLETERB", "OLD", "K9MGR"},
      {true, "COMPLETERB", "OLD", "K9MGR"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + (c.callbookOnly ? " callbook only" : ""));
    settings::definitions().DEF_CDCALL = c.callbookOnly;
    // The log is written anew under the same name, so each case starts again with OLD in the first
    // record and an empty second one.
    const std::string file = writeLog("MGR.dbf", rows);
    REFRESHLOGFILE& w = open();
    // Checked first, because without the list the cases that expect OLD or K9MGR could pass for
    // the wrong reason.
    ASSERT_TRUE(w.hasManagerList("KORRIN_MGR"));
    tick(w, {"CALLBOOKCB", "QSLMGRCDCB", c.mode});
    run(w, "MGR");
    EXPECT_EQ(xbase::TRIM(stored(file, 1, "QSLMGR")), c.first);
    EXPECT_EQ(xbase::TRIM(stored(file, 2, "QSLMGR")), c.second);
    w.destroy();
  }
}

TEST_F(RefreshCallbookTest, TheSecondOutsideListWinsOverTheFirst) {
  // Both lists know K1ZZ but with different managers, W1LIST here and T1ESS in the other. W1AW is
  // in this one alone and shows that it is still used when the second has no entry.
  writeTable(program + "VXKORRIN.DBF", {{"CALLSIGN", 'C', 13, 0}, {"INFO_TEXT", 'C', 100, 0}},
             {{{"CALLSIGN", "K1ZZ"}, {"INFO_TEXT", "QSL VIA W1LIST direct"}},
              {{"CALLSIGN", "W1AW"}, {"INFO_TEXT", "QSL VIA W1KOR direct"}}},
             program + "VXKORRIN.CDX", {{"CALLSIGN", "CALLSIGN"}});
  std::filesystem::create_directories(program + "list/data");
  writeTable(program + "list/data/mgr.dbf",
             {{"RUFZEICHEN", 'C', 12, 0},
              {"MANAGER", 'C', 10, 0},
              {"HINWEIS", 'C', 15, 0},
              {"DATUM", 'D', 8, 0}},
             {{{"RUFZEICHEN", "K1ZZ"}, {"MANAGER", "T1ESS"}}});
  writeTable(program + "list/data/dir.dbf", {{"CALL", 'C', 12, 0}}, {});
  folder.write("DIR.CDX", "");
  // Names the folder above data, where the two tables were just written. It is set before the
  // window opens, like the two list settings.
  framework::SETGLOBAL(Symbol("GCQSLMGR_PATH"), Value(program + "list/"));
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_KORRIN_INST = d.DEF_TESSEL_INST = true;
  const std::string file =
      writeLog("TWO.dbf", {{{"CALLSIGN", "K1ZZ"}, {"QSLMGR", "OLD"}}, {{"CALLSIGN", "W1AW"}}});
  REFRESHLOGFILE& w = open();
  ASSERT_TRUE(w.hasManagerList("TESSEL_MGR"));
  tick(w, {"CALLBOOKCB", "QSLMGRCDCB", "OVERWRITERB"});
  run(w, "TWO");
  EXPECT_EQ(xbase::TRIM(stored(file, 1, "QSLMGR")), "T1ESS");
  EXPECT_EQ(xbase::TRIM(stored(file, 2, "QSLMGR")), "W1KOR");  // only the first list knows it
}

TEST_F(RefreshCallbookTest, TheOnlineSourceIsAskedOncePerCallAndARefusalStopsItForTheRun) {
  using net::testing::HttpStub;
  using net::testing::StubRequest;
  // The stub's handler holds this by reference, so setting it later changes the answer to the next
  // login without a new stub.
  bool refuse = false;
  HttpStub stub([&](const StubRequest& r) {
    if (r.line.find("username=") != std::string::npos)
      return HttpStub::reply(200, refuse ? "<Session><Error>Password incorrect</Error></Session>"
                                         : "<Session><Key>k1</Key></Session>");
    // K1ZZ is known here and to Buckmaster, which makes the ranking visible: WEB would mean that
    // the online answer had won over MAX.
    const bool known =
        r.line.find("N1ONLINE") != std::string::npos || r.line.find("K1ZZ") != std::string::npos;
    return HttpStub::reply(200, known ? "<QRZDatabase><Callsign><fname>WEB</fname><name>X</name>"
                                        "<addr2>WEBTOWN</addr2></Callsign></QRZDatabase>"
                                      : "<QRZDatabase></QRZDatabase>");
  });
  lookups::CallbookXmlBaseGuard base(stub.base());
  // Declared before the guard whose handler fills it, so it outlives that handler. Boxes caught
  // here are counted apart from the summary box, which the driver expects.
  std::vector<framework::MessageBoxRequest> boxes;
  framework::MessageBoxGuard boxGuard([&](const framework::MessageBoxRequest& r) {
    boxes.push_back(r);
    return 1;
  });
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_CD_QRZ_INST = d.DEF_CD_QRZ_XML = true;
  d.DEF_CD_QRZ_ID = "me";
  d.DEF_CD_QRZ_PW = "pw";
  const std::vector<Row> rows = {
      {{"CALLSIGN", "N1ONLINE"}}, {{"CALLSIGN", "K1ZZ"}}, {{"CALLSIGN", "N1ONLINE"}}};
  std::string file = writeLog("WEB.dbf", rows);
  REFRESHLOGFILE& w = open();
  tick(w, {"CALLBOOKCB", "NAMECB", "QTHCB"});
  run(w, "WEB");
  // Known only online: the online data; known to Buckmaster too: Buckmaster's, ranked higher.
  EXPECT_EQ(xbase::TRIM(stored(file, 1, "OP_NAME")), "WEB");
  EXPECT_EQ(xbase::TRIM(stored(file, 2, "OP_NAME")), "MAX");
  EXPECT_EQ(xbase::TRIM(stored(file, 3, "OP_NAME")), "WEB");
  // A login and a look-up per callsign: the repeated one is answered from the run's memory.
  EXPECT_EQ(stub.requests().size(), 4u);

  refuse = true;
  file = writeLog("REFUSED.dbf", rows);
  // The usual summary gains a sentence, so run(), which expects the plain text, cannot be used
  // here.
  expectSummary(lang::textOr(2335, "") +
                "\r\n\r\nThe online callbook was not asked again in this run: the login was "
                "refused.");
  start(w, program + "REFUSED");
  EXPECT_TRUE(driver.expectationsMet());
  // Three records lead to a single box. The count covers both runs, so the successful one added
  // none.
  EXPECT_EQ(boxes.size(), 1u);
  // The earlier 4 plus one refused login. That N1ONLINE is asked for again at all shows that
  // answers remembered in the first run do not carry over to the next.
  EXPECT_EQ(stub.requests().size(), 5u);
  // The refusal stops the online source alone; Buckmaster still fills the record that follows.
  EXPECT_EQ(xbase::TRIM(stored(file, 2, "OP_NAME")), "MAX");
}

}  // namespace
}  // namespace maintenance
