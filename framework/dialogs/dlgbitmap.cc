/*
 * Turns a map file and points in drawing-area pixels into a painted window. Painting runs through
 * expose: the base paints first, the picture is stretched over the canvas, then the line or the
 * point figures go on top, converted by toCanvas. The picture is kept together with the file name
 * it was loaded from. A missing file stops the paint, and a message posted to the window leads
 * through dispatch to the warning and the end of the dialog.
 */
#include "framework/dialogs/dlgbitmap.h"

#include "framework/global_store.h"
#include "framework/window_helpers.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/message_box.h"
#include "platform/gui/messages.h"
#include "platform/os/file_ops.h"
#include "platform/os/paths.h"
#include "platform/xbase/object_model.h"

namespace framework {

namespace {

// Posted to itself: a paint must not open a box, so the missing file is reported after it.
constexpr std::uint32_t kReportMissing = gui::WM_USER + 0x123;
constexpr int kMarkerMargin = 3;

}  // namespace

DLGBITMAP::DLGBITMAP(gui::Window* owner, const std::string* title)
    : DLGBITMAP_VO(owner),
      whitePen_(gui::predefinedColor(gui::COLORWHITE)),
      redPen_(gui::predefinedColor(gui::COLORRED), 1, gui::PenStyle::kSolid) {
  if (title) setTitle(*title);
  const xbase::Value small = GETGLOBAL(xbase::Symbol("MAPSSIZESMALL"));
  // A MAPSSIZESMALL that holds no logic value counts as false and gives the large window.
  if (small.isLogic() && small.asLogic()) {
    drawing_ = {640, 480};
    setSize({649, 508});
  } else {
    drawing_ = {800, 600};
    setSize({808, 630});
  }
  // Centring comes last because it depends on the size set just before.
  CENTERWINDOW(this);
}

xbase::Symbol DLGBITMAP::className() const {
  static const xbase::Symbol name("DLGBITMAP");
  return name;
}

void DLGBITMAP::setTitle(const std::string& title) {
  setCaption(title);
}

// With an 800 x 600 drawing area on a 400 x 300 canvas, (200, 150) becomes x = 200 * 400 / 800 =
// 100 and y = 300 - 150 * 300 / 600 = 225. Multiplying before the integer division keeps the
// fraction from being lost early.
gui::Point DLGBITMAP::toCanvas(gui::Point p) const {
  const gui::Size canvas = size();
  return {p.x * canvas.width / drawing_.width,
          canvas.height - p.y * canvas.height / drawing_.height};
}

// For a drawing width of 800, x passes from 4 to 796.
bool DLGBITMAP::markable(gui::Point p) const {
  return p.x > kMarkerMargin && p.y > kMarkerMargin && drawing_.width - p.x > kMarkerMargin &&
         drawing_.height - p.y > kMarkerMargin;
}

void DLGBITMAP::marker(gui::Canvas& canvas, gui::Point p) const {
  const gui::Point c = toCanvas(p);
  canvas.setBrush(gui::Brush::predefined(6));
  canvas.ellipse({c.x - kMarkerMargin, c.y - kMarkerMargin, 2 * kMarkerMargin, 2 * kMarkerMargin});
}

void DLGBITMAP::DRAWDXCC(gui::Canvas& canvas) {
  canvas.setPen(whitePen_);
  for (const gui::Point& p : points_) {
    if (!markersOnly_) canvas.line(toCanvas(p), toCanvas(own_));
    if (markable(p)) marker(canvas, p);
  }
  canvas.setPen(redPen_);
}

void DLGBITMAP::expose(gui::Canvas& canvas, gui::Rect area) {
  DLGBITMAP_VO::expose(canvas, area);
  if (!os::fileExists(bitmap_)) {
    if (!missingReported_) {
      // Set before posting, so repeated paints do not queue a second warning.
      missingReported_ = true;
      gui::postMessage(handle(), kReportMissing);
    }
    return;
  }
  // The file is read again only when the name changes, not at each repaint.
  if (pictureOf_ != bitmap_) {
    picture_ = gui::Bitmap::fromFile(os::resolvePath(bitmap_));
    pictureOf_ = bitmap_;
  }
  canvas.stretchBitmap(picture_, canvasArea());
  canvas.setPen(redPen_);
  if (lineMode_) {
    canvas.line(toCanvas(from_), toCanvas(to_));
    marker(canvas, from_);
    if (markable(to_)) marker(canvas, to_);
  } else {
    DRAWDXCC(canvas);
  }
}

void DLGBITMAP::reportMissing() {
  endDialog(1);
  gui::messageBox(nullptr, bitmap_ + " not found.", "Velmar Map ", gui::MB_ICONWARNING);
}

void DLGBITMAP::keyDown(const gui::KeyEvent& e) {
  if (e.keyCode() == gui::VK_F5 && !e.withAlt()) gui::printWindow(*this);
  DLGBITMAP_VO::keyDown(e);
}

void DLGBITMAP::cancel() {
  // A PSHCANCEL method on the object takes over the ending; result 1 applies only without one.
  if (xbase::hasMethod(*this, xbase::Symbol("PSHCANCEL")))
    xbase::send(*this, xbase::Symbol("PSHCANCEL"), {});
  else
    endDialog(1);
}

std::int64_t DLGBITMAP::dispatch(const gui::Message& m) {
  if (m.msg == kReportMissing) {
    reportMissing();
    return 0;
  }
  return DLGBITMAP_VO::dispatch(m);
}

}  // namespace framework
