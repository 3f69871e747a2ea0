// BBROWSER: an editable grid over a data source, as a control of the window model.
//
// The grid shows the rows of its source that fit its height, one cursor row and one current
// cell. It never reads the source whole: every move positions from a shown row by skip/goTo and
// reads only the rows shown, so its cost follows the rows shown, not the rows stored. When it
// has settled, the source's server stands on the current row, and a move the user made was
// announced to the server's other clients once.
//
// Frozen columns (the first `freeze()` open columns) stay at the left while the others scroll.
// Display position and identity differ: after a user move the owner finds a column by its field
// (findColumn), never by position.
//
// Events go to the owner window by method name, when it has the method (a grid on a form's
// surface: to the form, unless the surface has it): CELLSELECT() after the
// current cell changed; CELLDOUBLECLICK(event); CAPTIONCLICK(event) and CAPTIONDOUBLECLICK(event);
// CELLEDIT(event) in each edit phase (a FALSE answer refuses phases 1 and 3); COLUMNMOVE(column,
// from, to) and COLUMNRESIZE(column, old width, new width) after the user moved or resized a
// column (virtual columnMoved/columnResized first, so a subclass can add to the base handling).
//
// The mouse wheel (WM_MOUSEWHEEL, a signed delta in the high word of wParam, WHEEL_DELTA a
// notch) scrolls the rows three a notch; the cursor stays on its record while the record is
// shown, else it goes to the row at the edge the record left by. WM_HSCROLL scrolls the columns
// right of the frozen ones. While a cell is being edited neither scrolls.
//
// Painting (expose) draws the caption row and the shown rows onto the canvas with the resolved
// colours (cellStyle); a back end draws through the same canvas interface. Geometry is top-left
// pixels of the grid's canvas area.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid/column.h"
#include "platform/grid/data_source.h"
#include "platform/grid/edit_control.h"
#include "platform/grid/row_server.h"
#include "platform/gui/control.h"

namespace table {
class DbServer;
}

namespace grid {

class ArrayServer;

// What a cell shows for a memo its table cannot read (a damaged block pointer).
inline constexpr std::string_view kDamagedMemoText = "<damaged memo>";

using gui::WHEEL_DELTA;
using gui::WM_MOUSEWHEEL;

// Edit phases reported to CELLEDIT, in the order they come.
enum EditPhase {
  kEditStart = 1,     // about to start; FALSE refuses (nothing opens)
  kEditCreated = 2,   // the edit control exists; the owner may set its background and picture
  kEditShown = 5,     // the edit control is shown; the owner may place the caret
  kEditTakeOver = 3,  // the typed text is being taken over; FALSE refuses (the editor stays)
  kEditStored = 7,    // the value is stored in the source
};

// One shown row: its identity and its cells in display order. Only the cells of the columns in
// view and of the current column are read (every cell with variable row heights, which depend on
// all of them); the others are empty until their column comes into view.
struct Cell {
  std::string text;
  xbase::Value value;
  const ColorCondition* condition = nullptr;  // the first condition that holds; null for none
};
struct Row {
  RowId id = 0;
  bool deleted = false;
  int height = 0;  // pixels; 0: the grid's row height
  std::vector<Cell> cells;
};

// A column as it is laid out on screen.
struct ColumnSpan {
  int index = 0;  // 0-based among the open columns
  int x = 0;
  int width = 0;
  bool frozen = false;
};

// The colours a cell is painted with.
struct CellStyle {
  gui::Color foreground;
  gui::Brush background;
};

// While one lives, the page reads grids ask for (a new source, columns, fonts, sizes, the
// server's moves) wait for its end, where each grid concerned reads its page once, around the
// record and on the screen row the last of them named: a window being built lays its grid out
// many times before anyone sees it. A grid whose rows are wanted meanwhile (asked for, painted,
// a key, a move) reads them then. Nested batches end with the outermost. GUI thread.
class ReadBatch {
 public:
  ReadBatch();
  // Reads the waiting pages, unless an error is leaving the batch: those are read when wanted.
  ~ReadBatch() noexcept(false);
  ReadBatch(const ReadBatch&) = delete;
  ReadBatch& operator=(const ReadBatch&) = delete;

