// The grid through the test driver: browsing a table server in its order with scope and filter,
// following the server, cell edits with the owner's veto, colour conditions per row, frozen
// columns, column move and resize by the user, and array servers with filter and relation.
#include "platform/grid/grid.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/grid/array_server.h"
#include "platform/grid/tests/grid_fixture.h"
#include "platform/grid/tests/grid_owner.h"
#include "platform/gui/desktop.h"
#include "platform/gui/error_box.h"
#include "platform/gui/menus.h"
#include "platform/gui/recording_canvas.h"
#include "platform/gui/test/driver.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/dbserver.h"
#include "platform/table/table_settings.h"
#include "platform/table/work_area.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/error_handler.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"

namespace grid {
namespace {

using gui::test::Driver;
using xbase::Symbol;
using xbase::Value;

using testing::GridTest;
using testing::Owner;

TEST_F(GridTest, BrowsesInTheControllingOrderWithScopeAndFilter) {
  open(60);
  ASSERT_TRUE(server_.setOrder(Value("BANDCALL")));
  ASSERT_TRUE(server_.setScope(Value("20M"), Value("20M")));
  ASSERT_TRUE(server_.setFilter(Value("EQSL <> 'R'")));
  // The change of order, scope and filter told the grid to read again.
  std::vector<int> first = shownNumbers();
  ASSERT_EQ(first.size(), 5u);
  std::string previous;
  for (const Row& r : grid_->rows()) {
    server_.area().goTo(std::uint32_t(r.id));
    std::string band = xbase::RTRIM(server_.area().fieldGet("BAND").asString());
    std::string call = server_.area().fieldGet("CALLSIGN").asString();
    EXPECT_EQ(band, "20M");
    EXPECT_NE(server_.area().fieldGet("EQSL").asString(), "R");
    EXPECT_LT(previous, call);
    previous = call;
  }
  // 60 records, one in six on 20 m: 10 in scope.
  driver_.pressKey(gui::VK_END, {.control = true});
  EXPECT_EQ(grid_->cursorRow(), 4);
  EXPECT_EQ(server_.recNo(), std::uint32_t(grid_->currentRecord()));
  std::vector<int> last = shownNumbers();
  driver_.pressKey(gui::VK_HOME, {.control = true});
  EXPECT_EQ(shownNumbers(), first);
  EXPECT_EQ(grid_->cursorRow(), 0);
  // Page Down twice reaches the last page: the cursor moves to the page's end, then a page on.
  driver_.pressKey(gui::VK_NEXT);
  EXPECT_EQ(grid_->cursorRow(), 4);
  driver_.pressKey(gui::VK_NEXT);
  EXPECT_EQ(shownNumbers(), last);
  driver_.pressKey(gui::VK_DOWN);  // at the end: nothing further
  EXPECT_EQ(shownNumbers(), last);
  EXPECT_EQ(server_.recNo(), std::uint32_t(grid_->currentRecord()));
}

TEST_F(GridTest, MovesTellTheServersOtherClientsOnceAndReadOnlyTheShownRows) {
  open(3000, 20);
  std::vector<int> codes;
  server_.clients().add([&](int code, const Value&) { codes.push_back(code); });
  std::uint64_t before = table::WorkArea::recordReads();
  driver_.pressKey(gui::VK_NEXT);
  driver_.pressKey(gui::VK_NEXT);
  // Page steps read about a page each (positioning plus the rows shown), never the table.
  EXPECT_LT(table::WorkArea::recordReads() - before, 200u);
  EXPECT_EQ(codes, (std::vector<int>{3, 3}));
  EXPECT_EQ(server_.recNo(), std::uint32_t(grid_->currentRecord()));
  before = table::WorkArea::recordReads();
  driver_.pressKey(gui::VK_END, {.control = true});
  EXPECT_LT(table::WorkArea::recordReads() - before, 200u);
  EXPECT_EQ(shownNumbers().back(), 3000);
  // A dropped thumb in record order goes to the record at that fraction.
  driver_.send(*grid_, gui::WM_VSCROLL, gui::SB_THUMBPOSITION | (50u << 16));
  EXPECT_NEAR(double(grid_->currentRecord()), 1500.0, 2.0);
  EXPECT_NEAR(grid_->scrollPosition(), 0.5, 0.01);
  driver_.send(*grid_, gui::WM_VSCROLL, gui::SB_TOP);
  EXPECT_EQ(grid_->currentRecord(), 1);
  // In an index order the thumb steps by keys from the nearer end.
  ASSERT_TRUE(server_.setOrder(Value("CALLS")));
  driver_.send(*grid_, gui::WM_VSCROLL, gui::SB_THUMBPOSITION | (100u << 16));
  RowId dropped = grid_->currentRecord();
  driver_.pressKey(gui::VK_END, {.control = true});
  EXPECT_EQ(grid_->currentRecord(), dropped);
}

TEST_F(GridTest, FollowsTheServerWhenOtherCodeMovesItAppendsOrRereads) {
  open(40);
  server_.goTo(30);
  EXPECT_EQ(grid_->currentRecord(), 30);
  server_.goTop();
  EXPECT_EQ(grid_->currentRecord(), 1);
  EXPECT_EQ(grid_->cursorRow(), 0);
  server_.append();
  server_.fieldPut(Value("CALLSIGN"), Value("NEW1"));
  server_.commit();
  EXPECT_EQ(grid_->currentRecord(), 41);
  // While suspended the grid does not track.
  server_.suspendNotification();
  server_.goTo(5);
  EXPECT_EQ(grid_->currentRecord(), 41);
  server_.resetNotification();
  ASSERT_TRUE(server_.setOrder(Value("CALLS")));  // 10: read again around the current record
  EXPECT_EQ(grid_->currentRecord(), 5);
}

TEST_F(GridTest, ReadingForARefreshOrANotificationLeavesTheServerWhereItStood) {
  open(20);
  ASSERT_TRUE(server_.setOrder(Value("CALLS")));
  EXPECT_FALSE(server_.seek(Value("ZZZ")));  // fails: the server stands at the end
  ASSERT_TRUE(server_.eof());
  grid_->refresh();
  EXPECT_TRUE(server_.eof());
  EXPECT_EQ(grid_->rows().size(), 5u);
  // A record the filter hides, reached by GOTO: the grid shows rows, the server stays on it.
  ASSERT_TRUE(server_.setFilter(Value("NR > 10")));
  server_.goTo(3);
  EXPECT_EQ(server_.recNo(), 3u);
  grid_->refreshCurrent();
  EXPECT_EQ(server_.recNo(), 3u);
  // The next move of the user settles the server on the grid's row again.
  driver_.pressKey(gui::VK_DOWN);
  EXPECT_EQ(server_.recNo(), std::uint32_t(grid_->currentRecord()));
  EXPECT_GT(shownNumbers().front(), 10);
}

// A filter whose every test builds and rewrites megabytes of text: the first record already
// spends past what one evaluation may. The error box says so once, and with the filter cleared
// the grid browses as before.
TEST_F(GridTest, AFilterOverItsBudgetStopsWithTheErrorBoxAndTheGridStaysUsable) {
  open(20);
  const std::vector<int> before = shownNumbers();
  std::string costly = "LEN(STRTRAN(REPLICATE(TRIM(CALLSIGN),150000),'D','x'))";
  for (int term = 1; term < 40; ++term)
    costly += "+LEN(STRTRAN(REPLICATE(TRIM(CALLSIGN),150000),'D','x'))";
  driver_.expectMessageBox({gui::kErrorBoxTitle, "Expression too costly: evaluation stopped"});
  owner_->onUser = [&] { server_.setFilter(Value(costly + " > 0")); };
  driver_.post(*owner_, gui::WM_USER);
  driver_.drain();
  EXPECT_TRUE(driver_.expectationsMet());
  EXPECT_EQ(driver_.messageBoxes().size(), 1u);

  ASSERT_TRUE(server_.clearFilter());
  driver_.pressKey(gui::VK_HOME, {.control = true});
  EXPECT_EQ(shownNumbers(), before);
  driver_.pressKey(gui::VK_DOWN);
  EXPECT_EQ(grid_->cursorRow(), 1);
  EXPECT_EQ(server_.recNo(), std::uint32_t(grid_->currentRecord()));
  EXPECT_EQ(driver_.messageBoxes().size(), 1u);
}

TEST_F(GridTest, CellEditRunsTheFivePhasesAndTheOwnerMayRefuse) {
  open(10);
  grid_->setCurrentColumn(grid_->positionOf(*grid_->findColumn(Symbol("NOTE"))));
  owner_->calls.clear();
  // Refused at the start: nothing opens.
  owner_->onEdit = [](GridEvent& e) { return e.mode == kEditStart ? Value(false) : Value(); };
  driver_.pressKey(gui::VK_RETURN);
  EXPECT_FALSE(grid_->editing());
  EXPECT_EQ(owner_->calls, (std::vector<std::string>{"CELLEDIT 1"}));
  // Refused at take-over: the editor stays open with the typed text.
  owner_->calls.clear();
  owner_->onEdit = [](GridEvent& e) {
    if (e.mode == kEditCreated)
      xbase::set(*e.editControl.asObject(), Symbol("BACKGROUND"), Value(0x00FFFF));
    if (e.mode == kEditTakeOver) {
      auto& edit = *e.editControl.asObject();
      std::string text = xbase::get(edit, Symbol("TEXTVALUE")).asString();
      if (text.find("bad") != std::string::npos) return Value(false);
      xbase::set(edit, Symbol("TEXTVALUE"),
                 Value(xbase::RTRIM(text) + "!"));  // the owner may change it
    }
    return Value();
  };
  driver_.pressKey(gui::VK_RETURN);
  ASSERT_TRUE(grid_->editing());
  EXPECT_EQ(grid_->editor()->background.color, gui::RGB(255, 255, 0));
  // SelectionMode 3: the caret after the last non-blank character ("note 1" of 20).
  EXPECT_EQ(grid_->editor()->selectionStart(), 6u);
  driver_.typeKeys(" bad");
  driver_.pressKey(gui::VK_RETURN);
  EXPECT_TRUE(grid_->editing());
  EXPECT_EQ(xbase::RTRIM(grid_->editor()->text()), "note 1 bad");
  for (int i = 0; i < 3; ++i) driver_.typeKeys("\b");
  driver_.typeKeys("ok");
  driver_.pressKey(gui::VK_RETURN);
  EXPECT_FALSE(grid_->editing());
  EXPECT_EQ(owner_->calls, (std::vector<std::string>{"CELLEDIT 1", "CELLEDIT 2", "CELLEDIT 5",
                                                     "CELLEDIT 3", "CELLEDIT 3", "CELLEDIT 7"}));
  // Stored through the server: another work area on the file reads it.
  table::WorkArea other;
  other.use(dir_ / "log.dbf", {}, {true, true});
  other.goTo(1);
  EXPECT_EQ(xbase::RTRIM(other.fieldGet("NOTE").asString()), "note 1 ok!");
  EXPECT_FALSE(server_.area().isLocked(1));
  EXPECT_EQ(xbase::RTRIM(grid_->rows()[0].cells[4].text), "note 1 ok!");
  // Esc leaves the value as it was; a grid that is not editable opens nothing.
  driver_.pressKey(gui::VK_F1 + 1);
  driver_.typeKeys("zzz");
  driver_.pressKey(gui::VK_ESCAPE);
  EXPECT_FALSE(grid_->editing());
  EXPECT_EQ(xbase::RTRIM(grid_->rows()[0].cells[4].text), "note 1 ok!");
  grid_->editable = false;
  EXPECT_FALSE(grid_->beginEdit());
}

TEST_F(GridTest, TheColumnsPictureShapesWhatIsTyped) {
  open(5);
  grid_->findColumn(Symbol("CALLSIGN"))->picture = "!!!!!!!!!!!!";
  grid_->findColumn(Symbol("NR"))->picture = "9999999";
  grid_->selectionMode = 1;
  grid_->autoEdit = true;  // a printable key opens the editor and is its first character
  grid_->setCurrentColumn(2);
  driver_.typeKeys("dl1abc");
  driver_.pressKey(gui::VK_RETURN);
  EXPECT_EQ(currentCall(), "DL1ABC");
  grid_->setCurrentColumn(1);
  driver_.typeKeys("4x2");
  driver_.pressKey(gui::VK_RETURN);
  EXPECT_EQ(server_.fieldGet(Value("NR")).asNumber(), 42);
}

TEST_F(GridTest, ExpressionColumnsAndCaptionsByTextNumber) {
  open(5);
  auto column = grid_->openColumn(
      Value("{|s| Trim(s:FIELDGET('CALLSIGN')) + '/' + Trim(s:FIELDGET('BAND'))}"), 1);
  ASSERT_NE(column, nullptr);
  EXPECT_TRUE(column->fieldSym().empty());
  EXPECT_EQ(grid_->rows()[1].cells[0].text, testing::callOf(2) + "/" + testing::kBands[2]);
  column->captionNumber = 987654;  // not in the texts: the caption given
  column->caption = "Call/Band";
  EXPECT_EQ(column->captionText(), "Call/Band");
  // An expression column is never edited; a layout text that is no block shows nothing.
  grid_->setCurrentColumn(1);
  EXPECT_FALSE(grid_->beginEdit());
  EXPECT_EQ(grid_->openColumn(Value("{|s| s:FIELDGET(}")), nullptr);
}

TEST_F(GridTest, MarkingARowInPhaseOneShowsTheMarkWithoutAnEditor) {
  open(5);
  grid_->setCurrentColumn(4);  // EQSL stands in for the mark field
  owner_->onEdit = [this](GridEvent& e) {
    if (e.mode != kEditStart) return Value();
    std::string mark = server_.fieldGet(Value("EQSL")).asString() == "M" ? " " : "M";
    server_.rlock();
    server_.fieldPut(Value("EQSL"), Value(mark));
    server_.commit();
    server_.unlock();
    return Value(false);
  };
  driver_.pressKey(gui::VK_RETURN);
  EXPECT_FALSE(grid_->editing());
  EXPECT_EQ(grid_->rows()[0].cells[3].text, "M");
  driver_.pressKey(gui::VK_RETURN);
  EXPECT_EQ(grid_->rows()[0].cells[3].text, " ");
}

TEST_F(GridTest, TheGridAndArrayServerAnswerCallsByName) {
  open(30);
  xbase::send(*grid_, Symbol("GOBOTTOM"));
  EXPECT_EQ(shownNumbers().back(), 30);
  xbase::set(*grid_, Symbol("CURRENTCOLUMN"), Value(3));
  EXPECT_EQ(xbase::get(*grid_, Symbol("CURRENTCOLUMN")).asNumber(), 3);
  Value band = xbase::send(*grid_, Symbol("GETCOLUMN"), {Value("BAND")});
  EXPECT_EQ(xbase::get(*band.asObject(), Symbol("FIELDSYM")).asSymbol(), Symbol("BAND"));
  xbase::Array rows{Value(xbase::Array{Value("a")}), Value(xbase::Array{Value("b")})};
  xbase::Array fields{Value(xbase::Array{Value("NAME"), Value("C"), Value(5), Value(0)})};
  Value array = xbase::createInstance(Symbol("BARRAYSERVER"), {Value(rows), Value(fields)});
  ASSERT_TRUE(xbase::send(*grid_, Symbol("USE"), {array}).asLogic());
  xbase::send(*array.asObject(), Symbol("SKIP"), {Value(1)});
  EXPECT_EQ(grid_->currentRecord(), 2);
  EXPECT_EQ(xbase::send(*array.asObject(), Symbol("FIELDGET"), {Value("name")}).asString(), "b");
  Value made = xbase::createInstance(Symbol("BBROWSER"), {owner_->value(), Value(7)});
  auto* grid = made.objectAs<Grid>();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->owner(), owner_.get());
  EXPECT_EQ(grid->controlId(), 7);
}

TEST_F(GridTest, AServerThatGoesFirstLeavesAnEmptyGrid) {
  open(5);
  auto other = std::make_unique<table::DbServer>();
  other->init(Value(dir_ / "log.dbf"));
  auto second = gui::create<Grid>(owner_.get(), 101, gui::Rect{0, 0, 300, 100});
  ASSERT_TRUE(second->use(*other));
  EXPECT_FALSE(second->rows().empty());
  other.reset();
  second->refresh();
  EXPECT_TRUE(second->rows().empty());
  second->destroy();
}

TEST_F(GridTest, AnEditTheServerCannotLockIsNotStored) {
  open(5);
  table::WorkArea other;
  other.use(dir_ / "log.dbf", "OTHER", {true, false});
  ASSERT_TRUE(other.rlock(1));
  grid_->setCurrentColumn(5);
  grid_->selectionMode = 1;  // the whole text selected: typing replaces it
  ASSERT_TRUE(grid_->beginEdit());
  driver_.typeKeys("changed");
  driver_.pressKey(gui::VK_RETURN);
  EXPECT_TRUE(grid_->editing());  // not stored: the typed text stays for another try
  other.unlock();
  driver_.pressKey(gui::VK_RETURN);
  EXPECT_FALSE(grid_->editing());
  EXPECT_EQ(xbase::RTRIM(grid_->rows()[0].cells[4].text), "changed");
}

// A window lets its grid go before it closes its server: an edit still open then has nowhere to
// go, and a key that would store it must not reach for the server.
TEST_F(GridTest, AnEditOpenWhenTheGridLetsGoOfItsServerIsDropped) {
  open(5);
  grid_->setCurrentColumn(5);
  ASSERT_TRUE(grid_->beginEdit());
  driver_.typeKeys("typed");
  grid_->release();
  EXPECT_FALSE(grid_->editing());
  EXPECT_TRUE(grid_->storeOpenEdit());
  driver_.pressKey(gui::VK_RETURN);
  EXPECT_NE(xbase::RTRIM(server_.fieldGet(5).asString()), "typed");
}

TEST_F(GridTest, ColourConditionsAreEvaluatedPerRowInOrder) {
  open(30, 12);
  Column& eqsl = *grid_->findColumn(Symbol("EQSL"));
  const gui::Color green = gui::RGB(0, 160, 0), blue = gui::RGB(0, 0, 255);
  eqsl.conditions.push_back(std::make_shared<ColorCondition>(
      "Server:eqsl='E' .or. Server:eqsl='R'", gui::RGB(255, 255, 255), gui::Brush(green)));
  eqsl.conditions.push_back(std::make_shared<ColorCondition>("Server:FIELDGET('eqsl')>='E'",
                                                             gui::RGB(0, 0, 0), gui::Brush(blue)));
  // A field the server lacks: no match on every row, no error box, no stop.
  auto missing = std::make_shared<ColorCondition>("Server:qslimage='X'", gui::RGB(0, 0, 0),
                                                  gui::Brush(gui::RGB(1, 2, 3)));
  eqsl.conditions.insert(eqsl.conditions.begin(), missing);
  grid_->refresh();
  grid_->setCurrentColumn(1);
  int col = grid_->positionOf(eqsl) - 1;
  auto expectColours = [&] {
    for (int r = 0; r < int(grid_->rows().size()); ++r) {
      if (r == grid_->cursorRow()) continue;  // in the selected colours
      std::string value = grid_->rows()[std::size_t(r)].cells[std::size_t(col)].value.asString();
      gui::Color expected = value == "E" || value == "R" ? green
                            : value >= std::string("E")  ? blue
                                                         : gui::RGB(255, 255, 255);
      EXPECT_EQ(grid_->cellStyle(r, col).background.color, expected) << "row " << r << " " << value;
    }
  };
  expectColours();
  EXPECT_EQ(missing->failures(), 12);
  // The next page is read into the rows of this one: nothing of their old colours stays.
  grid_->pageDown();
  grid_->setCurrentColumn(1);
  expectColours();
  grid_->goTop();
  grid_->setCurrentColumn(1);
  // The cursor row shows the selected colours, its current cell the current colours.
  EXPECT_EQ(grid_->cellStyle(0, col).background, grid_->selectedBackground);
  EXPECT_EQ(grid_->cellStyle(0, 0).background, grid_->currentBackground);
  // Painted as resolved.
  gui::RecordingCanvas canvas({400, 400});
  grid_->paintTo(canvas);
  int greens = 0;
  for (const gui::Op* op : canvas.opsOf(gui::OpKind::kFillRect)) greens += op->brush.color == green;
  int expectedGreens = 0;
  for (int r = 1; r < 12; ++r) {
    std::string v = grid_->rows()[std::size_t(r)].cells[std::size_t(col)].value.asString();
    expectedGreens += v == "E" || v == "R";
  }
  EXPECT_EQ(greens, expectedGreens);
}

TEST_F(GridTest, FrozenColumnsStayWhenScrollingRight) {
  open(5);
  for (auto& c : grid_->openColumns()) c->width = 120;
  grid_->setFreeze(1);
  for (int i = 0; i < 4; ++i) driver_.pressKey(gui::VK_RIGHT);
  EXPECT_EQ(grid_->currentColumn(), 5);
  std::vector<ColumnSpan> spans = grid_->visibleColumns();
  ASSERT_GE(spans.size(), 2u);
  EXPECT_EQ(spans.front().index, 0);
  EXPECT_TRUE(spans.front().frozen);
  EXPECT_EQ(spans.front().x, 0);
  EXPECT_EQ(spans.back().index, 4);
  for (std::size_t i = 1; i < spans.size(); ++i) EXPECT_NE(spans[i].index, 1);  // scrolled away
  driver_.pressKey(gui::VK_HOME);
  EXPECT_EQ(grid_->visibleColumns()[1].index, 1);
}

TEST_F(GridTest, MovingAndResizingAColumnNotifiesTheOwnerWithOrderAndWidths) {
  open(5);
  for (auto& c : grid_->openColumns()) c->width = 70;
  int y = grid_->captionHeight() / 2;
  // Drag the caption of column 3 (BAND) onto column 1.
  mouse(gui::WM_LBUTTONDOWN, 2 * 70 + 30, y);
  mouse(gui::WM_MOUSEMOVE, 20, y);
  mouse(gui::WM_LBUTTONUP, 20, y);
  // Drag the right edge of the new column 2 (NR) 30 px wider.
  mouse(gui::WM_LBUTTONDOWN, 140, y);
  mouse(gui::WM_MOUSEMOVE, 170, y);
  mouse(gui::WM_LBUTTONUP, 170, y);
  EXPECT_EQ(owner_->calls,
            (std::vector<std::string>{"COLUMNMOVE BAND 3 1", "COLUMNRESIZE NR 70 100"}));
  std::vector<std::string> order;
  for (auto& c : grid_->openColumns()) order.push_back(std::string(c->fieldSym().name()));
  EXPECT_EQ(order, (std::vector<std::string>{"BAND", "NR", "CALLSIGN", "EQSL", "NOTE"}));
  EXPECT_EQ(grid_->getOpenColumn(2)->width, 100);
  // Identity is not position: the field finds its column wherever it went.
  EXPECT_EQ(grid_->findColumn(Symbol("BAND")), grid_->getOpenColumn(1));
  // A click without a drag is a caption click; moving can be switched off.
  owner_->calls.clear();
  mouse(gui::WM_LBUTTONDOWN, 30, y);
  mouse(gui::WM_LBUTTONUP, 30, y);
  grid_->columnMoveEnabled = false;
  EXPECT_FALSE(grid_->userMoveColumn(1, 2));
  EXPECT_EQ(owner_->calls, (std::vector<std::string>{"CAPTIONCLICK BAND"}));
}

TEST_F(GridTest, OpeningManyColumnsReadsTheRowsOnceAtTheEnd) {
  open(8);
  grid_->clear();
  std::vector<Value> sources = {Value(Symbol("CALLSIGN")), Value(Symbol("NOSUCH")),
                                Value(Symbol("NR"))};
  std::vector<std::shared_ptr<Column>> opened = grid_->openColumns(sources);
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0]->fieldSym(), Symbol("CALLSIGN"));
  EXPECT_EQ(opened[1], nullptr);
  EXPECT_EQ(grid_->getOpenColumn(2), opened[2].get());
  ASSERT_FALSE(grid_->rows().empty());
  EXPECT_EQ(grid_->rows()[0].cells.size(), 2u);
  // A single open afterwards reads again at once.
  grid_->openColumn(Value(Symbol("BAND")));
  EXPECT_EQ(grid_->rows()[0].cells.size(), 3u);
}

