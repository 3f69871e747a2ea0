#include "framework/controls/pecalendar.h"

#include <gtest/gtest.h>

#include "framework/controls/calendar_dates.h"
#include "framework/controls/pecalendarsle.h"
#include "framework/controls/tests/field_fixture.h"
#include "platform/gui/recording_canvas.h"
#include "platform/gui/spinner.h"

namespace framework::testing {
namespace {

using gui::OpKind;
using gui::Rect;
using xbase::Date;

Date ymd(int y, int m, int d) {
  return Date::fromYmd(y, m, d);
}

class CalendarTest : public FieldTest {
 protected:
  CalendarTest() {
    calendar_ = gui::create<PECALENDAR>(dialog_.get(), 100);
    calendar_->setRect({0, 0, 217, 150});  // columns of 31, rows of 17 pixels
    calendar_->setTabStop(true);
    calendar_->show(gui::SW_SHOWNORMAL);
    calendar_->FIRSTDAYOFTHEWEEK(2);
  }
  void start(Date d) {
    calendar_->CURRENTDATE(d);
    calendar_->setFocus();
    calendar_->validate();
  }
  void paint(gui::RecordingCanvas& canvas) {
    calendar_->invalidate();
    calendar_->paintTo(canvas);
  }
  // A click at a top-left point of the calendar.
  void clickAt(gui::Point p) {
    driver_.click(*calendar_, gui::flipY(p, calendar_->canvasArea().height));
  }

