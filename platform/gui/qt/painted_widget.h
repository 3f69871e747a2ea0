// Widgets whose face the model paints: the window's paintTo on a PainterCanvas, for plain and
// custom windows, owner-drawn buttons, dialogs and top-level windows.
#pragma once

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include "platform/gui/desktop.h"
#include "platform/gui/qt/painter_canvas.h"
#include "platform/gui/qt/screen_impl.h"
#include "platform/gui/window.h"
#include "platform/xbase/error_handler.h"

namespace gui::qt {

template <typename Base>
class Painted : public Base {
 public:
  Painted(Handle h, QWidget* parent) : Base(parent), handle_(h) {}
  // The sub-window a document lies in sizes itself to this.
  QSize sizeHint() const override { return Base::size(); }
  // A kept widget shows the next window it is given to (kept_widgets.h).
  void setHandle(Handle h) { handle_ = h; }

 protected:
  void paintEvent(QPaintEvent* e) override { paintModelWindow(handle_, *this, e->rect()); }

 private:
  Handle handle_;
};

}  // namespace gui::qt
