// CREATEBBROWSER on a grid over a 40-field log-like table: QSL colour conditions, frozen and
// normal colours, default widths, captions and the grid font.
#include "framework/grid/grid_build.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/global_store.h"
#include "platform/grid/grid.h"
#include "platform/gui/desktop.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/dbserver.h"
#include "platform/table/work_area.h"

namespace framework {
namespace {

using xbase::Rgb;
using xbase::Symbol;
using xbase::Value;

// PREFIX, CALLSIGN, SUFFIX, EQSL, then F5 ... F40.
std::vector<std::string> fieldNames() {
  // The order matters: the fixture writes CALLSIGN and EQSL by their field numbers 2 and 4, and
  // the tests expect the three callsign columns in places 1 to 3. Four names and F5 to F40 make 40
  // fields.
  std::vector<std::string> names = {"PREFIX", "CALLSIGN", "SUFFIX", "EQSL"};
  for (int i = 5; i <= 40; ++i) names.push_back("F" + std::to_string(i));
  return names;
}

// Colour no. i of the test set is {i, i, i}.
std::vector<Rgb> testColors(int count = kGridColorCount) {
  std::vector<Rgb> colors;
  // The value is the colour's index plus one, so an expected RGB tells which entry was used: index
  // 0, the frozen text, is {1,1,1}, and index 11, the last, is {12,12,12}. No entry is black,
  // which could be mistaken for an unset colour.
  for (int i = 0; i < count; ++i) colors.push_back({i + 1, i + 1, i + 1});
  return colors;
}

// The first `count` fields as a column list, with widths 30, 31 and so on. `count` may not exceed
// the 40 names. A smaller `colors` cuts the end off the colour set, as in an entry that lacks the
// later colours.
ColumnList columnsOf(int count, int colors = kGridColorCount) {
  ColumnList list;
  std::vector<std::string> names = fieldNames();
  for (int i = 0; i < count; ++i)
    list.push_back({"cap " + names[i], Value(Symbol(names[i])), 30 + i, testColors(colors)});
  return list;
}

// Gives each test a grid attached to a fresh three-row table, since CREATEBBROWSER needs a source
// before it can look up fields. The globals are reset before and after, so that a font stored by
// one test does not reach the next.
class GridBuildTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    grid::registerGridClasses();
    table::registerServerClasses();
  }
  void SetUp() override {
    AXITGLOBAL();
    std::vector<table::FieldSpec> fields;
    for (const std::string& name : fieldNames()) fields.push_back({name, 'C', 8, 0});
    std::string path = dir_ / "log.dbf";
    ASSERT_TRUE(table::createTable(path, fields));
    table::WorkArea w;
    w.use(path, {}, {false, false});
    // One row for each outcome of the QSL conditions: received, neither, awaited. The first test
    // relies on this order when it looks at rows 0, 1 and 2.
    for (const char* eqsl : {"R", "N", "J"}) {
      w.append();
      w.fieldPut(2, Value("DL1ABC"));
      w.fieldPut(4, Value(eqsl));
    }
    // The work area gives the file up before the server opens the same path.
    w.close();
    server_.init(Value(path));
    owner_ = gui::create<gui::Window>();
    owner_->setRect({0, 0, 800, 400});
    grid_ = gui::create<grid::Grid>(owner_.get(), 1);
    grid_->setRect({0, 0, 800, 300});
    ASSERT_TRUE(grid_->use(server_));
  }
  void TearDown() override {
    // The grid lets go of its source first, then the child window goes before its owner.
    grid_->release();
    grid_->destroy();
    owner_->destroy();
    AXITGLOBAL();
  }

  os::testing::ScratchFolder dir_;
  table::DbServer server_;
  std::shared_ptr<gui::Window> owner_;
  std::shared_ptr<grid::Grid> grid_;
};