  std::shared_ptr<PECALENDAR> calendar_;
};

TEST_F(CalendarTest, KeysMoveTheCurrentDate) {
  struct Case {
    Date from;
    int key;
    Date to;
  };
  const Case cases[] = {
      {ymd(2023, 1, 31), gui::VK_NEXT, ymd(2023, 2, 28)},
      {ymd(2024, 1, 31), gui::VK_NEXT, ymd(2024, 2, 29)},
      {ymd(2023, 3, 31), gui::VK_PRIOR, ymd(2023, 2, 28)},
      {ymd(2023, 12, 31), gui::VK_NEXT, ymd(2024, 1, 31)},
      {ymd(2024, 1, 15), gui::VK_PRIOR, ymd(2023, 12, 15)},
      {ymd(2024, 1, 31), gui::VK_RIGHT, ymd(2024, 2, 1)},
      {ymd(2024, 3, 1), gui::VK_LEFT, ymd(2024, 2, 29)},
      {ymd(2024, 3, 10), gui::VK_UP, ymd(2024, 3, 3)},
      {ymd(2024, 3, 10), gui::VK_DOWN, ymd(2024, 3, 17)},
      {ymd(2024, 3, 10), gui::VK_HOME, ymd(2024, 3, 1)},
      {ymd(2024, 2, 10), gui::VK_END, ymd(2024, 2, 29)},
      {ymd(2024, 2, 10), gui::VK_TAB, ymd(2024, 2, 10)},
  };
  for (const Case& c : cases) {
    start(c.from);
    driver_.pressKey(c.key);
    EXPECT_EQ(calendar_->CURRENTDATE(), c.to) << xbase::DTOC(c.from) << " key " << c.key;
  }
}

TEST_F(CalendarTest, MovesInsideTheMonthRepaintTwoCellsOthersTheWhole) {
  start(ymd(2024, 3, 10));  // a Sunday: row 2, column 7 with weeks from Monday
  const Rect before = calendar_->cellRect(2, 7);
  driver_.pressKey(gui::VK_LEFT);
  const Rect after = calendar_->cellRect(2, 6);
  EXPECT_EQ(calendar_->invalidRect(),
            (Rect{after.left, after.top, before.left + before.width - after.left, after.height}));

  start(ymd(2024, 3, 31));
  driver_.pressKey(gui::VK_RIGHT);
  EXPECT_EQ(calendar_->invalidRect(), calendar_->canvasArea());
}

TEST_F(CalendarTest, WeekRowsAndColumnsFollowTheFirstDayOfTheWeek) {
  start(ymd(2026, 3, 1));  // a Sunday
  EXPECT_EQ(calendar_->CURRENTROWNUMBER(), 1);
  EXPECT_EQ(calendar_->CURRENTCOLUMNNUMBER(), 7);
  start(ymd(2026, 3, 31));  // a 31-day month from a Sunday fills all six rows
  EXPECT_EQ(calendar_->CURRENTROWNUMBER(), 6);
  calendar_->FIRSTDAYOFTHEWEEK(1);
  start(ymd(2026, 3, 1));
  EXPECT_EQ(calendar_->CURRENTROWNUMBER(), 1);
  EXPECT_EQ(calendar_->CURRENTCOLUMNNUMBER(), 1);
  EXPECT_EQ(calendar_->CASTROWCOL2DATE(1, 1), ymd(2026, 3, 1));
  EXPECT_EQ(calendar_->CASTROWCOL2DATE(6, 7), ymd(2026, 4, 11));
}

TEST_F(CalendarTest, WeekendNamesAreRedAndOnlyTheCurrentDayIsHighlighted) {
  const gui::Color red = gui::RGB(255, 0, 0);
  for (std::uint32_t first : {1u, 2u}) {
    SCOPED_TRACE(first);
    calendar_->FIRSTDAYOFTHEWEEK(first);
    start(ymd(2024, 3, 14));
    gui::RecordingCanvas canvas({217, 150});
    paint(canvas);
    int names = 0;
    const auto texts = canvas.opsOf(OpKind::kDrawText);
    ASSERT_FALSE(texts.empty());
    for (const gui::Op* op : texts) {
      if (op->rect.top < 25 + 17) {
        ++names;
        const bool weekend = op->text == "Sat" || op->text == "Sun";
        EXPECT_EQ(op->textColor == red, weekend) << op->text;
        const int column = op->rect.left / 31 + 1;
        if (op->text == "Sun") {
          EXPECT_EQ(column, first == 1 ? 1 : 7);
        }
        if (op->text == "Sat") {
          EXPECT_EQ(column, first == 1 ? 7 : 6);
        }
      } else if (op != texts.back()) {
        EXPECT_EQ(op->textColor, gui::RGB(0, 0, 0)) << op->text;
      }
    }
    // The highlighted day is drawn last, over its cell, in the caption-text colour.
    EXPECT_EQ(texts.back()->text, "14");
    EXPECT_EQ(texts.back()->textColor, gui::sysColor(gui::COLOR_CAPTIONTEXT));
    EXPECT_EQ(names, 7);
    const Rect cell =
        calendar_->cellRect(calendar_->CURRENTROWNUMBER(), calendar_->CURRENTCOLUMNNUMBER());
    int highlights = 0;
    for (const gui::Op* op : canvas.opsOf(OpKind::kFillRect))
      if (op->brush.color == gui::sysColor(gui::COLOR_ACTIVECAPTION)) {
        ++highlights;
        EXPECT_EQ(op->rect, (Rect{cell.left + 1, cell.top + 1, cell.width - 2, cell.height - 2}));
      }
    EXPECT_EQ(highlights, 1);
    const auto header = canvas.opsOf(OpKind::kTextOut);
    ASSERT_EQ(header.size(), 1u);
    EXPECT_EQ(header[0]->text, "March 2024");
  }
}

TEST_F(CalendarTest, TheHeaderMovesMonthsAndDaysArePickedByClick) {
  start(ymd(2024, 3, 14));
  clickAt({5, 10});
  EXPECT_EQ(calendar_->CURRENTDATE(), ymd(2024, 2, 14));
  clickAt({calendar_->gridRight() - 5, 10});
  EXPECT_EQ(calendar_->CURRENTDATE(), ymd(2024, 3, 14));
  const Rect cell = calendar_->cellRect(1, 5);  // Friday, 1 March
  clickAt({cell.left + 4, cell.top + 4});
  EXPECT_EQ(calendar_->CURRENTDATE(), ymd(2024, 3, 1));
  const Rect before = calendar_->cellRect(1, 1);  // 26 February: not this month
  clickAt({before.left + 4, before.top + 4});
  EXPECT_EQ(calendar_->CURRENTDATE(), ymd(2024, 3, 1));
}

TEST_F(CalendarTest, TheMonthMenuPicksAMonthOfTheSameYear) {
  start(ymd(2024, 1, 31));
  gui::RecordingCanvas canvas({217, 150});
  paint(canvas);
  const Rect month = calendar_->monthZone();
  driver_.expectContextMenu({{}, {"February"}});
  clickAt({month.left + 2, month.top + 2});
  EXPECT_TRUE(driver_.expectationsMet());
  EXPECT_EQ(calendar_->CURRENTDATE(), ymd(2024, 2, 29));
}

class YearFieldTest : public CalendarTest {
 protected:
  PECALENDARSLE& openYearField(Date d) {
    start(d);
    gui::RecordingCanvas canvas({217, 150});
    paint(canvas);
    const Rect year = calendar_->yearZone();
    clickAt({year.left + 2, year.top + 2});
    PECALENDARSLE* field = calendar_->yearField();
    EXPECT_NE(field, nullptr);
    return *field;
  }
};

TEST_F(YearFieldTest, ATypedYearIsAppliedByEnterOrAClickOnTheCalendar) {
  struct Case {
    Date from;
    const char* typed;
    Date to;
  };
  const Case cases[] = {
      {ymd(2026, 5, 17), "2030", ymd(2030, 5, 17)},
      {ymd(2024, 2, 29), "2025", ymd(2025, 2, 28)},
      {ymd(2024, 2, 29), "2028", ymd(2028, 2, 29)},
      {ymd(2024, 2, 29), "1900", ymd(1900, 2, 28)},
      {ymd(2024, 2, 29), "2000", ymd(2000, 2, 29)},
      // Outside the calendar's years, or no year at all.
      {ymd(2024, 6, 1), "1600", ymd(1752, 6, 1)},
      {ymd(2024, 6, 1), "99999", ymd(2999, 6, 1)},
      {ymd(2024, 6, 1), "abc", ymd(2024, 6, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    PECALENDARSLE& field = openYearField(c.from);
    EXPECT_TRUE(field.hasFocus());
    EXPECT_EQ(field.currentText(), std::to_string(xbase::YEAR(c.from)));
    driver_.typeKeys(c.typed);
    driver_.pressKey(gui::VK_RETURN);
    EXPECT_EQ(calendar_->CURRENTDATE(), c.to);
    EXPECT_EQ(calendar_->yearField(), nullptr);
    EXPECT_EQ(calendar_->yearSpinner(), nullptr);
    EXPECT_TRUE(calendar_->hasFocus());
  }

  openYearField(ymd(2026, 5, 17));
  driver_.typeKeys("2031");
  clickAt({100, 120});  // a click on the calendar applies the year first
  EXPECT_EQ(xbase::YEAR(calendar_->CURRENTDATE()), 2031);
  EXPECT_EQ(calendar_->yearField(), nullptr);
  // Focus away and back changes nothing more.
  after_->setFocus();
  calendar_->setFocus();
  EXPECT_EQ(xbase::YEAR(calendar_->CURRENTDATE()), 2031);
}

TEST_F(YearFieldTest, TheSpinnerShowsTheNextYearButMovesNothingYet) {
  PECALENDARSLE& field = openYearField(ymd(2026, 5, 17));
  auto* spinner = dynamic_cast<gui::VerticalSpinner*>(calendar_->yearSpinner());
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(spinner->rangeMin(), kCalendarFirstYear);
  EXPECT_EQ(spinner->rangeMax(), kCalendarLastYear);
  spinner->spin(1);
  EXPECT_EQ(field.currentText(), "2027");
  EXPECT_EQ(calendar_->CURRENTDATE(), ymd(2026, 5, 17));
  driver_.pressKey(gui::VK_RETURN);
  EXPECT_EQ(calendar_->CURRENTDATE(), ymd(2027, 5, 17));
}

}  // namespace
}  // namespace framework::testing
