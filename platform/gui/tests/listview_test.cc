/*
 * Tests the report list against an owner window that answers its notifications. The list sends
 * WM_NOTIFY, the fixture's owner notes the code and passes the header to whatever answer function
 * the test has set, and the returned number steers the list: whether rows are asked about while
 * painting, whether a label edit may start or is accepted, whether a selection may change. With no
 * function set the owner answers 0, which lets the list go ahead. The fixture fills six rows but
 * leaves room for four, so scrolling and painting of part of the list can be seen.
 */
#include "platform/gui/listview.h"

#include <gtest/gtest.h>

#include "platform/gui/desktop.h"
#include "platform/gui/recording_canvas.h"
#include "platform/gui/test/driver.h"
#include "platform/gui/tests/recording_window.h"

namespace gui {
namespace {

using xbase::Symbol;

constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kYellow = 0x00FFFF;

// An owner that answers the list's notifications as a test sets them up.
class ListViewTest : public ::testing::Test {
 protected:
  ListViewTest() {
    owner_ = create<RecWindow>(log_, "owner");
    owner_->watch = {WM_NOTIFY};
    // Messages other than WM_NOTIFY return no value here, which leaves them to the window's own
    // handling. The answer function is looked up at each notification, so a test can swap it at
    // any point.
    owner_->onMessage = [this](const Message& m) -> std::optional<std::int64_t> {
      if (m.msg != WM_NOTIFY) return std::nullopt;
      auto* header = reinterpret_cast<NotifyHeader*>(m.lParam);
      codes_.push_back(header->code);
      return answer ? answer(header) : 0;
    };
    owner_->setRect({0, 0, 300, 200});
    owner_->show(SW_SHOWNORMAL);
    list_ = create<ListView>(owner_.get(), 300);
    // Room for the header and exactly four rows; the expected paint counts and top rows depend on
    // it.
    list_->setRect({0, 0, 300, ListView::kHeaderHeight + 4 * ListView::kRowHeight});
    list_->show(SW_SHOW);
    list_->addColumn(Symbol("CALL"), "Call", 10);
    list_->addColumn(Symbol("BAND"), "Band", 5, ListView::Align::kRight);
    for (const char* call : {"DL1ABC", "G4XYZ", "K1AA", "JA1ZZ", "VK2QQ", "ZL3B"})
      list_->setText(list_->insertRow(), Symbol("CALL"), call);
  }

  // Background colours of the last paint, topmost visible row first.
  std::vector<ColorRef> backColors() const {
    std::vector<ColorRef> v;
    for (const auto& r : list_->paintedRows()) v.push_back(r.backColor);
    return v;
  }

