#include "platform/grid/grid.h"

#include <algorithm>
#include <exception>

#include "platform/grid/array_server.h"
#include "platform/grid/table_source.h"
#include "platform/gui/data_window.h"
#include "platform/gui/recording_canvas.h"
#include "platform/table/dbserver.h"
#include "platform/table/fieldspec.h"
#include "platform/table/notifications.h"
#include "platform/table/table_error.h"
#include "platform/xbase/error_handler.h"
#include "platform/xbase/object_model.h"

namespace grid {
namespace {

// Rows a width fit reads at most.
constexpr int kFitRows = 500;

// The height `text` needs in `font`, broken at line ends and at blanks to fit `width`.
int textHeight(const gui::Font& font, int width, const std::string& text) {
  static gui::RecordingCanvas measurer({1, 1});
  measurer.setFont(font);
  std::size_t lines = measurer
                          .layoutText({0, 0, std::max(1, width), 1 << 20}, text,
                                      gui::DT_WORDBREAK | gui::DT_NOPREFIX)
                          .size();
  return static_cast<int>(std::max<std::size_t>(1, lines)) * font.heightPx();
}

// The width of the widest line of `text`.
int widestLine(const gui::Font& font, std::string_view text) {
  int widest = 0;
  for (;;) {
    std::size_t end = text.find_first_of("\r\n");
    widest = std::max(widest, gui::measureText(font, text.substr(0, end)).width);
    if (end == std::string_view::npos) return widest;
    text = text.substr(end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1));
  }
}

int batchDepth = 0;
// The grids with a page waiting for the batch's end.
std::vector<std::weak_ptr<gui::Window>>& waitingGrids() {
  static std::vector<std::weak_ptr<gui::Window>> grids;
  return grids;
}

}  // namespace

ReadBatch::ReadBatch() : exceptions_(std::uncaught_exceptions()) {
  ++batchDepth;
}

ReadBatch::~ReadBatch() noexcept(false) {
  if (--batchDepth > 0) return;
  // A read may call the owner, which may ask for more: those read at once, the batch is over.
  std::vector<std::shared_ptr<Grid>> grids;
  for (const std::weak_ptr<gui::Window>& w : waitingGrids())
    if (auto grid = std::dynamic_pointer_cast<Grid>(w.lock())) {
      grid->listed_ = false;
      grids.push_back(std::move(grid));
    }
  waitingGrids().clear();
  // Left by an error, the pages wait until they are wanted (painted, asked for).
  if (std::uncaught_exceptions() > exceptions_) return;
  for (const std::shared_ptr<Grid>& grid : grids) grid->readWaitingPage();
}

Grid::Grid(gui::Window* owner, int id, gui::Rect rect, std::uint32_t style)
    : gui::Control(owner, id, style) {
  setTabStop(true);
  rowHeight_ = font_.heightPx() + 5;
  captionHeight_ = rowHeight_ + 2;
  if (rect.width > 0 || rect.height > 0) setRect(rect);
}

Grid::~Grid() {
  if (source_) source_->detach();
}

xbase::Symbol Grid::className() const {
  static const xbase::Symbol name("BBROWSER");
  return name;
}

// ---------------------------------------------------------------------------------------------
// Data and columns

bool Grid::use(table::DbServer& server) {
  if (!server.used()) return false;
  keepAlive_.reset();
  return use(std::make_shared<TableSource>(server));
}

bool Grid::use(std::shared_ptr<ArrayServer> server) {
  if (!server) return false;
  // The array server lives as long as the grid shows it; the grid's source aliases it.
  std::shared_ptr<DataSource> source(server, static_cast<DataSource*>(server.get()));
  bool ok = use(source);
  keepAlive_ = server;
  return ok;
}

bool Grid::use(std::shared_ptr<DataSource> source) {
  cancelEdit();
  release();
  if (!source) return false;
  source_ = std::move(source);
  registerRowFields(source_->fields());
  row_ = std::make_unique<RowServer>(*source_);
  columnList_.clear();
  for (const FieldDef& f : source_->fields()) {
    auto column = std::make_shared<Column>(xbase::Value(f.name));
    column->bind(*source_);
    column->caption = table::captionOf(f.name.name());
    column->width = std::max(f.width, static_cast<int>(f.name.name().size())) * 7 + 8;
    columnList_.push_back(column);
  }
  open_ = columnList_;
  column_ = leftColumn_ = 0;
  source_->attach([this](int code) { follow(code); });
  Place where = place();
  announced_ = where.eof ? 0 : where.id;
  requestPage(announced_, 0);
  changed();
  return true;
}