// 37 and 38 entries lie on both sides of kLogGridColumns. The third case is long enough with 40
// entries but has only eight colours, so the four QSL colours are missing and no column is marked.
TEST_F(GridBuildTest, OnlyLogGridsMarkTheirCallsignColumnsWithThePaperQslState) {
  struct Case {
    int entries;
    int colors;
    bool marked;
  };
  for (Case c : {Case{37, 12, false}, Case{38, 12, true}, Case{40, 8, false}}) {
    CREATEBBROWSER(*grid_, columnsOf(c.entries, c.colors), {}, 0);
    ASSERT_EQ(grid_->columnOpenCount(), c.entries);
    for (int i = 1; i <= c.entries; ++i) {
      const grid::Column& col = *grid_->getOpenColumn(i);
      bool callColumn = i <= 3;
      EXPECT_EQ(col.conditions.size(), c.marked && callColumn ? 2u : 0u)
          << c.entries << " entries, column " << i;
    }
  }
  // The conditions are shared, received before awaited, and paint the rows by EQSL; a rebuild
  // gives them once.
  CREATEBBROWSER(*grid_, columnsOf(38), {}, 0);
  CREATEBBROWSER(*grid_, columnsOf(38), {}, 0);
  const grid::Column& call = *grid_->getOpenColumn(2);
  ASSERT_EQ(call.conditions.size(), 2u);
  // The lists hold pointers, so equality here means the very same condition objects in both
  // columns, not merely equal ones.
  EXPECT_EQ(call.conditions, grid_->getOpenColumn(1)->conditions);
  // 9 is the text colour for received, the ninth of the set; 12 on the next line is the background
  // for awaited, the last.
  EXPECT_EQ(call.conditions[0]->foreground(), gui::RGB(9, 9, 9));
  EXPECT_EQ(call.conditions[1]->background().color, gui::RGB(12, 12, 12));
  grid_->refresh();
  ASSERT_EQ(grid_->rows().size(), 3u);
  // Cells count from 0 and open columns from 1, so cells[1] belongs to column 2, CALLSIGN.
  EXPECT_EQ(grid_->rows()[0].cells[1].condition, call.conditions[0].get());
  EXPECT_EQ(grid_->rows()[1].cells[1].condition, nullptr);
  EXPECT_EQ(grid_->rows()[2].cells[1].condition, call.conditions[1].get());
  EXPECT_EQ(grid_->rows()[0].cells[3].condition, nullptr);  // EQSL itself is not marked
}

TEST_F(GridBuildTest, FrozenColumnsTakeTheFrozenColoursAndTheOthersTheNormalOnes) {
  // None, some, and more than there are columns: with 50 all five take the frozen colours.
  for (int frozen : {0, 2, 50}) {
    CREATEBBROWSER(*grid_, columnsOf(5), {}, frozen);
    for (int i = 1; i <= 5; ++i) {
      const grid::Column& col = *grid_->getOpenColumn(i);
      bool isFrozen = i <= frozen;
      EXPECT_EQ(col.foreground, gui::RGB(isFrozen ? 1 : 3, isFrozen ? 1 : 3, isFrozen ? 1 : 3));
      EXPECT_EQ(col.background->color,
                gui::RGB(isFrozen ? 2 : 4, isFrozen ? 2 : 4, isFrozen ? 2 : 4));
    }
  }
  // The cursor colours belong to the grid as a whole and do not depend on the frozen count:
  // colours 5 and 6 for the selected row, 7 and 8 for the current cell.
  EXPECT_EQ(grid_->selectedForeground, gui::RGB(5, 5, 5));
  EXPECT_EQ(grid_->selectedBackground.color, gui::RGB(6, 6, 6));
  EXPECT_EQ(grid_->currentForeground, gui::RGB(7, 7, 7));
  EXPECT_EQ(grid_->currentBackground.color, gui::RGB(8, 8, 8));
}

