// The list windows' alternate QSO choice through the test driver, over a DXCC evaluation.
#include <gtest/gtest.h>

#include "awards/windows/award_dialogs.h"
#include "awards/windows/tests/result_window_fixture.h"
#include "platform/gui/listbox.h"
#include "platform/gui/test/driver.h"

namespace awards {
namespace {

using gui::test::BoxMatch;
using xbase::Symbol;

// Opens result windows on a freshly evaluated log and drives _ALTERNATECALL through the test
// driver. A test registers the expected box or dialog first, because its handler runs while
// _ALTERNATECALL is still at work; the checks on the written row follow once the call has
// returned.
class AlternateCallTest : public testing::ResultWindowTest {
 protected:
  // Puts the window's server on the row of `code`.
  static void goToRow(AWARDDIPLOM& w, const std::string& code) {
    table::DbServer* s = w.server();
    // Stops on the matching row and leaves the server there, since the choice works on the current
    // record.
    for (s->goTop(); !s->eof(); s->skip())
      if (xbase::TRIM(s->fieldGet(xbase::Value("DXCC")).asString()) == code) return;
    // FAIL returns from this helper alone; the test that called it goes on.
    FAIL() << code;
  }
  static std::string field(AWARDDIPLOM& w, const char* name) {
    // The value comes back as stored, with its padding, so a test either trims it or spells out
    // the blanks.
    return s(w)->fieldGet(xbase::Value(name)).asString();
  }
  static table::DbServer* s(AWARDDIPLOM& w) { return w.server(); }
  // The additional-code list as the start window hands it to PUTADDDXCC.
  static xbase::Value listValue(const std::vector<AdditionalCode>& rows) {
    // Each row becomes an array of four in the order code, additional code, start date, end date.
    xbase::Array out;
    for (const AdditionalCode& a : rows)
      out.add(xbase::Value(xbase::Array{xbase::Value(a.code), xbase::Value(a.addCode),
                                        xbase::Value(a.from), xbase::Value(a.to)}));
    return xbase::Value(out);
  }
};

TEST_F(AlternateCallTest, NothingFoundShowsTheAwardsTextAndWritesNothing) {
  dxccLog({{"K", 20, "20000101", "SSB", "E"}, {"VE", 60, "20000101"}});
  evaluateDxcc(1);
  AWARDDIPLOM& w = open("DXCCDIPLOM");
  w.state().selectedBand = 1;
  goToRow(w, "VE");  // its only QSO is on 60 m, which the choice never offers
  // Kept to show that the message box leaves the row as it was.
  const std::string before = field(w, "CALL_");
  driver_->expectMessageBox(BoxMatch{"DXCC award", lang::textOr(2107, "")});
  w._ALTERNATECALL();
  EXPECT_TRUE(driver_->expectationsMet());
  EXPECT_EQ(field(w, "CALL_"), before);
}

TEST_F(AlternateCallTest, LotwConfirmedChoiceConfirmsTheRowAndMovesTheCounters) {
  // The status texts compared below are German, so the language is set before the evaluation
  // writes them.
  useLanguage(1);
  dxccLog({{"K", 20, "20000101", "SSB", "J", "C"}, {"K", 40, "20010101", "CW", "J"}});
  evaluateDxcc(1);  // without LoTW: worked
  AWARDDIPLOM& w = open("DXCCDIPLOM");
  w.state().selectedBand = 1;
  // LoTW is turned on after the evaluation, so the row starts as worked and the choice itself has
  // to confirm it.
  w.state().lotw = true;
  goToRow(w, "K");
  ASSERT_EQ(xbase::TRIM(field(w, "DSTATUS")), "gearbeitet");
  // Taken as the starting point: the choice must move exactly one row, adding 1 to the confirmed
  // counter and taking 1 from the worked one.
  const std::string confirmed = w.counter("DIPLCFMDACTCOUNT");
  const std::string worked = w.counter("DIPLWRKDACTCOUNT");
  // Cancelled: nothing written.
  driver_->expectDialog(Symbol("ALTERNATECALL"), [](gui::DialogWindow& d) { d.close(); });
  w._ALTERNATECALL();
  EXPECT_EQ(xbase::TRIM(field(w, "DSTATUS")), "gearbeitet");
  // Filled inside the handler and checked later, because the dialog and its list box cannot be
  // relied on after the call returns.
  std::vector<std::string> lines;
  std::string caption;
  driver_->expectDialog(Symbol("ALTERNATECALL"), [&](gui::DialogWindow& d) {
    auto* list =
        dynamic_cast<gui::ListBox*>(gui::test::Driver::findChild(d, Symbol("ALTCALLLISTBOX")));
    gui::Window* ok = gui::test::Driver::findChild(d, Symbol("ALTCALLOKPB"));
    caption = d.caption();
    for (int i = 0; i < list->itemCount(); ++i) lines.push_back(list->itemText(i));
    EXPECT_FALSE(ok->isEnabled());
    list->selectItem(1);  // the 20 m line: 40 m comes first in band list order
    // selectItem is followed by a direct call of the select handler; after both, the test expects
    // the OK button to be enabled.
    d.listBoxSelect(*list);
    EXPECT_TRUE(ok->isEnabled());
    xbase::send(d, Symbol("ALTCALLOKPB"));
  });
  w._ALTERNATECALL();
  EXPECT_TRUE(driver_->expectationsMet());
  // A wrong count has to stop the test here, since lines[0] and lines[1] would otherwise be read
  // out of range.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[1].find(" 20m QSL:"), std::string::npos) << lines[1];
  EXPECT_NE(lines[0].find(" 40m QSL:"), std::string::npos) << lines[0];
  // rfind with position 0 tests for a prefix, which leaves the rest of the caption open.
  EXPECT_EQ(caption.rfind("Alternative Calls for ", 0), 0u) << caption;
  EXPECT_EQ(xbase::TRIM(field(w, "DSTATUS")), "bestätigt");
  EXPECT_EQ(w.counter("DIPLCFMDACTCOUNT"), std::to_string(std::stol(confirmed) + 1));
  EXPECT_EQ(w.counter("DIPLWRKDACTCOUNT"), std::to_string(std::stol(worked) - 1));
}

TEST_F(AlternateCallTest, AdditionalCodeFollowsUpToItsEndDateAndOnlyListedBandsAreOffered) {
  dxccLog({{"K", 20, "20000101"},
           {"K", 60, "20000101"},  // not among the 13 bands
           {"K", 160, "20000101"},
           {"KG4", 40, "20001231"},
           {"KG4", 40, "20010101"},  // a day after the end date
           {"DL", 20, "20000101"}});
  evaluateDxcc(1);
  AWARDDIPLOM& w = open("DXCCDIPLOM");
  // One entry in the layout of listValue, built by hand: KG4 counts for K from 19900101 to
  // 20001231. The code carries trailing blanks, and the choice must still match it to the row of
  // K.
  xbase::Array entry;
  for (const xbase::Value& v :
       {xbase::Value("K    "), xbase::Value("KG4"), xbase::Value(xbase::STOD("19900101")),
        xbase::Value(xbase::STOD("20001231"))})
    entry.add(v);
  xbase::Array list;
  list.add(xbase::Value(entry));
  w.state().additionalDxcc = list;
  goToRow(w, "K");
  // Runs one choice for the given band item, checks that the heading starts with the additional
  // code and returns the number of lines. It registers a new dialog on each call, so it can be
  // used repeatedly.
  const auto offered = [&](std::uint32_t bandItem) {
    w.state().selectedBand = bandItem;
    std::vector<std::string> lines;
    std::string heading;
    driver_->expectDialog(Symbol("ALTERNATECALL"), [&](gui::DialogWindow& d) {
      auto* list =
          dynamic_cast<gui::ListBox*>(gui::test::Driver::findChild(d, Symbol("ALTCALLLISTBOX")));
      for (int i = 0; i < list->itemCount(); ++i) lines.push_back(list->itemText(i));
      heading = gui::test::Driver::findChild(d, Symbol("ALTCALLTEXT"))->caption();
      d.close();
    });
    w._ALTERNATECALL();
    EXPECT_TRUE(driver_->expectationsMet());
    EXPECT_EQ(heading.rfind("KG4", 0), 0u) << heading;
    return lines.size();
  };
  // Of the six QSOs three drop out: the one on 60 m, the KG4 one of 20010101, and DL, which
  // belongs to another entity.
  EXPECT_EQ(offered(1), 3u);  // 160 m, 20 m, then KG4 on 40 m up to its end date
  EXPECT_EQ(offered(2), 2u);  // five bands: no 160 m
}

TEST_F(AlternateCallTest, AnAdditionalCodeWithoutEndDateOffersEveryQsoTheEvaluationCredits) {
  // A row entered without dates: the evaluation credits its QSOs without end, so the choice
  // offers them too.
  writeReferences({{"VE", "Canada", 0, 1}}, {}, {{"VE", "VO", xbase::Date(), xbase::Date()}});
  // The VO QSO of 2005 counts for VE because the empty dates in the reference set no limit.
  addQsos({{"VE", 20, "19890101"}, {"VO", 40, "20050601", "SSB", "E"}});
  evaluateDxcc(1);
  AWARDDIPLOM& w = open("DXCCDIPLOM");
  // The list comes from the fixture's evaluation fields and is not built by hand, so the choice
  // gets the entries the evaluation worked with.
  xbase::set(w, Symbol("PUTADDDXCC"), listValue(fields_.ADDDXCCLIST));
  w.state().selectedBand = 1;
  goToRow(w, "VE");
  // Makes sure the evaluation gave its credit before the choice is compared with it. The text is
  // compared untrimmed, with its leading blank.
  ASSERT_EQ(field(w, "DSTATUS"), " confirmed");
  std::vector<std::string> lines;
  driver_->expectDialog(Symbol("ALTERNATECALL"), [&](gui::DialogWindow& d) {
    auto* list =
        dynamic_cast<gui::ListBox*>(gui::test::Driver::findChild(d, Symbol("ALTCALLLISTBOX")));
    for (int i = 0; i < list->itemCount(); ++i) lines.push_back(list->itemText(i));
    d.close();
  });
  w._ALTERNATECALL();
  EXPECT_TRUE(driver_->expectationsMet());
  ASSERT_EQ(lines.size(), 2u);  // 20 m of VE, then 40 m of VO
  EXPECT_NE(lines[1].find(" 40m QSL:"), std::string::npos) << lines[1];
}

TEST_F(AlternateCallTest, ACallsignBeyondAsciiIsOfferedAndWrittenAsLogged) {
  // Some programs log a slashed zero.
  testing::Qso worked{"K", 20, "20000101"}, confirmed{"K", 40, "20010101", "CW", "E"};
  // Three letters outside ASCII make this call 8 bytes long in UTF-8 but 5 characters, so padding
  // counted in bytes would show up in the comparisons below.
  worked.call = "W1ÆØÅ";
  confirmed.call = "KØAB";
  dxccLog({worked, confirmed});
  evaluateDxcc(1);
  AWARDDIPLOM& w = open("DXCCDIPLOM");
  w.state().selectedBand = 1;
  goToRow(w, "K");
  std::vector<std::string> lines;
  driver_->expectDialog(Symbol("ALTERNATECALL"), [&](gui::DialogWindow& d) {
    auto* list =
        dynamic_cast<gui::ListBox*>(gui::test::Driver::findChild(d, Symbol("ALTCALLLISTBOX")));
    for (int i = 0; i < list->itemCount(); ++i) lines.push_back(list->itemText(i));
    // Picks the second line, the W1ÆØÅ QSO, whose call must then stand in CALL_.
    list->selectItem(1);
    d.listBoxSelect(*list);
    xbase::send(d, Symbol("ALTCALLOKPB"));
  });
  w._ALTERNATECALL();
  EXPECT_TRUE(driver_->expectationsMet());
  ASSERT_EQ(lines.size(), 2u);
  // Both calls fill ten characters: four and six blanks here, five and five blanks in the next
  // line.
  EXPECT_EQ(lines[0].rfind("        /KØAB      /       01/01/2001 CW", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1].rfind("        /W1ÆØÅ     /       01/01/2000 SSB", 0), 0u) << lines[1];
  EXPECT_EQ(field(w, "CALL_"), "W1ÆØÅ     ");
}

TEST_F(AlternateCallTest, MatrixCellChoiceRewritesItsBandAndTheRowStatus) {
  std::vector<testing::Qso> qsos;
  // One confirmed QSO on each of the five bands gives the row its status C, so that losing a
  // single band can be seen in it.
  for (int band : {80, 40, 20, 15, 10}) qsos.push_back({"K", band, "20000101", "SSB", "E"});
  qsos.push_back({"K", 20, "20050505", "CW", "N"});
  qsos.push_back({"K", 60, "20050505", "CW", "E"});  // another band: never offered
  dxccLog(qsos);
  // Item 3 is 5-Band, the item whose result window is DXCCDIPLOM5.
  evaluateDxcc(3);
  AWARDDIPLOM& w = open("DXCCDIPLOM5");
  goToRow(w, "K");
  ASSERT_EQ(field(w, "STATUSMB"), "C");
  // The entity column is no band cell.
  grid(w).setCurrentColumn(1);
  // The text differs from the one for a row without any QSO to offer: 2108 here, 2107 there.
  driver_->expectMessageBox(BoxMatch{"", lang::textOr(2108, "")});
  w._ALTERNATECALL();
  EXPECT_TRUE(driver_->expectationsMet());

  // Column 1 is the entity, followed by 80, 40 and 20 m, which makes 20 m column 4.
  grid(w).setCurrentColumn(4);  // 20 m
  std::vector<std::string> lines;
  driver_->expectDialog(Symbol("ALTERNATECALL"), [&](gui::DialogWindow& d) {
    auto* list =
        dynamic_cast<gui::ListBox*>(gui::test::Driver::findChild(d, Symbol("ALTCALLLISTBOX")));
    for (int i = 0; i < list->itemCount(); ++i) lines.push_back(list->itemText(i));
    // The second line is the CW QSO logged with N, so accepting it takes the confirmation away
    // from 20 m.
    list->selectItem(1);
    d.listBoxClick(*list);  // a double click accepts at once
  });
  w._ALTERNATECALL();
  EXPECT_TRUE(driver_->expectationsMet());
  ASSERT_EQ(lines.size(), 2u);  // confirmed first, then by date
  EXPECT_EQ(xbase::TRIM(field(w, "MODE20")), "CW");
  // TRIM cuts trailing blanks and keeps the leading one, which is part of the status text.
  EXPECT_EQ(xbase::TRIM(field(w, "DSTATUS20")), " worked");
  EXPECT_EQ(xbase::TRIM(field(w, "MODE40")), "SSB");  // no other block written
  // With 20 m merely worked, the five bands are no longer all confirmed, and the row falls from C
  // to W.
  EXPECT_EQ(field(w, "STATUSMB"), "W");
}

}  // namespace
}  // namespace awards
