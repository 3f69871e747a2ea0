// The logging clock hosted in a test window that stands in for the QSO entry window: the window
// lends its time fields to the entry's time operations and, as the clock's owner, answers its
// TIMERENDTIME.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/recording_canvas.h"
#include "platform/gui/test/driver.h"
#include "platform/os/testing/zone_guard.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/date.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/settings.h"
#include "qso/entry/ccutczeit.h"
#include "qso/entry/clock_owner.h"
#include "qso/entry/entry_times.h"
#include "qso/entry/tests/data_page_stand_in.h"
#include "settings/settings.h"

namespace qso {
namespace {

using xbase::Symbol;

// Page 1 as the time operations ask it.
class PageStub : public xbase::Object, public testing::DataPageStandIn {
 public:
  Symbol className() const override {
    static const Symbol name("CLOCKTESTPAGE");
    return name;
  }
  std::string QSOZEIT() const override { return now; }
  std::string ORTS_ZEIT() const override { return stationTime; }
  std::string now = "11:00";
  std::string stationTime = "20:00";
};

class EntryStub : public gui::Window, public ClockOwner {
 public:
  EntryStub() : gui::Window(nullptr) {}
  Symbol className() const override {
    static const Symbol name("CLOCKTESTENTRY");
    return name;
  }
  void build() {
    int id = 100;
    for (auto* edit : {&callsign, &date, &begin, &end}) {
      *edit = gui::create<gui::SingleLineEdit>(this, id++);
      (*edit)->setTextValue("     ");
    }
    localTime = gui::create<gui::Window>(this);
    clock = gui::create<CCUTCZEIT>(this, 191, gui::Point{10, 10}, gui::Size{80, 21});
    clock->PUTOWNEROBJ(this);
  }
  EntryTimeFields fields() {
    return {callsign.get(), date.get(), begin.get(), end.get(), localTime.get(), &page};
  }
  void TIMERENDTIME(const std::string& text) override {
    ticks.push_back(text);
    qso::TIMERENDTIME(fields(), endTimeRunning, text);
  }

  std::shared_ptr<gui::SingleLineEdit> callsign, date, begin, end;
  std::shared_ptr<gui::Window> localTime;  // the label of the partner's local time
  std::shared_ptr<CCUTCZEIT> clock;
  PageStub page;
  bool endTimeRunning = false;
  std::vector<std::string> ticks;  // every text TIMERENDTIME was given
};

void registerStubs() {
  xbase::defineClass<PageStub>("CLOCKTESTPAGE");
  xbase::defineClass<EntryStub>("CLOCKTESTENTRY").inherits("WINDOW");
}

class EntryClockTest : public ::testing::Test {
 protected:
  EntryClockTest() {
    registerStubs();
    registerClockClass();
    saved_ = settings::definitions();
    settings::definitions() = settings::VEL_DEFINITIONS();
    entry_ = gui::create<EntryStub>();
    entry_->build();
  }
  ~EntryClockTest() override { settings::definitions() = saved_; }

  // Paints the clock as a screen would and returns what it drew.
  std::vector<gui::Op> paint() {
    gui::RecordingCanvas canvas({80, 21});
    entry_->clock->paintTo(canvas);
    return canvas.ops();
  }
  // The instant; the test driver's clock breaks it down as UTC.
  void utcTime(int hour, int minute, int second) {
    driver_.clock().set({2026, 3, 1, hour, minute, second});
  }
  static std::string text(const std::shared_ptr<gui::SingleLineEdit>& e) { return e->textValue(); }

