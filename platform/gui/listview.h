// The list view in report view (LISTVIEW): columns named by symbol, rows of texts and values,
// single selection with a focus row, editable item labels and per-row colours by custom draw.
//
// Notifications go to the owner as WM_NOTIFY (view_notify.h):
//   LVN_ITEMCHANGING / LVN_ITEMCHANGED  (ListViewChange) around a selection change; a non-zero
//                                       answer to ITEMCHANGING refuses it
//   LVN_BEGINLABELEDITA                 (ListViewLabelEdit) a non-zero answer refuses the edit
//   LVN_ENDLABELEDITA                   text null when cancelled; a non-zero answer takes the new
//                                       label, 0 keeps the old one
//   LVN_KEYDOWN                         (ListViewKey) before the default key handling
//   NM_CLICK / NM_DBLCLK / NM_RCLICK    (ListViewChange, row in `row`) after the default handling
//   NM_CUSTOMDRAW                       (ListViewCustomDraw) at paint time, see paint()
// Rows and columns are counted from 0; -1 means none.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/font_handle.h"
#include "platform/gui/messages.h"
#include "platform/gui/window.h"
#include "platform/xbase/symbol.h"
#include "platform/xbase/value.h"

namespace gui {

// Packed native colours (red in the low byte).
using ColorRef = std::uint32_t;
constexpr ColorRef kDefaultTextColor = 0x000000;
constexpr ColorRef kDefaultBackColor = 0xFFFFFF;

struct ListViewChange {  // NMLISTVIEW
  NotifyHeader header;
  int row = -1;
  int column = 0;
  std::uint32_t newState = 0;  // LVIS_*
  std::uint32_t oldState = 0;
  std::uint32_t changed = 0;  // LVIF_STATE
};

struct ListViewLabelEdit {  // NMLVDISPINFO
  NotifyHeader header;
  int row = -1;
  const char* text = nullptr;  // the label (begin) / the new text, null when cancelled (end)
};

struct ListViewKey {  // NMLVKEYDOWN
  NotifyHeader header;
  int key = 0;  // virtual key
};

struct ListViewCustomDraw {  // NMLVCUSTOMDRAW
  NotifyHeader header;
  std::uint32_t stage = 0;  // CDDS_*
  Rect rect;                // the row's rectangle in the canvas (top-left)
  int row = -1;             // the item (dwItemSpec) for item stages
  std::uint32_t itemState = 0;
  ColorRef textColor = kDefaultTextColor;  // in-out for CDDS_ITEMPREPAINT
  ColorRef backColor = kDefaultBackColor;
};

class ListView : public Window {
 public:
  enum class Align { kLeft, kRight, kCenter };
  struct Column {
    xbase::Symbol id;
    std::string caption;
    int widthChars = 0;  // in average characters of the list's font
    Align align = Align::kLeft;
  };
  // What the last paint showed of a row.
  struct PaintedRow {
    int row = -1;
    ColorRef textColor = kDefaultTextColor;
    ColorRef backColor = kDefaultBackColor;
    bool selected = false;
  };

  // `style`: LVS_*; the report view is the only view kept.
  explicit ListView(Window* owner, int id = 0,
                    std::uint32_t style = LVS_REPORT | LVS_SINGLESEL | LVS_EDITLABELS);
  xbase::Symbol className() const override;

  std::uint32_t style() const { return style_; }
  std::uint32_t extendedStyle() const { return exStyle_; }
  void setExtendedStyle(std::uint32_t ex) { exStyle_ = ex; }
  // The font of the rows and the header (font_handle.h); kDefaultFont for the default font.
  FontHandle font() const { return font_; }
  void setFont(FontHandle font) { font_ = font; }