 private:
  int exceptions_;  // the errors on their way when it began
};

class Grid : public gui::Control {
 public:
  // A grid child of `owner` at top-left `rect` in its canvas; shown by the caller.
  Grid(gui::Window* owner, int id, gui::Rect rect = {}, std::uint32_t style = 0);
  ~Grid() override;
  xbase::Symbol className() const override;

  // --- Data (USE) ---
  // Shows `server`'s rows; COLUMNLIST becomes one column per field. False when it is not open.
  bool use(table::DbServer& server);
  bool use(std::shared_ptr<ArrayServer> server);
  bool use(std::shared_ptr<DataSource> source);
  // Detaches from the source (before the source goes or is replaced).
  void release();
  DataSource* source() const { return source_.get(); }

  // --- Columns ---
  // One column per field of the source, made by use().
  const std::vector<std::shared_ptr<Column>>& columnList() const { return columnList_; }
  // The shown columns in display order.
  const std::vector<std::shared_ptr<Column>>& openColumns() const { return open_; }
  int columnOpenCount() const { return static_cast<int>(open_.size()); }
  // CLEAR: removes the shown columns; repaints only when asked.
  void clear(bool repaint = false);
  // Shows `column` at 1-based `position` (0: at the end); false when its field is not in the
  // source or it is shown already.
  bool openColumn(std::shared_ptr<Column> column, int position = 0);
  // The same for a field (symbol, name, number) or a block; null when it cannot be shown.
  std::shared_ptr<Column> openColumn(const xbase::Value& source, int position = 0);
  // Shows the column of each of `sources` at the end, in order, as openColumn does, and reads
  // the rows once after the last rather than after each (in a read batch: at its end). One result
  // per source, null where that source cannot be shown.
  std::vector<std::shared_ptr<Column>> openColumns(std::span<const xbase::Value> sources);
  bool closeColumn(const Column& column);
  // 1-based display position; null outside.
  Column* getOpenColumn(int position) const;
  // The shown column of field `field`; null when none is shown.
  Column* findColumn(xbase::Symbol field) const;
  int positionOf(const Column& column) const;  // 1-based; 0 when not shown

  int freeze() const { return freeze_; }
  void setFreeze(int n);

