#include <gtest/gtest.h>

#include "platform/xbase/object_model.h"
#include "qso/qso_record.h"
#include "qso/tests/qso_page_fixture.h"

namespace qso::testing {
namespace {

using xbase::Date;

class DataPageTest : public QsoPageTest {};

TEST_F(DataPageTest, ConstructionSetsUtcTimesDateAndTheAdditionalDxccList) {
  writeReference(
      scratch_.str(), data::la2Layout(),
      {{{"DXCC", "RAEU "}, {"ADD_DXCC", "UAEU "}}, {{"DXCC", "KH6  "}, {"ADD_DXCC", "K    "}}});
  settings::definitions().DEF_TD = -1;  // the configured difference plays no part
  driver_.clock().set({2024, 3, 5, 9, 20, 0});
  TABQSOIN& page = makePage();
  EXPECT_EQ(host().text("QSO_AZEIT_VAR"), "09:20");
  EXPECT_EQ(host().text("QSO_EZEIT_VAR"), "09:20");
  EXPECT_EQ(host().text("QSO_DATUM_VAR"), "05.03.2024");
  EXPECT_EQ(host().control("QSO_DATUM_VAR")->picture(), "99.99.9999");
  EXPECT_EQ(page.GET_LASTDATE(), Date::fromYmd(2024, 3, 5));
  EXPECT_EQ(page.qsoValues.SMPWR, "    ");
  EXPECT_EQ(page.analysis.LAST_WPR, "    ");
  ASSERT_EQ(page.refs.ADDDXCCLIST.size(), 2u);
  EXPECT_EQ(page.refs.ADDDXCCLIST.at(1).asArray().at(2).asString(),
            "K    ");  // in the order of la2
  // The list must also be reachable as the global ADDDXCC, not only through the page.
  const Value published = framework::GETGLOBAL(Symbol("ADDDXCC"));
  ASSERT_TRUE(published.isArray());
  EXPECT_TRUE(published.asArray().sameAs(page.refs.ADDDXCCLIST));
  // The la2 table is needed only to fill the list: its server object stays, but the table is
  // closed again.
  EXPECT_TRUE(page.refs.LA2_SERVER && !page.refs.LA2_SERVER->used());

  // ENDE_QSOIN closes the three lookup tables and leaves their server objects in place, so used()
  // can still be asked.
  page.ENDE_QSOIN();
  EXPECT_FALSE(page.refs.LA_SERVER->used());
  EXPECT_FALSE(page.refs.LAZ_SERVER->used());
  EXPECT_FALSE(page.refs.SYNONYM_SERVER->used());
}

TEST_F(DataPageTest, AnEmptyAdditionalDxccTableIsStillPublished) {
  TABQSOIN& page = makePage();
  EXPECT_EQ(page.refs.ADDDXCCLIST.size(), 0u);
  EXPECT_TRUE(framework::GETGLOBAL(Symbol("ADDDXCC")).isArray());
}

// Each table gets one record, so a list of size 1 was loaded and one of size 0 was left out. With
// the flag on, the page loads tx and ant; with it off, only station.
TEST_F(DataPageTest, StationListsOfTheActiveSelectionOnly) {
  for (const char* file : {"station.dbf", "tx.dbf", "ant.dbf"}) {
    const std::string path = scratch_ / file;
    ASSERT_TRUE(table::createTable(path, {{"ID", 'C', 4, 0},
                                          {"LOW_QRG", 'C', 5, 0},
                                          {"HIGH_QRG", 'C', 5, 0},
                                          {"POWER", 'C', 4, 0},
                                          {"ALL_CFG", 'C', 1, 0},
                                          {"HOME_QTH", 'C', 50, 0}}));
    table::WorkArea area;
    area.use(path, "", table::OpenOptions{false, false});
    area.append();
    area.fieldPut("ID", "A");
  }
  settings::VEL_DEFINITIONS& d = settings::definitions();
  const bool saved = d.DEF_TX_ANT_SEL;
  d.DEF_TX_ANT_SEL = true;
  // The flag takes effect while a page is built, so each setting needs a page of its own.
  TABQSOIN& withTx = makePage();
  EXPECT_EQ(withTx.refs.RIG_LIST.size(), 0u);
  EXPECT_EQ(withTx.refs.TX_LIST.size(), 1u);
  EXPECT_EQ(withTx.refs.ANT_LIST.size(), 1u);
  d.DEF_TX_ANT_SEL = false;
  TABQSOIN& withRig = makePage();
  EXPECT_EQ(withRig.refs.RIG_LIST.size(), 1u);
  EXPECT_EQ(withRig.refs.TX_LIST.size(), 0u);
  EXPECT_EQ(withRig.refs.ANT_LIST.size(), 0u);
  // Reached even when a check above fails, since EXPECT does not leave the test. The ASSERT in the
  // loop does, but at that point the flag is still unchanged.
  d.DEF_TX_ANT_SEL = saved;
}

// Going through xbase::send tests the registered names as well as the methods behind them.
TEST_F(DataPageTest, SettersAndLinksByName) {
  TABQSOIN& page = makePage();
  EXPECT_EQ(xbase::send(page, Symbol("SETPREFIX"), {"EA8"}).asString(), "EA8");
  xbase::send(page, Symbol("SETBAND"), {20});
  EXPECT_EQ(xbase::send(page, Symbol("GET_NBAND")).asNumber(), 20);
  xbase::send(page, Symbol("PUT_SMPWR"), {"100 "});
  EXPECT_EQ(xbase::send(page, Symbol("GET_SMPWR")).asString(), "100 ");
  // The leading star is counted in STAR_MARK and does not become part of the prefix; the rest is
  // split at the slashes into EA8, DL1ABC and P.
  xbase::send(page, Symbol("SEPARATE_CALL"), {"*EA8/DL1ABC/P"});
  EXPECT_EQ(page.GET_PREFIX_CALL(), "EA8");
  EXPECT_EQ(page.GET_O_CALL(), "DL1ABC");
  EXPECT_EQ(page.GET_SUFFIX_CALL(), "P");
  EXPECT_EQ(page.analysis.STAR_MARK, 1);

  // A second array replaces every link.
  EXPECT_EQ(page.QSO_CALL_VAR, host().control("QSO_CALL_VAR"));
  xbase::Array other;
  // PUT_CALLOBJ takes its 24 controls by position. Filling every place with the name control shows
  // that the call link and the antenna link are both replaced.
  for (int i = 0; i < 24; ++i) other.add(Value::checked(*host().control("QSO_NAME_VAR")));
  page.PUT_CALLOBJ(other);
  EXPECT_EQ(page.QSO_CALL_VAR, host().control("QSO_NAME_VAR"));
  EXPECT_EQ(page.QSO_ANT_VAR, host().control("QSO_NAME_VAR"));
}

TEST_F(DataPageTest, QsoRecordTakesTheBaseCallAndFillsTheEndTime) {
  TABQSOIN& page = makePage();
  page.SEPARATE_CALL("EA8/DL1ABC/P");
  page.SETBAND(20);
  page.SETPOINTS(1234);
  host().type("QSO_DATUM_VAR", "24.12.2004");
  host().type("QSO_AZEIT_VAR", "12:34");
  host().type("QSO_EZEIT_VAR", "");
  host().type("QSO_NAME_VAR", "Hans");
  host().info["DXCC"] = "EA8  ";
  host().page(10).awards[3] = "ABC";
  const std::shared_ptr<QSOEINGABE> record = page.GETQSODATEN();
  ASSERT_NE(record, nullptr);
  using R = QSOEINGABE;
  EXPECT_EQ(record->text(R::kCall), "DL1ABC");
  EXPECT_EQ(record->text(R::kPrefix), "EA8");
  EXPECT_EQ(record->text(R::kSuffix), "P");
  EXPECT_EQ(record->GETBAND(), 20u);
  EXPECT_EQ(record->GETPOINTS(), 1234);
  EXPECT_EQ(record->GETDATUM(), Date::fromYmd(2004, 12, 24));
  EXPECT_EQ(record->text(R::kName), xbase::PADR("Hans", 15));
  EXPECT_EQ(record->text(R::kDxcc), "EA8  ");
  // Award 3 of the page lands in the third award text of the record, kAward1 + 2, padded to ten
  // characters.
  EXPECT_EQ(record->text(R::Text(R::kAward1 + 2)), xbase::PADR("ABC", 10));
  // A blank end time becomes the start time, in the record and on screen.
  EXPECT_EQ(record->text(R::kEzeit), "12:34");
  EXPECT_EQ(host().text("QSO_EZEIT_VAR"), "12:34");
  // Callers in other folders get the same record by name.
  const Value byName = xbase::send(page, Symbol("GETQSODATEN"));
  ASSERT_TRUE(byName.isObject());
  EXPECT_EQ(xbase::get(*byName.asObject(), Symbol("GETCALL")).asString(), "DL1ABC");

  // A text that is no calendar date gives a record with an empty date; the record itself is still
  // made.
  host().type("QSO_DATUM_VAR", "99.99.9999");
  EXPECT_TRUE(page.GETQSODATEN()->GETDATUM().empty());
}

// Contest mode is switched on after the page is built and still counts, so it is read at the save.
// The typed 11:11 gives way to the clock's 00:30, and DEF_TD = 1 does not shift it by an hour.
TEST_F(DataPageTest, ContestModeEndsTheQsoAtTheSave) {
  TABQSOIN& page = makePage();
  settings::definitions().DEF_CONTST = true;
  settings::definitions().DEF_TD = 1;
  driver_.clock().set({2024, 3, 6, 0, 30, 0});
  host().type("QSO_EZEIT_VAR", "11:11");
  EXPECT_EQ(page.GETQSODATEN()->text(QSOEINGABE::kEzeit), "00:30");
  EXPECT_EQ(page.QSOZEIT(), "00:30");
}

}  // namespace
}  // namespace qso::testing