void Grid::destroy() {
  release();
  gui::Control::destroy();
}

void Grid::release() {
  // An open edit has nowhere to go once the source is gone.
  editor_.reset();
  if (source_) source_->detach();
  waiting_.reset();
  rows_.clear();
  row_.reset();
  source_.reset();
  keepAlive_.reset();
  announced_ = 0;
}

void Grid::bindColumns() {
  if (!source_) return;
  for (auto& c : open_) c->bind(*source_);
}

void Grid::clear(bool repaint) {
  cancelEdit();
  open_.clear();
  column_ = leftColumn_ = 0;
  for (Row& r : rows_) r.cells.clear();
  if (repaint) changed();
}

bool Grid::openColumn(std::shared_ptr<Column> column, int position) {
  if (!column || positionOf(*column) > 0) return false;
  if (source_ && !column->bind(*source_)) return false;
  int at = position <= 0 || position > columnOpenCount() ? columnOpenCount() : position - 1;
  open_.insert(open_.begin() + at, std::move(column));
  if (at <= column_ && open_.size() > 1) ++column_;
  refresh();
  return true;
}

std::vector<std::shared_ptr<Column>> Grid::openColumns(std::span<const xbase::Value> sources) {
  std::vector<std::shared_ptr<Column>> opened;
  opened.reserve(sources.size());
  ReadBatch batch;
  for (const xbase::Value& source : sources) opened.push_back(openColumn(source));
  refresh();
  return opened;
}

std::shared_ptr<Column> Grid::openColumn(const xbase::Value& source, int position) {
  if (auto* given = source.objectAs<Column>()) {
    // A column object keeps its identity.
    for (auto& c : columnList_)
      if (c.get() == given) return openColumn(c, position) ? c : nullptr;
  }
  auto column = std::make_shared<Column>(source);
  if (source.isNumber() || source.isSymbol() || (source.isString() && !column->isBlock())) {
    if (!source_ || !column->bind(*source_)) return nullptr;
    // The field's column of COLUMNLIST when it is not shown yet.
    for (auto& c : columnList_)
      if (c->fieldSym() == column->fieldSym() && positionOf(*c) == 0) column = c;
  }
  return openColumn(column, position) ? column : nullptr;
}

bool Grid::closeColumn(const Column& column) {
  int pos = positionOf(column);
  if (pos == 0) return false;
  cancelEdit();
  open_.erase(open_.begin() + (pos - 1));
  column_ = std::clamp(column_, 0, std::max(0, columnOpenCount() - 1));
  refresh();
  return true;
}

Column* Grid::getOpenColumn(int position) const {
  return position >= 1 && position <= columnOpenCount() ? open_[std::size_t(position - 1)].get()
                                                        : nullptr;
}

Column* Grid::findColumn(xbase::Symbol field) const {
  for (auto& c : open_)
    if (!c->fieldSym().empty() && c->fieldSym() == field) return c.get();
  return nullptr;
}

int Grid::positionOf(const Column& column) const {
  for (std::size_t i = 0; i < open_.size(); ++i)
    if (open_[i].get() == &column) return static_cast<int>(i) + 1;
  return 0;
}

void Grid::setFreeze(int n) {
  freeze_ = std::max(0, n);
  leftColumn_ = 0;
  ensureColumnShown();
  changed();
}

void Grid::setCellFont(const gui::Font& font) {
  font_ = font;
  rowHeight_ = font_.heightPx() + 5;
  captionHeight_ = std::max(captionHeight_, rowHeight_ + 2);
  refresh();
  changed();
}

void Grid::setContextMenu(MenuPlace place, std::shared_ptr<gui::Menu> menu) {
  menus_[static_cast<int>(place)] = std::move(menu);
}

