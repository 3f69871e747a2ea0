// The grid's widget: the grid paints its caption row and the rows it shows itself (its expose on
// the widget's canvas), so the widget never holds the data. While a cell is edited, a line edit
// over the cell shows the model's editor text, selection and caret; it takes keys and clicks for
// the grid like every other widget (the input filter), never editing by itself. A combo edit
// has a choice button that opens its choice, as F4 does. A vertical bar
// at the right edge shows the grid's thumb; clicks on it reach the grid as WM_VSCROLL.
#include <QLineEdit>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>

#include "platform/grid/grid.h"
#include "platform/gui/qt/fonts.h"
#include "platform/gui/qt/painted_widget.h"
#include "platform/gui/qt/screen_impl.h"

namespace gui::qt {
namespace {

class GridWidget : public Painted<QWidget> {
 public:
  GridWidget(Handle h, QWidget* parent)
      : Painted<QWidget>(h, parent),
        editor(new QLineEdit(this)),
        choice(new QToolButton(this)),
        bar(new QScrollBar(Qt::Vertical, this)) {
    editor->hide();
    choice->hide();
    choice->setArrowType(Qt::DownArrow);
    choice->setFocusPolicy(Qt::NoFocus);
    editor->setFrame(false);
    editor->setContextMenuPolicy(Qt::NoContextMenu);
    editor->setAttribute(Qt::WA_InputMethodEnabled, false);
    bar->hide();
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setRange(0, kThumbRange);
    bar->setPageStep(kThumbRange / 10);
  }

  // The grid takes a dropped thumb as a position of 0-100.
  static constexpr int kThumbRange = 100;
  QLineEdit* editor;
  QToolButton* choice;  // of a combo edit
  QScrollBar* bar;
  bool dragging = false;  // the thumb follows the mouse until it is dropped
  int repaints = -1;      // the grid's repaint count last shown
  bool focused = false;
};

// The cell being edited, in the grid's pixels; empty when it is not shown.
QRect editedCell(const grid::Grid& g) {
  const int row = g.cursorRow();
  const int column = g.currentColumn() - 1;
  if (row < 0 || column < 0) return {};
  for (const grid::ColumnSpan& s : g.visibleColumns())
    if (s.index == column)
      return {s.x, g.captionHeight() + row * g.rowHeight(), s.width, g.rowHeight()};
  return {};
}

void hideEditor(GridWidget& w) {
  w.choice->hide();
  if (!w.editor->isVisible()) return;
  // Focus stays on the grid, not on whatever widget Qt would pick next.
  const bool hadFocus = w.editor->hasFocus();
  w.setFocusProxy(nullptr);
  if (hadFocus) w.setFocus(Qt::OtherFocusReason);
  w.editor->hide();
}

void showEditor(const grid::Grid& g, GridWidget& w) {
  const grid::EditControl* e = g.editor();
  const QRect cell = e ? editedCell(g) : QRect();
  if (!e || cell.isEmpty()) {
    hideEditor(w);
    return;
  }
  QLineEdit& line = *w.editor;
  // Inside the frame the grid draws round the cell; a combo edit's button at its right end.
  QRect inside = cell.adjusted(1, 1, -1, -1);
  if (dynamic_cast<const grid::ComboEdit*>(e)) {
    const int side = std::min({inside.height(), 14, inside.width() / 2});
    const QRect button(inside.right() - side + 1, inside.top(), side, inside.height());
    if (w.choice->geometry() != button) w.choice->setGeometry(button);
    w.choice->show();
    inside.setRight(button.left() - 1);
  } else {
    w.choice->hide();
  }
  if (line.geometry() != inside) line.setGeometry(inside);
  const QFont font = toQFont(g.cellFont());
  if (line.font() != font) line.setFont(font);
  QPalette palette = line.palette();
  palette.setBrush(QPalette::Base, toQBrush(e->background));
  palette.setColor(QPalette::Text, Qt::black);
  if (line.palette() != palette) line.setPalette(palette);
  const QString text = qs(e->text());
  if (line.text() != text) line.setText(text);
  const int start = int(e->selectionStart());
  const int end = int(e->selectionEnd());
  if (start == end) {
    if (line.hasSelectedText()) line.deselect();
    if (line.cursorPosition() != end) line.setCursorPosition(end);
  } else if (line.selectionStart() != start || line.selectionLength() != end - start) {
    line.setSelection(start, end - start);
  }
  if (!line.isVisible()) {
    line.show();
    w.setFocusProxy(&line);
    if (w.hasFocus() || g.hasFocus()) line.setFocus(Qt::OtherFocusReason);
  }
}

void showBar(const grid::Grid& g, GridWidget& w) {
  QScrollBar& bar = *w.bar;
  const bool shown = g.source() && !g.rows().empty();
  if (!shown) {
    bar.hide();
    return;
  }
  const int extent = bar.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &bar);
  const QRect place(w.width() - extent, 0, extent, w.height());
  if (bar.geometry() != place) bar.setGeometry(place);
  if (!w.dragging) bar.setValue(int(g.scrollPosition() * GridWidget::kThumbRange + 0.5));
  bar.show();
}

// Pixels either side of a caption's right edge where the grid takes a drag as a resize.
constexpr int kResizeGrip = 3;

// The resize cursor where a drag would resize a column.
void showResizeCursor(const grid::Grid& g, QWidget& w, QPoint p) {
  bool grip = false;
  if (g.columnResizeEnabled && p.y() >= 0 && p.y() < g.captionHeight())
    for (const grid::ColumnSpan& s : g.visibleColumns())
      grip = grip || std::abs(p.x() - (s.x + s.width)) <= kResizeGrip;
  if (grip && w.cursor().shape() != Qt::SplitHCursor) w.setCursor(Qt::SplitHCursor);
  if (!grip && w.testAttribute(Qt::WA_SetCursor)) w.unsetCursor();
}

}  // namespace

