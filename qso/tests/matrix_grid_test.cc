#include <gtest/gtest.h>

#include "data/log_file.h"
#include "data/log_index.h"
#include "framework/tests/scratch_working_folder.h"
#include "platform/grid/column.h"
#include "platform/grid/grid.h"
#include "qso/tests/qso_page_fixture.h"

namespace qso::testing {
namespace {

class MatrixGridTest : public QsoPageTest {
 protected:
  void SetUp() override {
    QsoPageTest::SetUp();
    saved_ = settings::definitions();
    settings::VEL_DEFINITIONS& d = settings::definitions();
    d.DEF_SDXC = d.DEF_SWAZ = d.DEF_SCALL = d.DEF_SWPX = true;
    d.DEF_SRCHSOUND = os::kBeepQuestion;
  }
  void TearDown() override {
    settings::definitions() = saved_;
    QsoPageTest::TearDown();
  }
  settings::VEL_DEFINITIONS saved_;
};

TEST_F(MatrixGridTest, OneColumnPerSearchBandOneRowPerWatchedKind) {
  // The layout file lies in the working folder's VelCfg.
  framework::testing::ScratchWorkingFolder work;
  std::filesystem::create_directories(work.path() / "VelCfg");
  work.write("VelCfg/Test.bro", "[BrowserQslMatrix]\nNewColorBG={ 10; 20; 30 }\n");
  TABQSOIN& page = makePage();
  ASSERT_EQ(page.workedState.MATRIXFIELDS.size(), 4u);  // 17 m is no search band
  EXPECT_EQ(page.workedState.MATRIXFIELDS.at(2).asArray().at(1).asString(), " 80m");
  EXPECT_EQ(page.workedState.MATRIXFIELDS.at(4).asArray().at(1).asString(), " 20m");
  const xbase::Array& bandNumbers = page.workedState.MATRIXINFO.at(1).asArray();
  EXPECT_TRUE(bandNumbers.at(1).isNil());
  EXPECT_EQ(bandNumbers.at(3).asNumber(), 40);
  const xbase::Array& kinds = page.workedState.MATRIXINFO.at(3).asArray();
  ASSERT_EQ(kinds.size(), 10u);
  EXPECT_EQ(kinds.at(3).asString(), "WAZ");
  EXPECT_EQ(kinds.at(4).asString(), "CALLSIGN");
  ASSERT_EQ(page.workedState.MATRIXROWS.size(), 4u);  // DXCC, WPX, WAZ, CALL in the kinds' order
  EXPECT_EQ(page.workedState.MATRIXROWS.at(3).asArray().at(1).asString(), "WAZ");
  EXPECT_EQ(row(1), "   ");

  grid::Grid& g = matrix();
  ASSERT_EQ(g.columnOpenCount(), 4);
  const grid::Column& band = *g.getOpenColumn(2);
  EXPECT_EQ(band.width, 23);
  ASSERT_EQ(band.conditions.size(), 4u);
  EXPECT_EQ(band.conditions[0]->text(), "Server:fieldget(2)='N'");
  EXPECT_EQ(band.conditions[0]->background().color, gui::RGB(10, 20, 30));
  EXPECT_EQ(band.conditions[2]->text(), "Server:fieldget(2)='C'");
  EXPECT_EQ(band.conditions[2]->background().color, gui::RGB(255, 1, 1));  // the default
  EXPECT_FALSE(g.columnMoveEnabled);
}

TEST_F(MatrixGridTest, NothingWatchedAndNoSearchBand) {
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_SDXC = d.DEF_SWAZ = d.DEF_SCALL = d.DEF_SWPX = false;
  writeConfig("[velmar_freq_values]\nBand20m=20:14.0-14.35\n[velmar_search_bands]\nBand1=160\n");
  radio::velBands().CREATEBANDSARRAY();
  TABQSOIN& page = makePage();
  EXPECT_EQ(page.workedState.MATRIXROWS.size(), 0u);
  EXPECT_EQ(page.workedState.MATRIXFIELDS.size(), 1u);
  EXPECT_EQ(matrix().captionHeight(), 5);
}

TEST_F(MatrixGridTest, SettingARow) {
  TABQSOIN& page = makePage();
  for (int code : {1, 11, 12, 10}) page.CLR_WORKED(code, "C");  // no such row
  for (std::size_t n = 1; n <= 4; ++n) EXPECT_EQ(row(n), "   ");
  page.CLR_WORKED(3, "W");
  EXPECT_EQ(row(3), "WWW");
  page.CREATE_QSOINBRW();  // a rebuild blanks every cell
  EXPECT_EQ(row(3), "   ");
}

TEST_F(MatrixGridTest, LookUpFillsTheRowOrBeepsForANewOne) {
  makePage();
  writeLog({{{"CALLSIGN", "DL1ABC"}, {"DXCC", "DL"}, {"BAND", 20}, {"EQSL", "E"}},
            {{"CALLSIGN", "UA1ABC"}, {"DXCC", "UA"}, {"BAND", 40}, {"EQSL", "N"}}});
  page_->FIND_DDLZ("DL", 2, true);
  EXPECT_EQ(row(1), "NNC");
  EXPECT_TRUE(beeps().empty());
  EXPECT_EQ(xbase::LOWER(log_->orderInfo(table::DBOI_NAME).asString()), "log1");

  page_->FIND_DDLZ("F", 2, true);
  EXPECT_EQ(row(1), "NNN");
  EXPECT_EQ(beeps(), std::vector<std::uint32_t>{os::kBeepQuestion});

  os::defaultSoundSink().clear();
  page_->CLR_WORKED(6, "W");
  page_->FIND_DDLZ("     ", 6, true);  // an empty WPX: blanked, no beep, no look-up
  EXPECT_EQ(row(2), "   ");
  EXPECT_TRUE(beeps().empty());
}

TEST_F(MatrixGridTest, AdditionalDxccPartnerFillsTheSameRow) {
  writeReference(scratch_.str(), data::la2Layout(), {{{"DXCC", "RAEU "}, {"ADD_DXCC", "UA   "}}});
  makePage();
  writeLog({{{"CALLSIGN", "UA1ABC"}, {"DXCC", "UA"}, {"BAND", 40}, {"EQSL", "N"}}});
  page_->FIND_DDLZ("RAEU", 2, true);
  EXPECT_EQ(row(1), "NWN");
  EXPECT_TRUE(beeps().empty());
}

}  // namespace
}  // namespace qso::testing
