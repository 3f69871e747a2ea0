// DLGBITMAP: the modal map window. It shows a map picture from a bitmap file stretched over its
// canvas and draws on it one line between two points (line mode) or a set of points, each with
// a line to the own station (point mode). The owner does all geography and hands over a file
// name, a title and pixels of the drawing area (640 x 480 with the named global MAPSSIZESMALL,
// else 800 x 600), counted from its lower-left corner as the map position conversion gives them.
// F5 prints the window, Esc ends it; a missing file ends it with a warning. GUI thread only.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/dialogs/dlgbitmap_vo.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/canvas.h"

namespace framework {

class DLGBITMAP : public DLGBITMAP_VO {
 public:
  // Window and drawing sizes follow MAPSSIZESMALL as it is at construction.
  explicit DLGBITMAP(gui::Window* owner, const std::string* title = nullptr);
  xbase::Symbol className() const override;

  // The write-only properties, stored unchanged.
  void setBitmap(std::string path) { bitmap_ = std::move(path); }
  // BMPTITEL: the caption too.
  void setTitle(const std::string& title);
  void setLine(gui::Point from, gui::Point to) {
    from_ = from;
    to_ = to;
  }
  void setX1(int x) { from_.x = x; }
  void setY1(int y) { from_.y = y; }
  void setX2(int x) { to_.x = x; }
  void setY2(int y) { to_.y = y; }
  // SETSHOWMODE: true line mode, false point mode.
  void setLineMode(bool on) { lineMode_ = on; }
  void setPoints(std::vector<gui::Point> points) { points_ = std::move(points); }
  void setOwnX(int x) { own_.x = x; }
  void setOwnY(int y) { own_.y = y; }
  // SETKREISMODE: point mode draws markers only, no lines to the own station.
  void setMarkersOnly(bool on) { markersOnly_ = on; }

  const std::string& bitmap() const { return bitmap_; }
  // The drawing area the coordinates refer to.
  gui::Size drawingSize() const { return drawing_; }

  // Point mode's figures on `canvas`: white lines to the own station, white markers.
  void DRAWDXCC(gui::Canvas& canvas);

  void expose(gui::Canvas& canvas, gui::Rect area) override;
  void keyDown(const gui::KeyEvent& e) override;
  void cancel() override;
  std::int64_t dispatch(const gui::Message& m) override;

 private:
  // A point of the drawing area on the canvas: scaled to the canvas, y turned downwards.
  gui::Point toCanvas(gui::Point p) const;
  // More than 3 pixels inside every edge of the drawing area.
  bool markable(gui::Point p) const;
  void marker(gui::Canvas& canvas, gui::Point p) const;
  // Ends the window and tells the user the file is missing.
  void reportMissing();

  std::string bitmap_;
  gui::Point from_, to_, own_;
  bool lineMode_ = true;
  bool markersOnly_ = false;
  std::vector<gui::Point> points_;
  gui::Size drawing_;
  gui::Pen whitePen_;
  gui::Pen redPen_;
  gui::Bitmap picture_;  // the picture of `pictureOf_`
  std::string pictureOf_;
  bool missingReported_ = false;
};

}  // namespace framework
