// The worked/confirmed matrix: a mask written into its row, the key a cell's contact list gets,
// and the double click that opens that list (a recording stand-in) or closes the one open.
#include "qso/qso_matrix.h"

#include "browse/colour_classes.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "platform/grid/array_server.h"
#include "platform/grid/edit_control.h"
#include "platform/grid/grid.h"
#include "platform/gui/test/driver.h"
#include "platform/xbase/object_model.h"
#include "qso/pages/cell_list.h"
#include "qso/tests/engine_fixture.h"

namespace qso::testing {
namespace {

// The cell list: records what SET_INDEX hands it and how it is shown.
class CellListStandIn : public gui::Window, public CellList {
 public:
  using gui::Window::Window;
  Symbol className() const override { return Symbol("QSLMATRIXSELECT"); }
  gui::Window& window() override { return *this; }
  void endList() override { destroy(); }
  void SET_INDEX(const std::string& field, const std::string& key, int band,
                 const std::string& mode, const std::string& name) override {
    log().push_back(field + "|" + key + "|" + std::to_string(band) + "|" + mode + "|" + name);
  }
  // The entries belong to the class and not to a window, so they can still be counted after a list
  // has been destroyed; SetUp empties them for each test.
  static std::vector<std::string>& log() {
    static std::vector<std::string> entries;
    return entries;
  }
};

class Matrix : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    browse::registerBrowseColourClasses();
    CellListStandIn::log().clear();
    cellListMaker().set(
        [](gui::Window* owner) -> CellList* { return gui::create<CellListStandIn>(owner).get(); });
    makeRows({"DXCC", "CALL", "DOK"});
    // The three arrays run in step with the matrix: band numbers and band texts by grid column,
    // field names by row. The first entry of the band arrays is empty because column 1 holds the
    // label, so column 4 gives 20 and "20m". Row 2 is labelled CALL in the grid, but its field is
    // CALLSIGN.
    page_->workedState.MATRIXINFO =
        xbase::Array{Value(xbase::Array{Value(), Value(80), Value(40), Value(20)}),
                     Value(xbase::Array{Value(), Value("80m"), Value("40m"), Value("20m")}),
                     Value(xbase::Array{Value("DXCC"), Value("CALLSIGN"), Value("DOK")})};
    grid_ = findGrid();
    ASSERT_NE(grid_, nullptr);
    const xbase::Array fields{Value(xbase::Array{Value("LABEL"), Value("C"), Value(6), Value(0)}),
                              Value(xbase::Array{Value(" 80m"), Value("C"), Value(1), Value(0)}),
                              Value(xbase::Array{Value(" 40m"), Value("C"), Value(1), Value(0)}),
                              Value(xbase::Array{Value(" 20m"), Value("C"), Value(1), Value(0)})};
    grid_->use(std::make_shared<grid::ArrayServer>(page_->workedState.MATRIXROWS, fields));
  }
  void TearDown() override {
    cellListMaker().set({});
    EngineTest::TearDown();
  }
  grid::Grid* findGrid() {
    return dynamic_cast<grid::Grid*>(gui::test::Driver::findChild(*page_, Symbol("BBRWQSOIN")));
  }
  // The user's double click on cell (row, column) of the grid, both counted from 1.
  void doubleClick(int row, int column) {
    window_->show(gui::SW_SHOWNORMAL);
    page_->show(gui::SW_SHOWNORMAL);
    grid_->setRect({0, 0, 400, 150});
    // The refresh shows letters filled in since the last click; the column spans are read only
    // after it.
    grid_->refresh();
    const std::vector<grid::ColumnSpan> spans = grid_->visibleColumns();
    // A failed assertion leaves only this helper, not the calling test.
    ASSERT_LE(std::size_t(column), spans.size());
    // Two pixels inside the cell's upper left corner. Row 3 lies below the caption and two full
    // rows, so its y is the caption height plus twice the row height plus 2.
    const int x = spans[std::size_t(column - 1)].x + 2;
    const int y = grid_->captionHeight() + (row - 1) * grid_->rowHeight() + 2;
    // A Windows double click delivers the double-click message in place of the second button-down,
    // so a plain press and release come first.
    for (std::uint32_t msg : {gui::WM_LBUTTONDOWN, gui::WM_LBUTTONUP, gui::WM_LBUTTONDBLCLK})
      driver_.send(*grid_, msg, 0, gui::MAKELPARAM(std::uint32_t(x), std::uint32_t(y)));
  }
  grid::Grid* grid_ = nullptr;
  gui::test::Driver driver_;
};