  Log log_;
  test::Driver driver_;
  std::shared_ptr<RecWindow> owner_;
  std::shared_ptr<ListView> list_;
  std::vector<int> codes_;
  std::function<std::int64_t(NotifyHeader*)> answer;
};

// The custom-draw protocol: item notifications only when the owner asks for them at
// CDDS_PREPAINT; colours count only with CDRF_NEWFONT; only the rows in view are painted.
TEST_F(ListViewTest, CustomDrawAsksPerRowAndAppliesTheColours) {
  std::vector<std::pair<std::uint32_t, int>> stages;
  std::int64_t prepaintAnswer = CDRF_NOTIFYITEMDRAW;
  // Captures by reference, so changing prepaintAnswer later alters the reply without setting a new
  // function.
  answer = [&](NotifyHeader* h) -> std::int64_t {
    if (h->code != NM_CUSTOMDRAW) return 0;
    auto* cd = reinterpret_cast<ListViewCustomDraw*>(h);
    stages.push_back({cd->stage, cd->row});
    if (cd->stage == CDDS_PREPAINT) return prepaintAnswer;
    if (cd->stage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
    // The rectangle counts down from the top of the list, below the header, and follows the scroll
    // position: with top row 2, row 3 lies 16 pixels under the header.
    EXPECT_EQ(cd->rect.top, ListView::kHeaderHeight + (cd->row - list_->topRow()) * 16);
    cd->textColor = kYellow;
    cd->backColor = kRed;
    // Colours are filled in for every row, but odd rows do not return CDRF_NEWFONT, so theirs must
    // be ignored.
    return cd->row % 2 == 0 ? CDRF_NEWFONT : CDRF_DODEFAULT;
  };

  driver_.send(*list_, WM_PAINT);
  using S = std::vector<std::pair<std::uint32_t, int>>;
  EXPECT_EQ(stages, (S{{CDDS_PREPAINT, -1},
                       {CDDS_ITEMPREPAINT, 0},
                       {CDDS_ITEMPREPAINT, 1},
                       {CDDS_ITEMPREPAINT, 2},
                       {CDDS_ITEMPREPAINT, 3}}));
  EXPECT_EQ(backColors(),
            (std::vector<ColorRef>{kRed, kDefaultBackColor, kRed, kDefaultBackColor}));
  EXPECT_EQ(list_->paintedRows()[0].textColor, kYellow);

  // Showing row 5 in a view of four rows makes row 2 the top. The paint then sends five
  // notifications: one for the whole list and one for each of rows 2 to 5.
  list_->ensureVisible(5);
  stages.clear();
  list_->paint();
  EXPECT_EQ(list_->paintedRows().front().row, 2);
  EXPECT_EQ(stages.size(), 5u);

  // Without the request for item notifications, the list asks once for the whole paint and draws
  // all four rows in default colours.
  prepaintAnswer = CDRF_DODEFAULT;
  stages.clear();
  list_->paint();
  EXPECT_EQ(stages, (S{{CDDS_PREPAINT, -1}}));
  EXPECT_EQ(backColors(), std::vector<ColorRef>(4, kDefaultBackColor));
}

// The same protocol seen from its result: what is drawn on the canvas, in which order and with
// which colours.
TEST_F(ListViewTest, PaintingOnACanvasShowsEachRowInItsColours) {
  answer = [&](NotifyHeader* h) -> std::int64_t {
    if (h->code != NM_CUSTOMDRAW) return 0;
    auto* cd = reinterpret_cast<ListViewCustomDraw*>(h);
    if (cd->stage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    cd->textColor = kYellow;
    cd->backColor = cd->row == 1 ? kRed : kDefaultBackColor;
    return CDRF_NEWFONT;
  };
  list_->setText(1, Symbol("BAND"), "20M");
  RecordingCanvas canvas(list_->size());
  list_->paintTo(canvas);
  // Fills that start above the header's lower edge belong to the header; what remains is one fill
  // per visible row, top to bottom.
  std::vector<const Op*> fills;
  for (const Op* op : canvas.opsOf(OpKind::kFillRect))
    if (op->rect.top >= ListView::kHeaderHeight) fills.push_back(op);
  ASSERT_EQ(fills.size(), 4u);
  EXPECT_EQ(fills[1]->rect, (Rect{0, ListView::kHeaderHeight + 16, 300, 16}));
  EXPECT_EQ(fills[1]->brush, Brush(Color{kRed}));
  EXPECT_EQ(fills[0]->brush, Brush(Color{kDefaultBackColor}));
  std::vector<std::string> texts;
  for (const Op* op : canvas.opsOf(OpKind::kDrawText)) {
    texts.push_back(op->text);
    if (op->text == "20M") {
      EXPECT_EQ(op->flags & DT_RIGHT, DT_RIGHT);
      EXPECT_EQ(op->textColor, Color{kYellow});
    }
  }
  // The header is drawn first, then the rows from left to right. Cells without text draw nothing,
  // so 20M is the one band that appears, and the two rows out of view are absent.
  EXPECT_EQ(texts,
            (std::vector<std::string>{"Call", "Band", "DL1ABC", "G4XYZ", "20M", "K1AA", "JA1ZZ"}));
}

TEST_F(ListViewTest, LabelEditAcceptedRefusedOrCancelled) {
  // The start and the end of an edit are asked about separately, and the answers have opposite
  // senses: nonzero at the start refuses, nonzero at the end accepts.
  struct Case {
    const char* what;
    bool refuseBegin;
    bool acceptEnd;
    bool cancel;
    bool started;
    const char* label;
  } cases[] = {
      {"accepted", false, true, false, true, "NEW1"},
      {"refused at the end", false, false, false, true, "DL1ABC"},
      {"refused at the start", true, true, false, false, "DL1ABC"},
      {"cancelled", false, true, true, true, "DL1ABC"},
  };
  for (const Case& c : cases) {
    // Sets the label back, because the accepted case leaves NEW1 behind for the next one.
    list_->setText(0, Symbol("CALL"), "DL1ABC");
    std::string seenAtStart;
    answer = [&](NotifyHeader* h) -> std::int64_t {
      // The cast comes before the code is checked, so the text may be read only inside the two
      // label-edit branches; other notifications need not carry this structure.
      auto* e = reinterpret_cast<ListViewLabelEdit*>(h);
      if (h->code == LVN_BEGINLABELEDITA) {
        seenAtStart = e->text;
        return c.refuseBegin;
      }
      // A cancelled edit arrives with a null text, so the owner does not accept it even in the
      // case where acceptEnd is true.
      if (h->code == LVN_ENDLABELEDITA) return c.acceptEnd && e->text != nullptr;
      return 0;
    };
    EXPECT_EQ(list_->editLabel(0), c.started) << c.what;
    EXPECT_EQ(seenAtStart, "DL1ABC") << c.what;
    if (c.started) list_->endLabelEdit("NEW1", c.cancel);
    EXPECT_EQ(list_->editingRow(), -1) << c.what;
    EXPECT_EQ(list_->text(0, Symbol("CALL")), c.label) << c.what;
  }

  // F2 starts the edit; a list without LVS_EDITLABELS has none.
  answer = nullptr;
  list_->selectRow(2);
  list_->setFocus();
  // The function keys have consecutive codes, so this is F2.
  driver_.pressKey(VK_F1 + 1);
  EXPECT_EQ(list_->editingRow(), 2);
  // These styles replace the default ones, which evidently include LVS_EDITLABELS, since the
  // fixture's list can be edited without naming it.
  auto plain = create<ListView>(owner_.get(), 301, LVS_REPORT | LVS_SINGLESEL);
  plain->addColumn(Symbol("A"), "A", 4);
  plain->insertRow();
  EXPECT_FALSE(plain->editLabel(0));
}

// Goes through the real edit window and the keyboard, where the test before ended the edit by a
// call. The owner's list of ended texts shows how each way of leaving the edit is reported.
TEST_F(ListViewTest, TheLabelIsTypedIntoAnEditOverTheRow) {
  std::vector<std::string> ended;
  answer = [&](NotifyHeader* h) -> std::int64_t {
    auto* e = reinterpret_cast<ListViewLabelEdit*>(h);
    if (h->code != LVN_ENDLABELEDITA) return 0;
    ended.push_back(e->text ? e->text : "<cancelled>");
    return e->text != nullptr;
  };
  list_->setText(1, Symbol("CALL"), "DL1ABC");
  list_->setFocus();
  // Enter takes the typed text; the typing replaced the selected old label.
  ASSERT_TRUE(list_->editLabel(1));
  Window* editor = list_->labelEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->hasFocus());
  // Row 1 starts one row height below the header, and the editor must lie right over it.
  EXPECT_EQ(editor->rect().top, ListView::kHeaderHeight + ListView::kRowHeight);
  driver_.typeKeys("OH2XYZ");
  driver_.pressKey(VK_RETURN);
  EXPECT_EQ(list_->labelEditor(), nullptr);
  EXPECT_TRUE(list_->hasFocus());
  EXPECT_EQ(list_->text(1, Symbol("CALL")), "OH2XYZ");
  // Esc cancels; losing the focus takes the text.
  ASSERT_TRUE(list_->editLabel(1));
  driver_.typeKeys("X");
  driver_.pressKey(VK_ESCAPE);
  EXPECT_EQ(list_->text(1, Symbol("CALL")), "OH2XYZ");
  ASSERT_TRUE(list_->editLabel(1));
  driver_.typeKeys("G3ABC");
  // Moving the focus away ends the edit as Enter does, so the text is offered to the owner and
  // taken.
  owner_->setFocus();
  EXPECT_EQ(list_->text(1, Symbol("CALL")), "G3ABC");
  EXPECT_EQ(ended, (std::vector<std::string>{"OH2XYZ", "<cancelled>", "G3ABC"}));
  // Deleting the row ends the edit without asking.
  ASSERT_TRUE(list_->editLabel(1));
  // The row to be changed no longer exists, so the edit closes without an end notification and the
  // count stays at 3.
  list_->deleteRow(1);
  EXPECT_EQ(list_->labelEditor(), nullptr);
  EXPECT_EQ(ended.size(), 3u);
}

TEST_F(ListViewTest, RowsColumnsSelectionAndKeys) {
  // Column widths are given in characters: 10 of them at 6 pixels each make 60.
  EXPECT_EQ(list_->columnPixelWidth(0), 60);
  EXPECT_EQ(list_->columnIndex(Symbol("band")), 1);
  EXPECT_EQ(list_->columnIndex(Symbol("MODE")), -1);
  // A column name can be used once; a second column of that name is refused with -1, and the first
  // stays as it is.
  EXPECT_EQ(list_->addColumn(Symbol("CALL"), "again", 3), -1);
  EXPECT_FALSE(list_->setText(9, Symbol("CALL"), "x"));
  EXPECT_EQ(list_->text(0, Symbol("MODE")), "");
  EXPECT_TRUE(list_->setValue(1, Symbol("BAND"), xbase::Value(20)));
  EXPECT_EQ(list_->value(1, Symbol("BAND")).asNumber(), 20);

  EXPECT_TRUE(list_->selectRow(1));
  list_->insertRow(0);  // a row at the top moves the selection with its row
  EXPECT_EQ(list_->selectedRow(), 2);
  EXPECT_EQ(list_->text(2, Symbol("CALL")), "G4XYZ");
  // Deleting the selected row clears the selection; it does not pass to a neighbour. Six rows are
  // left.
  list_->deleteRow(2);
  EXPECT_EQ(list_->selectedRow(), -1);

  list_->setFocus();
  codes_.clear();
  // With nothing selected the first Down takes row 0, so two presses end on row 1.
  driver_.pressKey(VK_DOWN);
  driver_.pressKey(VK_DOWN);
  EXPECT_EQ(list_->selectedRow(), 1);
  // The owner hears of the key before anything that the key causes.
  EXPECT_EQ(codes_.front(), LVN_KEYDOWN);
  driver_.pressKey(VK_END);
  EXPECT_EQ(list_->selectedRow(), 5);
  EXPECT_EQ(list_->topRow(), 2);  // scrolled into view

  // A nonzero reply to LVN_ITEMCHANGING forbids the change, so Home leaves row 5 selected.
  answer = [](NotifyHeader* h) -> std::int64_t { return h->code == LVN_ITEMCHANGING; };
  driver_.pressKey(VK_HOME);
  EXPECT_EQ(list_->selectedRow(), 5);

  answer = nullptr;
  list_->ensureVisible(0);
  // The point lies 2 pixels into row 1 counted from the top. It is flipped because the driver
  // takes clicks counted up from the bottom, and scrolling back to row 0 first is what makes this
  // spot row 1.
  Point row1 = flipY({5, ListView::kHeaderHeight + ListView::kRowHeight + 2}, list_->rect().height);
  codes_.clear();
  driver_.click(*list_, row1);
  EXPECT_EQ(list_->selectedRow(), 1);
  EXPECT_EQ(codes_.back(), NM_CLICK);
  // Starting from -1 searches from the first row and returns the selected one.
  EXPECT_EQ(driver_.send(*list_, LVM_GETNEXTITEM, std::uint64_t(-1), LVNI_SELECTED), 1);
  EXPECT_EQ(driver_.send(*list_, LVM_GETITEMCOUNT), 6);
}

}  // namespace
}  // namespace gui
