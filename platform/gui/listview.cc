/*
 * Keeps a table of rows and columns with one selected row, in-place editing of the first column,
 * and drawing. The owner is consulted through notifyOwner: it can veto a selection or an edit,
 * accept a new label and colour single rows. Painting has two steps: paint() asks the owner and
 * records the rows in painted_, and expose() draws from that record without asking. Selected,
 * focused and edited rows are plain indexes, so inserting and deleting rows must shift them. An
 * owner may change or destroy the list while being notified, hence the alive() checks after such
 * calls.
 */
#include "platform/gui/listview.h"

#include <algorithm>

#include "platform/gui/canvas.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/view_notify.h"

namespace gui {

ListView::ListView(Window* owner, int id, std::uint32_t style) : Window(owner), style_(style) {
  setControlId(id);
  setTabStop(true);
}

xbase::Symbol ListView::className() const {
  static const xbase::Symbol name("LISTVIEW");
  return name;
}

// --- Columns ---

int ListView::addColumn(xbase::Symbol id, std::string caption, int widthChars, Align align) {
  // Column ids are unique; a duplicate is refused with -1.
  if (columnIndex(id) >= 0) return -1;
  columns_.push_back({id, std::move(caption), widthChars, align});
  // Existing rows get an empty cell, keeping texts and values as long as columns_. The cell
  // accessors index by column on the strength of this.
  for (Row& r : rows_) {
    r.texts.emplace_back();
    r.values.emplace_back();
  }
  return columnCount() - 1;
}

int ListView::columnIndex(xbase::Symbol id) const {
  for (int i = 0; i < columnCount(); ++i)
    if (columns_[i].id == id) return i;
  return -1;
}

int ListView::columnPixelWidth(int index) const {
  return column(index).widthChars * avgCharWidth_;
}

namespace {

constexpr int kLabelEditId = 1;

// The label's edit control, as the native list makes it.
class LabelEdit : public Edit {
 public:
  // The list is kept as a handle and looked up on use, so the edit holds no pointer that could
  // outlive it.
  explicit LabelEdit(ListView* list) : Edit(list, kLabelEditId), list_(list->handle()) {}

  std::int64_t dispatch(const Message& m) override {
    // Without this a dialog would take Enter and Escape for its default and cancel buttons before
    // the edit saw them.
    if (m.msg == WM_GETDLGCODE) return Edit::dispatch(m) | DLGC_WANTALLKEYS;
    bool enter = m.msg == WM_KEYDOWN && m.wParam == VK_RETURN;
    bool escape = m.msg == WM_KEYDOWN && m.wParam == VK_ESCAPE;
    // Three things end the edit: Enter and loss of focus offer the text to the owner, Escape
    // cancels. The two keys are swallowed with 0, while the focus loss is first handled by Edit.
    if (!enter && !escape && m.msg != WM_KILLFOCUS) return Edit::dispatch(m);
    auto self = weak_from_this().lock();  // the list destroys this edit while it is ending
    std::int64_t result = m.msg == WM_KILLFOCUS ? Edit::dispatch(m) : 0;
    // The comparison with labelEditor() keeps an edit that the list has already let go of from
    // ending a later one.
    if (auto* list = dynamic_cast<ListView*>(findWindow(list_));
        list && list->labelEditor() == this)
      list->endLabelEdit(currentText(), escape);
    return result;
  }