// A window being built: a new source, columns, a font, sizes and the server's moves ask for the
// page many times; a read batch reads it once at its end, where the last of them put it, and
// what another work area changed meanwhile shows. Rows wanted before the end are read then.
TEST_F(GridTest, AReadBatchReadsThePageOnceAtItsEnd) {
  open(40);
  table::WorkArea other;
  other.use(dir_ / "log.dbf", {}, {true, false});
  const std::uint64_t oneRefresh = [&] {
    const std::uint64_t before = table::WorkArea::recordReads();
    grid_->refresh();
    return table::WorkArea::recordReads() - before;
  }();
  std::uint64_t before = 0;
  {
    ReadBatch batch;
    other.goTo(30);
    ASSERT_TRUE(other.rlock(30));
    other.fieldPut(2, Value("CHANGED30"));
    other.commit();
    other.unlock(30);
    before = table::WorkArea::recordReads();
    ASSERT_TRUE(grid_->use(server_));
    grid_->clear();
    const Value fields[] = {Value(Symbol("NR")), Value(Symbol("CALLSIGN"))};
    grid_->openColumns(fields);
    grid_->setCellFont(gui::Font("Arial", 12));
    grid_->setRect({0, 0, 400, grid_->captionHeight() + 6 * grid_->rowHeight()});
    grid_->refresh();
    ASSERT_TRUE(server_.setOrder(Value("CALLS")));
    server_.goTo(30);
    // Seven reads of the page asked for; only the records a refresh or a move reads itself.
    EXPECT_LT(table::WorkArea::recordReads() - before, 2 * oneRefresh);
    before = table::WorkArea::recordReads();
  }
  EXPECT_LE(table::WorkArea::recordReads() - before, oneRefresh + 2);
  EXPECT_EQ(grid_->currentRecord(), 30);
  EXPECT_EQ(server_.recNo(), 30u);
  ASSERT_EQ(grid_->rows().size(), 6u);
  EXPECT_EQ(xbase::RTRIM(grid_->rows()[std::size_t(grid_->cursorRow())].cells[1].text),
            "CHANGED30");

  ReadBatch batch;
  server_.goTop();
  EXPECT_EQ(grid_->cursorRow(), 0);  // wanted now: read now
  EXPECT_EQ(shownNumbers().size(), 6u);
}

