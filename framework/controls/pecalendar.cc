/*
 * Shows one month as a grid of days and lets the user move through dates and choose one. current_
 * is the centre of it: keys, clicks, the month menu and the year field all change it through
 * moveInPlace, which repaints two cells, or moveFull, which repaints everything. Painting also
 * records where the month and year texts stand, and clicks in the header are tested against those
 * zones. Choosing a day hands it to the owner's DSELECTED and then asks the owner to close.
 */
#include "framework/controls/pecalendar.h"

#include <memory>
#include <string>

#include "framework/controls/calendar_dates.h"
#include "framework/controls/pecalendarsle.h"
#include "platform/gui/canvas.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/menus.h"
#include "platform/gui/spinner.h"
#include "platform/os/time_zone.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"

namespace framework {
namespace {

constexpr int kHeaderHeight = 25;
// The month menu uses twelve commands in a row from here, 3001 for January to 3012 for December,
// and dispatch turns them back into months.
constexpr int kFirstMonthCommand = 3001;
constexpr int kSpinnerId = 1102;
const gui::Color kWeekendColor = gui::RGB(255, 0, 0);
const gui::Color kGreyLine = gui::RGB(128, 128, 128);

// The face the grid's texts are drawn in: the system's variable-pitch sans face.
gui::Font gridFont() {
  return gui::Font("MS Sans Serif", 8);
}

std::string twoPlaces(int day) {
  // Pads on the left, so 5 becomes " 5" and takes two places like 15.
  return xbase::PADL(std::to_string(day), 2);
}

gui::Rect movedDown(gui::Rect r, int by) {
  return {r.left, r.top + by, r.width, r.height};
}

}  // namespace

PECALENDAR::PECALENDAR(gui::Window* owner, int id, gui::Point origin, gui::Size size,
                       std::uint32_t style)
    : gui::CustomControl(owner, id, origin, size, style), current_(xbase::DATE()) {
  const int locale = os::firstDayOfWeek();
  firstDay_ = locale == 1 || locale == 2 ? std::uint32_t(locale) : 0;
  setBackground(gui::Brush::system(gui::COLOR_BTNFACE));
  layOut();
}

xbase::Symbol PECALENDAR::className() const {
  static const xbase::Symbol name("PECALENDAR");
  return name;
}

// Rounds the grid down to whole columns and rows: 200 by 160 gives a width of 28 * 7 = 196 and,
// after the 25 of the header, a height of 22 * 6 = 132. A control lower than its header gets
// height 0, not a negative one.
void PECALENDAR::layOut() {
  const gui::Size s = size();
  gridWidth_ = s.width / 7 * 7;
  gridHeight_ = std::max(0, s.height - kHeaderHeight) / 6 * 6;
}

void PECALENDAR::resized() {
  layOut();
  invalidate();
}

// Columns count from 1, while row 0 holds the weekday names and the days start in row 1.
gui::Rect PECALENDAR::cellRect(int row, int column) const {
  return {(column - 1) * columnWidth(), kHeaderHeight + row * rowHeight(), columnWidth(),
          rowHeight()};
}

int PECALENDAR::CASTDATE2COLUMN(xbase::Date d) const {
  return dateColumn(d, weekStart());
}

xbase::Date PECALENDAR::CASTROWCOL2DATE(int row, int column) const {
  return cellDate(current_, row, column, weekStart());
}

int PECALENDAR::CURRENTROWNUMBER() const {
  return dateRow(current_, weekStart());
}

// --- Moves ---

void PECALENDAR::moveInPlace(xbase::Date d) {
  // Only the cells of the old and the new day are painted again.
  invalidate(cellRect(CURRENTROWNUMBER(), CURRENTCOLUMNNUMBER()));
  // The old cell has to be invalidated before this line, because its row and column are worked out
  // from current_. The new day must lie in the same month, since neither the header nor the other
  // days are repainted.
  current_ = d;
  invalidate(cellRect(CURRENTROWNUMBER(), CURRENTCOLUMNNUMBER()));
}

// For moves that may change the month: the header and the place of every day can differ, so
// nothing of the old picture is kept.
void PECALENDAR::moveFull(xbase::Date d) {
  current_ = d;
  invalidate();
}

void PECALENDAR::CURRENTDATE(xbase::Date d) {
  // An empty date would leave no month to draw, and an unchanged one needs no painting.
  if (d.empty() || d == current_) return;
  if (sameMonth(d, current_))
    moveInPlace(d);
  else
    moveFull(d);
}

void PECALENDAR::MOVEDAYS(int n) {
  // Leaving the month is handled there: one day after 31 January falls in February and repaints
  // everything.
  CURRENTDATE(current_ + n);
}

void PECALENDAR::MOVEFIRSTOFMONTH() {
  // The first day is in the month already shown, so two cells are enough; the same holds for the
  // last day below.
  moveInPlace(firstOfMonth(current_));
}

void PECALENDAR::MOVELASTOFMONTH() {
  moveInPlace(lastOfMonth(current_));
}

void PECALENDAR::MOVEMONTHS(int n) {
  moveFull(addMonths(current_, n));
}

void PECALENDAR::MOVEYEARS(int n) {
  moveFull(addYears(current_, n));
}

// --- Choosing and closing ---

void PECALENDAR::select() {
  // An owner without an assignable DSELECTED is simply closed. The date is handed over first,
  // while the owner is sure to be there.
  if (gui::Window* o = owner(); o && xbase::hasAssign(*o, xbase::Symbol("DSELECTED")))
    xbase::set(*o, xbase::Symbol("DSELECTED"), xbase::Value(current_));
  closeOwner();
}

void PECALENDAR::closeOwner() {
  // Posted, not sent, so the handler that led here finishes before the owner takes up the close
  // and this control with it.
  if (gui::Window* o = owner()) gui::postMessage(*o, gui::WM_CLOSE);
}

// --- Month menu and year field ---

void PECALENDAR::EDITMONTH() {
  // Only opens the menu; the choice comes back to dispatch as WM_COMMAND. The names are taken from
  // dates in 2000, where the year has no meaning. The menu hangs below the month text, at the zone
  // recorded by the last painting.
  auto menu = std::make_shared<gui::Menu>();
  for (int month = 1; month <= 12; ++month)
    menu->addItem(nullptr, kFirstMonthCommand + month - 1, xbase::Symbol(),
                  gui::Caption{0, xbase::CMONTH(xbase::Date::fromYmd(2000, month, 1))});
  trackPopupMenu(menu, nullptr,
                 clientToScreen({monthZone_.left, monthZone_.top + monthZone_.height}));
}

// Lays an edit field with a spinner over the year in the header. Nothing is applied here: when the
// calendar gets the focus back, HANDLEYEARSLE reads the field and removes both windows.
void PECALENDAR::EDITYEAR() {
  // One year field at a time; a second would overwrite the handles of the first.
  if (yearField()) return;
  auto field = gui::create<PECALENDARSLE>(
      this, -1, gui::WS_CHILD | gui::WS_BORDER | gui::WS_TABSTOP | gui::ES_AUTOHSCROLL);
  const gui::Rect at{yearZone_.left, yearZone_.top, yearZone_.width + 1, yearZone_.height};
  field->setRect(at);
  field->setFocusSelect(gui::Edit::FocusSelect::kAll);
  field->OBEYFOCUS(true);
  field->PROCESSENTERKEY(true);
  auto spinner = gui::create<gui::VerticalSpinner>(this, kSpinnerId, gui::UDS_ARROWKEYS);
  spinner->setRect({at.left + at.width, at.top + at.height - 20, 20, 20});
  spinner->setRange(kCalendarFirstYear, kCalendarLastYear);
  spinner->setPosition(xbase::YEAR(current_));
  spinner->setBuddy(field.get());
  // Handles are kept instead of pointers, so a lookup after the window is gone finds nothing
  // rather than a dead object.
  yearField_ = field->handle();
  spinner_ = spinner->handle();
  field->setText(xbase::STR(double(xbase::YEAR(current_)), 4));
  field->show(gui::SW_SHOWNORMAL);
  spinner->show(gui::SW_SHOWNORMAL);
  // Last, when field and spinner are complete and visible, since the focus decides how long the
  // editing lasts.
  field->setFocus();
}

PECALENDARSLE* PECALENDAR::yearField() const {
  // Null both when no window has the handle and when it is of another type, so callers need a
  // single test.
  return dynamic_cast<PECALENDARSLE*>(gui::findWindow(yearField_));
}

gui::Window* PECALENDAR::yearSpinner() const {
  return gui::findWindow(spinner_);
}

// Ends the year editing and moves by the difference: 2030 typed over 2024 moves 6 years. Without
// an open field it does nothing, so it can run on each focus gain.
void PECALENDAR::HANDLEYEARSLE() {
  PECALENDARSLE* field = yearField();
  if (!field) return;
  const int year = xbase::YEAR(current_);
  const int typed = typedYear(field->currentText(), year);
  // Cleared before the field is destroyed: if that returns the focus here, the nested call finds
  // no field and leaves.
  yearField_ = gui::kNoHandle;
  field->destroy();
  if (gui::Window* s = yearSpinner()) s->destroy();
  spinner_ = gui::kNoHandle;
  MOVEYEARS(typed - year);
}

void PECALENDAR::yearSpun(int position, int delta) {
  // The notice carries the position before the step, so the step is added to show the new year.
  if (PECALENDARSLE* field = yearField()) field->setText(std::to_string(position + delta));
}

// --- Input ---

void PECALENDAR::keyDown(const gui::KeyEvent& e) {
  switch (e.keyCode()) {
    case gui::VK_LEFT:
      MOVEDAYS(-1);
      break;
    case gui::VK_RIGHT:
      MOVEDAYS(1);
      break;
    case gui::VK_UP:
      // Seven days keep the weekday, so the mark stays in its column even when the month changes.
      MOVEDAYS(-7);
      break;
    case gui::VK_DOWN:
      MOVEDAYS(7);
      break;
    case gui::VK_PRIOR:
      MOVEMONTHS(-1);
      break;
    case gui::VK_NEXT:
      MOVEMONTHS(1);
      break;
    case gui::VK_HOME:
      MOVEFIRSTOFMONTH();
      break;
    case gui::VK_END:
      MOVELASTOFMONTH();
      break;
    default:
      break;
  }
}

// With columns 30 wide and rows 20 high, the point (70, 70) gives row (70 - 25) / 20 = 2 and
// column 70 / 30 + 1 = 3. The header, the weekday names and cells outside the current month give
// an empty date.
xbase::Date PECALENDAR::dayAt(gui::Point p) const {
  // Also keeps the divisions below from a zero width or height, which a very small control can
  // have.
  if (p.y <= kHeaderHeight || columnWidth() <= 0 || rowHeight() <= 0) return {};
  const int row = (p.y - kHeaderHeight) / rowHeight();
  const int column = p.x / columnWidth() + 1;
  if (row < 1 || row > 6 || column < 1 || column > 7) return {};
  const xbase::Date d = CASTROWCOL2DATE(row, column);
  return sameMonth(d, current_) ? d : xbase::Date();
}

void PECALENDAR::clicked(gui::Point p) {
  // Comes first because gaining the focus applies an open year field; the click is then judged
  // against the updated date.
  setFocus();
  // Focus handling can run other code that destroys this window, after which no member may be
  // used.
  if (!alive()) return;
  if (p.y <= kHeaderHeight) {
    auto inside = [&](gui::Rect z) {
      return p.x >= z.left && p.x <= z.left + z.width && p.y >= z.top && p.y <= z.top + z.height;
    };
    // The outer 20 pixels on each side belong to the arrows and are tested first, so they win if a
    // long header text reaches into them.
    if (p.x < 20)
      MOVEMONTHS(-1);
    else if (p.x > gridRight() - 20)
      MOVEMONTHS(1);
    else if (inside(monthZone_))
      EDITMONTH();
    else if (inside(yearZone_))
      EDITYEAR();
    return;
  }
  // dayAt returns only days of the current month, which is what moveInPlace requires.
  if (const xbase::Date d = dayAt(p); !d.empty() && d != current_) moveInPlace(d);
}

void PECALENDAR::doubleClicked(gui::Point p) {
  // Double clicks on the header or the weekday names must not choose a day and close the owner.
  if (p.y <= kHeaderHeight + rowHeight()) return;
  const xbase::Date d = dayAt(p);
  if (d.empty()) return;
  if (d != current_) moveInPlace(d);
  select();
}

// Turns window messages into the moves above. Messages that are handled completely return at once;
// the rest, among them key releases other than Escape, go on to the base.
std::int64_t PECALENDAR::dispatch(const gui::Message& m) {
  switch (m.msg) {
    case gui::WM_GETDLGCODE: {
      // For keys other than Return the control asks for all input, so arrows and paging keys reach
      // keyDown instead of moving the focus in a dialog.
      if (m.wParam != std::uint64_t(gui::VK_RETURN)) return gui::DLGC_WANTALLKEYS;
      // Asked for the key and again for its character: only the key chooses.
      const auto* asked = reinterpret_cast<const gui::Message*>(m.lParam);
      if (!asked || asked->msg == gui::WM_KEYDOWN) select();
      return gui::DLGC_WANTARROWS;
    }
    case gui::WM_NOTIFY: {
      const auto* header = reinterpret_cast<const gui::NotifyHeader*>(m.lParam);
      if (header && header->code == gui::UDN_DELTAPOS && header->idFrom == kSpinnerId) {
        const auto* delta = reinterpret_cast<const gui::SpinnerDelta*>(m.lParam);
        yearSpun(delta->pos, delta->delta);
      }
      return 0;
    }
    case gui::WM_SETFOCUS: {
      // The base handles the focus first; only then is a year field that is still open read and
      // removed.
      const std::int64_t r = gui::CustomControl::dispatch(m);
      HANDLEYEARSLE();
      return r;
    }
    case gui::WM_COMMAND: {
      const int command = int(gui::LOWORD(m.wParam));
      if (command >= kFirstMonthCommand && command < kFirstMonthCommand + 12)
        MOVEMONTHS(command - kFirstMonthCommand + 1 - xbase::MONTH(current_));
      return 0;
    }
    case gui::WM_KEYUP:
      if (m.wParam == std::uint64_t(gui::VK_ESCAPE)) {
        closeOwner();
        return 0;
      }
      break;
    case gui::WM_LBUTTONUP:
      clicked({gui::GET_X_LPARAM(m.lParam), gui::GET_Y_LPARAM(m.lParam)});
      return 0;
    case gui::WM_LBUTTONDBLCLK:
      doubleClicked({gui::GET_X_LPARAM(m.lParam), gui::GET_Y_LPARAM(m.lParam)});
      return 0;
    default:
      break;
  }
  return gui::CustomControl::dispatch(m);
}

// --- Painting ---

void PECALENDAR::expose(gui::Canvas& canvas, gui::Rect /*area*/) {
  // The order matters: the highlight comes last because it fills its cell over the plain day
  // number. The whole control is drawn whatever area was asked for.
  DRAW3DBOX(canvas, {0, 0, gridRight(), kHeaderHeight - 1});
  DRAWOUTLINE(canvas);
  DRAWDAYS(canvas);
  DRAWARROWS(canvas);
  HIGHLIGHTDAY(canvas);
}

// White on the left and top and grey on the right and bottom make the box look raised. The grey
// lines go on from the top right corner, where the white ones ended.
void PECALENDAR::DRAW3DBOX(gui::Canvas& canvas, gui::Rect box) const {
  const int right = box.left + box.width;
  const int bottom = box.top + box.height;
  canvas.setPen(gui::Pen(gui::RGB(255, 255, 255)));
  canvas.moveTo({box.left, bottom});
  canvas.lineTo({box.left, box.top});
  canvas.lineTo({right, box.top});
  canvas.setPen(gui::Pen(kGreyLine));
  canvas.lineTo({right, bottom});
  canvas.lineTo({box.left, bottom});
}

// Each grid line is a white and a grey line one pixel apart, which gives an engraved look.
void PECALENDAR::DRAWOUTLINE(gui::Canvas& canvas) const {
  const gui::Pen white(gui::RGB(255, 255, 255));
  const gui::Pen grey(kGreyLine);
  const int gridBottom = kHeaderHeight + gridHeight_;
  for (int i = 1; i <= 6; ++i) {
    const int y = kHeaderHeight + i * rowHeight();
    canvas.setPen(white);
    canvas.line({0, y}, {gridRight(), y});
    canvas.setPen(grey);
    canvas.line({0, y + 1}, {gridRight(), y + 1});
  }
  for (int i = 1; i <= 6; ++i) {
    const int x = i * columnWidth();
    canvas.setPen(white);
    canvas.line({x, kHeaderHeight}, {x, gridBottom});
    canvas.setPen(grey);
    canvas.line({x + 1, kHeaderHeight}, {x + 1, gridBottom});
  }
}

void PECALENDAR::DRAWDAYS(gui::Canvas& canvas) {
  canvas.save();
  // The header, centred in the band, in the context's own font.
  const std::string month = xbase::CMONTH(current_) + " ";
  const std::string year = xbase::STR(double(xbase::YEAR(current_)), 4);
  const gui::Rect header{0, 0, size().width, kHeaderHeight - 2};
  const gui::Size text = canvas.textExtent(month + year);
  const int x = (header.width >> 1) - (text.width >> 1);
  const int y = (header.height >> 1) - (text.height >> 1);
  canvas.save();
  canvas.intersectClip(header);
  canvas.setBackMode(gui::BackMode::kOpaque);
  canvas.setBackColor(gui::sysColor(gui::COLOR_BTNFACE));
  canvas.setTextColor(gui::sysColor(gui::COLOR_WINDOWTEXT));
  canvas.textOut({x, y}, month + year);
  canvas.restore();
  // Measured before the grid font is set, because the header was drawn in the context's own font.
  // These zones serve the clicks and the place of the menu and the year field.
  const int monthWidth = canvas.textExtent(month).width;
  monthZone_ = {x, y, monthWidth, header.height - y};
  yearZone_ = {x + monthWidth, y, canvas.textExtent(year).width, header.height - y};

  canvas.setFont(gridFont());
  canvas.setBackMode(gui::BackMode::kTransparent);
  // 20 October 1996 was a Sunday. A week start of 2 moves the reference to Monday the 21st, and
  // the seven days from there supply the names in column order.
  const xbase::Date sunday = xbase::Date::fromYmd(1996, 10, 20);
  const xbase::Date reference = sunday + (weekStart() - 1);
  for (int i = 0; i < 7; ++i) {
    const xbase::Date day = reference + i;
    const int dow = xbase::DOW(day);
    // Asks the weekday, not the column, so Sunday (1) and Saturday (7) stay red whichever day
    // starts the week.
    canvas.setTextColor(dow == 1 || dow == 7 ? kWeekendColor : gui::RGB(0, 0, 0));
    gui::Rect cell = movedDown(cellRect(0, i + 1), 1);
    canvas.drawText(cell, xbase::LEFT(xbase::CDOW(day), 3), gui::DT_CENTER | gui::DT_WORDBREAK);
  }
  canvas.setTextColor(gui::RGB(0, 0, 0));
  const xbase::Date first = firstOfMonth(current_);
  const int days = daysInMonth(xbase::YEAR(current_), xbase::MONTH(current_));
  for (int k = 1; k <= days; ++k) {
    const xbase::Date d = first + (k - 1);
    // Two pixels down, the same shift HIGHLIGHTDAY uses, so the highlighted number covers the
    // plain one exactly.
    gui::Rect cell = movedDown(cellRect(dateRow(d, weekStart()), CASTDATE2COLUMN(d)), 2);
    canvas.drawText(cell, twoPlaces(k), gui::DT_CENTER | gui::DT_WORDBREAK);
  }
  canvas.restore();
}

void PECALENDAR::DRAWARROWS(gui::Canvas& canvas) const {
  canvas.save();
  canvas.setPen(gui::Pen(gui::RGB(0, 0, 0)));
  canvas.setBrush(gui::Brush(gui::RGB(0, 0, 0)));
  const int r = gridRight();
  // Both triangles lie 10 to 14 pixels from their edge, inside the 20 pixels that clicked treats
  // as arrows.
  const gui::Point left[] = {{10, 13}, {14, 9}, {14, 17}};
  const gui::Point right[] = {{r - 10, 13}, {r - 14, 9}, {r - 14, 17}};
  canvas.polygon(left, gui::FillMode::kWinding);
  canvas.polygon(right, gui::FillMode::kWinding);
  canvas.restore();
}

void PECALENDAR::HIGHLIGHTDAY(gui::Canvas& canvas) const {
  const gui::Rect cell = cellRect(CURRENTROWNUMBER(), CURRENTCOLUMNNUMBER());
  // One pixel smaller on each side, so the fill keeps clear of the cell's border.
  canvas.fillRect({cell.left + 1, cell.top + 1, cell.width - 2, cell.height - 2},
                  gui::Brush(gui::sysColor(gui::COLOR_ACTIVECAPTION)));
  canvas.save();
  canvas.setFont(gridFont());
  canvas.setBackMode(gui::BackMode::kTransparent);
  canvas.setTextColor(gui::sysColor(gui::COLOR_CAPTIONTEXT));
  gui::Rect text = movedDown(cell, 2);
  canvas.drawText(text, twoPlaces(xbase::DAY(current_)), gui::DT_CENTER | gui::DT_WORDBREAK);
  canvas.restore();
}

}  // namespace framework