Grid::MenuPlace Grid::placeAt(gui::Point p) const {
  int col = columnAt(p.x);
  if (col < 0) return MenuPlace::kEmpty;
  int row = rowAt(p.y);
  if (row == -1) return MenuPlace::kCaption;
  if (row < 0) return MenuPlace::kEmpty;
  return col < freeze_ ? MenuPlace::kFrozen : MenuPlace::kData;
}

gui::Size sizeText(std::string_view text, const gui::Font& font) {
  return gui::measureText(font, text);
}

const gui::Font& Grid::cellFontOf(const Column& column) const {
  return column.font ? *column.font : font_;
}

const gui::Font& Grid::captionFontOf(const Column& column) const {
  if (column.captionFont) return *column.captionFont;
  return captionFont ? *captionFont : font_;
}

void Grid::setVariableRowHeights(bool on) {
  if (variableRows_ == on) return;
  variableRows_ = on;
  refresh();
}

int Grid::rowHeightOf(int row) const {
  readWaitingPage();
  if (row >= 0 && row < static_cast<int>(rows_.size()) && rows_[std::size_t(row)].height > 0)
    return rows_[std::size_t(row)].height;
  return rowHeight_;
}

int Grid::rowTop(int row) const {
  int y = captionHeight_;
  for (int i = 0; i < row; ++i) y += rowHeightOf(i);
  return y;
}

int Grid::dataHeight() const {
  return std::max(rowHeight_, size().height - captionHeight_);
}

void Grid::recalculate() {
  for (auto& c : open_)
    if (c->calculateWidth) fitColumnWidth(*c);
  ensureColumnShown();
  relayout();
  changed();
}

int Grid::fitColumnWidth(Column& column) {
  const gui::Font& captionFont = captionFontOf(column);
  // A vertical caption is as wide as its line is high.
  int width = captionFont.escapement != 0 ? captionFont.heightPx()
                                          : widestLine(captionFont, column.captionText());
  if (source_ && (column.isBlock() || column.fieldIndex() >= 0)) {
    Place where = place();
    DataSource& s = *source_;
    const gui::Font& font = cellFontOf(column);
    bool more = s.goTop();
    for (int n = 0; more && !s.eof() && n < kFitRows; ++n) {
      width = std::max(width, widestLine(font, displayText(column.value(s), column.picture)));
      more = s.skip(1);
    }
    s.restore(where.id, where.eof);
  }
  width += 8;  // the text's margins and the column's edge
  if (column.widthMax > 0) width = std::min(width, column.widthMax);
  column.width = std::max(1, width);
  return column.width;
}

void Grid::setRowHeight(int px) {
  rowHeight_ = std::max(1, px);
  refresh();
}

void Grid::setCaptionHeight(int px) {
  captionHeight_ = std::max(0, px);
  refresh();
}

void Grid::addKeyCommand(int vk, xbase::Object& receiver, xbase::Symbol method) {
  keyCommands_.push_back({vk, xbase::ObjectRef::checked(receiver), method});
}

// ---------------------------------------------------------------------------------------------
// Reading rows

int Grid::visibleRowCount() const {
  return std::max(1, (size().height - captionHeight_) / std::max(1, rowHeight_));
}

RowId Grid::currentRecord() const {
  readWaitingPage();
  return rows_.empty() ? 0 : rows_[std::size_t(cursor_)].id;
}

RowId Grid::anchorRecord() const {
  if (waiting_) return waiting_->anchor;
  return rows_.empty() ? 0 : rows_[std::size_t(cursor_)].id;
}

int Grid::anchorRow() const {
  return waiting_ ? waiting_->anchorRow : cursor_;
}

void Grid::requestPage(RowId anchor, int anchorRow) {
  if (batchDepth > 0) {
    std::weak_ptr<gui::Window> self = weak_from_this();
    // A grid no shared pointer holds cannot be found again at the end: it reads now.
    if (!self.expired()) {
      if (!listed_) waitingGrids().push_back(std::move(self));
      listed_ = true;
      waiting_ = WaitingPage{anchor, anchorRow};
      return;
    }
  }
  Place where = place();
  readPage(anchor, anchorRow);
  settle(where);
}

void Grid::readWaitingPage() const {
  if (!waiting_) return;
  // The rows are a cache of what the grid shows: reading them is no change of the grid.
  auto* self = const_cast<Grid*>(this);
  const WaitingPage page = *waiting_;
  self->waiting_.reset();
  if (!source_) return;
  Place where = place();
  self->readPage(page.anchor, page.anchorRow);
  self->settle(where);
  self->invalidate();
}