TEST_F(GridTest, MouseSelectsACellAndDoubleClickReportsTheServersRecord) {
  open(10);
  int y = grid_->captionHeight() + 3 * grid_->rowHeight() + 2;
  mouse(gui::WM_LBUTTONDOWN, 100, y);
  mouse(gui::WM_LBUTTONUP, 100, y);
  EXPECT_EQ(grid_->cursorRow(), 3);
  EXPECT_EQ(server_.recNo(), 4u);
  mouse(gui::WM_LBUTTONDBLCLK, 100, y);
  EXPECT_EQ(owner_->calls.back(), "CELLDOUBLECLICK 4");
}

TEST_F(GridTest, KeyCommandsRunTheReceiversMethodBeforeTheGridsOwnUse) {
  open(5);
  grid_->addKeyCommand(gui::VK_F12, *owner_, Symbol("ONPF12"));
  grid_->addKeyCommand(gui::VK_RETURN, *owner_, Symbol("ONPF12"));
  driver_.pressKey(gui::VK_F12);
  driver_.pressKey(gui::VK_RETURN);
  EXPECT_FALSE(grid_->editing());
  EXPECT_EQ(owner_->calls, (std::vector<std::string>{"ONPF12", "ONPF12"}));
}

TEST_F(GridTest, EachPlaceHasItsContextMenuAndARightClickSelectsTheCell) {
  open(10);
  auto menu = [](int id, const char* event) {
    auto m = std::make_shared<gui::Menu>();
    m->addItem(nullptr, id, Symbol(event), {0, event});
    return m;
  };
  grid_->setFreeze(1);
  grid_->setContextMenu(Grid::MenuPlace::kData, menu(501, "_MARK"));
  grid_->setContextMenu(Grid::MenuPlace::kCaption, menu(502, "_SORT"));
  int height = grid_->size().height;
  int y = grid_->captionHeight() + 2 * grid_->rowHeight() + 3;  // top-left: the third row
  driver_.expectContextMenu({Symbol("_MARK"), {}});
  ASSERT_TRUE(driver_.click(*grid_, {grid_->openColumns()[0]->width + 10, height - y}, true));
  driver_.expectContextMenu({Symbol("_SORT"), {}});
  ASSERT_TRUE(driver_.click(*grid_, {10, height - 3}, true));
  // The frozen area has no menu of its own here: nothing is shown.
  ASSERT_TRUE(driver_.click(*grid_, {10, height - y}, true));
  EXPECT_EQ(grid_->cursorRow(), 2);
  EXPECT_EQ(server_.recNo(), 3u);
  std::vector<std::string> commands;
  for (const std::string& c : owner_->calls)
    if (c[0] == '_') commands.push_back(c);
  EXPECT_EQ(commands, (std::vector<std::string>{"_MARK", "_SORT"}));
}

