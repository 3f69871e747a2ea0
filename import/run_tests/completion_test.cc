// What the run fills in itself: page defaults, band or frequency, district, region and QSO number,
// and what the override box lets the country look-up replace.
#include <gtest/gtest.h>

#include "data/ref_lists.h"
#include "import/run_tests/text_run_fixture.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"
#include "settings/settings.h"

namespace qsoimport {
namespace {

using testing::TextRunTest;
using xbase::Value;

// Both tests run the same five records through run() and differ in the override box and the
// language, so differing results come from those two settings.
class CompletionTest : public TextRunTest {
 protected:
  void SetUp() override {
    TextRunTest::SetUp();
    // Makes sure dok.dbf exists before it is opened below.
    ASSERT_TRUE(data::ensureDokTable());
    table::WorkArea dok;
    dok.use(path("dok.dbf"), "", {.shared = true});
    ASSERT_TRUE(dok.setIndex(path("dok.CDX")));
    // This row gives DL1ABC its district: DOK A01 with country DL yields "A".
    dok.append();
    dok.fieldPut("DOK", Value("A01"));
    dok.fieldPut("DXCC", Value("DL"));
    dok.fieldPut("DISTRICT", Value("A"));
    dok.close();
    table::WorkArea la;
    la.use(path("lan.dbf"), "", {.shared = true});
    for (la.goTop(); !la.eof(); la.skip())
      if (xbase::TRIM(la.fieldGet("REF_LA").asString()) == "OE") la.fieldPut("OBLAST", Value("WI"));
    la.close();

    TABQSOIMPORTQSLCONV* qsl = w->qslPage();
    // These are the letters the input uses for each QSL state. "X" in the second record matches
    // none of them, so that record falls back to the page default.
    for (const auto& [edit, letter] : {std::pair{"EQSLE", "E"},
                                       {"EQSLJ", "J"},
                                       {"EQSLN", "N"},
                                       {"GQSLA", "A"},
                                       {"GQSLJ", "J"},
                                       {"GQSLN", "N"}})
      qsl->setQslCharacter(edit, letter);
    // Page defaults for what the file does not bring. Power, rig, home QTH and mode have no column
    // in the definition, so all five records take them.
    qsl->PUTPOWER("100");
    qsl->PUTRIG("IC7");
    qsl->PUTHOMEQTH("01");
    qsl->PUTMODE("SSB");
    qsl->PUTEQSL("N");
    qsl->PUTGQSL("Y");
    // Each record has its own case: all values present, an unknown QSL letter, a DOK of its own, a
    // DXCC and zone that disagree with the callsign, and "N" for both cards.
    write("in.csv",
          "DL1ABC,20031225,20,A01,E,J,,\r\n"
          "OE1XYZ,20031225,,,X,,,\r\n"
          "OE2ABC,20031225,,K12,,,,\r\n"
          "DL2ABC,20031225,,,,,XX,99\r\n"
          "DL3ABC,20031225,,,N,N,,\r\n");
  }
  void run(bool override) {
    define({{1, 1, 0},
            {2, 2, 0},
            {7, 3, 0},
            {12, 4, 0},
            {25, 5, 0},
            {26, 6, 0},
            {31, 7, 0},
            {34, 8, 0}},
           false, override);
    // Makes the run read the band column and derive the frequency from it, so 20 in the first
    // record gives FREQ its value.
    w->formatPage()->PUTTAKEQRG("BAND");
    expectComplete("5");
    start();
    EXPECT_TRUE(driver.expectationsMet());
  }
};

TEST_F(CompletionTest, DefaultsDistrictRegionAndNumberWithoutOverride) {
  const std::string lower20 = radio::velBands().GETFREQ(20);
  // An empty look-up would otherwise let an empty FREQ pass as correct.
  ASSERT_NE(lower20, "");
  run(false);
  // Without override the file wins: OE2ABC keeps K12 and DL2ABC keeps XX and 99, while its
  // continent is still filled in as EU. OE1XYZ brought no DOK and takes the region WI.
  EXPECT_EQ(
      records("CALLSIGN,BAND,FREQ,DOK,DISTRICT,EQSL,GQSL,PWR,RIG,QTHREF,MODE,DXCC,ZONE,"
              "CN,WPX,QSONBR"),
      (std::vector<std::string>{"DL1ABC|20|" + lower20 + "|A01|A|R|Y|100|IC7|01|SSB|DL|14|EU|DL1|1",
                                "OE1XYZ|0||WI||N|Y|100|IC7|01|SSB|OE|15|EU|OE1|2",
                                "OE2ABC|0||K12||N|Y|100|IC7|01|SSB|OE|15|EU|OE2|3",
                                "DL2ABC|0||||N|Y|100|IC7|01|SSB|XX|99|EU|DL2|4",
                                "DL3ABC|0||||N|N|100|IC7|01|SSB|DL|14|EU|DL3|5"}));
}

TEST_F(CompletionTest, TheOverrideBoxLetsTheLookUpReplaceAndGermanLettersFollowTheLanguage) {
  // Must be set before the run. With 1 the states are stored as E and J where the other test gets
  // R and Y; N is the same in both.
  settings::definitions().DEF_LANGUAGE = 1;
  run(true);
  // The look-up now replaces K12 with WI and XX|99 with DL|14, but DL1ABC keeps its A01.
  EXPECT_EQ(
      records("CALLSIGN,DOK,EQSL,GQSL,DXCC,ZONE"),
      (std::vector<std::string>{"DL1ABC|A01|E|J|DL|14", "OE1XYZ|WI|N|J|OE|15",
                                "OE2ABC|WI|N|J|OE|15", "DL2ABC||N|J|DL|14", "DL3ABC||N|N|DL|14"}));
}

}  // namespace
}  // namespace qsoimport
