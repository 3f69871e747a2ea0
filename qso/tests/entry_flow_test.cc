#include <gtest/gtest.h>

#include "platform/gui/messages.h"
#include "qso/tests/qso_page_fixture.h"

namespace qso::testing {
namespace {

class EntryFlowTest : public QsoPageTest {
 protected:
  void SetUp() override {
    QsoPageTest::SetUp();
    saved_ = settings::definitions();
    settings::VEL_DEFINITIONS& d = settings::definitions();
    d.DEF_SDXC = d.DEF_SWAZ = d.DEF_SCALL = d.DEF_SWPX = d.DEF_SLOC = true;
    d.DEF_LOC = "JO31AA";  // the own station, for distance and beam
    d.DEF_EIGLG = 6.5;
    d.DEF_EIGBR = 51.0;
  }
  void TearDown() override {
    settings::definitions() = saved_;
    QsoPageTest::TearDown();
  }
  // Types `call` into the callsign field and leaves it for the date field.
  void typeAndLeave(const std::string& call) {
    shell_->show(gui::SW_SHOW);
    host().show(gui::SW_SHOW);
    driver_.run([&] { host().control("QSO_CALL_VAR")->setFocus(); });
    host().control("QSO_CALL_VAR")->setText("");
    ASSERT_TRUE(driver_.typeKeys(call));
    driver_.run([&] { host().control("QSO_DATUM_VAR")->setFocus(); });
    driver_.drain();
  }
  void doubleClick(int rowNumber, int column) {
    grid::Grid& g = matrix();
    int x = 0;
    for (const grid::ColumnSpan& span : g.visibleColumns())
      if (span.index == column - 1) x = span.x + span.width / 2;
    const int y = g.rowTop(rowNumber - 1) + 2;
    for (auto msg : {gui::WM_LBUTTONDOWN, gui::WM_LBUTTONUP, gui::WM_LBUTTONDBLCLK})
      driver_.send(g, msg, 0, gui::MAKELPARAM(std::uint32_t(x), std::uint32_t(y)));
  }
  settings::VEL_DEFINITIONS saved_;
};

TEST_F(EntryFlowTest, TypedCallFillsTheInformationGroupAndTheGrid) {
  makePage();
  host().setRect({0, 0, 900, 400});
  page_->setRect({0, 0, 800, 160});
  writeLog({{{"CALLSIGN", "DL1ABC"}, {"DXCC", "DL"}, {"BAND", 20}, {"EQSL", "E"}, {"ZONE", "14"}},
            {{"CALLSIGN", "DL2XY"}, {"DXCC", "DL"}, {"BAND", 40}, {"EQSL", "N"}, {"WPX", "DL2"}}});
  host().type("QSO_DATUM_VAR", "01.06.2024");
  typeAndLeave("DL1ABC");

  EXPECT_EQ(host().info["DXCC"], "DL   ");
  EXPECT_EQ(xbase::RTRIM(host().info["LAND"]), "Germany");
  EXPECT_EQ(host().info["WAZ"], "14");
  EXPECT_EQ(host().info["WPX"], "DL1  ");
  EXPECT_NE(host().info["QRB"], "     ");  // the country's position, 50 N 10 E
  EXPECT_NE(host().info["BEAM"], "   °(   )");
  EXPECT_GT(page_->qsoValues.QSO_POINTS, 0);
  EXPECT_EQ(row(1), "NWC");  // DXCC on 80, 40, 20 m
  EXPECT_EQ(row(2), "NNN");  // WPX DL1: new everywhere
  EXPECT_EQ(row(3), "NNC");  // zone 14
  EXPECT_EQ(row(4), "NNC");  // the callsign itself

  doubleClick(1, 4);  // DXCC on 20 m: "C"
  ASSERT_EQ(CellListStub::opened.size(), 1u);
  EXPECT_EQ(CellListStub::opened[0].substr(0, 19), "SET_INDEX DXCC DL  ");
  EXPECT_NE(CellListStub::opened[0].find(" 20"), std::string::npos);
  // The user closes the list; clearing afterwards must not touch it again.
  ASSERT_TRUE(page_->workedState.QSLSELECT_WIN);
  page_->workedState.QSLSELECT_WIN->destroy();
  page_->CLR_STAT();
  EXPECT_FALSE(page_->workedState.QSLSELECT_WIN);

  page_->CLR_WORKED(2, "C");  // CLR_STAT blanked the rows
  doubleClick(1, 4);
  ASSERT_TRUE(page_->workedState.QSLSELECT_WIN);
  const gui::Handle list = page_->workedState.QSLSELECT_WIN->handle();
  page_->CLR_STAT();  // a new QSO ends the open list
  EXPECT_EQ(gui::findWindow(list), nullptr);
  doubleClick(2, 2);  // an "N" cell opens nothing
  EXPECT_EQ(CellListStub::opened.size(), 2u);

  typeAndLeave("");
  EXPECT_EQ(row(1), "   ");
}

TEST_F(EntryFlowTest, MissingOptionalTablesAndAnUnknownPrefixNeverRaise) {
  makePage();
  writeLog({});
  host().type("QSO_DATUM_VAR", "01.06.2024");
  typeAndLeave("Q9ZZZ");
  EXPECT_EQ(host().info["DXCC"], "     ");
  EXPECT_EQ(xbase::RTRIM(host().info["LAND"]), "Unknown/Unbekannt");
  EXPECT_EQ(row(1), "   ");
  EXPECT_EQ(row(4), "NNN");  // the callsign is still looked up
}

}  // namespace
}  // namespace qso::testing
