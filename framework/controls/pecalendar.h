// PECALENDAR: a month calendar that draws itself: a header band with the month name, the year
// and two arrows over a grid of seven columns and seven rows, the weekday names (Saturday and
// Sunday red) above six week rows of day numbers. One day, the current date, is highlighted.
// Arrows, Page Up/Down, Home and End move it; a click picks a day of the month on display or,
// in the header, moves a month, opens the month menu or a year field with a spinner. Enter or
// a double-click on a day stores the date in the owner's DSELECTED and closes the owner; Escape
// closes it without. Moves within the month repaint the two cells concerned, others the whole
// control. Weeks begin on Monday with FIRSTDAYOFTHEWEEK 2, on Sunday otherwise. GUI thread.
#pragma once

#include "platform/gui/custom_control.h"
#include "platform/gui/geometry.h"
#include "platform/xbase/date.h"

namespace framework {

class PECALENDARSLE;

class PECALENDAR : public gui::CustomControl {
 public:
  PECALENDAR(gui::Window* owner, int id, gui::Point origin = {}, gui::Size size = {},
             std::uint32_t style = 0);
  xbase::Symbol className() const override;

  xbase::Date CURRENTDATE() const { return current_; }
  // Moves the highlight to `d`; the month on display follows.
  void CURRENTDATE(xbase::Date d);
  void FIRSTDAYOFTHEWEEK(std::uint32_t day) { firstDay_ = day; }
  std::uint32_t FIRSTDAYOFWEEK() const { return firstDay_; }
  int CASTDATE2COLUMN(xbase::Date d) const;
  xbase::Date CASTROWCOL2DATE(int row, int column) const;
  int CURRENTCOLUMNNUMBER() const { return CASTDATE2COLUMN(current_); }
  int CURRENTROWNUMBER() const;

  void MOVEDAYS(int n);
  void MOVEMONTHS(int n);
  void MOVEYEARS(int n);
  void MOVEFIRSTOFMONTH();
  void MOVELASTOFMONTH();

  // The month menu at the month name; the year field over the year; the typed year applied
  // (brought into 1752-2999) and the field closed.
  void EDITMONTH();
  void EDITYEAR();
  void HANDLEYEARSLE();
  // The open year field and its spinner; null when closed.
  PECALENDARSLE* yearField() const;
  gui::Window* yearSpinner() const;

  // Geometry, top-left pixels: a cell (row 0 the weekday names, 1-6 the weeks; columns 1-7),
  // the grid's right edge, the month name's and the year's places in the header.
  gui::Rect cellRect(int row, int column) const;
  int gridRight() const { return gridWidth_; }
  gui::Rect monthZone() const { return monthZone_; }
  gui::Rect yearZone() const { return yearZone_; }

  std::int64_t dispatch(const gui::Message& m) override;
  void keyDown(const gui::KeyEvent& e) override;
  void resized() override;
  void expose(gui::Canvas& canvas, gui::Rect area) override;

 private:
  // Weeks begin on Monday (2) or Sunday (1).
  int weekStart() const { return firstDay_ == 2 ? 2 : 1; }
  int columnWidth() const { return gridWidth_ / 7; }
  int rowHeight() const { return gridHeight_ / 7; }
  void layOut();
  void moveInPlace(xbase::Date d);
  void moveFull(xbase::Date d);
  void select();
  void closeOwner();
  void clicked(gui::Point p);
  void doubleClicked(gui::Point p);
  // The day of the month on display under `p`; the empty date elsewhere.
  xbase::Date dayAt(gui::Point p) const;
  void yearSpun(int position, int delta);

  void DRAW3DBOX(gui::Canvas& canvas, gui::Rect box) const;
  void DRAWOUTLINE(gui::Canvas& canvas) const;
  void DRAWDAYS(gui::Canvas& canvas);
  void DRAWARROWS(gui::Canvas& canvas) const;
  void HIGHLIGHTDAY(gui::Canvas& canvas) const;

  xbase::Date current_;
  std::uint32_t firstDay_ = 0;
  int gridWidth_ = 0;   // a multiple of 7
  int gridHeight_ = 0;  // a multiple of 6
  gui::Rect monthZone_;
  gui::Rect yearZone_;
  gui::Handle yearField_ = gui::kNoHandle;
  gui::Handle spinner_ = gui::kNoHandle;
};

}  // namespace framework
