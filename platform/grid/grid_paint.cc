// The grid's painting and its classes for calls by name.
#include <algorithm>

#include "platform/grid/array_server.h"
#include "platform/grid/grid.h"
#include "platform/grid/lists.h"
#include "platform/grid/view_style.h"
#include "platform/gui/canvas.h"
#include "platform/gui/desktop.h"
#include "platform/gui/menus.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/class_registry.h"

namespace grid {
namespace {

// Align::kDefault lands in the default branch, where the type letter decides: an 'N' column is
// right-aligned, while any other type goes left. An explicit alignment wins over the type.
unsigned textFormat(Align align, char type) {
  switch (align) {
    case Align::kLeft:
      return gui::DT_LEFT;
    case Align::kRight:
      return gui::DT_RIGHT;
    case Align::kCenter:
      return gui::DT_CENTER;
    default:
      return type == 'N' ? gui::DT_RIGHT : gui::DT_LEFT;
  }
}

// Shared by the per-cell lines and the long strokes in paint, so the grid looks the same whether
// or not an editor is open.
const gui::Pen kGridLine(gui::RGB(192, 192, 192));

// Only spaces count as blank, so a tab is text. An empty string is blank too, because the search
// finds nothing in it.
bool blankText(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// The switch of an ENABLE... call: on unless given FALSE.
bool switchedOn(const xbase::Value& v) {
  // NIL counts as on, so a call without an argument enables. A number is on unless it is 0, and a
  // value of another type, such as a string, is off.
  return v.isNil() || (v.isLogic() && v.asLogic()) || (v.isNumber() && v.asNumber() != 0);
}

// A grid-wide colour (a COLOR by name) or brush (a BRUSH), repainted when set; NIL keeps it.
void colorProperty(xbase::ClassDef<Grid>& def, const char* name, gui::Color Grid::*member) {
  def.access(name, [member](Grid& g) { return colorValue(g.*member); })
      .assign(name, [member](Grid& g, xbase::Value v) {
        // When colorArg yields no colour, value_or writes the old one back. The repaint follows in
        // either case.
        g.*member = colorArg(v).value_or(g.*member);
        g.invalidate();
      });
}

// Works as colorProperty does, but needs its own function because the member pointer and the
// conversions have other types.
void brushProperty(xbase::ClassDef<Grid>& def, const char* name, gui::Brush Grid::*member) {
  def.access(name, [member](Grid& g) { return brushValue(g.*member); })
      .assign(name, [member](Grid& g, xbase::Value v) {
        g.*member = brushArg(v).value_or(g.*member);
        g.invalidate();
      });
}

}  // namespace

// The exposed area is ignored: paint redraws the whole window, so it never has to work out which
// cells an area touches.
void Grid::expose(gui::Canvas& canvas, gui::Rect /*area*/) {
  paint(canvas);
}

// Draws column by column, caption first and then the cells downwards, so the cell font and text
// format are worked out once per column. The shared lines and the uncovered ground come last, as
// they need the extents found on the way.
void Grid::paint(gui::Canvas& canvas) {
  readWaitingPage();
  if (!shownColumnsRead()) relayout();  // widths or hidden columns changed behind our back
  canvas.save();
  canvas.setFont(font_);
  canvas.setBackMode(gui::BackMode::kTransparent);
  // Taken after the relayout above, because the captions, the cells and the lines all use these
  // same x positions and widths.
  std::vector<ColumnSpan> spans = visibleColumns();
  // The grid lines go in one stroke per column and per row, after the cells (which never cover
  // them), unless the editor's cell breaks them.
  const bool lineEachCell = editor_ != nullptr;
  // Draws on the last pixel column and row inside the cell, the same place as the long strokes
  // further down. A cell at x 10 that is 50 wide gets its vertical line at x 59.
  auto cellLines = [&canvas](gui::Rect cell) {
    canvas.setPen(kGridLine);
    canvas.line({cell.right() - 1, cell.top}, {cell.right() - 1, cell.bottom()});
    canvas.line({cell.left, cell.bottom() - 1}, {cell.right(), cell.bottom() - 1});
  };
  // Ends as the furthest right edge of the visible columns. It stays 0 when there are none, and
  // then the background fill at the end covers the whole window.
  int right = 0;
  for (const ColumnSpan& s : spans) {
    // The span's index counts open columns, not visible ones. The same index picks the cell within
    // a row below, so the two must stay in step.
    const Column& c = *open_[std::size_t(s.index)];
    right = std::max(right, s.x + s.width);
    // Caption.
    gui::Rect cap{s.x, 0, s.width, captionHeight_};
    // The column's own brush wins, then the grid's, then the system button face. The text colour
    // below follows the same order.
    canvas.fillRect(cap, c.captionBackground ? *c.captionBackground
                         : captionBackground ? *captionBackground
                                             : gui::Brush::system(gui::COLOR_BTNFACE));
    gui::Rect edge = cap;
    canvas.drawEdge(edge, gui::EDGE_RAISED, gui::BF_RECT);
    canvas.setTextColor(c.captionForeground.value_or(
        captionForeground.value_or(gui::sysColor(gui::COLOR_BTNTEXT))));
    // Leaves 2 pixels free on each side: a width of 50 gives 46 for text, and a width under 4
    // gives 0 instead of a negative number.
    gui::Rect text{s.x + 2, 0, std::max(0, s.width - 4), captionHeight_};
    std::string caption = c.captionText();
    const gui::Font& capFont = captionFontOf(c);
    canvas.setFont(capFont);
    if (capFont.escapement != 0) {
      // A vertical caption reads upward from the bottom of the caption row, centred.
      int lineHeight = capFont.heightPx();
      // A 16 pixel font in a 40 pixel column starts 12 pixels in. If the column is narrower than
      // the line, max keeps the start at the column's left edge.
      canvas.textOut({s.x + std::max(0, (s.width - lineHeight) / 2), captionHeight_ - 3}, caption);
    } else {
      // A line break in the caption drops DT_SINGLELINE, and DT_VCENTER goes with it because it
      // only works on single lines. Such a caption therefore starts at the top of its row.
      bool twoLines = caption.find("\r\n") != std::string::npos;
      Align align = c.captionAlign != Align::kDefault ? c.captionAlign
                    : captionAlign != Align::kDefault ? captionAlign
                                                      : Align::kLeft;
      unsigned format = textFormat(align, 'C') | gui::DT_NOPREFIX |
                        (twoLines ? 0u : gui::DT_SINGLELINE | gui::DT_VCENTER);
      canvas.drawText(text, caption, format);
    }
    // The caption font is still selected here, so the cell font must be set before any row is
    // drawn. paintEditor relies on it as well, since it sets no font itself.
    canvas.setFont(cellFontOf(c));
    // Cells: one line each, or as many as the row holds with variable heights.
    unsigned lines = variableRows_ ? gui::DT_WORDBREAK : gui::DT_SINGLELINE | gui::DT_VCENTER;
    unsigned format = textFormat(c.align, c.type()) | lines | gui::DT_NOPREFIX;
    // Blanks show nothing (most fields of a log row are empty) unless the font draws lines.
    const gui::Font& font = cellFontOf(c);
    const bool linedFont = font.underline || font.strikeOut;
    int top = captionHeight_;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
      // Rows may differ in height, so each top is the sum of those before it. With a caption of 20
      // and rows of 16 and 32, the tops are 20 and 36, and the next row would start at 68.
      gui::Rect cell{s.x, top, s.width, rowHeightOf(int(r))};
      top += cell.height;
      // The row's height is already added to top, so skipping the rest does not shift the rows
      // below. It also keeps cellLines from drawing over the editor's frame.
      if (editor_ && int(r) == cursor_ && s.index == column_) {
        paintEditor(canvas, cell);
        continue;
      }
      CellStyle style = cellStyle(int(r), s.index);
      // Filled before the text test, so a blank cell still shows its row or selection colour.
      canvas.fillRect(cell, style.background);
      canvas.setTextColor(style.foreground);
      gui::Rect inner{cell.left + 2, cell.top, std::max(0, cell.width - 4), cell.height};
      const std::vector<Cell>& cells = rows_[r].cells;
      // A row can hold fewer cells than there are open columns. The bounds test comes first, and a
      // missing cell shows just its background.
      if (std::size_t(s.index) < cells.size() &&
          (linedFont || !blankText(cells[std::size_t(s.index)].text)))
        canvas.drawText(inner, cells[std::size_t(s.index)].text, format);
      if (lineEachCell) cellLines(cell);
    }
  }
  int bottom = rowTop(int(rows_.size()));
  if (!lineEachCell && !rows_.empty()) {
    canvas.setPen(kGridLine);
    for (const ColumnSpan& s : spans)
      canvas.line({s.x + s.width - 1, captionHeight_}, {s.x + s.width - 1, bottom});
    // Each stroke lies on the last pixel line of its row: with a caption of 20 and a first row of
    // 16 it is at y 35. The loop condition tests spans because front() needs at least one.
    int top = captionHeight_;
    for (std::size_t r = 0; r < rows_.size() && !spans.empty(); ++r) {
      top += rowHeightOf(int(r));
      canvas.line({spans.front().x, top - 1}, {right, top - 1});
    }
  }
  // What no column or row covers.
  gui::Size area = size();
  // This strip takes the full height and the next one stops at its left edge, so they do not
  // overlap. In a 300 by 200 window with right 220 and bottom 150, they are 80 by 200 and 220 by
  // 50.
  if (right < area.width)
    canvas.fillRect({right, 0, area.width - right, area.height}, gui::Window::background());
  if (bottom < area.height && right > 0)
    canvas.fillRect({0, bottom, std::min(right, area.width), area.height - bottom},
                    gui::Window::background());
  canvas.restore();
}

// Called from within paint's cell loop. The text is black and left-aligned whatever the column's
// alignment or the cell's style, and the frame comes last so that neither the fill nor the text
// covers it.
void Grid::paintEditor(gui::Canvas& canvas, gui::Rect cell) {
  canvas.fillRect(cell, editor_->background);
  canvas.setTextColor(gui::RGB(0, 0, 0));
  gui::Rect inner{cell.left + 2, cell.top, std::max(0, cell.width - 4), cell.height};
  canvas.drawText(inner, editor_->text(),
                  gui::DT_LEFT | gui::DT_SINGLELINE | gui::DT_VCENTER | gui::DT_NOPREFIX);
  gui::Rect frame = cell;
  canvas.frameRect(frame, gui::Brush(gui::RGB(0, 0, 0)));
}

void registerGridClasses() {
  registerEditClasses();
  registerColumnClasses();
  registerArrayServerClass();
  using xbase::Value;
  auto def = xbase::defineClass<Grid>("BBROWSER");
  colorProperty(def, "SELECTEDFOREGROUND", &Grid::selectedForeground);
  brushProperty(def, "SELECTEDBACKGROUND", &Grid::selectedBackground);
  colorProperty(def, "CURRENTFOREGROUND", &Grid::currentForeground);
  brushProperty(def, "CURRENTBACKGROUND", &Grid::currentBackground);
  colorProperty(def, "DELETEDFOREGROUND", &Grid::deletedForeground);
  def.inherits("WINDOW")
      .factory([](gui::Window* owner, int id) {
        auto grid = gui::create<Grid>(owner, id);
        return grid.get();
      })
      .method("USE",
              [](Grid& g, Value server) {
                // A table is tried first, then an array server; any other value, NIL included,
                // returns false. The array server is passed on as a shared pointer taken from the
                // object itself.
                if (auto* table = server.objectAs<table::DbServer>()) return g.use(*table);
                if (auto* array = server.objectAs<ArrayServer>())
                  return g.use(array->weak_from_this().lock());
                return false;
              })
      .method("REFRESH", &Grid::refresh)
      .method("REFRESHCURRENT", &Grid::refreshCurrent)
      .method("REDRAW", [](Grid& g) { g.invalidate(); })
      .method("GOTOP", &Grid::goTop)
      .method("GOBOTTOM", &Grid::goBottom)
      .method("GOTO", [](Grid& g, std::int64_t id) { return g.goToRecord(id); })
      .method("SKIP",
              [](Grid& g, Value n) { g.skip(n.isNumber() ? std::int64_t(n.asNumber()) : 1); })
      .method("CLEAR",
              [](Grid& g, Value repaint) { g.clear(repaint.isLogic() && repaint.asLogic()); })
      .method("OPENCOLUMN",
              [](Grid& g, Value source, int position) {
                auto c = g.openColumn(source, position);
                return c ? Value(std::static_pointer_cast<xbase::Object>(c)) : Value();
              })
      .method("GETOPENCOLUMN",
              [](Grid& g, int position) {
                Column* c = g.getOpenColumn(position);
                return c ? Value::checked(*c) : Value();
              })
      .method("GETCOLUMN",
              [](Grid& g, Value which) {
                // A number is a position among the open columns and loses its fraction, so 2.9
                // means 2. A symbol or string is looked up as a name, and other types give NIL.
                Column* c = which.isNumber()   ? g.getOpenColumn(int(which.asNumber()))
                            : which.isSymbol() ? g.findColumn(which.asSymbol())
                            : which.isString() ? g.findColumn(xbase::Symbol(which.asString()))
                                               : nullptr;
                return c ? Value::checked(*c) : Value();
              })
      .access("COLUMNOPENCOUNT", &Grid::columnOpenCount)
      .access("COLUMNOPENLIST",
              [](Grid& g) {
                // A new array is built at each read, so adding to or removing from it leaves the
                // grid's columns as they are.
                xbase::Array list;
                for (auto& c : g.openColumns()) list.add(Value::checked(*c));
                return list;
              })
      .access("COLUMNCOUNT", [](Grid& g) { return int(g.columnList().size()); })
      .access("CURRENTCOLUMN", &Grid::currentColumn)
      .assign("CURRENTCOLUMN", [](Grid& g, int p) { g.setCurrentColumn(p); })
      .access("FREEZE", &Grid::freeze)
      .assign("FREEZE", [](Grid& g, int n) { g.setFreeze(n); })
      .access("GETROWNO", [](Grid& g) { return g.cursorRow() + 1; })
      .property("EDITABLE", &Grid::editable)
      .property("AUTOEDIT", &Grid::autoEdit)
      .access("CAPTIONHEIGHT", &Grid::captionHeight)
      .assign("CAPTIONHEIGHT", [](Grid& g, int px) { g.setCaptionHeight(px); })
      .access("COLUMNLIST",
              [](Grid& g) {
                xbase::Array list;
                for (auto& c : g.columnList()) list.add(Value::checked(*c));
                return list;
              })
      .method("RECALCULATE", &Grid::recalculate)
      .method(
          "SETCONTEXTMENU",
          [](Grid& g, gui::Menu* data, gui::Menu* caption, gui::Menu* frozen, gui::Menu* empty) {
            // The four places in this order; each menu object as given (NIL: none).
            gui::Menu* menus[] = {data, caption, frozen, empty};
            // The index is cast straight to MenuPlace, so the array above must keep the order of
            // that enum's values.
            for (int i = 0; i < 4; ++i)
              g.setContextMenu(Grid::MenuPlace(i),
                               menus[i] ? menus[i]->weak_from_this().lock() : nullptr);
          })
      .access("KEYCOMMAND", [](Grid& g) { return Value(std::make_shared<KeyCommandList>(g)); })
      .property("CURRENTMODE", &Grid::currentMode)
      .access("FONT", [](Grid& g) { return fontValue(g.cellFont()); })
      .assign("FONT",
              [](Grid& g, gui::Font* f) {
                if (f) g.setCellFont(*f);
              })
      .access("CAPTIONVIEW",
              [](Grid& g) {
                // The style object is made afresh at each read. Replacing a setting in it reaches
                // the grid only when the object is assigned back.
                auto style = std::make_shared<ViewStyle>(g.captionForeground, g.captionBackground,
                                                         g.captionAlign);
                style->font = g.captionFont;
                return Value(style);
              })
      .assign("CAPTIONVIEW",
              [](Grid& g, ViewStyle* s) {
                // NIL is replaced by a default-built style, so assigning it resets all four
                // caption settings at once.
                ViewStyle none;
                if (!s) s = &none;
                g.captionForeground = s->foreground;
                g.captionBackground = s->background;
                g.captionAlign = s->alignment;
                g.captionFont = s->font;
                g.invalidate();
              })
      .access("VARIABLEROWHEIGHT", &Grid::variableRowHeights)
      .assign("VARIABLEROWHEIGHT", [](Grid& g, bool on) { g.setVariableRowHeights(on); })
      .method("ENABLECOLUMNMOVE", [](Grid& g, Value on) { g.columnMoveEnabled = switchedOn(on); })
      .method("ENABLECOLUMNRESIZE",
              [](Grid& g, Value on) { g.columnResizeEnabled = switchedOn(on); })
      .method("ENABLEINACTIVESELECTION",
              [](Grid& g, Value on) {
                g.inactiveSelection = switchedOn(on);
                g.invalidate();
              })
      .method("COLUMNMOVE",
              [](Grid& g, Column* c, int from, int to) {
                // The qualified name runs Grid's own columnMoved even where a subclass overrides
                // it, so an override can call COLUMNMOVE for the default handling without
                // re-entering itself.
                if (c) g.Grid::columnMoved(*c, from, to);
              })
      .method("COLUMNRESIZE", [](Grid& g, Column* c, int oldWidth, int newWidth) {
        if (c) g.Grid::columnResized(*c, oldWidth, newWidth);
      });
}

}  // namespace grid
