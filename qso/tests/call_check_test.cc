#include <gtest/gtest.h>

#include "data/qsl_image_file.h"
#include "qso/qso_record.h"
#include "qso/tests/qso_page_fixture.h"

namespace qso::testing {
namespace {

class CallCheckTest : public QsoPageTest {
 protected:
  void SetUp() override {
    QsoPageTest::SetUp();
    saved_ = settings::definitions();
    settings::definitions().DEF_SRZ = true;
  }
  void TearDown() override {
    settings::definitions() = saved_;
    QsoPageTest::TearDown();
  }
  // The entry window's new QSO, then the callsign typed and the field left.
  void newQso(TABQSOIN& page) {
    page.SETOCALL(std::string(26, ' '));
    page.SETPREFIX(std::string(8, ' '));
    page.SETSUFFIX(std::string(6, ' '));
    page.PUT_CSAVECALL(std::string(26, ' '));
    page.PUT_NVALID_CALL(2);
  }
  void leave(TABQSOIN& page, const std::string& call, bool changed = true) {
    host().type("QSO_CALL_VAR", call);
    page.SEPARATE_CALL(call);
    page.CALL_CHECK(changed);
  }
  bool called(const CallLog& log, const std::string& what) {
    return std::find(log.begin(), log.end(), what) != log.end();
  }
  settings::VEL_DEFINITIONS saved_;
};

TEST_F(CallCheckTest, FirstAnalysisThenSameCallThenAnother) {
  TABQSOIN& page = makePage();
  host().type("QSO_DATUM_VAR", "01.01.2020");
  newQso(page);
  leave(page, "DL1ABC");
  EXPECT_EQ(page.GET_CSAVECALL(), xbase::PADR("DL1ABC", 26));
  EXPECT_EQ(host().info["DXCC"], "DL   ");
  EXPECT_EQ(host().info["WPX"], "DL1  ");
  EXPECT_FALSE(called(host().calls, "MAKE_DEF .F."));  // a first analysis clears nothing
  EXPECT_TRUE(called(host().calls, "SET_NOTIZ DL1ABC"));
  EXPECT_TRUE(called(host().page(4).calls, "CD_SRCH DL1ABC"));

  host().info["DXCC"] = "XX   ";
  host().type("QSO_NAME_VAR", "Hans");
  leave(page, "DL1ABC", false);  // unchanged: nothing looked up, nothing cleared
  EXPECT_EQ(host().info["DXCC"], "XX   ");
  EXPECT_EQ(host().text("QSO_NAME_VAR"), xbase::PADR("Hans", 15));

  leave(page, "W1AB/4");
  EXPECT_TRUE(called(host().calls, "MAKE_DEF .F."));
  EXPECT_EQ(host().text("QSO_NAME_VAR"), std::string(15, ' '));
  EXPECT_TRUE(called(host().page(3).calls, "SET_SCOPE #"));
  EXPECT_TRUE(called(host().page(7).calls, "SETSCOPE #"));
  EXPECT_EQ(host().info["WPX"], "W4   ");  // key W4AB
  EXPECT_EQ(host().info["DXCC"], "K    ");
  EXPECT_EQ(page.GET_NVALID_CALL(), 2);
}

TEST_F(CallCheckTest, CallDigitSuffixIsRearranged) {
  TABQSOIN& page = makePage();
  newQso(page);
  leave(page, "DL1ABC/4/P");
  EXPECT_EQ(page.GET_O_CALL(), "DL1ABC");
  EXPECT_EQ(page.GET_PREFIX_CALL(), std::string(8, ' '));
  EXPECT_EQ(page.GET_SUFFIX_CALL(), "4/P");
  EXPECT_EQ(host().info["WPX"], "DL4  ");
}

// The entry window splits the callsign at every exit of the field, after which it takes every
// "*" from the field; leaving it again with the same call must keep the analysed parts (not save
// the district digit of W9ZZQ/4/P as the callsign) and must not bring back a star.
TEST_F(CallCheckTest, AnalysedPartsHoldWhenTheFieldIsLeftAgain) {
  TABQSOIN& page = makePage();
  const std::string none(8, ' '), noSuffix(6, ' ');
  const struct {
    const char* typed;
    std::string prefix, call, suffix;
  } cases[] = {{"W9ZZQ/4/P", none, "W9ZZQ", "4/P"},
               {"UA9ZZX/1/M", none, "UA9ZZX", "1/M"},
               {"JA1ZZV/6/MM", none, "JA1ZZV", "6/MM"},
               {"*W9ZZQ/4/P", "W9ZZQ", "4", "P"},  // the marked prefix decides: no rearrangement
               {"DL1*ABC", none, "DL1ABC", noSuffix}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    newQso(page);
    for (bool changed : {true, false}) {
      page.SEPARATE_CALL(c.typed);
      host().type("QSO_CALL_VAR", xbase::STRTRAN(c.typed, "*", ""));
      page.CALL_CHECK(changed);
    }
    const std::shared_ptr<QSOEINGABE> record = page.GETQSODATEN();
    EXPECT_EQ(record->text(QSOEINGABE::kPrefix), c.prefix);
    EXPECT_EQ(record->text(QSOEINGABE::kCall), c.call);
    EXPECT_EQ(record->text(QSOEINGABE::kSuffix), c.suffix);
  }
}

// A "*" on the suffix of the two-"/" form marks it as deciding, as on the one-"/" form; no "*"
// may reach the record, where the field itself has lost its stars.
TEST_F(CallCheckTest, AMarkedSuffixOfTheLongFormDecidesAndLeavesNoStar) {
  TABQSOIN& page = makePage();
  host().type("QSO_DATUM_VAR", "01.06.2024");
  const struct {
    const char* typed;
    const char* suffix;
    const char* dxcc;
    int nvalid;
  } cases[] = {{"DL/W1AB/*UA", "UA", "UA   ", 3}, {"UA/DL1ABC/*P", "P", "UA   ", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    newQso(page);
    leave(page, c.typed);
    EXPECT_EQ(host().info["DXCC"], c.dxcc);
    EXPECT_EQ(page.GET_NVALID_CALL(), c.nvalid);
    EXPECT_EQ(page.GETQSODATEN()->text(QSOEINGABE::kSuffix), c.suffix);
  }
}

TEST_F(CallCheckTest, CancelledPrefixChoiceBlanksTheEntity) {
  TABQSOIN& page = makePage();
  newQso(page);
  leave(page, "DL1ABC");
  ASSERT_EQ(host().info["DXCC"], "DL   ");
  // No part decides and the choice gives nothing: the previous DXCC must not stay.
  driver_.expectDialog(Symbol("DLGPREFIX"), gui::test::Driver::endWith(0));
  leave(page, "F/DL1ABC/XYZ");
  EXPECT_TRUE(driver_.expectationsMet());
  EXPECT_EQ(host().info["DXCC"], "     ");
  EXPECT_EQ(page.qsoValues.QSO_POINTS, 0);
}

TEST_F(CallCheckTest, PostponedQsoIsAnalysedWithoutCopying) {
  settings::definitions().DEF_PREVQSO = true;
  TABQSOIN& page = makePage();
  newQso(page);
  leave(page, "DL1ABC");
  host().info["DXCC"] = "DL   ";
  host().page(7).calls.clear();
  host().postponed = true;
  host().type("QSO_NAME_VAR", "Hans");
  leave(page, "DL1ABC", false);
  EXPECT_TRUE(page.analysis.ANALYSE_CALL);
  EXPECT_EQ(host().text("QSO_NAME_VAR"), xbase::PADR("Hans", 15));  // nothing cleared
  EXPECT_EQ(host().page(7).calls, CallLog{"SETSCOPE DL1ABC    DL   "});
  EXPECT_FALSE(host().postponed);
}

TEST_F(CallCheckTest, QslImageButtonFollowsTheImageTable) {
  writeIndexedTable(scratch_.str(), data::qslImageDefinition(),
                    {{{"CALLSIGN", "EA8-DL1ABC"}, {"FILENAME", "ea8.jpg"}}}, "QslImage.CDX",
                    "QSLIMAGE", "CALLSIGN");
  TABQSOIN& page = makePage();
  newQso(page);
  leave(page, "EA8/DL1ABC");
  EXPECT_TRUE(called(host().calls, "ENA_QSL_IMAGEPB"));
  leave(page, "DL2XY");
  EXPECT_TRUE(called(host().calls, "DISA_QSL_IMAGEPB"));
}

TEST_F(CallCheckTest, ClearStatusBlanksEveryRow) {
  settings::definitions().DEF_SDXC = true;
  settings::definitions().DEF_SCALL = true;
  TABQSOIN& page = makePage();
  page.CLR_WORKED(2, "C");
  page.CLR_WORKED(8, "W");
  page.CLR_STAT();
  for (const Value& row : page.workedState.MATRIXROWS.items())
    for (std::size_t n = 2; n <= row.asArray().size(); ++n)
      EXPECT_EQ(row.asArray().at(n).asString(), " ");
}

}  // namespace
}  // namespace qso::testing