TEST_F(Matrix, MaskLettersGoToTheRowOfTheirLabel) {
  const std::string mask = "  N W N     ";  // 80, 40, 20 m of twelve bands
  EXPECT_TRUE(fillMatrixRow(page_->workedState.MATRIXROWS, "DOK", mask));
  // row() counts from 0 here, so 2 is DOK. The letters at places 3, 5 and 7 of the mask land in
  // its three band cells, and the DXCC row stays blank.
  EXPECT_EQ(row(2), "NWN");
  EXPECT_EQ(row(0), "   ");
  // A label without a row is reported through the return value.
  EXPECT_FALSE(fillMatrixRow(page_->workedState.MATRIXROWS, "WPX", mask));
  page_->workedState.BANDSTATUS = " C N W      ";
  xbase::send(*page_, Symbol("FILL_WRKD_CALL"));
  EXPECT_EQ(row(1), "CNW");
  page_->FILL_WRKD_WAS();  // no such row: nothing changes
  EXPECT_EQ(row(1), "CNW");
}

TEST_F(Matrix, CellListKeys) {
  const MatrixForm form{"DL   ", "TX", "DL1  ", "14", "DL1ABC", "EU005", "B05", "JO62QM", "IT9"};
  struct Case {
    const char *field, *key;
  };
  // Some keys are the form's text as it stands, others are shaped: CALLSIGN is filled to 10
  // characters, WAE to 5, SQR is the first four characters of the locator, and DOK is filled to 12
  // with the country behind it. The field name must match exactly: "WAS " with a trailing blank
  // gives an empty key.
  const Case cases[] = {{"DXCC", "DL   "},
                        {"WAS", "TX"},
                        {"WPX", "DL1  "},
                        {"WAZ", "14"},
                        {"CALLSIGN", "DL1ABC    "},
                        {"IOTA", "EU005"},
                        {"DOK", "B05         DL   "},
                        {"LOCATOR", "JO62QM"},
                        {"SQR", "JO62"},
                        {"WAE", "IT9  "},
                        {"WAS ", ""}};
  for (const Case& c : cases) EXPECT_EQ(cellListKey(c.field, form), c.key) << c.field;
}

TEST_F(Matrix, DoubleClickOpensTheContactsOfAWorkedOrConfirmedCell) {
  page_->workedState.BANDSTATUS = "  N W C     ";
  page_->FILL_WRKD_DOK();
  window_->edit("QSO_DOK_VAR").setTextValue("B05");
  window_->edit("QSO_MODE_VAR").setTextValue("SSB");
  window_->shown["PUTDXCCVAR"] = "DL";
  framework::SETGLOBAL(Symbol("VELMARINIFILE"),
                       std::make_shared<framework::INIFILE>(scratch_ / "velmar.ini"));
  // Written after the INIFILE object is made, so the position has to be read when the list opens.
  // The first four numbers return in the rectangle checked below.
  scratch_.write("velmar.ini", "[WindowPos]\nQslMatrixSelect=10,20,300,200,0\n");

  doubleClick(3, 4);  // DOK, 20 m: "C"
  ASSERT_EQ(CellListStandIn::log().size(), 1u);
  // The DOK is filled to 12 characters before the country and the mode to 8; band 20 and its text
  // come from column 4 of MATRIXINFO.
  EXPECT_EQ(CellListStandIn::log()[0], "DOK|B05         DL|20|SSB     |20m");
  ASSERT_NE(page_->workedState.QSLSELECT_WIN, nullptr);
  EXPECT_EQ(page_->workedState.QSLSELECT_WIN->rect(), (gui::Rect{10, 20, 300, 200}));
  EXPECT_TRUE(page_->workedState.QSLSELECT_WIN->isVisible());

  // An "N" cell, or the label: the open list ends and nothing opens.
  doubleClick(3, 2);
  EXPECT_EQ(page_->workedState.QSLSELECT_WIN, nullptr);
  EXPECT_EQ(driver_.find(Symbol("QSLMATRIXSELECT")), nullptr);
  doubleClick(3, 1);
  doubleClick(1, 2);  // blank
  EXPECT_EQ(CellListStandIn::log().size(), 1u);
  doubleClick(3, 3);  // "W"
  EXPECT_EQ(CellListStandIn::log().size(), 2u);

  // The user closes the list himself: the next double click finds nothing to end.
  page_->workedState.QSLSELECT_WIN->destroy();
  gui::processPending();
  EXPECT_EQ(page_->cellList(), nullptr);
  doubleClick(3, 4);
  EXPECT_EQ(CellListStandIn::log().size(), 3u);
  EXPECT_NE(page_->cellList(), nullptr);
}

TEST_F(Matrix, ColourCommandOpensTheDialogThenRebuildsTheMatrix) {
  // The answer has to be in place before the command opens the dialog. The single entry in calls
  // shows that the rebuild is asked for exactly once.
  driver_.expectDialog(Symbol("K_BRWMATRIXCOLOR"), gui::test::Driver::postClose());
  driver_.run([&] { xbase::send(*page_, Symbol("_BRWQSLMATRIXCOLOR")); });
  EXPECT_EQ(window_->calls, (std::vector<std::string>{"REFRESHQSOIN"}));
}

}  // namespace
}  // namespace qso::testing