  // --- Grid-wide colours and settings ---
  gui::Color foreground = gui::RGB(0, 0, 0);
  gui::Brush cellBackground = gui::Brush(gui::RGB(255, 255, 255));
  gui::Color selectedForeground = gui::RGB(255, 255, 255);
  gui::Brush selectedBackground = gui::Brush(gui::RGB(0, 0, 128));
  gui::Color currentForeground = gui::RGB(0, 0, 0);
  gui::Brush currentBackground = gui::Brush(gui::RGB(200, 200, 255));
  gui::Color deletedForeground = gui::predefinedColor(gui::COLORRED);
  // The cell font; setCellFont also fits the row and caption heights to it.
  const gui::Font& cellFont() const { return font_; }
  void setCellFont(const gui::Font& font);
  // The caption row's style (CAPTIONVIEW): font (a rotated one for vertical captions; the cell
  // font when not set), alignment and colours. A column's caption style sets over it.
  std::optional<gui::Font> captionFont;
  Align captionAlign = Align::kDefault;
  std::optional<gui::Color> captionForeground;
  std::optional<gui::Brush> captionBackground;
  // The fonts a column's cells and caption are drawn in: its own, else the grid's.
  const gui::Font& cellFontOf(const Column& column) const;
  const gui::Font& captionFontOf(const Column& column) const;
  // CURRENTMODE: kept for the owner; the grid always shows the whole cursor row in the selected
  // colours and the current cell in the current colours.
  int currentMode = 0;
  // The cursor row and current cell stay visible while the grid has no focus.
  bool inactiveSelection = false;
  bool editable = true;
  // Any printable key starts editing (the key goes into the editor); else Enter and F2 do.
  bool autoEdit = false;
  // Where the caret goes when an edit opens: 1 whole text selected, 2 at the start, 3 after the
  // last non-blank character.
  int selectionMode = 3;
  bool columnMoveEnabled = true;
  bool columnResizeEnabled = true;
  int rowHeight() const { return rowHeight_; }
  void setRowHeight(int px);
  int captionHeight() const { return captionHeight_; }
  void setCaptionHeight(int px);
  // Variable row heights: a row grows to show its cells' text whole, broken at line ends and at
  // blanks to fit each column, up to the height of the data area; no row is lower than
  // rowHeight(). Off: every row is rowHeight() high and shows one line.
  bool variableRowHeights() const { return variableRows_; }
  void setVariableRowHeights(bool on);
  // Top-left y and height of shown row `row` (0-based among rows()).
  int rowTop(int row) const;
  int rowHeightOf(int row) const;
  // RECALCULATE: fits the width of every shown column that asks for it (calculateWidth) and
  // lays the shown rows out again.
  void recalculate();
  // Sets `column`'s width to what its caption lines and its values need (values of the first
  // rows of the data, at most a few hundred, so a large table costs no more), at most widthMax.
  // Returns the width.
  int fitColumnWidth(Column& column);
  // Makes the edit control of a cell edit; the default edit control when it returns null.
  std::function<std::shared_ptr<EditControl>(Column&)> editControlFactory;

  // Context menus of the four places: the data area, the caption row, the frozen columns and
  // the area no row or column covers. A right click first makes the cell under it current.
  enum class MenuPlace { kData, kCaption, kFrozen, kEmpty };
  void setContextMenu(MenuPlace place, std::shared_ptr<gui::Menu> menu);
  MenuPlace placeAt(gui::Point p) const;

  // Key commands: key `vk` calls `method` of `receiver` by name (before the grid's own use of
  // the key).
  void addKeyCommand(int vk, xbase::Object& receiver, xbase::Symbol method);
  void clearKeyCommands() { keyCommands_.clear(); }
  int keyCommandCount() const { return static_cast<int>(keyCommands_.size()); }

  // --- State ---
  int visibleRowCount() const;
  const std::vector<Row>& rows() const {
    readWaitingPage();
    return rows_;
  }
  // 0-based index of the cursor row among rows(); -1 when there is none.
  int cursorRow() const {
    readWaitingPage();
    return rows_.empty() ? -1 : cursor_;
  }
  // The current row's identity; 0 when there is none.
  RowId currentRecord() const;
  // CURRENTCOLUMN, 1-based among the shown columns; 0 when none is shown.
  int currentColumn() const { return open_.empty() ? 0 : column_ + 1; }
  bool setCurrentColumn(int position);
  // The shown columns as laid out: frozen first, then the scrolled ones that fit.
  std::vector<ColumnSpan> visibleColumns() const;
  CellStyle cellStyle(int row, int column) const;
  // The vertical thumb: 0 at the top, 1 at the bottom.
  double scrollPosition() const {
    readWaitingPage();
    return thumb_;
  }
  // The first scrolled column shown (0-based among the open columns), and the horizontal
  // thumb: 0 with the first scrolled column at the left, 1 scrolled as far right as it goes
  // (the last column shown whole, or alone when it is wider than the room).
  int leftColumn() const { return leftColumn_; }
  double horizontalPosition() const;

  // --- Navigation, as the owner calls it; each settles the server on the current row ---
  void refresh();         // reads the shown rows again
  void refreshCurrent();  // reads the current row again
  void goTop();
  void goBottom();
  bool goToRecord(RowId id);
  void skip(std::int64_t n);
  void pageDown();
  void pageUp();
  // The row near `fraction` (0 top, 1 bottom) of the data becomes current: a dropped thumb.
  void goToPosition(double fraction);
  // Scrolls the shown rows by `n` (down for n > 0), as the wheel does.
  void scrollRows(std::int64_t n);
  // Scrolls the columns right of the frozen ones by `n` shown columns (right for n > 0); false
  // when they did not move.
  bool scrollColumns(int n);

