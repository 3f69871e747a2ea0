/*
 * Lays out reports over small scratch tables and compares the resulting page items, as text lines
 * or positions, with what the records should give. Most tests follow one path: write a form, open
 * it with a list of sources, check that it is valid, set a filter and lay out the pages. One
 * report can be laid out repeatedly, with the filter in force at each run deciding its records.
 * Other tests hand in a server that the caller has open and check that its position and filter
 * survive the report.
 */
#include "platform/report/rp_report.h"

#include <gtest/gtest.h>

#include "platform/gui/test/driver.h"
#include "platform/report/preview_window.h"
#include "platform/report/tests/report_fixture.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/quote.h"
#include "platform/xbase/strings.h"

namespace report {
namespace {

using testing::kLogbookForm;
using testing::ReportFixture;
using Lines = std::vector<std::string>;

class RpReportTest : public ::testing::Test, public ReportFixture {
 protected:
  // Reduces each page to its text lines, so that whole documents can be compared without
  // positions.
  std::vector<Lines> pages(const Document& doc) {
    std::vector<Lines> out;
    for (const Page& p : doc.pages) out.push_back(p.textLines());
    return out;
  }
  // The callsigns a logbook report prints with `filter`.
  Lines callsigns(RpReport& r, const std::string& filter) {
    r.FilterExpression(filter);
    auto doc = r.layOutPages();
    Lines calls;
    // A marker no table contains, so that a failed layout cannot pass for a filter that selects
    // nothing.
    if (!doc) return {"<failed>"};
    for (const Page& p : doc->pages)
      for (const PageItem& item : p.items)
        if (item.x == 50 && item.text.size() == 10)  // the CALLSIGN field
          calls.push_back(std::string(xbase::trimRight(item.text)));
    return calls;
  }
};

TEST_F(RpReportTest, ALogbookLaysOutTitleHeaderDetailsAndFootersPageByPage) {
  RpReport r(nullptr, form("log.rpt", kLogbookForm), folder.str(), {{"Vel_Srch", "log"}});
  ASSERT_TRUE(r.IsValid()) << errorLog();
  ASSERT_TRUE(r.Connect2Source());
  r.SetVariableValue("myCall", xbase::Value("DL0XX"));
  r.FilterExpression("");
  auto doc = r.layOutPages();
  ASSERT_TRUE(doc);
  // Of the 60 mm page, 50 remain inside the margins. Title, header and footer take 20 on the first
  // page, leaving room for three details of 10 mm; without the title there is room for four, but
  // only three records are left. The blank date of G4AAA adds nothing to its line.
  EXPECT_EQ(pages(*doc),
            (std::vector<Lines>{
                {"Logbook of DL0XX in nowhere", "Call Date Band", "DL1ABC 20240105 20",
                 "DK2XY 20231231 40", "F5ZZ 20240601 20", "Page 1"},
                {"Call Date Band", "G4AAA 80", "DM3QQ 20241231 10", "DL9ZZ 20250101 20", "Page 2"},
            }));
}

TEST_F(RpReportTest, VariablesAreFoundWithoutRegardToCaseAndUndefinedOnesAreNil) {
  RpReport r(nullptr, form("log.rpt", kLogbookForm), folder.str(), {{"Vel_Srch", "log"}});
  ASSERT_TRUE(r.IsValid());
  EXPECT_EQ(r.GetVariableValue("MYcall"), xbase::Value(""));  // defined, empty: not NIL
  EXPECT_EQ(r.GetVariableValue("myqth"), xbase::Value("nowhere"));
  EXPECT_TRUE(r.GetVariableValue("myDOK").isNil());
  // Setting a name the form does not declare must not create it, so the value stays NIL.
  r.SetVariableValue("myDOK", xbase::Value("X01"));  // not defined: ignored
  EXPECT_TRUE(r.GetVariableValue("myDOK").isNil());
}

TEST_F(RpReportTest, FiltersSelectTheRecordsTheCallersAskFor) {
  RpReport r(nullptr, form("log.rpt", kLogbookForm), folder.str(), {{"Vel_Srch", "log"}});
  ASSERT_TRUE(r.IsValid());
  // Both ends of a date range are included, and a reversed range selects nothing. Text is compared
  // only over the length of the right-hand side: "DM3QQ" counts as equal to 'DM' and so passes
  // callsign<='DM'.
  struct Case {
    std::string filter;
    Lines calls;
  } cases[] = {
      {"DToS(datum) >= '20240101' .and. DToS(datum) <= '20241231'", {"DL1ABC", "F5ZZ", "DM3QQ"}},
      {"DToS(datum) >= '20240601' .and. DToS(datum) <= '20240601'", {"F5ZZ"}},
      {"DToS(datum) >= '20241231' .and. DToS(datum) <= '20240101'", {}},
      {"DToS(datum) >= '        ' .and. DToS(datum) <= '        '", {"G4AAA"}},
      {"callsign>='DL'", {"DL1ABC", "F5ZZ", "G4AAA", "DM3QQ", "DL9ZZ"}},
      {"callsign<='DM'", {"DL1ABC", "DK2XY", "DM3QQ", "DL9ZZ"}},
      {"", {"DL1ABC", "DK2XY", "F5ZZ", "G4AAA", "DM3QQ", "DL9ZZ"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    // The same report serves all cases, which also shows that each filter replaces the one before
    // it.
    EXPECT_EQ(callsigns(r, c.filter), c.calls);
  }
}

TEST_F(RpReportTest, AwardFiltersCompareAsTheAwardWindowsWriteThem) {
  table::createTable(
      folder / "award.dbf",
      {{"PREFIX", 'C', 6}, {"DSTATUS", 'C', 12}, {"DEL_CTRY", 'N', 1}, {"STATUSMB", 'C', 1}});
  {
    table::WorkArea w;
    w.use(folder / "award.dbf", "", {false, false});
    struct Row {
      const char *prefix, *status;
      int deleted;
      const char* mb;
    };
    // Y2 and G share a status and differ in DEL_CTRY, so only the combined filter separates them.
    // DL holds a no-break space in STATUSMB and Y2 an ordinary blank, which the last case must
    // keep apart.
    for (const Row& row : {Row{"DL", "best\u00e4tigt", 0, "\u00a0"}, Row{"F", "gearbeitet", 0, "C"},
                           Row{"Y2", "kein", 1, " "}, Row{"G", "kein", 0, "C"}}) {
      w.append();
      w.fieldPut("PREFIX", xbase::Value(row.prefix));
      w.fieldPut("DSTATUS", xbase::Value(row.status));
      w.fieldPut("DEL_CTRY", xbase::Value(xbase::Number{static_cast<double>(row.deleted)}));
      w.fieldPut("STATUSMB", xbase::Value(row.mb));
    }
  }
  const std::string text = R"F(report title="Award"
page size=100x60 margins=5,5,5,5
source name=DXCC_DPL
band detail height=5
  field at=0,0 size=20,5 expr="PREFIX"
)F";
  RpReport r(nullptr, form("award.rpt", text), folder.str(), {{"DXCC_DPL", "award"}});
  ASSERT_TRUE(r.IsValid()) << errorLog();
  // The two-letter values match the start of the longer status: 'ge' finds "gearbeitet".
  struct Case {
    std::string filter;
    Lines prefixes;
  } cases[] = {
      {"DSTATUS = 'be'", {"DL"}},
      {"DSTATUS = 'be' .or. DSTATUS = 'ge'", {"DL", "F"}},
      {"DSTATUS = 'ke' .and. DEL_CTRY=0", {"G"}},
      {"STATUSMB = 'C'", {"F", "G"}},
      {"STATUSMB = '\u00a0'", {"DL"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    r.FilterExpression(c.filter);
    auto doc = r.layOutPages();
    ASSERT_TRUE(doc) << errorLog();
    Lines prefixes;
    for (const Page& p : doc->pages)
      for (const std::string& line : p.textLines()) prefixes.push_back(line);
    EXPECT_EQ(prefixes, c.prefixes);
  }
}

TEST_F(RpReportTest, UserTextInAFilterIsQuotedSoItCannotChangeTheExpression) {
  RpReport r(nullptr, form("log.rpt", kLogbookForm), folder.str(), {{"Vel_Srch", "log"}});
  ASSERT_TRUE(r.IsValid());
  // Pasted between quotes unchanged, this would end the literal early and its .T. would let every
  // record through. Quoted, it is one text that sorts after all the callsigns.
  const std::string typed = "Z' .or. .T. .or. 'A";
  EXPECT_EQ(callsigns(r, "callsign>=" + xbase::quote(typed)), Lines{});
  // The text holds both kinds of quote mark, so neither alone could delimit it. DL1ABC is left out
  // because '1' sorts after the apostrophe; only DK2XY is smaller.
  EXPECT_EQ(callsigns(r, "callsign<=" + xbase::quote("DL'\"")), (Lines{"DK2XY"}));
}

TEST_F(RpReportTest, AnOrderedSourceIsPrintedInItsOrderAndReadOnlyInTheFilterSKeyRange) {
  RpReport r(nullptr, form("log.rpt", kLogbookForm), folder.str(),
             {{"Vel_Srch", "log", "log.cdx", "DATE"}});
  ASSERT_TRUE(r.IsValid()) << errorLog();
  EXPECT_EQ(callsigns(r, ""), (Lines{"G4AAA", "DK2XY", "DL1ABC", "F5ZZ", "DM3QQ", "DL9ZZ"}));
  // The counter belongs to the class and keeps running, so only the difference across the call
  // means anything.
  const auto before = table::WorkArea::recordReads();
  EXPECT_EQ(callsigns(r, "DToS(datum) >= '20240601' .and. DToS(datum) <= '20241231'"),
            (Lines{"F5ZZ", "DM3QQ"}));
  // Two records match, and one more read is allowed for finding the end of the range. Reading the
  // whole table would take at least six.
  EXPECT_LE(table::WorkArea::recordReads() - before, 3u);
}

TEST_F(RpReportTest, TheCallersServerKeepsItsRecordAndItsFilterLimitsThePrint) {
  table::DbServer server;
  server.init(xbase::Value(folder / "log.dbf"));
  ASSERT_TRUE(server.used());
  server.area().setFilter(std::string_view("BAND = 20"));
  // A position away from the top, so that a report that moved the caller's cursor would be noticed
  // below.
  ASSERT_TRUE(server.goTo(3));
  {
    RpReport r(nullptr, form("log.rpt", kLogbookForm), folder.str(),
               {{"Vel_Srch", "", "", "", "DBFCDX", &server}});
    ASSERT_TRUE(r.IsValid()) << errorLog();
    // The two filters add up: callsign>='DL' alone would also print G4AAA and DM3QQ, which the
    // server's BAND = 20 holds back.
    EXPECT_EQ(callsigns(r, "callsign>='DL'"), (Lines{"DL1ABC", "F5ZZ", "DL9ZZ"}));
    r.Close();
  }
  EXPECT_EQ(server.recNo(), 3u);
  EXPECT_EQ(server.area().dbFilter(), "BAND = 20");
  EXPECT_TRUE(server.used());
}

TEST_F(RpReportTest, ALiveTableWithoutTheNamedOrderIsReadInRecordOrder) {
  table::DbServer server;
  server.init(xbase::Value(folder / "log.dbf"));
  ASSERT_TRUE(server.used());
  // Neither the index file nor the order named here exists, yet with a live server the report
  // stays valid.
  RpReport r(nullptr, form("log.rpt", kLogbookForm), folder.str(),
             {{"Vel_Srch", "", "__SQSL__", "_SQSL_", "DBFCDX", &server}});
  ASSERT_TRUE(r.IsValid()) << errorLog();
  EXPECT_EQ(callsigns(r, ""), (Lines{"DL1ABC", "DK2XY", "F5ZZ", "G4AAA", "DM3QQ", "DL9ZZ"}));
  // A table named by file must have it.
  RpReport named(nullptr, form("log.rpt", kLogbookForm), folder.str(),
                 {{"Vel_Srch", "log", "log.cdx", "NOSUCH"}});
  EXPECT_FALSE(named.IsValid());
}

TEST_F(RpReportTest, FurtherSourcesAreReadByNameOnTheirOwnCursorsOnEveryPage) {
  table::createTable(folder / "home_qth.dbf", {{"CALL", 'C', 10}, {"QTH", 'C', 20}});
  {
    table::WorkArea w;
    w.use(folder / "home_qth.dbf", "", {false, false});
    for (const char* call : {"DL0HQ", "DL0OLD"}) {
      w.append();
      w.fieldPut("CALL", xbase::Value(call));
      w.fieldPut("QTH", xbase::Value("Berlin"));
    }
  }
  // The second source is also the caller's open server, standing on its last record.
  table::DbServer home;
  home.init(xbase::Value(folder / "home_qth.dbf"));
  // The report must print DL0HQ, the first record, although the caller's server stands on the
  // second.
  ASSERT_TRUE(home.goTo(2));
  const std::string homeForm = R"F(report title="Home"
page size=100x60 margins=5,5,5,5
source name=Vel_Srch
source name=Home_QTH
band header height=5
  field at=0,0 size=90,5 expr="Trim(Home_QTH->CALL) + ' ' + Home_QTH->QTH"
band detail height=10
  field at=0,0 size=20,5 expr="Vel_Srch->CALLSIGN"
  field at=25,0 size=20,5 expr="HOME_QTH->CALL"
)F";
  {
    RpReport r(nullptr, form("home.rpt", homeForm), folder.str(),
               {{"Vel_Srch", "log"}, {"Home_QTH", "", "", "", "DBFCDX", &home}});
    ASSERT_TRUE(r.IsValid()) << errorLog();
    r.FilterExpression("BAND = 20");
    auto doc = r.layOutPages();
    ASSERT_TRUE(doc);
    // The detail band follows the first source only. The further source stays on its first record,
    // so DL0HQ repeats on every line.
    EXPECT_EQ(pages(*doc), (std::vector<Lines>{
                               {"DL0HQ Berlin", "DL1ABC DL0HQ", "F5ZZ DL0HQ", "DL9ZZ DL0HQ"},
                           }));
    // A second run starts the further source from its top again.
    r.FilterExpression("");
    doc = r.layOutPages();
    ASSERT_TRUE(doc);
    // With 45 mm left below the header, four details fit on a page, so the six unfiltered records
    // need a second one, whose header must still find the further source's record.
    ASSERT_EQ(doc->pages.size(), 2u);
    EXPECT_EQ(doc->pages[1].textLines().front(), "DL0HQ Berlin");
    r.Close();
  }
  EXPECT_EQ(home.recNo(), 2u);

  // A field or a name that no source has makes the form invalid when it is opened.
  for (const char* expr : {"Home_QTH->NOFIELD", "Elsewhere->CALL"}) {
    SCOPED_TRACE(expr);
    std::string text = homeForm;
    // The search is case-sensitive, so it skips the header's Home_QTH->CALL and hits the detail
    // field on the form's ninth line. 14 is the length of the text replaced.
    text.replace(text.find("HOME_QTH->CALL"), 14, expr);
    RpReport bad(nullptr, form("bad.rpt", text), folder.str(),
                 {{"Vel_Srch", "log"}, {"Home_QTH", "home_qth"}});
    EXPECT_FALSE(bad.IsValid());
    EXPECT_NE(errorLog().find("line 9:"), std::string::npos) << errorLog();
  }
}

// Each form has one fault: a size with one number, an unfinished expression, a MEMVAR reference, a
// missing table or an unknown order.
TEST_F(RpReportTest, AFormThatCannotBeUsedIsInvalidAndTheLogNamesLineAndReason) {
  struct Case {
    std::string text;
    std::string logged;
  } cases[] = {
      {"report\nband detail height=5\n  field at=0,0 size=1 expr=X\n", "line 3: \"size\" needs 2"},
      {"report\nband detail height=5\n  field at=0,0 size=1,1 expr=\"CALLSIGN +\"\n", "line 3:"},
      {"report\nband detail height=5\n  field at=0,0 size=1,1 expr=\"MEMVAR->secret\"\n",
       "line 3:"},
      {"report\nsource name=Other file=missing\nband detail height=5\n", "missing"},
      {"report\nsource name=Vel_Srch order=NOSUCH\nband detail height=5\n", "NOSUCH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The log is started afresh so that a case cannot pass on the message of an earlier one.
    std::filesystem::remove(folder / "ERROR.LOG");
    RpReport r(nullptr, form("bad.rpt", c.text), folder.str(), {{"Vel_Srch", "log"}});
    EXPECT_FALSE(r.IsValid());
    // An invalid report can still be called: its methods answer false or NIL, and Close is
    // accepted too.
    EXPECT_FALSE(r.Connect2Source());
    EXPECT_TRUE(r.GetVariableValue("x").isNil());
    EXPECT_FALSE(r.Print("t", folder / "VELPRINT.PRN", "c", "m"));
    const std::string log = errorLog();
    EXPECT_NE(log.find("Report cannot be opened"), std::string::npos) << log;
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    r.Close();
  }
}

TEST_F(RpReportTest, LabelsFillThreeColumnsOfEightRowsPerPageBlankRecordsIncluded) {
  table::createTable(folder / "labels.dbf", {{"NAME", 'C', 20}});
  table::WorkArea w;
  w.use(folder / "labels.dbf", "", {false, false});
  for (int i = 1; i <= 26; ++i) {
    w.append();
    // The first two records are appended but left blank, and they must still use up a label each.
    if (i > 2) w.fieldPut("NAME", xbase::Value("N" + std::to_string(i)));
  }
  w.close();
  // Three columns of 70 mm fill the 210 mm width of A4, and eight rows of 37.1 mm take 296.8 of
  // its 297 mm height.
  RpReport r(nullptr, form("qsl.rpt", R"F(report title="QSL"
page size=A4 margins=0,0,0,0
source name=Qsl_Sort
labels columns=3 rows=8 width=70 height=37.1
band detail height=37.1
  field at=5,5 size=60,5 expr="NAME"
)F"),
             folder.str(), {{"Qsl_Sort", "labels"}});
  ASSERT_TRUE(r.IsValid()) << errorLog();
  auto doc = r.layOutPages();
  ASSERT_TRUE(doc);
  ASSERT_EQ(doc->pages.size(), 2u);
  // Each label has a single field, so items count labels: 26 records make 24 on the first page and
  // 2 on the second.
  ASSERT_EQ(doc->pages[0].items.size(), 24u);
  ASSERT_EQ(doc->pages[1].items.size(), 2u);
  const auto& first = doc->pages[0].items;
  EXPECT_EQ(xbase::trimRight(first[0].text), "");  // two blank labels come first
  EXPECT_EQ(xbase::trimRight(first[2].text), "N3");
  // Labels run across before they run down. The third is two columns along at 1400 + 50, and the
  // fourth is back at x = 50, one row lower at y = 421.
  EXPECT_EQ(first[2].x, 2 * 700 + 50);
  EXPECT_EQ(first[3].x, 50);
  EXPECT_EQ(first[3].y, 371 + 50);
  EXPECT_EQ(first[23].y, 7 * 371 + 50);
  EXPECT_EQ(doc->pages[1].textLines(), (Lines{"N25 N26"}));
}

TEST_F(RpReportTest, PrintPreviewReturnsWhenThePreviewIsClosed) {
  gui::test::Driver driver;
  RpReport r(nullptr, form("log.rpt", kLogbookForm), folder.str(), {{"Vel_Srch", "log"}});
  ASSERT_TRUE(r.IsValid());
  int pagesSeen = 0, lastShown = -1;
  std::string caption;
  // The handler must be registered before run, because PrintPreview does not return until the
  // preview is closed, and only the handler closes it.
  driver.expectDialog(xbase::Symbol("RPPREVIEW"), [&](gui::DialogWindow& d) {
    auto& preview = static_cast<PreviewWindow&>(d);
    pagesSeen = preview.pageCount();
    driver.pressKey(gui::VK_END);
    lastShown = preview.currentPage();
    caption = preview.caption();
    driver.pressKey(gui::VK_ESCAPE);
  });
  driver.run([&] {
    EXPECT_TRUE(r.PrintPreview("VELMAR Report", "VELPRINT.PRN", "VELMAR Logbook - log.rpt",
                               "Printing in progress..", true));
  });
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(pagesSeen, 2);
  // The page index counts from 0, while the caption counts from 1: index 1 is shown as [2/2].
  EXPECT_EQ(lastShown, 1);
  EXPECT_EQ(caption, "VELMAR Logbook - log.rpt [2/2]");
  EXPECT_EQ(driver.find(xbase::Symbol("RPPREVIEW")), nullptr);
}

}  // namespace
}  // namespace report
