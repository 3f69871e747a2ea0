// Contacts logged in real time on a desktop whose clock runs on local time, in zones east and
// west of UTC, in winter and in summer: the date and times that reach the log are UTC by the
// system clock, whatever the zone and the configured difference say.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "data/log_copies.h"
#include "data/log_file.h"
#include "data/ref_notes.h"
#include "platform/gui/test/driver.h"
#include "platform/lang/texts.h"
#include "platform/os/testing/zone_guard.h"
#include "platform/xbase/strings.h"
#include "qso/entry/callinput.h"
#include "qso/entry/tests/entry_window_fixture.h"
#include "settings/settings.h"

namespace qso::testing {
namespace {

class EntryUtcTest : public EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    settings::VEL_DEFINITIONS& d = settings::definitions();
    d.DEF_REAL = true;
    // The default configuration's difference, right only for a machine on UTC.
    d.DEF_TD = 0;
    d.DEF_DAYLIGHT = false;
    ASSERT_TRUE(lang::load(VELMAR_SOURCE_DIR "/resources/VELMARUK.DLL"));
    makeTable("QSONOTIZ.DBF", data::qsoNotizDefinition());
    data::setQsoDates(xbase::Date(), xbase::Date());
  }
  void TearDown() override {
    lang::unload();
    EntryWindowTest::TearDown();
  }
};

TEST_F(EntryUtcTest, TheLoggedDateAndTimesAreUtcInEveryZoneAndSeason) {
  os::testing::ZoneClock clock(driver_.clock());
  xbase::ClockGuard guard(clock);
  struct Case {
    const char* tz;
    const char* call;
    xbase::LocalDateTime utc;
    const char* local;  // the local time, which the log must not get
    xbase::Date date;
    const char* begin;
    const char* end;  // two minutes later
  };
  const auto day = [](int y, int m, int d) { return xbase::Date::fromYmd(y, m, d); };
  // New York in winter at 02:15 UTC is 21:15 of the day before; Berlin in summer at 23:30 UTC
  // is 01:30 of the day after.
  const Case cases[] = {
      {"Europe/Berlin",
       "DL1ABC",
       {2026, 1, 15, 10, 47},
       "11:47",
       day(2026, 1, 15),
       "10:47",
       "10:49"},
      {"Europe/Berlin",
       "DL2ABC",
       {2026, 7, 15, 23, 30},
       "01:30",
       day(2026, 7, 15),
       "23:30",
       "23:32"},
      {"America/New_York",
       "W1ABC",
       {2026, 1, 16, 2, 15},
       "21:15",
       day(2026, 1, 16),
       "02:15",
       "02:17"},
      {"America/New_York",
       "W2ABC",
       {2026, 7, 15, 12, 5},
       "08:05",
       day(2026, 7, 15),
       "12:05",
       "12:07"},
  };
  for (const Case& c : cases) {
    os::testing::ZoneGuard zone(c.tz);
    driver_.clock().set(c.utc);
    const xbase::LocalDateTime local = xbase::clock().localNow();
    char localText[8];
    std::snprintf(localText, sizeof localText, "%02d:%02d", local.hour, local.minute);
    ASSERT_EQ(std::string(localText), c.local) << c.tz;

    CALLINPUT& w = open();
    ASSERT_TRUE(driver_.typeKeys(c.call));
    ASSERT_TRUE(driver_.pressKey(gui::VK_TAB));
    driver_.drain();
    EXPECT_EQ(xbase::TRIM(w.QSO_AZEIT_VAR->currentText()), c.begin) << c.tz;
    // The contact runs for two minutes; leaving a field moves the end time on.
    driver_.advance(120000);
    for (int presses = 0; presses < 80 && focused() != w.QSO_QRG_VAR; ++presses) {
      ASSERT_TRUE(driver_.pressKey(gui::VK_TAB));
      driver_.drain();
    }
    ASSERT_EQ(focused(), w.QSO_QRG_VAR);
    ASSERT_TRUE(driver_.typeKeys("14,195"));
    ASSERT_TRUE(driver_.pressKey(gui::VK_TAB));
    driver_.drain();
    ASSERT_EQ(focused(), w.QSO_MODE_VAR);
    ASSERT_TRUE(driver_.typeKeys("SSB"));
    ASSERT_TRUE(driver_.pressKey(gui::VK_F4));
    driver_.drain();
    EXPECT_TRUE(driver_.messageBoxes().empty()) << c.call;

    data::LOG_FILE& log = *w.tables.oLogServer;
    ASSERT_GE(log.lastRec(), 1u);
    log.goTo(log.lastRec());
    EXPECT_EQ(xbase::TRIM(log.get("CALLSIGN").asString()), c.call);
    EXPECT_EQ(log.get("DATUM").asDate(), c.date) << c.tz;
    EXPECT_EQ(log.get("AZEIT").asString(), c.begin) << c.tz;
    EXPECT_EQ(log.get("EZEIT").asString(), c.end) << c.tz;
    ASSERT_TRUE(driver_.close(w));
  }
}

}  // namespace
}  // namespace qso::testing
