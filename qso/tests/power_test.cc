#include <gtest/gtest.h>

#include "data/log_file.h"
#include "qso/tests/qso_page_fixture.h"

namespace qso::testing {
namespace {

class PowerTest : public QsoPageTest {
 protected:
  void SetUp() override {
    QsoPageTest::SetUp();
    settings::VEL_DEFINITIONS& d = settings::definitions();
    saved_ = d;
    d.DEF_VPWR = "5   ";
    d.DEF_VRIG = "DEF ";
    d.DEF_RIG_TONE = true;
  }
  void TearDown() override {
    settings::definitions() = saved_;
    QsoPageTest::TearDown();
  }
  static xbase::Array entry(const char* id, const char* low, const char* high,
                            const char* power = nullptr) {
    xbase::Array e{id, low, high};
    if (power) e.add(power);
    return e;
  }
  settings::VEL_DEFINITIONS saved_;
};

TEST_F(PowerTest, AutomaticStationByFrequency) {
  settings::definitions().DEF_STN = true;
  TABQSOIN& page = makePage();
  page.refs.RIG_LIST =
      xbase::Array{entry("HF  ", "1.8", "30", "100 "), entry("20M ", "14", "14.35", "50  ")};
  const struct {
    const char* qrg;
    const char* power;
    const char* rig;
    bool beep;
  } cases[] = {{"1.8", "100 ", "HF  ", false},   // the lower limit fits
               {"30", "100 ", "HF  ", false},    // the upper too
               {"14.2", "100 ", "HF  ", false},  // overlapping: the first wins
               {"144", "5   ", "DEF ", true},
               {"abc", "5   ", "DEF ", true}};
  for (const auto& c : cases) {
    os::defaultSoundSink().clear();
    host().type("QSO_QRG_VAR", c.qrg);
    page.CALC_PWR();
    EXPECT_EQ(host().text("QSO_PWR_VAR"), c.power) << c.qrg;
    EXPECT_EQ(page.GET_SMPWR(), c.power) << c.qrg;
    EXPECT_EQ(host().text("QSO_RIG_VAR"), c.rig) << c.qrg;
    EXPECT_EQ(beeps().size(), c.beep ? 1u : 0u) << c.qrg;
  }
}

// A rig polled every second brings the same frequency each time: a frequency no station covers
// is warned of once, and again only after another frequency.
TEST_F(PowerTest, TheSameUncoveredFrequencyAgainGivesNoFurtherBeep) {
  settings::definitions().DEF_STN = true;
  TABQSOIN& page = makePage();
  page.refs.RIG_LIST = xbase::Array{xbase::Value(entry("HF  ", "1.8", "30", "100 "))};
  os::defaultSoundSink().clear();
  for (const char* qrg : {"144.300", "144.300", "144.300", "14.074", "144.300", "50.313"}) {
    host().type("QSO_QRG_VAR", qrg);
    page.CALC_PWR();
  }
  EXPECT_EQ(beeps().size(), 3u);  // 144.300, again after 14.074, and 50.313
  EXPECT_EQ(host().text("QSO_RIG_VAR"), "DEF ");
}

// The rig is polled while the operator types another frequency: its half, "1" of "14.074",
// chooses no station and sounds no warning.
TEST_F(PowerTest, AFrequencyBeingTypedChoosesNothingYet) {
  settings::definitions().DEF_STN = true;
  TABQSOIN& page = makePage();
  page.refs.RIG_LIST = xbase::Array{xbase::Value(entry("20M ", "14", "14.35", "50  "))};
  host().type("QSO_QRG_VAR", "14.074");
  page.CALC_PWR();
  gui::Edit* qrg = host().control("QSO_QRG_VAR");
  qrg->setFocus();
  ASSERT_EQ(gui::focusWindow(), qrg);
  qrg->setText("1");
  qrg->setModified(true);  // as typing leaves it
  os::defaultSoundSink().clear();
  page.CALC_PWR();
  EXPECT_EQ(host().text("QSO_RIG_VAR"), "20M ");
  EXPECT_EQ(host().text("QSO_PWR_VAR"), "50  ");
  EXPECT_TRUE(beeps().empty());
}

TEST_F(PowerTest, TransceiverWithoutAntennaBeepsOnce) {
  settings::definitions().DEF_STN = true;
  settings::definitions().DEF_TX_ANT_SEL = true;
  TABQSOIN& page = makePage();
  // A list of one entry: Array{entry(...)} would be a copy of the entry with some compilers.
  page.refs.TX_LIST = xbase::Array{xbase::Value(entry("TX1 ", "1", "30", "400 "))};
  page.refs.ANT_LIST = xbase::Array{xbase::Value(entry("DIP ", "7", "7.2"))};
  host().type("QSO_QRG_VAR", "14.1");
  page.CALC_PWR();
  EXPECT_EQ(host().text("QSO_PWR_VAR"), "400 ");
  EXPECT_EQ(host().text("QSO_TX_VAR"), "TX1 ");
  EXPECT_EQ(host().text("QSO_ANT_VAR"), "DEF ");
  EXPECT_EQ(beeps(), std::vector<std::uint32_t>{os::kBeepExclamation});
  EXPECT_EQ(page.GET_RIG_PWR("TX1 "), "400 ");
  EXPECT_EQ(page.GET_RIG_PWR("tx1 "), "    ");
}

TEST_F(PowerTest, ChosenStationGivesItsPowerExactlyMatched) {
  TABQSOIN& page = makePage();
  page.refs.RIG_LIST = xbase::Array{xbase::Value(entry("A   ", "1", "30", "75  "))};
  host().control("QSO_RIG_VAR")->setTextValue("A");  // padded to 4 for the comparison
  page.CALC_PWR();
  EXPECT_EQ(host().text("QSO_PWR_VAR"), "75  ");
  host().type("QSO_RIG_VAR", "a");  // lower case: no match; the typed power stays
  host().type("QSO_PWR_VAR", "10");
  page.CALC_PWR();
  EXPECT_EQ(host().text("QSO_PWR_VAR"), "10  ");
  host().type("QSO_PWR_VAR", "");
  page.CALC_PWR();
  EXPECT_EQ(host().text("QSO_PWR_VAR"), "5   ");
  EXPECT_EQ(page.GET_SMPWR(), "    ");  // only the automatic choice notes its power
}

class FillVarTest : public PowerTest {
 protected:
  // The log with one earlier QSO, the server standing on it.
  data::LOG_FILE& earlier(const std::map<std::string, Value>& fields) {
    const std::string file = scratch_ / "VELMARW.DBF";
    table::createTable(file, table::structureOf(data::logFileDefinition()));
    {
      table::WorkArea area;
      area.use(file, "", table::OpenOptions{false, false});
      area.append();
      for (const auto& [name, value] : fields) area.fieldPut(name, value);
    }
    log_ = std::make_unique<data::LOG_FILE>();
    log_->goTo(1);
    return *log_;
  }
  std::unique_ptr<data::LOG_FILE> log_;
};

TEST_F(FillVarTest, CopiesByFlagsAndNeverClears) {
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_PF_NAME = true;
  d.DEF_PF_LOC = true;
  d.DEF_PF_SPEZ = true;
  d.DEF_PF_AWRD2 = true;
  d.DEF_SSP = 1;  // the special field is not taken from the previous QSO
  TABQSOIN& page = makePage();
  host().type("QSO_LOCATOR_VAR", "JO31AB");
  data::LOG_FILE& log = earlier(
      {{"OP_NAME", "Hans"}, {"ORT", "Bonn"}, {"SPEZ", "X"}, {"AWARD2", "A2"}, {"DXCC", "DL   "}});
  page.FILL_VAR(&log, false);
  EXPECT_EQ(host().text("QSO_NAME_VAR"), xbase::PADR("Hans", 15));
  EXPECT_EQ(host().text("QSO_QTH_VAR"), std::string(25, ' '));      // its flag is off
  EXPECT_EQ(host().text("QSO_LOCATOR_VAR"), "JO31AB");              // a blank never clears
  EXPECT_EQ(host().text("QSO_SPEZIAL_VAR"), std::string(30, ' '));  // not the previous QSO's
  EXPECT_EQ(host().page(10).awards[2], xbase::PADR("A2", 10));

  page.FILL_VAR(&log, true);  // copy all
  EXPECT_EQ(host().text("QSO_QTH_VAR"), xbase::PADR("Bonn", 25));
}

TEST_F(FillVarTest, SameEntityOnlyCopiesTheNameFromAnother) {
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_PREVQSO = true;
  d.DEF_SIOTA = false;
  TABQSOIN& page = makePage();
  data::LOG_FILE& log =
      earlier({{"OP_NAME", "Jim"}, {"ORT", "Boston"}, {"IOTA", "NA001"}, {"DXCC", "K    "}});
  host().info["DXCC"] = "DL   ";
  page.FILL_VAR(&log, true);
  EXPECT_EQ(host().text("QSO_NAME_VAR"), xbase::PADR("Jim", 15));
  EXPECT_EQ(host().text("QSO_QTH_VAR"), std::string(25, ' '));

  host().info["DXCC"] = "K    ";
  page.FILL_VAR(&log, false);  // the flags do not count, the IOTA search does
  EXPECT_EQ(host().text("QSO_QTH_VAR"), xbase::PADR("Boston", 25));
  EXPECT_EQ(host().text("QSO_IOTA_VAR"), "     ");
}

}  // namespace
}  // namespace qso::testing