 private:
  Handle list_;
};

}  // namespace

// --- Rows ---

int ListView::insertRow(int position) {
  // A position out of range appends. The new row starts with one empty text and value per column.
  if (position < 0 || position > rowCount()) position = rowCount();
  rows_.insert(rows_.begin() + position, Row{std::vector<std::string>(columns_.size()),
                                             std::vector<xbase::Value>(columns_.size())});
  // Marks at or below the new row move with their rows: with row 2 selected, an insert at 1 makes
  // it 3. A mark of -1 stays, since position is not negative here.
  for (int* r : {&selected_, &focused_, &editing_})
    if (*r >= position) ++*r;
  return position;
}

bool ListView::deleteRow(int row) {
  if (row < 0 || row >= rowCount()) return false;
  rows_.erase(rows_.begin() + row);
  // Has to run before the loop below resets editing_. The edit is dropped without
  // LVN_ENDLABELEDITA, as its row no longer exists.
  if (editing_ == row) dropLabelEditor();
  // Deleting row 1 turns a selection of 3 into 2 and a focus of 1 into -1. Losing the selected row
  // this way sends no selection notification.
  for (int* r : {&selected_, &focused_, &editing_}) {
    if (*r == row)
      *r = -1;
    else if (*r > row)
      --*r;
  }
  top_ = std::clamp(top_, 0, std::max(0, rowCount() - 1));
  return true;
}

void ListView::deleteAll() {
  dropLabelEditor();
  rows_.clear();
  selected_ = focused_ = editing_ = -1;
  top_ = 0;
  // The recorded rows are indexes into rows_, so they must go with it.
  painted_.clear();
}

// The result points into rows_ and holds only until rows or columns are added or removed. It is
// null for an unknown column or a row out of range.
std::string* ListView::cell(int row, xbase::Symbol column) {
  int c = columnIndex(column);
  if (row < 0 || row >= rowCount() || c < 0) return nullptr;
  return &rows_[row].texts[c];
}

bool ListView::setText(int row, xbase::Symbol column, std::string text) {
  std::string* c = cell(row, column);
  if (!c) return false;
  *c = std::move(text);
  return true;
}

std::string ListView::text(int row, xbase::Symbol column) const {
  // The cast shares the lookup with setText; the cell is only read here.
  const std::string* c = const_cast<ListView*>(this)->cell(row, column);
  return c ? *c : std::string();
}

bool ListView::setValue(int row, xbase::Symbol column, xbase::Value value) {
  int c = columnIndex(column);
  if (row < 0 || row >= rowCount() || c < 0) return false;
  // Values are stored beside the texts: setting one does not alter what is drawn.
  rows_[row].values[c] = std::move(value);
  return true;
}

xbase::Value ListView::value(int row, xbase::Symbol column) const {
  int c = columnIndex(column);
  if (row < 0 || row >= rowCount() || c < 0) return {};
  return rows_[row].values[c];
}

// --- Selection and scrolling ---

bool ListView::selectRow(int row) {
  // Row -1 is legal and clears the selection, while the focused row stays where it was.
  if (row < -1 || row >= rowCount()) return false;
  // Selecting the same row again sends nothing, so holding Down on the last row does not flood the
  // owner.
  if (row == selected_) {
    if (row >= 0) focused_ = row;
    return true;
  }
  ListViewChange change;
  change.row = row;
  change.changed = LVIF_STATE;
  change.oldState = 0;
  change.newState = row >= 0 ? LVIS_SELECTED | LVIS_FOCUSED : 0;
  // Asked before any state changes, so a nonzero answer leaves the old selection intact. Just the
  // new row is reported; the row losing the selection gets no notification of its own.
  if (notifyOwner(*this, LVN_ITEMCHANGING, change) != 0) return false;
  selected_ = row;
  if (row >= 0) focused_ = row;
  notifyOwner(*this, LVN_ITEMCHANGED, change);
  return true;
}

int ListView::rowsPerPage() const {
  // Counts whole rows, leaving out one cut off at the bottom. The minimum of 1 matters to
  // ensureVisible, which with 0 would set the top to the row after the one wanted.
  return std::max(1, (rect().height - kHeaderHeight) / kRowHeight);
}

bool ListView::ensureVisible(int row) {
  if (row < 0 || row >= rowCount()) return false;
  // Scrolls as little as possible: with 10 rows per page and top 0, row 12 gives top 3, showing
  // rows 3 to 12.
  if (row < top_) top_ = row;
  if (row >= top_ + rowsPerPage()) top_ = row - rowsPerPage() + 1;
  return true;
}

int ListView::rowAt(Point p) const {
  // The header is excluded before the division, which would otherwise turn small negative offsets
  // into the top row.
  if (p.y < kHeaderHeight || p.x < 0 || p.x >= rect().width) return -1;
  int row = top_ + (p.y - kHeaderHeight) / kRowHeight;
  return row < rowCount() ? row : -1;
}

bool ListView::moveSelection(int row) {
  if (rowCount() == 0) return false;
  row = std::clamp(row, 0, rowCount() - 1);
  // When the owner vetoes the selection, the list does not scroll either.
  if (!selectRow(row)) return false;
  ensureVisible(row);
  return true;
}

// --- Label editing ---

bool ListView::editLabel(int row) {
  if (!(style_ & LVS_EDITLABELS) || row < 0 || row >= rowCount() || columns_.empty()) return false;
  // An edit still open is cancelled first, and the owner hears of that before it is asked about
  // the new one.
  if (editing_ >= 0) endLabelEdit({}, true);
  ListViewLabelEdit edit;
  edit.row = row;
  edit.text = rows_[row].texts[0].c_str();
  if (notifyOwner(*this, LVN_BEGINLABELEDITA, edit) != 0) return false;
  editing_ = row;
  // Scrolling must come before the editor is placed, because its top is reckoned from top_: row 5
  // with top 3 lies two row heights below the header.
  ensureVisible(row);
  auto editor = create<LabelEdit>(this);
  // Stored before the editor gets the focus, so that a focus loss finds it as the current one.
  labelEdit_ = editor;
  editor->setRect({0, kHeaderHeight + (row - top_) * kRowHeight, columnPixelWidth(0), kRowHeight});
  editor->setText(rows_[row].texts[0]);
  // The whole text is selected, so typing replaces it.
  editor->setSelection({0, editor->textLength()});
  editor->show(SW_SHOW);
  editor->setFocus();
  return true;
}

void ListView::dropLabelEditor() {
  if (!labelEdit_) return;
  // Moving the pointer out first leaves labelEdit_ empty during destroy(), so a nested call
  // returns at once. The local pointer keeps the editor alive until the end of the function.
  std::shared_ptr<Window> editor = std::move(labelEdit_);
  // Must be read before destroy(). The list takes the focus back only if the editor had it; if the
  // user has moved to another control, the focus stays there.
  bool hadFocus = editor->hasFocus();
  editor->destroy();
  if (hadFocus && alive()) setFocus();
}

bool ListView::endLabelEdit(const std::string& text, bool cancel) {
  if (editing_ < 0) return false;
  int row = editing_;
  // Cleared before the editor is destroyed, so a focus loss caused by that cannot end the edit
  // twice.
  editing_ = -1;
  dropLabelEditor();
  ListViewLabelEdit edit;
  edit.row = row;
  // A null text tells the owner that the edit was cancelled. Otherwise the pointer is good only
  // during the notification.
  edit.text = cancel ? nullptr : text.c_str();
  // The owner is notified on cancel too, but its answer then counts for nothing. Without a nonzero
  // answer the old label stays.
  bool taken = notifyOwner(*this, LVN_ENDLABELEDITA, edit) != 0 && !cancel;
  // The owner may have deleted rows while it was asked.
  if (taken && row < rowCount()) {
    rows_[row].texts[0] = text;
    return true;
  }
  return false;
}

// --- Painting ---

void ListView::paint() {
  painted_.clear();
  ListViewCustomDraw draw;
  draw.stage = CDDS_PREPAINT;
  draw.rect = canvasArea();
  // Rows are offered to the owner one by one only if it asks for that here; otherwise they get the
  // default colours.
  bool perRow = (notifyOwner(*this, NM_CUSTOMDRAW, draw) & CDRF_NOTIFYITEMDRAW) != 0;
  int end = std::min(rowCount(), top_ + rowsPerPage());
  painted_.reserve(std::max(0, end - top_));
  for (int row = top_; row < end && alive(); ++row) {
    PaintedRow shown{row, kDefaultTextColor, kDefaultBackColor, row == selected_};
    // Tested again for each row because the owner may have deleted rows while answering for an
    // earlier one.
    if (perRow && row < rowCount()) {
      ListViewCustomDraw item;
      item.stage = CDDS_ITEMPREPAINT;
      item.row = row;
      item.rect = {0, kHeaderHeight + (row - top_) * kRowHeight, rect().width, kRowHeight};
      item.itemState = row == selected_ ? LVIS_SELECTED : 0;
      // Colours set by the owner count only with CDRF_NEWFONT in the answer; without it they are
      // ignored.
      if (notifyOwner(*this, NM_CUSTOMDRAW, item) & CDRF_NEWFONT) {
        shown.textColor = item.textColor;
        shown.backColor = item.backColor;
      }
    }
    painted_.push_back(shown);
  }
}

void ListView::expose(Canvas& canvas, Rect area) {
  const int width = rect().width;
  const Brush face = Brush::system(COLOR_BTNFACE);
  canvas.fillRect({0, 0, width, kHeaderHeight}, face);
  canvas.setBackMode(BackMode::kTransparent);
  canvas.setTextColor(sysColor(COLOR_BTNTEXT));
  std::vector<int> lefts;
  lefts.reserve(columns_.size() + 1);
  int x = 0;
  for (const Column& c : columns_) {
    lefts.push_back(x);
    // Leaves 2 pixels free on each side: a column at x 70 and 70 wide draws its caption from 72,
    // 66 wide. The cells below use the same inset and so line up with it.
    Rect r{x + 2, 0, c.widthChars * avgCharWidth_ - 4, kHeaderHeight};
    canvas.drawText(r, c.caption, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    x += c.widthChars * avgCharWidth_;
  }
  for (const PaintedRow& p : painted_) {
    const Rect row{0, kHeaderHeight + (p.row - top_) * kRowHeight, width, kRowHeight};
    // Rows wholly above or below the exposed area are skipped; touching edges do not count as
    // overlap.
    if (row.bottom() <= area.top || row.top >= area.bottom()) continue;
    canvas.fillRect(row, Brush(Color{p.backColor}));
    canvas.setTextColor(Color{p.textColor});
    const Row& data = rows_[std::size_t(p.row)];
    for (std::size_t c = 0; c < columns_.size() && c < data.texts.size(); ++c) {
      if (data.texts[c].empty()) continue;
      const unsigned align = columns_[c].align == Align::kRight    ? DT_RIGHT
                             : columns_[c].align == Align::kCenter ? DT_CENTER
                                                                   : DT_LEFT;
      Rect cell{lefts[c] + 2, row.top, columns_[c].widthChars * avgCharWidth_ - 4, kRowHeight};
      canvas.drawText(cell, data.texts[c], DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | align);
    }
  }
}

// --- The default procedure ---

void ListView::notifyRow(int code, int row) {
  ListViewChange click;
  click.row = row;
  notifyOwner(*this, code, click);
}

std::int64_t ListView::dispatch(const Message& m) {
  switch (m.msg) {
    case WM_PAINT:
      paint();
      break;
    case WM_KEYDOWN: {
      ListViewKey key;
      key.key = static_cast<int>(m.wParam);
      // The owner sees the key before the list acts on it, so the focused row is read afterwards
      // and includes what the owner changed.
      notifyOwner(*this, LVN_KEYDOWN, key);
      if (!alive()) return 0;
      int from = focused_ < 0 ? -1 : focused_;
      switch (key.key) {
        case VK_DOWN:
          moveSelection(from + 1);
          return 0;
        case VK_UP:
          // With no focused row, Up goes to the first row, as Down does. The other targets may run
          // past either end, since moveSelection clamps them: Page Up from row 3 with 10 per page
          // asks for -7 and gets 0.
          moveSelection(from < 0 ? 0 : from - 1);
          return 0;
        case VK_HOME:
          moveSelection(0);
          return 0;
        case VK_END:
          moveSelection(rowCount() - 1);
          return 0;
        case VK_NEXT:
          moveSelection(from + rowsPerPage());
          return 0;
        case VK_PRIOR:
          moveSelection(from - rowsPerPage());
          return 0;
        case VK_F1 + 1:
          editLabel(focused_);
          return 0;  // F2
        default:
          break;
      }
      break;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      Window::dispatch(m);  // the typed mouse event first
      if (!alive()) return 0;
      int row = rowAt({GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)});
      // A click outside the rows keeps the selection, but the owner is still told of it below,
      // with row -1.
      if (row >= 0) selectRow(row);
      if (acceptsInput() && !hasFocus()) setFocus();
      notifyRow(m.msg == WM_LBUTTONDOWN   ? NM_CLICK
                : m.msg == WM_RBUTTONDOWN ? NM_RCLICK
                                          : NM_DBLCLK,
                row);
      return 0;
    }
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case LVM_GETITEMCOUNT:
      return rowCount();
    case LVM_DELETEITEM:
      return deleteRow(static_cast<int>(m.wParam)) ? 1 : 0;
    case LVM_DELETEALLITEMS:
      deleteAll();
      return 1;
    case LVM_GETNEXTITEM: {
      // Only the searches the system's code makes: the selected or the focused row, from the top.
      auto flags = static_cast<std::uint32_t>(m.lParam);
      int start = static_cast<int>(static_cast<std::int64_t>(m.wParam));
      // The answer must lie after `start`, which ends a caller's loop: with row 4 selected, start
      // -1 finds 4 and start 4 finds -1. Without either flag the next row is returned.
      int found = flags & LVNI_SELECTED ? selected_ : flags & LVNI_FOCUSED ? focused_ : start + 1;
      return found > start && found < rowCount() ? found : -1;
    }
    case LVM_ENSUREVISIBLE:
      return ensureVisible(static_cast<int>(m.wParam)) ? 1 : 0;
    case LVM_EDITLABELA:
      return editLabel(static_cast<int>(m.wParam)) ? std::int64_t(labelEdit_->handle()) : 0;
    case LVM_GETCOLUMNWIDTH: {
      int c = static_cast<int>(m.wParam);
      return c >= 0 && c < columnCount() ? columnPixelWidth(c) : 0;
    }
    case LVM_SETCOLUMNWIDTH: {
      int c = static_cast<int>(m.wParam);
      if (c < 0 || c >= columnCount()) return 0;
      // Widths are kept in whole characters, so the pixels are rounded down: 100 pixels at 7 per
      // character become 14 characters and read back as 98.
      columns_[c].widthChars = static_cast<int>(LOWORD(std::uint64_t(m.lParam))) / avgCharWidth_;
      return 1;
    }
    case LVM_GETTOPINDEX:
      return top_;
    case LVM_GETCOUNTPERPAGE:
      return rowsPerPage();
    case LVM_GETITEMSTATE: {
      int row = static_cast<int>(m.wParam);
      std::uint32_t state =
          (row == selected_ ? LVIS_SELECTED : 0) | (row == focused_ ? LVIS_FOCUSED : 0);
      return state & static_cast<std::uint32_t>(m.lParam);
    }
    case LVM_GETSELECTEDCOUNT:
      return selected_ >= 0 ? 1 : 0;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      std::uint32_t old = exStyle_;
      auto mask = static_cast<std::uint32_t>(m.wParam);
      // A mask of 0 means that the whole style is replaced. Otherwise bits outside the mask
      // survive: 0x21 with mask 0x20 and value 0 becomes 0x01. The answer is the style before the
      // change.
      if (mask == 0) mask = 0xFFFFFFFF;
      exStyle_ = (exStyle_ & ~mask) | (static_cast<std::uint32_t>(m.lParam) & mask);
      return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
      return exStyle_;
    default:
      break;
  }
  return Window::dispatch(m);
}

}  // namespace gui