  // --- Columns ---
  // Appends a column; -1 (nothing added) when the id is already there.
  int addColumn(xbase::Symbol id, std::string caption, int widthChars, Align align = Align::kLeft);
  int columnCount() const { return static_cast<int>(columns_.size()); }
  const Column& column(int index) const { return columns_.at(index); }
  int columnIndex(xbase::Symbol id) const;
  // The width in pixels: characters times the font's average character width.
  int columnPixelWidth(int index) const;
  int averageCharWidth() const { return avgCharWidth_; }
  void setAverageCharWidth(int px) { avgCharWidth_ = px > 0 ? px : 1; }

  // --- Rows ---
  // Inserts an empty row before `position` (0 = top, -1 or past the end = at the end); returns
  // its index. Selection and focus stay on their rows.
  int insertRow(int position = -1);
  bool deleteRow(int row);
  void deleteAll();
  int rowCount() const { return static_cast<int>(rows_.size()); }
  // Text and value under a column; false / "" / NIL for a row or column that does not exist.
  bool setText(int row, xbase::Symbol column, std::string text);
  std::string text(int row, xbase::Symbol column) const;
  bool setValue(int row, xbase::Symbol column, xbase::Value value);
  xbase::Value value(int row, xbase::Symbol column) const;

  // --- Selection and scrolling ---
  int selectedRow() const { return selected_; }
  int focusedRow() const { return focused_; }
  // Selects and focuses the row (-1 clears the selection), asking the owner first; false when
  // refused or out of range.
  bool selectRow(int row);
  int topRow() const { return top_; }
  // Rows that fit under the header (at least 1).
  int rowsPerPage() const;
  // Scrolls so the row is in view.
  bool ensureVisible(int row);
  // The row at a top-left canvas point; -1 for the header or below the last row.
  int rowAt(Point p) const;
  static constexpr int kHeaderHeight = 18;
  static constexpr int kRowHeight = 16;

  // --- Label editing (first column) ---
  // Starts editing the row's label; false when the list has no LVS_EDITLABELS, the row does not
  // exist or the owner refuses.
  // The edit control over the label while it is edited (Enter takes its text, Esc cancels,
  // losing the focus takes the text); LVM_EDITLABELA answers its handle.
  bool editLabel(int row);
  int editingRow() const { return editing_; }
  Window* labelEditor() const { return labelEdit_.get(); }
  // Ends the edit: with `text` unless cancelled; true when the owner took the new label.
  bool endLabelEdit(const std::string& text, bool cancel = false);

  // --- Painting ---
  // Paints the rows in view through custom draw: CDDS_PREPAINT to the owner, and when it answers
  // CDRF_NOTIFYITEMDRAW one CDDS_ITEMPREPAINT per row with the default colours, whose colour
  // fields it may change (answering CDRF_NEWFONT); the colours read back are what is shown.
  // Runs on WM_PAINT.
  void paint();
  const std::vector<PaintedRow>& paintedRows() const { return painted_; }
  // On a canvas (paintTo): the header, then each painted row filled in its background colour
  // with its cells in its text colour, aligned as their columns, cut at the column's width.
  void expose(Canvas& canvas, Rect area) override;

  std::int64_t dispatch(const Message& m) override;

 private:
  struct Row {
    std::vector<std::string> texts;  // by column
    std::vector<xbase::Value> values;
  };
  std::string* cell(int row, xbase::Symbol column);
  bool moveSelection(int row);
  void notifyRow(int code, int row);
  void dropLabelEditor();

  std::uint32_t style_;
  std::uint32_t exStyle_ = LVS_EX_FULLROWSELECT;
  std::vector<Column> columns_;
  std::vector<Row> rows_;
  int avgCharWidth_ = 6;  // the dialog font's average character width
  FontHandle font_ = kDefaultFont;
  int selected_ = -1;
  int focused_ = -1;
  int top_ = 0;       // first row in view
  int editing_ = -1;  // row whose label is being edited
  std::shared_ptr<Window> labelEdit_;
  std::vector<PaintedRow> painted_;
};

}  // namespace gui
