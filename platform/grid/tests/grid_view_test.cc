// The grid's scrolling (wheel, horizontal scroll bar), variable row heights, fitted widths, and
// its styles, colours, lists and menus as the system's code reaches them by name.
#include <gtest/gtest.h>

#include <map>

#include "platform/grid/array_server.h"
#include "platform/grid/column.h"
#include "platform/grid/grid.h"
#include "platform/grid/tests/grid_owner.h"
#include "platform/gui/menus.h"
#include "platform/gui/raster_canvas.h"
#include "platform/gui/recording_canvas.h"
#include "platform/table/work_area.h"

namespace grid {
namespace {

using testing::GridTest;
using xbase::Symbol;
using xbase::Value;

// A wheel turn of `delta` (negative: towards the user, scrolling down).
std::uint64_t wheel(int delta) {
  return std::uint64_t(std::uint16_t(std::int16_t(delta))) << 16;
}

Value make(const char* cls, std::initializer_list<Value> args) {
  return xbase::createInstance(Symbol(cls), args);
}

TEST_F(GridTest, TheWheelScrollsTheRowsAndTheCursorKeepsItsRecordWhileShown) {
  open(60);
  std::vector<int> codes;
  server_.clients().add([&](int code, const Value&) { codes.push_back(code); });
  // Half a notch does nothing yet; the other half completes it: three rows down.
  driver_.send(*grid_, WM_MOUSEWHEEL, wheel(-60));
  EXPECT_EQ(shownNumbers().front(), 1);
  driver_.send(*grid_, WM_MOUSEWHEEL, wheel(-60));
  EXPECT_EQ(shownNumbers(), (std::vector<int>{4, 5, 6, 7, 8}));
  // Record 1 left the page at the top: the cursor takes the top row, and the server follows.
  EXPECT_EQ(grid_->cursorRow(), 0);
  EXPECT_EQ(server_.recNo(), 4u);
  EXPECT_EQ(codes, (std::vector<int>{3}));
  driver_.pressKey(gui::VK_DOWN);
  EXPECT_EQ(grid_->currentRecord(), 5);
  codes.clear();
  // Back up a notch: record 5 is still shown, so the cursor stays on it and nobody is told.
  driver_.send(*grid_, WM_MOUSEWHEEL, wheel(120));
  EXPECT_EQ(shownNumbers(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(grid_->cursorRow(), 4);
  EXPECT_EQ(grid_->currentRecord(), 5);
  EXPECT_TRUE(codes.empty());
  // Many notches at once stop at the last page, full.
  driver_.send(*grid_, WM_MOUSEWHEEL, wheel(-120 * 40));
  EXPECT_EQ(shownNumbers(), (std::vector<int>{56, 57, 58, 59, 60}));
  EXPECT_EQ(grid_->currentRecord(), 56);
  EXPECT_EQ(server_.recNo(), 56u);
  // While a cell is edited the wheel leaves the rows and the editor alone.
  ASSERT_TRUE(grid_->beginEdit());
  driver_.send(*grid_, WM_MOUSEWHEEL, wheel(120 * 5));
  EXPECT_TRUE(grid_->editing());
  EXPECT_EQ(shownNumbers().front(), 56);
}

TEST_F(GridTest, HorizontalScrollMovesTheColumnsRightOfTheFrozenOnes) {
  open(5);
  for (auto& c : grid_->openColumns()) c->width = 120;
  grid_->setFreeze(1);  // 400 px: NR frozen, room for two more columns whole
  auto scroll = [&](int code, int position = 0) {
    driver_.send(*grid_, gui::WM_HSCROLL, std::uint64_t(code) | std::uint64_t(position) << 16);
    std::vector<int> shown;
    for (const ColumnSpan& s : grid_->visibleColumns()) shown.push_back(s.index);
    return shown;
  };
  EXPECT_EQ(scroll(gui::SB_LINEDOWN), (std::vector<int>{0, 2, 3, 4}));
  EXPECT_EQ(grid_->visibleColumns()[1].x, 120);
  // As far right as it goes: the last column whole; further steps change nothing.
  EXPECT_EQ(scroll(gui::SB_BOTTOM), (std::vector<int>{0, 3, 4}));
  EXPECT_DOUBLE_EQ(grid_->horizontalPosition(), 1.0);
  EXPECT_EQ(scroll(gui::SB_LINEDOWN), (std::vector<int>{0, 3, 4}));
  EXPECT_EQ(scroll(gui::SB_TOP), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_DOUBLE_EQ(grid_->horizontalPosition(), 0.0);
  // A page right brings the first column not shown whole to the left, a page left goes back.
  EXPECT_EQ(scroll(gui::SB_PAGEDOWN), (std::vector<int>{0, 3, 4}));
  EXPECT_EQ(scroll(gui::SB_PAGEUP), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(scroll(gui::SB_THUMBTRACK, 50), (std::vector<int>{0, 2, 3, 4}));
  EXPECT_EQ(scroll(gui::SB_THUMBPOSITION, 100), (std::vector<int>{0, 3, 4}));
  // Scrolling leaves the current cell where it was; an edit on it brings it back into view.
  EXPECT_EQ(grid_->currentColumn(), 1);
  grid_->setCurrentColumn(2);
  scroll(gui::SB_BOTTOM);
  EXPECT_EQ(grid_->currentColumn(), 2);
  driver_.pressKey(gui::VK_F1 + 1);
  ASSERT_TRUE(grid_->editing());
  EXPECT_EQ(grid_->visibleColumns()[1].index, 1);
  EXPECT_EQ(scroll(gui::SB_BOTTOM)[1], 1);  // not while editing
}

// Frozen columns widened on a larger screen (or a window made narrow) leave the others room:
// the last frozen ones scroll with the rest until the frozen part takes at most half the width.
TEST_F(GridTest, FrozenColumnsWiderThanTheGridLeaveTheOthersReachable) {
  open(5);
  const auto& columns = grid_->openColumns();
  columns[0]->width = 150;
  columns[1]->width = 350;
  for (std::size_t i = 2; i < columns.size(); ++i) columns[i]->width = 80;
  grid_->setFreeze(2);  // 500 px frozen in a 400 px grid
  auto shown = [&] {
    std::vector<std::pair<int, bool>> spans;
    for (const ColumnSpan& s : grid_->visibleColumns()) spans.emplace_back(s.index, s.frozen);
    return spans;
  };
  using Spans = std::vector<std::pair<int, bool>>;
  EXPECT_EQ(shown(), (Spans{{0, true}, {1, false}}));
  driver_.send(*grid_, gui::WM_HSCROLL, std::uint64_t(gui::SB_BOTTOM));
  EXPECT_EQ(shown(), (Spans{{0, true}, {2, false}, {3, false}, {4, false}}));
  grid_->setCurrentColumn(5);
  EXPECT_EQ(grid_->visibleColumns().back().index, 4);
  // Room enough again: both stand still.
  columns[1]->width = 40;
  EXPECT_EQ(shown().at(1), (std::pair<int, bool>{1, true}));
}

TEST_F(GridTest, RowsReadTheColumnsInViewAndTheOthersWhenTheyComeIntoView) {
  open(5);
  for (auto& c : grid_->openColumns()) c->width = 120;
  grid_->refresh();  // 400 px: NR, CALLSIGN, BAND and EQSL in view, NOTE out of it
  const std::size_t note = 4;
  auto notes = [&] {
    std::vector<std::string> out;
    for (const Row& r : grid_->rows()) out.push_back(xbase::RTRIM(r.cells[note].text));
    return out;
  };
  const std::vector<std::string> none(5), all = {"note 1", "note 2", "note 3", "note 4", "note 5"};
  EXPECT_EQ(notes(), none);
  EXPECT_TRUE(grid_->rows()[0].cells[note].value.isNil());
  EXPECT_EQ(xbase::RTRIM(grid_->rows()[1].cells[1].text), testing::callOf(2));
  driver_.pressKey(gui::VK_DOWN);
  std::vector<int> codes;
  server_.clients().add([&](int code, const Value&) { codes.push_back(code); });
  // Scrolled into view, NOTE is read before it shows, silently: the server stays on the row.
  driver_.send(*grid_, gui::WM_HSCROLL, gui::SB_BOTTOM);
  EXPECT_EQ(notes(), all);
  EXPECT_EQ(server_.recNo(), 2u);
  EXPECT_EQ(grid_->cursorRow(), 1);
  EXPECT_TRUE(codes.empty());
  driver_.send(*grid_, gui::WM_HSCROLL, gui::SB_TOP);
  EXPECT_EQ(xbase::RTRIM(grid_->rows()[4].cells[1].text), testing::callOf(5));
  // Widths the owner changes behind the grid's back: the paint reads what comes into view.
  EXPECT_EQ(notes(), none);
  for (auto& c : grid_->openColumns()) c->width = 60;
  gui::RecordingCanvas canvas({400, 400});
  grid_->paintTo(canvas);
  int drawn = 0;
  for (const gui::Op* op : canvas.opsOf(gui::OpKind::kDrawText))
    drawn += op->text.rfind("note ", 0) == 0;
  EXPECT_EQ(drawn, 5);
  EXPECT_EQ(server_.recNo(), 2u);
  // Variable row heights depend on every cell: all are read.
  for (auto& c : grid_->openColumns()) c->width = 120;
  grid_->setVariableRowHeights(true);
  EXPECT_EQ(grid_->visibleColumns().back().index, 3);
  EXPECT_EQ(notes(), all);
  EXPECT_TRUE(codes.empty());
}

TEST_F(GridTest, GridLinesEdgeEveryCellAndLeaveTheEditorsFrame) {
  open(5);
  gui::Color line = gui::RGB(192, 192, 192), black = gui::RGB(0, 0, 0);
  auto paint = [&] {
    auto canvas = std::make_unique<gui::RasterCanvas>(grid_->size());
    grid_->paintTo(*canvas);
    return canvas;
  };
  auto canvas = paint();
  for (const ColumnSpan& s : grid_->visibleColumns()) {
    for (int r = 0; r < int(grid_->rows().size()); ++r) {
      SCOPED_TRACE(std::to_string(s.index) + "/" + std::to_string(r));
      int top = grid_->rowTop(r), bottom = top + grid_->rowHeightOf(r);
      EXPECT_EQ(canvas->pixel(s.x + s.width - 1, top + 1), line);
      EXPECT_EQ(canvas->pixel(s.x + 1, bottom - 1), line);
      EXPECT_NE(canvas->pixel(s.x + 1, top + 1), line);
    }
  }
  // The edited cell has a frame of its own, which no grid line crosses.
  ASSERT_TRUE(grid_->beginEdit());
  canvas = paint();
  const ColumnSpan edited = grid_->visibleColumns()[0];
  int top = grid_->rowTop(0), bottom = top + grid_->rowHeightOf(0);
  EXPECT_EQ(canvas->pixel(edited.x + edited.width - 1, top + 2), black);
  EXPECT_EQ(canvas->pixel(edited.x + 2, bottom - 1), black);
  EXPECT_EQ(canvas->pixel(edited.x + edited.width - 1, bottom + 1), line);
  const ColumnSpan next = grid_->visibleColumns()[1];
  EXPECT_EQ(canvas->pixel(next.x + next.width - 1, top + 2), line);
  EXPECT_EQ(canvas->pixel(next.x + 1, bottom - 1), line);
}

TEST_F(GridTest, BlankCellsDrawNoTextUnlessTheFontDrawsLines) {
  open(12, 12);  // EQSL is blank on records 6 and 12
  Column& eqsl = *grid_->findColumn(Symbol("EQSL"));
  const int left = grid_->visibleColumns()[std::size_t(grid_->positionOf(eqsl) - 1)].x + 2;
  auto texts = [&] {
    gui::RecordingCanvas canvas({400, 400});
    grid_->paintTo(canvas);
    int n = 0;
    for (const gui::Op* op : canvas.opsOf(gui::OpKind::kDrawText))
      n += op->rect.left == left && op->rect.top >= grid_->captionHeight();
    return n;
  };
  EXPECT_EQ(texts(), 10);
  gui::Font underlined;
  underlined.underline = true;  // draws its line under blanks too
  eqsl.font = underlined;
  EXPECT_EQ(texts(), 12);
}

TEST_F(GridTest, VariableRowHeightsFitTheTextAndPagesHoldTheRowsThatFit) {
  open(20);
  auto note = [&](int record, const std::string& text) {
    server_.goTo(std::uint32_t(record));
    server_.rlock();
    server_.fieldPut(Value("NOTE"), Value(text));
    server_.commit();
    server_.unlock();
  };
  note(2, "a\r\nb\r\nc");
  note(9, "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9");  // taller than the grid
  server_.goTop();
  const int line = grid_->cellFont().heightPx();
  const int fixed = grid_->rowHeight();
  const int area = grid_->size().height - grid_->captionHeight();  // five fixed rows
  grid_->setVariableRowHeights(true);
  // Rows 1 and 3 stay one line high; row 2 takes three lines; the fourth row no longer fits.
  EXPECT_EQ(shownNumbers(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(grid_->rowHeightOf(0), fixed);
  EXPECT_EQ(grid_->rowHeightOf(1), 3 * line + 5);
  EXPECT_EQ(grid_->rowTop(2), grid_->captionHeight() + fixed + 3 * line + 5);
  EXPECT_EQ(grid_->rowAt(grid_->rowTop(2) - 1), 1);
  gui::RecordingCanvas canvas({400, 400});
  grid_->paintTo(canvas);
  bool drawn = false;
  for (const gui::Op* op : canvas.opsOf(gui::OpKind::kDrawText))
    if (op->text.rfind("a\r\nb\r\nc", 0) == 0) {  // padded to the field's width
      drawn = true;
      EXPECT_EQ(op->lines.size(), 3u);
      EXPECT_EQ(op->rect.top, grid_->rowTop(1));
    }
  EXPECT_TRUE(drawn);
  // Page Down: to the page's last row, then on by the rows a page held.
  driver_.pressKey(gui::VK_NEXT);
  EXPECT_EQ(grid_->currentRecord(), 3);
  driver_.pressKey(gui::VK_NEXT);
  EXPECT_EQ(grid_->currentRecord(), 6);
  // A row taller than the grid is shown alone, cut to the grid's height.
  ASSERT_TRUE(grid_->goToRecord(9));
  EXPECT_EQ(shownNumbers(), (std::vector<int>{9}));
  EXPECT_EQ(grid_->rowHeightOf(0), area);
  driver_.pressKey(gui::VK_DOWN);
  EXPECT_EQ(grid_->currentRecord(), 10);
  int bottom = grid_->rowTop(grid_->cursorRow()) + grid_->rowHeightOf(grid_->cursorRow());
  EXPECT_LE(bottom, grid_->size().height);
  // Narrower, the text breaks at blanks into more lines.
  note(10, "one two three four");
  grid_->refresh();
  int before = grid_->rowHeightOf(grid_->cursorRow());
  grid_->userResizeColumn(grid_->positionOf(*grid_->findColumn(Symbol("NOTE"))), 40);
  EXPECT_GT(grid_->rowHeightOf(grid_->cursorRow()), before);
  // Switched off (here by name): every row one line again.
  xbase::set(*grid_, Symbol("VARIABLEROWHEIGHT"), Value(false));
  EXPECT_EQ(grid_->rows().size(), 5u);
  EXPECT_EQ(grid_->rowTop(4), grid_->captionHeight() + 4 * fixed);
}

TEST_F(GridTest, RecalculateFitsTheWidthsOfTheColumnsThatAskForIt) {
  xbase::Array rows{Value(xbase::Array{Value("a"), Value(1)}),
                    Value(xbase::Array{Value("a much longer text"), Value(2)})};
  xbase::Array fields{Value(xbase::Array{Value("NAME"), Value("C"), Value(30), Value(0)}),
                      Value(xbase::Array{Value("N"), Value("N"), Value(3), Value(0)})};
  open(3000);
  auto array = std::make_shared<ArrayServer>(rows, fields);
  auto second = gui::create<Grid>(owner_.get(), 101, gui::Rect{0, 0, 300, 100});
  ASSERT_TRUE(second->use(array));
  Column& name = *second->getOpenColumn(1);
  Column& number = *second->getOpenColumn(2);
  gui::Font bold("MS Sans Serif", 8, gui::FW_BOLD);
  name.caption = "Short\r\nA longer caption";
  name.captionFont = bold;
  number.caption = "Number of things";
  name.calculateWidth = number.calculateWidth = true;
  number.widthMax = 40;
  xbase::send(*second, Symbol("RECALCULATE"));
  // The widest of the caption lines (in the caption font) and the values (in the cell font).
  int text = sizeText("a much longer text", second->cellFont()).width;
  int caption = sizeText("A longer caption", bold).width;
  EXPECT_EQ(name.width, std::max(text, caption) + 8);
  EXPECT_EQ(number.width, 40);
  // On a large table only the first rows are read, and the server is left where it stood.
  Column& call = *grid_->findColumn(Symbol("CALLSIGN"));
  call.calculateWidth = true;
  server_.goTo(1234);
  std::vector<int> codes;
  server_.clients().add([&](int code, const Value&) { codes.push_back(code); });
  std::uint64_t before = table::WorkArea::recordReads();
  grid_->recalculate();
  EXPECT_LT(table::WorkArea::recordReads() - before, 1000u);
  EXPECT_EQ(server_.recNo(), 1234u);
  EXPECT_TRUE(codes.empty());
  EXPECT_GT(call.width, sizeText("Callsign", grid_->cellFont()).width);
}

TEST_F(GridTest, ColoursConditionsAndStylesByName) {
  open(12, 12);
  Value eqsl = xbase::send(*grid_, Symbol("GETCOLUMN"), {Value("EQSL")});
  Value call = xbase::send(*grid_, Symbol("GETCOLUMN"), {Value("CALLSIGN")});
  auto colour = [](int r, int g, int b) { return make("COLOR", {Value(r), Value(g), Value(b)}); };
  const gui::Color green = gui::RGB(0, 128, 0), grey = gui::RGB(1, 2, 3);
  Value condition =
      make("BCOLORCONDITION", {Value("Server:eqsl='E'"), Value(), colour(255, 255, 255),
                               make("BRUSH", {colour(0, 128, 0)})});
  xbase::set(*condition.asObject(), Symbol("SELECTEDBACKGROUND"), colour(9, 9, 9));
  // One condition serves two columns; the list read by name adds to the column itself.
  for (const Value& column : {eqsl, call}) {
    Value list = xbase::get(*column.asObject(), Symbol("COLORCONDITION"));
    EXPECT_TRUE(xbase::send(*list.asObject(), Symbol("ADD"), {condition}).asLogic());
    EXPECT_EQ(xbase::get(*list.asObject(), Symbol("COUNT")).asNumber(), 1);
  }
  Column& e = *eqsl.objectAs<Column>();
  EXPECT_EQ(e.conditions[0].get(), call.objectAs<Column>()->conditions[0].get());
  xbase::set(*eqsl.asObject(), Symbol("BACKGROUND"), make("BRUSH", {colour(1, 2, 3)}));
  xbase::send(*grid_, Symbol("REFRESH"));
  int col = grid_->positionOf(e) - 1;
  grid_->setCurrentColumn(1);
  for (int r = 1; r < 12; ++r) {  // record n has EQSL "E" when n % 6 == 1
    bool hit = grid_->rows()[std::size_t(r)].cells[std::size_t(col)].value.asString() == "E";
    EXPECT_EQ(grid_->cellStyle(r, col).background.color, hit ? green : grey) << r;
  }
  EXPECT_EQ(grid_->cellStyle(0, col).background.color, gui::RGB(9, 9, 9));  // cursor row
  // The grid's colours by name; a colour object reads back.
  xbase::set(*grid_, Symbol("CURRENTBACKGROUND"), colour(10, 20, 30));
  EXPECT_EQ(grid_->cellStyle(0, 0).background.color, gui::RGB(10, 20, 30));
  xbase::set(*grid_, Symbol("DELETEDFOREGROUND"), colour(200, 0, 0));
  Value read = xbase::get(*grid_, Symbol("DELETEDFOREGROUND"));
  EXPECT_EQ(xbase::get(*read.asObject(), Symbol("COLORREF")).asNumber(), gui::RGB(200, 0, 0).value);
  // NIL takes all conditions away.
  xbase::set(*eqsl.asObject(), Symbol("COLORCONDITION"), Value());
  EXPECT_TRUE(e.conditions.empty());
  // Styles: cells centred (alignment 3 alone), a caption style of the column over the grid's.
  xbase::set(*eqsl.asObject(), Symbol("DATAVIEW"),
             make("BVIEWSTYLE", {Value(), Value(), Value(3)}));
  EXPECT_EQ(e.align, Align::kCenter);
  EXPECT_EQ(e.background, std::nullopt);  // the style set no background
  Value gridCaption = make("BVIEWSTYLE", {colour(0, 0, 255), Value(), Value(3)});
  xbase::set(*gridCaption.asObject(), Symbol("FONT"), make("FONT", {Value(), Value(10)}));
  xbase::set(*grid_, Symbol("CAPTIONVIEW"), gridCaption);
  xbase::set(*call.asObject(), Symbol("CAPTIONVIEW"), make("BVIEWSTYLE", {colour(255, 0, 0)}));
  gui::RecordingCanvas canvas({400, 400});
  grid_->paintTo(canvas);
  std::map<std::string, const gui::Op*> captions;
  for (const gui::Op* op : canvas.opsOf(gui::OpKind::kDrawText))
    if (op->rect.top == 0) captions[op->text] = op;
  ASSERT_TRUE(captions.count("Callsign") && captions.count("Nr"));
  EXPECT_EQ(captions["Callsign"]->textColor, gui::RGB(255, 0, 0));
  EXPECT_EQ(captions["Nr"]->textColor, gui::RGB(0, 0, 255));
  EXPECT_EQ(captions["Callsign"]->font.pointSize, 10);  // the grid's font, not set by the column
  EXPECT_TRUE(captions["Nr"]->flags & gui::DT_CENTER);
  bool centred = false;
  for (const gui::Op* op : canvas.opsOf(gui::OpKind::kDrawText))
    centred = centred || (op->rect.top > 0 && op->text == "E" && (op->flags & gui::DT_CENTER));
  EXPECT_TRUE(centred);
}

TEST_F(GridTest, KeyCommandsAndContextMenusByName) {
  open(10);
  Value list = xbase::get(*grid_, Symbol("KEYCOMMAND"));
  Value f12 = make("BKEYCOMMAND", {Value(gui::VK_F12), owner_->value(), Value("ONPF12")});
  ASSERT_TRUE(xbase::send(*list.asObject(), Symbol("ADD"), {f12}).asLogic());
  EXPECT_EQ(xbase::get(*list.asObject(), Symbol("COUNT")).asNumber(), 1);
  driver_.pressKey(gui::VK_F12);
  xbase::send(*list.asObject(), Symbol("CLEAR"));
  driver_.pressKey(gui::VK_F12);
  EXPECT_EQ(owner_->calls, (std::vector<std::string>{"ONPF12"}));
  // Four menus: data area, caption row, frozen columns, empty area.
  auto menu = [](int id, const char* event) {
    auto m = std::make_shared<gui::Menu>();
    m->addItem(nullptr, id, Symbol(event), {0, event});
    return Value(m);
  };
  grid_->setFreeze(1);
  xbase::send(*grid_, Symbol("SETCONTEXTMENU"),
              {menu(1, "_MARK"), menu(2, "_SORT"), Value(), Value()});
  int height = grid_->size().height;
  int y = grid_->rowTop(2) + 3;
  driver_.expectContextMenu({Symbol("_SORT"), {}});
  ASSERT_TRUE(driver_.click(*grid_, {150, height - 3}, true));
  driver_.expectContextMenu({Symbol("_MARK"), {}});
  ASSERT_TRUE(driver_.click(*grid_, {grid_->openColumns()[0]->width + 10, height - y}, true));
  std::vector<std::string> commands;
  for (const std::string& c : owner_->calls)
    if (c[0] == '_') commands.push_back(c);
  EXPECT_EQ(commands, (std::vector<std::string>{"_SORT", "_MARK"}));
  // Column moves and resizes switched off and on by name.
  xbase::send(*grid_, Symbol("ENABLECOLUMNMOVE"), {Value(false)});
  EXPECT_FALSE(grid_->userMoveColumn(1, 2));
  xbase::send(*grid_, Symbol("ENABLECOLUMNMOVE"));
  EXPECT_TRUE(grid_->userMoveColumn(1, 2));
}

}  // namespace
}  // namespace grid