  gui::test::Driver driver_;
  settings::VEL_DEFINITIONS saved_;
  std::shared_ptr<EntryStub> entry_;
};

TEST_F(EntryClockTest, PaintsUtcInTheConfiguredColoursAndFont) {
  settings::definitions().DEF_TD = -1;  // the configured difference plays no part
  utcTime(23, 30, 0);
  std::vector<gui::Op> ops = paint();
  ASSERT_EQ(entry_->clock->clockText(), "23:30:00");
  // The last fill is the clock's own, after the background erase.
  const auto fill = std::find_if(ops.rbegin(), ops.rend(),
                                 [](const gui::Op& o) { return o.kind == gui::OpKind::kFillRect; });
  const auto text = std::find_if(ops.begin(), ops.end(),
                                 [](const gui::Op& o) { return o.kind == gui::OpKind::kDrawText; });
  ASSERT_NE(fill, ops.rend());
  EXPECT_EQ(fill->rect, (gui::Rect{0, 0, 80, 21}));
  ASSERT_NE(text, ops.end());
  // Both colour keys 0: black on white.
  EXPECT_EQ(fill->brush.color, gui::RGB(255, 255, 255));
  EXPECT_EQ(text->text, "23:30:00");
  EXPECT_EQ(text->textColor, gui::RGB(0, 0, 0));
  EXPECT_EQ(text->backMode, gui::BackMode::kTransparent);
  EXPECT_EQ(text->font.face, "Arial");
  EXPECT_EQ(text->font.weight, 600);
  EXPECT_EQ(text->font.pixelHeight, 20);
  EXPECT_EQ(text->rect.left, 1);

  settings::definitions().DEF_IF_CLOCK_FG = 255;          // red
  settings::definitions().DEF_IF_CLOCK_BG = 65536 * 128;  // dark blue
  utcTime(11, 0, 0);
  ops = paint();
  EXPECT_EQ(entry_->clock->clockText(), "11:00:00");
  std::vector<gui::Color> fills;
  for (const gui::Op& o : ops) {
    if (o.kind == gui::OpKind::kFillRect) fills.push_back(o.brush.color);
    if (o.kind == gui::OpKind::kDrawText) {
      EXPECT_EQ(o.textColor, gui::RGB(255, 0, 0));
    }
  }
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(fills.back(), gui::RGB(0, 0, 128));
}

// Local time by the zone, as on a desktop whose clock runs on local time; the settings hold a
// difference that no longer fits. The clock and the end time it hands on are UTC.
TEST_F(EntryClockTest, ShowsTheSystemsUtcInEveryZoneWhateverTheSettings) {
  os::testing::ZoneClock clock(driver_.clock());
  xbase::ClockGuard guard(clock);
  settings::definitions().DEF_TD = -1;
  settings::definitions().DEF_DAYLIGHT = true;
  settings::definitions().DEF_REAL = settings::definitions().DEF_ENDTIME_AUTO = true;
  entry_->endTimeRunning = true;
  struct Case {
    const char* tz;
    xbase::LocalDateTime utc;
    const char* shown;
  };
  // In time order: the clock's timer only runs forwards.
  for (const Case& c : {Case{"America/New_York", {2026, 1, 15, 2, 15, 0}, "02:15:00"},
                        Case{"Europe/Berlin", {2026, 1, 15, 10, 47, 5}, "10:47:05"},
                        Case{"America/New_York", {2026, 7, 15, 12, 0, 59}, "12:00:59"},
                        Case{"Europe/Berlin", {2026, 7, 15, 23, 30, 0}, "23:30:00"}}) {
    os::testing::ZoneGuard zone(c.tz);
    driver_.clock().set(c.utc);
    ASSERT_NE(xbase::clock().localNow().hour, c.utc.hour) << c.tz;  // local time differs
    paint();
    EXPECT_EQ(entry_->clock->clockText(), c.shown) << c.tz;
    driver_.advance(200);
    EXPECT_EQ(text(entry_->end), std::string(c.shown, 5)) << c.tz;
  }
}

TEST_F(EntryClockTest, EndTimeFollowsTheClockOnlyWhileAContactRunsInRealTime) {
  utcTime(10, 15, 0);
  CCUTCZEIT& clock = *entry_->clock;
  ASSERT_TRUE(clock.timer()->running());
  EXPECT_EQ(clock.timer()->interval(), 200u);
  // The tick asks for a paint; before the first paint there is no time to hand on.
  driver_.advance(200);
  EXPECT_GT(clock.invalidRect().width, 0);
  EXPECT_TRUE(entry_->ticks.empty());
  paint();

  struct Case {
    bool real, running, automatic;
    const char* end;
  };
  for (const Case& c : {Case{true, true, true, "10:15"}, Case{false, true, true, "     "},
                        Case{true, false, true, "     "}, Case{true, true, false, "     "}}) {
    entry_->end->setTextValue("     ");
    settings::definitions().DEF_REAL = c.real;
    settings::definitions().DEF_ENDTIME_AUTO = c.automatic;
    entry_->endTimeRunning = c.running;
    driver_.advance(200);
    EXPECT_EQ(text(entry_->end), c.end) << c.real << c.running << c.automatic;
  }
  EXPECT_EQ(entry_->ticks.back(), "10:15:00");

  // Once the clock is gone, its timer no longer runs.
  std::shared_ptr<CCUTCZEIT> keep = entry_->clock;
  keep->destroy();
  EXPECT_FALSE(keep->timer()->running());
}

// The clock hands on the text it drew last: just after a minute has begun it may still read the
// minute before, which must not put the end time before a begin or end time taken from the
// system's time meanwhile.
TEST_F(EntryClockTest, AClockTextAMinuteBehindLeavesTheTimesTakenFromTheSystem) {
  settings::definitions().DEF_REAL = settings::definitions().DEF_ENDTIME_AUTO = true;
  entry_->endTimeRunning = true;
  struct Case {
    xbase::LocalDateTime drawn;
    const char *begin, *end, *after;
  };
  // In time order: the clock's timer only runs forwards.
  for (const Case& c : {
           Case{{2026, 3, 1, 3, 21, 59}, "03:22", "03:22", "03:22"},   // behind both
           Case{{2026, 3, 2, 3, 21, 59}, "03:22", "03:21", "03:21"},   // behind the begin time
           Case{{2026, 3, 3, 3, 21, 59}, "03:20", "03:22", "03:22"},   // behind the end time
           Case{{2026, 3, 4, 3, 21, 59}, "03:22", "     ", "     "},   // waits for the begin time
           Case{{2026, 3, 4, 23, 59, 59}, "00:00", "00:00", "00:00"},  // over midnight
           Case{{2026, 3, 5, 0, 0, 0}, "23:59", "23:59", "00:00"},     // past midnight: followed
           Case{{2026, 3, 5, 3, 22, 0}, "03:21", "03:21", "03:22"},    // the clock ahead: followed
           Case{{2026, 3, 5, 3, 25, 0}, "03:20", "03:22", "03:25"},
       }) {
    SCOPED_TRACE(std::string(c.begin) + " " + c.end);
    driver_.clock().set(c.drawn);
    paint();
    entry_->begin->setTextValue(c.begin);
    entry_->end->setTextValue(c.end);
    driver_.advance(200);
    EXPECT_EQ(text(entry_->end), c.after);
  }
}

TEST_F(EntryClockTest, MadeByNameAsALayoutMakesItThenSizedAndOwned) {
  const xbase::Value made =
      xbase::createInstance(Symbol("CCUTCZEIT"), {entry_->value(), xbase::Value(192)});
  auto* clock = made.isObject() ? dynamic_cast<CCUTCZEIT*>(made.asObject()) : nullptr;
  ASSERT_NE(clock, nullptr);
  clock->setSize({60, 15});
  EXPECT_EQ(clock->font().pixelHeight, 14);
  xbase::send(*clock, Symbol("PUTOWNEROBJ"), {entry_->value()});
  settings::definitions().DEF_REAL = settings::definitions().DEF_ENDTIME_AUTO = true;
  entry_->endTimeRunning = true;
  utcTime(9, 41, 30);
  gui::RecordingCanvas canvas({60, 15});
  clock->paintTo(canvas);
  driver_.advance(200);
  EXPECT_EQ(text(entry_->end), "09:41");
}

TEST_F(EntryClockTest, BeginAndEndTimeToNow) {
  EntryTimeFields f = entry_->fields();
  // Back entry: neither F12 nor leaving a field takes the time.
  entry_->callsign->setTextValue("DL1ABC");
  UPDATEBEGINTIME(f);
  UPDATEENDTIME(f);
  EXPECT_EQ(text(entry_->begin), "     ");
  EXPECT_EQ(text(entry_->end), "     ");

  settings::definitions().DEF_REAL = true;
  // F12 sets the begin time without a callsign; leaving a field then leaves the end time alone.
  entry_->callsign->setTextValue("      ");
  UPDATEBEGINTIME(f);
  EXPECT_EQ(text(entry_->begin), "11:00");
  EXPECT_EQ(entry_->localTime->caption(), "20:00");
  UPDATEENDTIME(f);
  EXPECT_EQ(text(entry_->end), "     ");

  entry_->callsign->setTextValue("DL1ABC");
  entry_->page.now = "11:07";
  entry_->page.stationTime = "20:07";
  UPDATEENDTIME(f);
  EXPECT_EQ(text(entry_->end), "11:07");
  EXPECT_EQ(text(entry_->begin), "11:00");
  EXPECT_EQ(entry_->localTime->caption(), "20:07");
}

TEST_F(EntryClockTest, MixwTimeNeedsACallsign) {
  EntryTimeFields f = entry_->fields();
  PUTTIMEVAR(f, "12:34");
  EXPECT_EQ(text(entry_->begin), "     ");
  entry_->callsign->setTextValue("G4XYZ");
  PUTTIMEVAR(f, "12:34");
  EXPECT_EQ(text(entry_->begin), "12:34");
  EXPECT_EQ(text(entry_->end), "12:34");
}

TEST_F(EntryClockTest, MixwDate) {
  xbase::DateFormatGuard format("DD.MM.YYYY");
  EntryTimeFields f = entry_->fields();
  struct Case {
    const char* mixw;
    const char* date;
  };
  for (const Case& c : {Case{"05-MAR-2004", "05.03.2004"}, Case{"31-dec-1999", "31.12.1999"},
                        Case{"05-XYZ-2004", "  .  .    "}, Case{"31-FEB-2004", "  .  .    "}}) {
    PUTDATEVAR(f, c.mixw);
    EXPECT_EQ(DATUM_VAR(f), c.date) << c.mixw;
  }
  EXPECT_EQ(HOLE_DATUM(f), entry_->date.get());
}

}  // namespace
}  // namespace qso
