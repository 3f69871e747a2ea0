// The grid and matrix colour sets: stored form, reading with defaults, writing, and applying a
// set to the open grid of a window over a small log.
#include "browse/grid_colours.h"

#include <gtest/gtest.h>

#include "browse/matrix_colours.h"
#include "browse/tests/colour_fixture.h"
#include "framework/inifile.h"
#include "platform/gui/gdi_objects.h"

namespace browse::testing {
namespace {

using framework::GridColors;
using xbase::Rgb;

// Colour i of the set is {i+1, 10*(i+1), 200+i}: every position tells which key it came from.
std::vector<std::string> numberedSet() {
  // Holds the texts in stored form, as the functions that write or apply a set take them; colourNo
  // gives the same colours in the form the grid holds.
  std::vector<std::string> set;
  for (int i = 0; i < framework::kGridColorCount; ++i)
    set.push_back(storedColour({i + 1, 10 * (i + 1), 200 + i}));
  return set;
}
// Must use the same formula as numberedSet. Colour 11, for instance, is 12, 120, 211 in both.
gui::Color colourNo(int i) {
  return gui::RGB(i + 1, 10 * (i + 1), 200 + i);
}

TEST(ColourForms, StoredRightAlignedAndReadBackWithItsDefault) {
  // Numbers are padded to three places after the brace and one blank, so a zero takes as much room
  // as 255.
  EXPECT_EQ(storedColour({0, 0, 0}), "{   0;  0;  0 }");
  EXPECT_EQ(storedColour({255, 242, 204}), "{ 255;242;204 }");
  // Unlike any colour written in the cases, so a result of 1, 2, 3 can only be the default.
  const Rgb fallback{1, 2, 3};
  struct Case {
    const char* text;
    Rgb want;
  };
  // Semicolons and commas both separate, and 300, 256 and 1000 are each cut to 255. Too few
  // numbers, a word or a function call give the whole default, not a mixture of read and default
  // parts.
  for (const Case& c :
       {Case{"{ 255;242;204 }", {255, 242, 204}}, Case{"{10,20,30}", {10, 20, 30}},
        Case{"{ 300;256;1000 }", {255, 255, 255}}, Case{"", fallback}, Case{"{1;2}", fallback},
        Case{"{ 1;2;GETENV('HOME') }", fallback}, Case{"red", fallback}})
    EXPECT_EQ(readColour(c.text, fallback), c.want) << c.text;
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ColourSetTest : public ColourTest {};

TEST_F(ColourSetTest, GridSetIsWrittenUpperCasedUnderItsTwelveKeysOnly) {
  // The section and one key stand in lower case and the key has an old value. The same key in
  // another section shows whether the write stays within its own.
  writeLayout("[browserlogfile]\nSpalten=3\nfreezecolorvg=old\n[Other]\nFreezeColorVG=keep\n");
  framework::INIFILE file("VelCfg\\test.bro");
  EXPECT_TRUE(SETBROWSERCOLOR(file, "BrowserLogfile", numberedSet()));
  // Looks the values up with the mixed-case section name although the file has it in lower case,
  // so the lookup must ignore case. The first key no longer reads "old".
  for (int i = 0; i < framework::kGridColorCount; ++i)
    EXPECT_EQ(file.getString("BrowserLogfile", framework::kColorKeys[i]), numberedSet()[i]);
  EXPECT_EQ(file.getString("BrowserLogfile", "Spalten"), "3");
  EXPECT_EQ(file.getString("Other", "FreezeColorVG"), "keep");
  // Read back through the grid set-up's reader, the set is what was written.
  const GridColors read = framework::GETBROWSERCOLOR(file, "BROWSERLOGFILE");
  for (int i = 0; i < framework::kGridColorCount; ++i)
    EXPECT_EQ(read[i], (Rgb{i + 1, 10 * (i + 1), 200 + i})) << i;
}

TEST_F(ColourSetTest, MatrixSetReadsItsDefaultsAndWritesAllSixKeys) {
  // One section mixes a comma-separated colour, an unreadable one, one out of range and missing
  // keys; the other is empty.
  writeLayout(
      "[BrowserQslMatrix]\nWorkedColorBG={ 10, 20, 30 }\nNewColorVG=nonsense\n"
      "ConfirmedColorBG={ 999;0;0 }\n[BrowserDxccMatrix]\n");
  framework::INIFILE file("VelCfg\\test.bro");
  const MatrixColours qsl = GETBRWMATRIXCOLOR(file, kQslMatrixSection);
  // The 999 is cut to 255, which gives 255, 0, 0 in second place, and the comma form gives 10, 20,
  // 30 in fourth. The unreadable and missing ones take the defaults of their own positions.
  EXPECT_EQ(
      qsl,
      (MatrixColours{{{1, 1, 1}, {255, 0, 0}, {1, 1, 1}, {10, 20, 30}, {1, 1, 1}, {255, 255, 1}}}));
  EXPECT_EQ(GETBRWMATRIXCOLOR(file, kDxccMatrixSection), kMatrixColourDefaults);

  std::vector<std::string> texts;
  for (const Rgb& c : kMatrixColourDefaults) texts.push_back(storedColour(c));
  // Writes the defaults out as texts, so the section that was empty now holds six explicit keys.
  SETBRWMATRIXCOLOR(file, kDxccMatrixSection, texts);
  for (int i = 0; i < kMatrixColourCount; ++i)
    EXPECT_EQ(file.getString(kDxccMatrixSection, kMatrixColourKeys[i]), texts[i]);
  // Neither reading the other section nor writing this one replaces the unreadable text there.
  EXPECT_EQ(file.getString(kQslMatrixSection, "NewColorVG"), "nonsense");
}

TEST_F(ColourSetTest, AppliedSetColoursColumnsByFrozenCountAndCallsignCellsByQslState) {
  auto window = openWindow();
  grid::Grid& g = window->grid();
  // A condition of the window's own (award windows colour a status column so) goes too.
  g.getOpenColumn(10)->conditions.push_back(std::make_shared<grid::ColorCondition>(
      "Server:eqsl='N'", gui::RGB(1, 2, 3), gui::Brush(gui::RGB(4, 5, 6))));

  // The last argument is the number of frozen columns. The colours come back as read from the
  // texts, besides being applied to the grid.
  const GridColors read = REFRESHBBROWSERCOLOR(*window, numberedSet(), 3);
  EXPECT_EQ(read[framework::kNoQslBack], (Rgb{12, 120, 211}));
  REFRESHBBROWSERCOLOR(*window, numberedSet(), 3);  // twice: still two conditions each

  const int count = g.columnOpenCount();
  // The column beyond the fixture's own is the block column checked further down.
  ASSERT_EQ(count, kFixtureColumns + 1);
  // A reference to the list, used as the pattern for the other callsign columns and for the
  // painted rows.
  const auto& marked = g.getOpenColumn(2)->conditions;  // CALLSIGN
  for (int j = 1; j <= count; ++j) {
    const grid::Column& c = *g.getOpenColumn(j);
    const bool frozen = j <= 3;
    // Colours 0 and 1 are text and ground of the frozen columns 1 to 3, colours 2 and 3 those of
    // the rest.
    EXPECT_EQ(c.foreground, colourNo(frozen ? 0 : 2)) << j;
    EXPECT_EQ(c.background->color, colourNo(frozen ? 1 : 3)) << j;
    // The block test comes first, so that a column without a field is not asked for its field
    // name.
    const bool callColumn = !c.isBlock() && (c.fieldSym() == xbase::Symbol("PREFIX") ||
                                             c.fieldSym() == xbase::Symbol("CALLSIGN") ||
                                             c.fieldSym() == xbase::Symbol("SUFFIX"));
    // Also proves that the condition added to column 10 is gone and that the second refresh did
    // not append another pair.
    EXPECT_EQ(c.conditions.size(), callColumn ? 2u : 0u) << j;
    // The elements are shared pointers, so equality means the very same condition objects and not
    // merely equal colours.
    if (callColumn) EXPECT_EQ(c.conditions, marked) << "one pair shared by all";
  }
  EXPECT_TRUE(g.getOpenColumn(count)->isBlock());  // shows CALLSIGN, but is no field column
  // The text of deleted rows does not come from the set; the selected row takes colours 4 and 5
  // and the current cell 6 and 7.
  EXPECT_EQ(g.deletedForeground, gui::predefinedColor(4));
  EXPECT_EQ(g.selectedForeground, colourNo(4));
  EXPECT_EQ(g.selectedBackground.color, colourNo(5));
  EXPECT_EQ(g.currentForeground, colourNo(6));
  EXPECT_EQ(g.currentBackground.color, colourNo(7));

  // The rows as painted: "R"/"E" received, "Y"/"J" awaited, "N" and blank the column's.
  ASSERT_EQ(g.rows().size(), std::size(kQslStates));
  const grid::Column& call = *g.getOpenColumn(2);
  const grid::ColorCondition* expected[] = {marked[0].get(), marked[1].get(), nullptr,
                                            marked[0].get(), marked[1].get(), nullptr};
  // Cells count from 0 and open columns from 1, so cells[1] belongs to column 2. A null condition
  // means the cell keeps its column's colours.
  for (std::size_t r = 0; r < g.rows().size(); ++r)
    EXPECT_EQ(g.rows()[r].cells[1].condition, expected[r]) << kQslStates[r];
  EXPECT_EQ(marked[0]->foreground(), colourNo(8));
  EXPECT_EQ(marked[0]->background().color, colourNo(9));
  EXPECT_EQ(marked[1]->foreground(), colourNo(10));
  EXPECT_EQ(marked[1]->background().color, colourNo(11));
  // The callsign cells as a user sees them, the cursor on the last (blank) row.
  g.goBottom();
  // Rows count from 0, so this is the last of six. With the cursor there, rows 0 to 2 show their
  // own colours and not those of the current row.
  ASSERT_EQ(g.cursorRow(), 5);
  // Row 2 has no QSL condition and shows the frozen text colour; row 0 shows the received text and
  // row 1 the awaited ground.
  EXPECT_EQ(g.cellStyle(2, 1).foreground, colourNo(0));
  EXPECT_EQ(g.cellStyle(0, 1).foreground, colourNo(8));
  EXPECT_EQ(g.cellStyle(1, 1).background.color, colourNo(11));
  EXPECT_EQ(call.fieldSym(), xbase::Symbol("CALLSIGN"));
}

TEST_F(ColourSetTest, FrozenCountZeroOrBeyondTheColumnsAndTheEmptySet) {
  auto window = openWindow();
  grid::Grid& g = window->grid();
  const int count = g.columnOpenCount();
  struct Case {
    unsigned frozen;
    int textOf1, textOfLast;
  };
  // With 0 both columns take the normal text, colour 2; with five more than there are columns both
  // take the frozen text, colour 0; with 1 the first is frozen and the last is not. The same
  // window serves for the three, so each call has to undo the one before.
  for (Case c : {Case{0, 2, 2}, Case{unsigned(count) + 5, 0, 0}, Case{1, 0, 2}}) {
    REFRESHBBROWSERCOLOR(*window, numberedSet(), c.frozen);
    EXPECT_EQ(g.getOpenColumn(1)->foreground, colourNo(c.textOf1)) << c.frozen;
    EXPECT_EQ(g.getOpenColumn(count)->foreground, colourNo(c.textOfLast)) << c.frozen;
  }
  // No colour at all: text 1,1,1 on white everywhere, the current cell as the cursor row, the
  // QSL cells in the frozen colours.
  REFRESHBBROWSERCOLOR(*window, std::vector<std::string>(framework::kGridColorCount), 0);
  const gui::Color nearBlack = gui::RGB(1, 1, 1);
  EXPECT_EQ(g.getOpenColumn(5)->foreground, nearBlack);
  EXPECT_EQ(g.getOpenColumn(5)->background->color, gui::RGB(255, 255, 255));
  EXPECT_EQ(g.currentForeground, nearBlack);
  EXPECT_EQ(g.currentBackground.color, gui::RGB(255, 255, 255));
  EXPECT_EQ(g.getOpenColumn(2)->conditions[0]->foreground(), nearBlack);
  EXPECT_EQ(g.getOpenColumn(2)->conditions[1]->background().color, gui::RGB(255, 255, 255));
}

TEST_F(ColourSetTest, TablesWithoutQslStateGetNoConditions) {
  // A QSO-notes-like table: CALLSIGN, but no EQSL.
  const std::string path = work_ / "notes.dbf";
  ASSERT_TRUE(table::createTable(path, {{"CALLSIGN", 'C', 10, 0}, {"NOTE", 'C', 20, 0}}));
  table::DbServer notes;
  notes.init(xbase::Value(path));
  auto owner = gui::create<gui::Window>();
  auto g = gui::create<grid::Grid>(owner.get(), 1, gui::Rect{0, 0, 400, 200});
  ASSERT_TRUE(g->use(notes));
  g->openColumn(xbase::Value("CALLSIGN"));
  g->openColumn(xbase::Value("NOTE"));
  // The reader answers each key with an empty text, so the colours are the defaults. What matters
  // here is the table: without an EQSL field even the CALLSIGN column gets no conditions.
  applyGridColours(*g, framework::browserColors([](std::string_view) { return ""; }), 0);
  EXPECT_TRUE(g->getOpenColumn(1)->conditions.empty());
  // The grid works on the table, so it lets go before the table is closed.
  g->release();
  notes.close();
}

TEST_F(ColourSetTest, WindowWithoutAGridIsLeftAlone) {
  auto plain = gui::create<gui::Window>();
  // The texts are still read and returned when there is no grid to apply them to.
  const GridColors read = REFRESHBBROWSERCOLOR(*plain, numberedSet(), 0);
  EXPECT_EQ(read[0], (Rgb{1, 10, 200}));
  EXPECT_EQ(browserOf(*plain), nullptr);
}

}  // namespace
}  // namespace browse::testing