  // --- Editing ---
  bool editing() const { return editor_ != nullptr; }
  EditControl* editor() const { return editor_.get(); }
  // Opens an editor on the current cell (phases 1, 2, 5); false when refused or not editable.
  bool beginEdit();
  // Takes the typed text over and stores it (phases 3, 7); false while refused or not stored
  // (the editor stays open).
  bool commitEdit();
  void cancelEdit();
  // For a window's close, before its server commits: a cell still being edited stores what was
  // typed, as when the operator had left it. REQUIRES: the source is still open. False when the
  // value was refused or not stored (the editor stays open); true when no editor is open.
  bool storeOpenEdit() { return !editing() || commitEdit(); }

  // --- Column layout changes by the user (drag), notifying as described above ---
  bool userMoveColumn(int from, int to);  // 1-based positions
  bool userResizeColumn(int position, int width);
  virtual void columnMoved(Column& column, int from, int to);
  virtual void columnResized(Column& column, int oldWidth, int newWidth);

  // --- Hit testing, top-left canvas pixels ---
  // The shown column at x (0-based open index), -1 for none; the row at y (-1 in the caption).
  int columnAt(int x) const;
  int rowAt(int y) const;

  // Besides keys and mouse: WM_VSCROLL and WM_HSCROLL with the SB_* codes (SB_THUMBPOSITION and
  // SB_THUMBTRACK with a position of 0-100 in the high word), WM_MOUSEWHEEL.
  std::int64_t dispatch(const gui::Message& m) override;
  void destroy() override;
  // While editing, Enter, Tab, Shift+Tab, Up, Down, Page Up and Page Down store the edit (and then
  // move), Esc drops it; losing the focus stores it too.
  void keyDown(const gui::KeyEvent& e) override;
  void focusChange(bool gained) override;
  void expose(gui::Canvas& canvas, gui::Rect area) override;
  void resized() override;
  // A context-menu command neither the grid nor its owner has: on a form, the form's method.
  bool menuCommand(const gui::MenuCommandEvent& e) override;

 private:
  struct KeyCommand {
    int vk;
    xbase::ObjectRef receiver;
    xbase::Symbol method;
  };
  struct Drag {
    enum class Kind { kNone, kMove, kResize } kind = Kind::kNone;
    int column = -1;  // 0-based open index
    int startX = 0;
    int lastX = 0;
    bool moved = false;
  };