bool isGrid(Window& w) {
  return dynamic_cast<grid::Grid*>(&w) != nullptr;
}

QWidget* makeGridWidget(Window& w, QWidget* parent) {
  return new GridWidget(w.handle(), parent);
}

void updateGridWidget(Window& w, QWidget* widget) {
  auto& g = static_cast<grid::Grid&>(w);
  auto& gw = static_cast<GridWidget&>(*widget);
  // The grid counts its repaints; focus decides whether it shows its cursor row.
  const bool focused = g.hasFocus();
  if (g.repaints() != gw.repaints || focused != gw.focused ||
      (w.invalidRect().width > 0 && w.invalidRect().height > 0)) {
    gw.repaints = g.repaints();
    gw.focused = focused;
    gw.update();
  }
  showEditor(g, gw);
  showBar(g, gw);
}

bool gridMouse(Window& w, QWidget& widget, std::uint32_t msg, std::uint64_t, QPoint p) {
  auto& gw = static_cast<GridWidget&>(widget);
  if (gw.choice->isVisible() && gw.choice->geometry().contains(p)) {
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK) {
      modelAction([h = w.handle()] {
        auto* g = dynamic_cast<grid::Grid*>(findWindow(h));
        if (auto* combo = g ? dynamic_cast<grid::ComboEdit*>(g->editor()) : nullptr)
          combo->openChoice();
      });
    }
    return true;
  }
  QScrollBar& bar = *gw.bar;
  const bool onBar = bar.isVisible() && bar.geometry().contains(p);
  if (msg == WM_MOUSEMOVE && !gw.dragging) showResizeCursor(static_cast<grid::Grid&>(w), gw, p);
  if (!onBar && !gw.dragging) return false;
  const BarHit hit = hitScrollBar(bar, p - bar.pos());
  const Handle h = w.handle();
  auto scroll = [h](int code, int position) {
    deliverInput(h, WM_VSCROLL, MAKEWPARAM(std::uint32_t(code), std::uint32_t(position)), 0);
  };
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (hit.code == SB_THUMBTRACK)
        gw.dragging = true;
      else if (hit.code >= 0)
        scroll(hit.code, 0);
      break;
    case WM_MOUSEMOVE:
      if (gw.dragging) bar.setValue(hit.thumbValue);
      break;
    case WM_LBUTTONUP:
      if (gw.dragging) {
        gw.dragging = false;
        scroll(SB_THUMBPOSITION, hit.thumbValue);
        scroll(SB_ENDSCROLL, 0);
      }
      break;
    default:
      break;
  }
  return true;
}

}  // namespace gui::qt