TEST_F(GridBuildTest, ShortEntriesTakeTheGridsWidthAndOnlyTheColoursTheyHave) {
  // Read before the build: the width the grid itself gave SUFFIX, the third field, which an entry
  // without a width has to take over.
  int knownWidth = grid_->columnList()[2]->width;
  ColumnList list = columnsOf(2);
  list.push_back({"Suffix", Value(Symbol("SUFFIX")), std::nullopt, {}});
  list.push_back({"Eqsl", Value(Symbol("EQSL")), 44, testColors(3)});
  // A field the table lacks shows no column and shifts nothing else.
  list.push_back({"Gone", Value(Symbol("NOSUCH")), 10, testColors()});
  CREATEBBROWSER(*grid_, list, {}, 0);
  ASSERT_EQ(grid_->columnOpenCount(), 4);
  EXPECT_EQ(grid_->getOpenColumn(3)->width, knownWidth);
  EXPECT_FALSE(grid_->getOpenColumn(3)->foreground);
  EXPECT_EQ(grid_->getOpenColumn(4)->width, 44);
  // Column 4 is not frozen and has three colours: the normal text, the third, is there, but the
  // normal background would be the fourth and stays unset.
  EXPECT_EQ(grid_->getOpenColumn(4)->foreground, gui::RGB(3, 3, 3));
  EXPECT_FALSE(grid_->getOpenColumn(4)->background);
}

// CALLSIGN stands twice in the numbers, and the earlier 1601 wins over 9. SUFFIX has no number,
// and the block column has no field name to match, so both show their entry's caption and keep
// number 0.
TEST_F(GridBuildTest, CaptionsComeFromTheFirstMatchingNumberElseFromTheEntry) {
  ColumnList list = columnsOf(3);
  list.push_back({"Expr", Value(xbase::compileColumnBlock("{|s| 'x'}").block), 20, {}});
  CaptionNumber numbers[] = {
      {Symbol("CALLSIGN"), 1601}, {Symbol("PREFIX"), 1600}, {Symbol("CALLSIGN"), 9}};
  CREATEBBROWSER(*grid_, list, numbers, 0);
  EXPECT_EQ(grid_->getOpenColumn(1)->captionNumber, 1600);
  EXPECT_EQ(grid_->getOpenColumn(2)->captionNumber, 1601);
  EXPECT_EQ(grid_->getOpenColumn(3)->captionNumber, 0);
  EXPECT_EQ(grid_->getOpenColumn(3)->captionText(), "cap SUFFIX");
  EXPECT_EQ(grid_->getOpenColumn(4)->captionNumber, 0);
  EXPECT_EQ(grid_->getOpenColumn(4)->captionText(), "Expr");
}

TEST_F(GridBuildTest, TheGridFontIsTheStoredOneWhenThereIsOne) {
  gui::Font before = grid_->cellFont();
  CREATEBBROWSER(*grid_, columnsOf(2), {}, 0);
  // Without the global the build must leave the grid's font alone.
  EXPECT_EQ(grid_->cellFont(), before);
  auto font = std::make_shared<gui::Font>("Tahoma", 14);
  SETGLOBAL(Symbol("FONTBBROWSER"), Value(font));
  CREATEBBROWSER(*grid_, columnsOf(2), {}, 0);
  EXPECT_EQ(grid_->cellFont(), *font);
  // As the configuration reader stores it: {face, size, bold, italic}.
  SETGLOBAL(Symbol("FONTBBROWSER"),
            Value(xbase::Array{Value("Arial"), Value(10), Value(true), Value(false)}));
  CREATEBBROWSER(*grid_, columnsOf(2), {}, 0);
  // The array's third item, true, turns into the weight FW_BOLD.
  EXPECT_EQ(grid_->cellFont(), gui::Font("Arial", 10, gui::FW_BOLD));
  // A rebuild replaces the shown columns.
  EXPECT_EQ(grid_->columnOpenCount(), 2);
}

}  // namespace
}  // namespace framework