TEST_F(GridTest, TheEditControlFactoryGivesAComboEditForChosenColumns) {
  open(5);
  grid_->editControlFactory = [](Column& c) -> std::shared_ptr<EditControl> {
    if (c.fieldSym() != Symbol("BAND")) return nullptr;
    auto combo = std::make_shared<ComboEdit>();
    combo->onChoiceOpen = [](ComboEdit& e) { e.setText("20M"); };
    return combo;
  };
  grid_->setCurrentColumn(grid_->positionOf(*grid_->findColumn(Symbol("BAND"))));
  ASSERT_TRUE(grid_->beginEdit());
  auto* combo = dynamic_cast<ComboEdit*>(grid_->editor());
  ASSERT_NE(combo, nullptr);
  driver_.pressKey(gui::VK_F4);
  EXPECT_TRUE(combo->choiceOpen());
  driver_.pressKey(gui::VK_RETURN);
  EXPECT_EQ(grid_->rows()[0].cells[2].value.asString(), "20M ");
  grid_->setCurrentColumn(5);
  ASSERT_TRUE(grid_->beginEdit());
  EXPECT_EQ(dynamic_cast<ComboEdit*>(grid_->editor()), nullptr);
}

TEST_F(GridTest, DeletedRowsAreRedAndVerticalCaptionsAreDrawnRotated) {
  open(5);
  server_.goTo(2);
  server_.deleteRecord();
  server_.goTop();
  ASSERT_TRUE(table::deletedVisible());
  EXPECT_TRUE(grid_->rows()[1].deleted);
  EXPECT_EQ(grid_->cellStyle(1, 1).foreground, gui::predefinedColor(gui::COLORRED));
  EXPECT_EQ(grid_->cellStyle(2, 1).foreground, grid_->foreground);
  gui::Font vertical("Arial", 8, gui::FW_BOLD);
  vertical.escapement = 900;
  grid_->captionFont = vertical;
  grid_->setCaptionHeight(sizeText("CALLSIGN", vertical).width + 5);
  gui::RecordingCanvas canvas({400, 400});
  grid_->paintTo(canvas);
  std::vector<const gui::Op*> texts = canvas.opsOf(gui::OpKind::kTextOut);
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(texts[1]->text, "Callsign");
  EXPECT_EQ(texts[1]->font.escapement, 900);
  EXPECT_EQ(texts[1]->points[0].y, grid_->captionHeight() - 3);
}