Row Grid::spareRow() {
  if (spare_.empty()) return {};
  Row row = std::move(spare_.back());
  spare_.pop_back();
  return row;
}

void Grid::chooseReadColumns() {
  readColumns_.assign(open_.size(), nullptr);
  if (variableRows_)
    for (std::size_t i = 0; i < open_.size(); ++i) readColumns_[i] = open_[i].get();
  if (!open_.empty()) readColumns_[std::size_t(column_)] = open_[std::size_t(column_)].get();
  for (const ColumnSpan& s : visibleColumns())
    readColumns_[std::size_t(s.index)] = open_[std::size_t(s.index)].get();
}

bool Grid::shownColumnsRead() const {
  // A waiting page chooses its columns when it is read.
  if (waiting_ || !source_ || rows_.empty() || open_.empty()) return true;
  auto read = [&](std::size_t i) {
    return i < readColumns_.size() && readColumns_[i] == open_[i].get();
  };
  if (!read(std::size_t(column_))) return false;
  for (const ColumnSpan& s : visibleColumns())
    if (!read(std::size_t(s.index))) return false;
  return true;
}

Row Grid::readRow(Row row) {
  row.id = source_->current();
  row.deleted = source_->deleted();
  row.height = 0;
  row.cells.resize(open_.size());
  for (std::size_t i = 0; i < open_.size(); ++i) {
    const Column& column = *open_[i];
    Cell& cell = row.cells[i];
    cell.condition = nullptr;
    if (i >= readColumns_.size() || readColumns_[i] != &column) {
      // Out of view: a wide table's rows would cost most of their time in cells nobody sees.
      cell.value = xbase::Value();
      cell.text.clear();
      continue;
    }
    if (std::optional<xbase::Error> failed =
            xbase::trapError([&] { cell.value = column.value(*source_); })) {
      // One damaged memo must not keep every other row from view: its cell says so, and the
      // operator is told once; any other error is raised as before.
      if (failed->subsystem != table::kMemoSubsystem) xbase::raiseError(std::move(*failed));
      if (!damagedMemoTold_) {
        damagedMemoTold_ = true;
        xbase::raise(*failed);
      }
      cell.value = xbase::Value(std::string(kDamagedMemoText));
    }
    if (cell.value.isString() && column.picture.empty())
      cell.text.assign(cell.value.asString());  // into the row's buffer, no new string
    else
      cell.text = displayText(cell.value, column.picture);
    for (const auto& condition : column.conditions) {
      if (condition->matches(*row_)) {
        cell.condition = condition.get();
        break;
      }
    }
  }
  if (variableRows_) {
    int height = rowHeight_;
    for (std::size_t i = 0; i < open_.size(); ++i) {
      const Column& c = *open_[i];
      if (!c.hidden)
        height = std::max(height, textHeight(cellFontOf(c), c.width - 4, row.cells[i].text) + 5);
    }
    row.height = std::min(height, dataHeight());
  }
  return row;
}

void Grid::readPage(RowId anchor, int anchorRow) {
  waiting_.reset();  // this read is the page asked for
  for (Row& row : rows_) spare_.push_back(std::move(row));
  rows_.clear();
  cursor_ = 0;
  if (!source_) return;
  chooseReadColumns();
  DataSource& s = *source_;
  int n = visibleRowCount();
  if (anchor <= 0 || !s.goTo(anchor)) {
    if (!s.goTop()) {
      thumb_ = 0;
      return;
    }
    anchor = s.current();
    anchorRow = 0;
  }
  anchorRow = std::clamp(anchorRow, 0, n - 1);
  for (int back = 0; back < anchorRow && s.skip(-1); ++back) {
  }
  if (s.bof()) s.goTop();
  for (int i = 0; i < n && !s.eof(); ++i) {
    rows_.push_back(readRow(spareRow()));
    s.skip(1);
  }
  // Short of a page at the end of the data: fill from above, so the last page is full.
  if (static_cast<int>(rows_.size()) < n && !rows_.empty() && s.goTo(rows_.front().id)) {
    while (static_cast<int>(rows_.size()) < n && s.skip(-1))
      rows_.insert(rows_.begin(), readRow(spareRow()));
  }
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].id == anchor) cursor_ = static_cast<int>(i);
  if (variableRows_) fitPage(std::size_t(cursor_));
}