  friend class ReadBatch;
  // A page asked for in a read batch: read at its end, or when the rows are wanted first.
  struct WaitingPage {
    RowId anchor = 0;
    int anchorRow = 0;
  };
  // Reads the page around `anchor` on screen row `anchorRow` and puts the server back where it
  // stood; in a read batch, only notes it.
  void requestPage(RowId anchor, int anchorRow);
  // Reads the page a batch left waiting, if one waits.
  void readWaitingPage() const;
  // The current record and its screen row, as the page waiting to be read will have them.
  RowId anchorRecord() const;
  int anchorRow() const;
  void bindColumns();
  // Chooses the columns the rows read (readColumns_).
  void chooseReadColumns();
  // Whether every column in view and the current one were read with the shown rows.
  bool shownColumnsRead() const;
  // The current row, read into `row` (its cells' memory reused: a page of a wide table is
  // thousands of cells).
  Row readRow(Row row = {});
  Row spareRow();
  // Reads the page that shows `anchor` on row `anchorRow` (as near as the data allows); the
  // top of the data when the anchor is gone.
  void readPage(RowId anchor, int anchorRow);
  // Drops rows at the ends, keeping row `keep`, until the rows fit the data area.
  void fitPage(std::size_t keep);
  int dataHeight() const;
  int pageStep() const;
  void relayout();  // lays the shown rows out again around the cursor
  int maxLeftColumn() const;
  // The leading columns that stand still: FREEZE's count, less as many of its last columns as
  // it takes to leave at least half the grid's width to the columns that scroll, so a layout
  // made on a wider screen (or a window made narrower) never hides every other column.
  int frozenShown() const;
  // The leftmost column from which the columns before `end` (0-based) fit whole beside the
  // frozen ones; at least one column is counted.
  int leftmostFitting(int end) const;
  void setLeftColumn(int left);
  void hScroll(int code, int position);
  // Where the server stands, to put it back after reading for a refresh or a notification.
  struct Place {
    RowId id = 0;
    bool eof = true;
  };
  Place place() const;
  // Settles the server on the current row (announcing a changed one), or, given `keep`, puts
  // it back there; raises CELLSELECT when the current cell changed.
  void settle(std::optional<Place> keep = std::nullopt);
  void follow(int code);  // a notification of the server
  void moveCursor(std::int64_t rows);
  void navigate(int vk);  // Up, Down, Page Up, Page Down outside an edit
  void ensureColumnShown();
  void changed();  // repaint
  void paint(gui::Canvas& canvas);
  void paintEditor(gui::Canvas& canvas, gui::Rect cell);
  bool ownerCall(const char* method, std::initializer_list<xbase::Value> args,
                 xbase::Value* result = nullptr);
  xbase::Value editEvent(int phase);
  void typeChar(char32_t c);
  void mouseDown(gui::Point p, bool doubleClick);
  void mouseUp(gui::Point p);
  bool storeEdit(const std::string& text);

  std::shared_ptr<DataSource> source_;
  std::shared_ptr<xbase::Object> keepAlive_;  // an array server the grid was given
  std::unique_ptr<RowServer> row_;            // `Server` of the colour conditions
  std::vector<std::shared_ptr<Column>> columnList_;
  std::vector<std::shared_ptr<Column>> open_;
  std::vector<Row> rows_;
  std::vector<Row> spare_;  // rows of the page before, their memory reused by readPage
  int cursor_ = 0;          // index into rows_
  int column_ = 0;          // 0-based open index of the current column
  int leftColumn_ = 0;      // first scrolled (non-frozen) column shown
  int freeze_ = 0;
  std::optional<WaitingPage> waiting_;  // a batch's page not read yet
  bool listed_ = false;                 // among the grids the batch reads at its end
  int rowHeight_ = 0;
  int captionHeight_ = 0;
  double thumb_ = 0;
  bool variableRows_ = false;
  bool damagedMemoTold_ = false;  // a damaged memo is told once, not at every page read
  int wheelRest_ = 0;             // wheel delta short of a notch
  RowId announced_ = 0;           // the row the server's clients were last told of
  std::pair<RowId, const Column*> selected_{0, nullptr};  // the cell of the last CELLSELECT
  std::shared_ptr<EditControl> editor_;
  gui::Font font_;
  std::shared_ptr<gui::Menu> menus_[4];  // by MenuPlace
  std::vector<KeyCommand> keyCommands_;
  Drag drag_;
  // The columns the shown rows read, by open position; null where a cell was left empty.
  std::vector<const Column*> readColumns_;
};

// bfntSizeText: the size `text` takes in `font` (what fits caption heights and widths).
gui::Size sizeText(std::string_view text, const gui::Font& font);

// Registers BBROWSER, its event and edit-control classes, BDATACOLUMN, BCOLORCONDITION,
// BVIEWSTYLE, BKEYCOMMAND, the lists of COLORCONDITION and KEYCOMMAND, and BARRAYSERVER for
// creation and calls by name. By name the grid also offers SETCONTEXTMENU(data, caption, frozen,
// empty), RECALCULATE, CAPTIONVIEW, FONT, the grid-wide colours, VARIABLEROWHEIGHT and the
// ENABLE... switches (on unless given FALSE).
void registerGridClasses();

}  // namespace grid