TEST_F(GridTest, ArrayServerWithFilterOrderAndSelectiveRelation) {
  xbase::Array modes{Value(xbase::Array{Value(1), Value("CW")}),
                     Value(xbase::Array{Value(2), Value("SSB")})};
  xbase::Array bands;
  for (auto [id, name] : {std::pair{2, "20m"}, {1, "80m"}, {1, "40m"}, {2, "10m"}, {1, "160m"}})
    bands.add(Value(xbase::Array{Value(id), Value(name)}));
  xbase::Array modeFields{Value(xbase::Array{Value("ID"), Value("N"), Value(2), Value(0)}),
                          Value(xbase::Array{Value("MODE"), Value("C"), Value(5), Value(0)})};
  xbase::Array bandFields{Value(xbase::Array{Value("ID"), Value("N"), Value(2), Value(0)}),
                          Value(xbase::Array{Value(" Band"), Value("C"), Value(5), Value(0)})};
  auto parent = std::make_shared<ArrayServer>(modes, modeFields);
  auto child = std::make_shared<ArrayServer>(bands, bandFields);
  ASSERT_TRUE(parent->SETSELECTIVERELATION(*child, "ID"));
  owner_ = gui::create<Owner>();
  owner_->setRect({0, 0, 400, 300});
  owner_->show(gui::SW_SHOWNORMAL);
  auto top = gui::create<Grid>(owner_.get(), 1, gui::Rect{0, 0, 200, 100});
  auto bottom = gui::create<Grid>(owner_.get(), 2, gui::Rect{0, 100, 200, 120});
  top->show(gui::SW_SHOW);
  bottom->show(gui::SW_SHOW);
  ASSERT_TRUE(top->use(parent));
  ASSERT_TRUE(bottom->use(child));
  auto names = [&] {
    std::vector<std::string> out;
    for (const Row& r : bottom->rows()) out.push_back(r.cells[1].value.asString());
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"80m", "40m", "160m"}));
  top->setFocus();
  driver_.pressKey(gui::VK_DOWN);  // the parent's move re-reads the child
  EXPECT_EQ(names(), (std::vector<std::string>{"20m", "10m"}));
  // Filter and order on the child, with `Server` naming the row and fields by name.
  ASSERT_TRUE(child->CREATEORDER("Server:FIELDGET(2)"));
  EXPECT_EQ(names(), (std::vector<std::string>{"10m", "20m"}));
  ASSERT_TRUE(child->SETFILTER("Server:FIELDGET(2)<>'10m'"));
  EXPECT_EQ(names(), (std::vector<std::string>{"20m"}));
  EXPECT_FALSE(child->SETFILTER("Server:FIELDGET(2"));
  ASSERT_TRUE(child->CLEARFILTER());
  // An edit changes the row array itself; an appended row belongs to the parent's row.
  bottom->setFocus();
  bottom->setCurrentColumn(2);
  ASSERT_TRUE(bottom->beginEdit());
  bottom->editor()->setText("12m");
  ASSERT_TRUE(bottom->commitEdit());
  EXPECT_EQ(bands.at(4).at(2).asString(), "12m");
  child->APPEND();
  EXPECT_EQ(bands.size(), 6u);
  EXPECT_EQ(bands.at(6).at(1).asNumber(), 2);
  EXPECT_EQ(bottom->rows().size(), 3u);
  EXPECT_EQ(bottom->currentRecord(), 6);
  // Rows changed in place by the owner show after REFRESH.
  bands.at(1).at(2) = Value("17m");
  bottom->refresh();
  EXPECT_EQ(bottom->rows()[1].cells[1].value.asString(), "17m");
}

}  // namespace
}  // namespace grid