void Grid::fitPage(std::size_t keep) {
  int total = 0;
  for (const Row& r : rows_) total += r.height;
  // Rows below the kept one go first, so it keeps its place on the screen where it can.
  while (total > dataHeight() && rows_.size() > keep + 1) {
    total -= rows_.back().height;
    rows_.pop_back();
  }
  while (total > dataHeight() && keep > 0) {
    total -= rows_.front().height;
    rows_.erase(rows_.begin());
    --keep;
  }
  cursor_ = static_cast<int>(keep);
}

Grid::Place Grid::place() const {
  return source_ ? Place{source_->current(), source_->eof()} : Place{};
}

void Grid::settle(std::optional<Place> keep) {
  if (!source_) return;
  RowId id = currentRecord();
  if (id > 0) {
    if (keep) {
      source_->goTo(id);
    } else if (id != announced_) {
      source_->announce(id);
      announced_ = id;
    } else {
      source_->goTo(id);
    }
  }
  thumb_ = rows_.empty() ? 0 : source_->position();
  if (keep) source_->restore(keep->id, keep->eof);
  std::pair<RowId, const Column*> cell{id,
                                       open_.empty() ? nullptr : open_[std::size_t(column_)].get()};
  if (cell != selected_) {
    selected_ = cell;
    ownerCall("CELLSELECT", {});
  }
}

void Grid::changed() {
  // Columns came into view (scrolled, resized, the current one moved): their cells are read.
  if (!shownColumnsRead()) relayout();
  invalidate();
}

void Grid::follow(int code) {
  if (!source_) return;
  switch (code) {
    case table::kNotifyFieldChange:  // the current row shows it
      refreshCurrent();
      return;
    case table::kNotifyRecordChange:
    case table::kNotifyGoTop:
    case table::kNotifyGoBottom:
    case table::kNotifyAppend:
    case table::kNotifyDelete:
    case table::kNotifyFileChange: {
      cancelEdit();
      if (code == table::kNotifyFileChange) source_->reload();
      Place where = place();
      RowId now = where.eof ? 0 : where.id;
      // Keep the cursor on its screen row when the record is on the page already.
      int keep = anchorRow();
      for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].id == now) keep = static_cast<int>(i);
      announced_ = now;  // the server's clients know where it stands
      requestPage(now, code == table::kNotifyGoTop ? 0 : keep);
      changed();
      return;
    }
    default:  // other codes change nothing the grid shows
      return;
  }
}

// ---------------------------------------------------------------------------------------------
// Navigation

void Grid::refresh() {
  if (!source_) return;
  source_->reload();
  bindColumns();
  requestPage(anchorRecord(), anchorRow());
  changed();
}

void Grid::refreshCurrent() {
  // A waiting page reads the current row with the others.
  if (!source_ || waiting_ || rows_.empty()) return;
  Place where = place();
  if (source_->goTo(currentRecord()))
    rows_[std::size_t(cursor_)] = readRow(std::move(rows_[std::size_t(cursor_)]));
  settle(where);
  changed();
}

void Grid::goTop() {
  if (!source_) return;
  cancelEdit();
  readPage(0, 0);
  settle();
  changed();
}

void Grid::goBottom() {
  if (!source_) return;
  cancelEdit();
  RowId last = source_->goBottom() ? source_->current() : 0;
  readPage(last, visibleRowCount() - 1);
  settle();
  changed();
}

bool Grid::goToRecord(RowId id) {
  readWaitingPage();
  if (!source_ || !source_->goTo(id)) return false;
  cancelEdit();
  int keep = cursor_;
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].id == id) keep = static_cast<int>(i);
  readPage(id, keep);
  settle();
  changed();
  return true;
}

void Grid::skip(std::int64_t n) {
  moveCursor(n);
}

void Grid::moveCursor(std::int64_t n) {
  readWaitingPage();
  if (!source_ || rows_.empty() || n == 0) return;
  cancelEdit();
  std::int64_t target = cursor_ + n;
  if (target >= 0 && target < static_cast<std::int64_t>(rows_.size())) {
    cursor_ = static_cast<int>(target);
  } else {
    // Off the page: step from the current row and lay the page out around the new one.
    DataSource& s = *source_;
    s.goTo(currentRecord());
    s.skip(n);
    if (s.eof()) s.goBottom();
    if (s.bof()) s.goTop();
    RowId id = s.current();
    int last = visibleRowCount() - 1;
    // One row off the page scrolls by one; longer steps keep the cursor on its screen row.
    int row = std::abs(n) == 1 ? (n > 0 ? last : 0) : std::clamp(cursor_, 0, last);
    readPage(id, row);
  }
  settle();
  changed();
}

int Grid::pageStep() const {
  // Variable rows: a page holds the rows shown, not what fixed rows would.
  return variableRows_ ? std::max(1, static_cast<int>(rows_.size())) : visibleRowCount();
}

void Grid::pageDown() {
  readWaitingPage();
  if (rows_.empty()) return;
  // Within the page the cursor goes to its last row first; from there a page further.
  if (cursor_ < static_cast<int>(rows_.size()) - 1)
    moveCursor(static_cast<int>(rows_.size()) - 1 - cursor_);
  else
    moveCursor(pageStep());
}

void Grid::pageUp() {
  readWaitingPage();
  if (rows_.empty()) return;
  if (cursor_ > 0)
    moveCursor(-cursor_);
  else
    moveCursor(-pageStep());
}

void Grid::scrollRows(std::int64_t n) {
  readWaitingPage();
  if (!source_ || rows_.empty() || n == 0 || editing()) return;
  RowId current = currentRecord();
  DataSource& s = *source_;
  if (!s.goTo(rows_.front().id)) return;
  s.skip(n);
  if (s.eof()) s.goBottom();
  if (s.bof()) s.goTop();
  readPage(s.current(), 0);
  if (rows_.empty()) return;
  // The cursor keeps its record while it is shown, else takes the row at the edge it left by.
  int at = n > 0 ? 0 : static_cast<int>(rows_.size()) - 1;
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].id == current) at = static_cast<int>(i);
  cursor_ = at;
  settle();
  changed();
}

void Grid::goToPosition(double fraction) {
  if (!source_) return;
  cancelEdit();
  RowId id = source_->goToPosition(fraction) ? source_->current() : 0;
  int row = static_cast<int>(fraction * (visibleRowCount() - 1) + 0.5);
  readPage(id, std::clamp(row, 0, visibleRowCount() - 1));
  settle();
  changed();
}

bool Grid::setCurrentColumn(int position) {
  if (position < 1 || position > columnOpenCount()) return false;
  const Column& target = *open_[std::size_t(position - 1)];
  if (!target.selectable || target.hidden) return false;
  cancelEdit();
  column_ = position - 1;
  ensureColumnShown();
  settle();
  changed();
  return true;
}

std::vector<ColumnSpan> Grid::visibleColumns() const {
  std::vector<ColumnSpan> spans;
  int x = 0;
  int frozen = frozenShown();
  for (int i = 0; i < frozen; ++i) {
    const Column& c = *open_[std::size_t(i)];
    if (c.hidden) continue;
    spans.push_back({i, x, c.width, true});
    x += c.width;
  }
  for (int i = std::max(frozen, leftColumn_); i < columnOpenCount() && x < size().width; ++i) {
    const Column& c = *open_[std::size_t(i)];
    if (c.hidden) continue;
    spans.push_back({i, x, c.width, false});
    x += c.width;
  }
  return spans;
}

int Grid::frozenShown() const {
  int frozen = std::min(freeze_, columnOpenCount());
  const int room = size().width;
  if (room <= 0 || frozen >= columnOpenCount()) return frozen;  // not laid out, or nothing scrolls
  auto widthOf = [&](int i) {
    const Column& c = *open_[std::size_t(i)];
    return c.hidden ? std::int64_t{0} : std::int64_t{c.width};
  };
  std::int64_t used = 0;
  for (int i = 0; i < frozen; ++i) used += widthOf(i);
  while (frozen > 0 && 2 * used > room) used -= widthOf(--frozen);
  return frozen;
}

int Grid::leftmostFitting(int end) const {
  int frozen = frozenShown();
  int room = size().width;
  for (int i = 0; i < frozen; ++i)
    room -= open_[std::size_t(i)]->hidden ? 0 : open_[std::size_t(i)]->width;
  // From `end` leftwards, as many columns as fit whole beside the frozen ones; at least one.
  int left = end;
  int used = 0;
  while (left > frozen) {
    const Column& c = *open_[std::size_t(left - 1)];
    int w = c.hidden ? 0 : c.width;
    if (used > 0 && used + w > room) break;
    used += w;
    --left;
  }
  return left;
}

int Grid::maxLeftColumn() const {
  int frozen = frozenShown();
  return std::max(frozen, std::min(leftmostFitting(columnOpenCount()), columnOpenCount() - 1));
}

double Grid::horizontalPosition() const {
  int frozen = frozenShown();
  int range = maxLeftColumn() - frozen;
  return range > 0 ? std::clamp(double(leftColumn_ - frozen) / range, 0.0, 1.0) : 0.0;
}

void Grid::setLeftColumn(int left) {
  int frozen = frozenShown();
  leftColumn_ = std::clamp(left, frozen, std::max(frozen, maxLeftColumn()));
  changed();
}

bool Grid::scrollColumns(int n) {
  if (editing() || n == 0) return false;
  int before = leftColumn_;
  int left = leftColumn_;
  // Steps count shown columns: hidden ones are passed over.
  for (int step = n > 0 ? 1 : -1; n != 0; n -= step) {
    left += step;
    while (left > 0 && left < columnOpenCount() && open_[std::size_t(left)]->hidden) left += step;
  }
  setLeftColumn(left);
  return leftColumn_ != before;
}

void Grid::hScroll(int code, int position) {
  if (editing()) return;
  int frozen = frozenShown();
  switch (code) {
    case gui::SB_LINEUP:  // SB_LINELEFT
      scrollColumns(-1);
      break;
    case gui::SB_LINEDOWN:  // SB_LINERIGHT
      scrollColumns(1);
      break;
    case gui::SB_PAGEDOWN: {  // SB_PAGERIGHT: the first column not shown whole comes to the left
      int next = leftColumn_ + 1;
      for (const ColumnSpan& s : visibleColumns())
        if (!s.frozen && s.x + s.width <= size().width) next = std::max(next, s.index + 1);
      setLeftColumn(next);
      break;
    }
    case gui::SB_PAGEUP:  // SB_PAGELEFT: the columns left of the first shown fill the room
      setLeftColumn(std::min(leftmostFitting(leftColumn_), leftColumn_ - 1));
      break;
    case gui::SB_TOP:  // SB_LEFT
      setLeftColumn(frozen);
      break;
    case gui::SB_BOTTOM:  // SB_RIGHT
      setLeftColumn(maxLeftColumn());
      break;
    case gui::SB_THUMBPOSITION:
    case gui::SB_THUMBTRACK: {
      double fraction = std::clamp(position, 0, 100) / 100.0;
      setLeftColumn(frozen + static_cast<int>(fraction * (maxLeftColumn() - frozen) + 0.5));
      break;
    }
    default:
      break;
  }
}

void Grid::ensureColumnShown() {
  int frozen = frozenShown();
  leftColumn_ = std::max(leftColumn_, frozen);
  if (column_ < frozen) return;
  if (column_ < leftColumn_) {
    leftColumn_ = column_;
    return;
  }
  auto right = [&] {
    int x = 0;
    for (int i = 0; i < frozen; ++i)
      x += open_[std::size_t(i)]->hidden ? 0 : open_[std::size_t(i)]->width;
    for (int i = leftColumn_; i <= column_; ++i)
      x += open_[std::size_t(i)]->hidden ? 0 : open_[std::size_t(i)]->width;
    return x;
  };
  while (leftColumn_ < column_ && right() > size().width) ++leftColumn_;
}

void Grid::resized() {
  relayout();
}

void Grid::relayout() {
  if (!source_) return;
  requestPage(anchorRecord(), anchorRow());
}

CellStyle Grid::cellStyle(int row, int column) const {
  readWaitingPage();
  CellStyle style{foreground, cellBackground};
  if (row < 0 || row >= static_cast<int>(rows_.size()) || column < 0 || column >= columnOpenCount())
    return style;
  const Column& c = *open_[std::size_t(column)];
  const Row& r = rows_[std::size_t(row)];
  if (c.foreground) style.foreground = *c.foreground;
  if (c.background) style.background = *c.background;
  const ColorCondition* condition =
      std::size_t(column) < r.cells.size() ? r.cells[std::size_t(column)].condition : nullptr;
  if (condition) {
    style.foreground = condition->foreground();
    style.background = condition->background();
  }
  if (r.deleted) style.foreground = deletedForeground;
  // A deleted row keeps its deleted colour under the cursor too, so a deletion shows at once:
  // only its current cell takes the cursor's colours.
  const bool plainDeleted = r.deleted && column != column_;
  if (row == cursor_ && (inactiveSelection || hasFocus() || editing()) && !plainDeleted) {
    // The cursor row in the selected colours, the current cell in the current colours; a
    // condition with selected colours of its own keeps them on the cursor row.
    if (column == column_) {
      style.foreground = currentForeground;
      style.background = currentBackground;
    } else if (condition && (condition->selectedForeground || condition->selectedBackground)) {
      style.foreground = condition->selectedForeground.value_or(condition->foreground());
      style.background = condition->selectedBackground.value_or(condition->background());
    } else {
      style.foreground = selectedForeground;
      style.background = selectedBackground;
    }
  }
  return style;
}

int Grid::columnAt(int x) const {
  for (const ColumnSpan& s : visibleColumns())
    if (x >= s.x && x < s.x + s.width) return s.index;
  return -1;
}

int Grid::rowAt(int y) const {
  readWaitingPage();
  if (y < captionHeight_) return -1;
  int top = captionHeight_;
  for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
    top += rowHeightOf(row);
    if (y < top) return row;
  }
  return -2;
}

// ---------------------------------------------------------------------------------------------
// Column layout by the user

bool Grid::userMoveColumn(int from, int to) {
  if (!columnMoveEnabled || from < 1 || to < 1 || from > columnOpenCount() ||
      to > columnOpenCount() || from == to)
    return false;
  cancelEdit();
  auto column = open_[std::size_t(from - 1)];
  Column* current = open_[std::size_t(column_)].get();
  open_.erase(open_.begin() + (from - 1));
  open_.insert(open_.begin() + (to - 1), column);
  column_ = positionOf(*current) - 1;
  refresh();
  columnMoved(*column, from, to);
  return true;
}

bool Grid::userResizeColumn(int position, int width) {
  Column* c = getOpenColumn(position);
  if (!columnResizeEnabled || !c || !c->resizable) return false;
  int old = c->width;
  width = std::max(1, c->widthMax > 0 ? std::min(width, c->widthMax) : width);
  if (width == old) return false;
  c->width = width;
  ensureColumnShown();
  if (variableRows_) relayout();  // the text breaks anew
  changed();
  columnResized(*c, old, width);
  return true;
}

void Grid::columnMoved(Column& column, int from, int to) {
  ownerCall("COLUMNMOVE", {xbase::Value::checked(column), from, to});
}

void Grid::columnResized(Column& column, int oldWidth, int newWidth) {
  ownerCall("COLUMNRESIZE", {xbase::Value::checked(column), oldWidth, newWidth});
}

bool Grid::menuCommand(const gui::MenuCommandEvent& e) {
  if (e.source != gui::MenuCommandEvent::Source::kContextMenu) return false;
  return ownerCall(std::string(e.name.name()).c_str(), {});
}

bool Grid::ownerCall(const char* method, std::initializer_list<xbase::Value> args,
                     xbase::Value* result) {
  gui::Window* receiver = owner();
  xbase::Symbol name(method);
  // A grid laid out on a form lies on the form's surface, which hands its controls' events up.
  if (auto* surface = dynamic_cast<gui::FormSurface*>(receiver))
    if (!xbase::hasMethod(*surface, name)) receiver = surface->form();
  if (!receiver || !xbase::hasMethod(*receiver, name)) return false;
  xbase::Value answer = xbase::send(*receiver, name, args);
  if (result) *result = answer;
  return true;
}

}  // namespace grid
