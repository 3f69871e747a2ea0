#include "beaconclock/mainwindow.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/recording_canvas.h"
#include "platform/gui/test/driver.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/os/testing/zone_guard.h"

namespace beaconclock {
namespace {

using gui::test::BoxMatch;

TEST(MainWindowLayout, ControlsByTheTable) {
  std::map<int, const gui::ControlSpec*> byId;
  for (const gui::ControlSpec& c : mainWindowControls()) {
    EXPECT_TRUE(byId.emplace(c.id, &c).second) << "control " << c.id << " twice";
  }
  ASSERT_EQ(byId.size(), 99u);
  EXPECT_EQ(byId.begin()->first, 100);
  EXPECT_EQ(byId.rbegin()->first, 198);
  // Ids in creation order.
  int last = 0;
  for (const gui::ControlSpec& c : mainWindowControls()) {
    EXPECT_GT(c.id, last);
    last = c.id;
  }

  struct Fixed {
    int id;
    const char* name;
    const char* className;
    gui::Rect dlu;
    const char* caption;
    int points;
  };
  const Fixed fixed[] = {
      {100, "QRGGB", "GROUPBOX", {260, 6, 60, 80}, "Freq MHz", 8},
      {101, "RB14", "RADIOBUTTON", {266, 18, 47, 11}, "1&4.100", 8},
      {102, "RB18", "RADIOBUTTON", {266, 30, 47, 11}, "1&8.110", 8},
      {103, "RB21", "RADIOBUTTON", {266, 43, 47, 11}, "2&1.150", 8},
      {104, "RB24", "RADIOBUTTON", {266, 55, 47, 11}, "24.&930", 8},
      {105, "RB28", "RADIOBUTTON", {266, 67, 47, 11}, "&28.200", 8},
      {106, "UTCGB", "GROUPBOX", {260, 172, 60, 31}, "Time", 8},
      {107, "TIMEFT", "FIXEDTEXT", {266, 184, 50, 16}, "00:00:00", 12},
      {108,
       "GROUPBOX2",
       "GROUPBOX",
       {6, 6, 247, 197},
       "Callsign       QTH                                 SP    Dist(Km)     LP",
       8},
  };
  for (const Fixed& f : fixed) {
    SCOPED_TRACE(f.name);
    const gui::ControlSpec& c = *byId.at(f.id);
    EXPECT_EQ(c.name, f.name);
    EXPECT_EQ(c.className, f.className);
    EXPECT_EQ(c.dlu, f.dlu);
    EXPECT_EQ(c.caption, f.caption);
    EXPECT_EQ(c.font.points, f.points);
    EXPECT_EQ(c.font.face, "MS Sans Serif");
  }
  // The access keys 4, 8, 1, 9 and 2 choose the five frequencies.
  std::string keys;
  for (int id = 101; id <= 105; ++id)
    keys += char(gui::mnemonicOf(std::string(byId.at(id)->caption)));
  EXPECT_EQ(keys, "48192");

  const int rowY[18] = {18,  28,  38,  48,  57,  67,  77,  87,  97,
                        107, 116, 126, 136, 146, 156, 166, 176, 185};
  struct Column {
    const char* prefix;
    int base, sign, x, width, points;
    bool right;
  };
  const Column columns[] = {{"FTCALL", 108, 1, 13, 47, 10, false},
                            {"FTQTH", 145, -1, 60, 100, 8, false},
                            {"FTSP", 163, -1, 160, 20, 10, true},
                            {"FTDIST", 181, -1, 180, 40, 10, true},
                            {"FTLP", 199, -1, 220, 26, 10, true}};
  for (const Column& col : columns)
    for (int k = 1; k <= 18; ++k) {
      const std::string name = col.prefix + std::to_string(k);
      SCOPED_TRACE(name);
      const gui::ControlSpec& c = *byId.at(col.base + col.sign * k);
      EXPECT_EQ(c.name, name);
      const int height = k == 4 || k == 10 || k == 17 ? 9 : 10;
      EXPECT_EQ(c.dlu, (gui::Rect{col.x, rowY[k - 1], col.width, height}));
      EXPECT_EQ(c.font.points, col.points);
      EXPECT_EQ((c.style & gui::SS_RIGHT) != 0, col.right);
    }
}

class MainWindowTest : public ::testing::Test {
 protected:
  void writeSettings(const char* timediff) {
    folder.write("velmar.ini", "[Velmar_Config]\r\nActual_Config=STANDARD\r\n");
    folder.write("VelCfg/standard.cfg", std::string("[velmar_config_general]\r\n"
                                                    "ownLongitude=10.000000\r\n"
                                                    "ownLatitude=50.000000\r\ntimediff=") +
                                            timediff + "\r\nDaylight_time=NO\r\n");
  }
  MAINWINDOW& open() {
    auto w = gui::create<MAINWINDOW>(nullptr, folder.str());
    w->show(gui::SW_SHOWNORMAL);
    return *w;
  }
  static std::string text(MAINWINDOW& w, int row, int column) {
    return w.cell(row, column)->caption();
  }
  // The rows whose five cells all have the highlight colour; every other cell must be normal.
  static std::set<int> highlighted(MAINWINDOW& w) {
    std::set<int> rows;
    for (int row = 1; row <= 18; ++row) {
      int lit = 0;
      for (int column = 0; column < 5; ++column)
        lit += w.cell(row, column)->background() == w.highlightColour();
      EXPECT_TRUE(lit == 0 || lit == 5) << "row " << row;
      if (lit == 5) rows.insert(row);
    }
    return rows;
  }
  // The instant, as UTC; the window sees it through the local time of the test's zone.
  void setUtc(int h, int m, int s) { driver.clock().set({2024, 3, 1, h, m, s}); }

  os::testing::ScratchFolder folder;
  gui::test::Driver driver;
};

TEST_F(MainWindowTest, TheTableIsFilledFromTheConfiguredPositionAndTheClockRunsInUtc) {
  // A desktop an hour ahead of UTC whose stored difference says otherwise: the clock is UTC.
  os::testing::ZoneGuard zone("Europe/Berlin");
  os::testing::ZoneClock local(driver.clock());
  xbase::ClockGuard guard(local);
  writeSettings("3");
  folder.write("velbaken.txt", "255\n0\n0\n");
  setUtc(0, 30, 5);
  MAINWINDOW& w = open();
  EXPECT_EQ(w.caption(), "Velmar NCDXF Beacon Clock  1.05");
  EXPECT_FALSE(w.resizable());
  EXPECT_FALSE(w.maximizeBox());
  EXPECT_EQ(w.highlightColour(), gui::RGB(255, 0, 0).value);
  EXPECT_EQ(text(w, 1, 0), "4U1UN");
  EXPECT_EQ(text(w, 1, 1), "UN, New York");
  EXPECT_EQ(text(w, 1, 2), "295");
  EXPECT_EQ(text(w, 1, 3), " 6288");
  EXPECT_EQ(text(w, 1, 4), "115");
  EXPECT_EQ(text(w, 14, 0), "OH2B");
  EXPECT_EQ(text(w, 14, 2), " 34");
  EXPECT_EQ(text(w, 14, 3), " 1480");
  EXPECT_EQ(text(w, 5, 3), "18519");

  // Until the first tick: the layout's clock text, 14.100 chosen, nothing highlighted.
  auto* rb14 = dynamic_cast<gui::RadioButton*>(w.control("RB14"));
  ASSERT_TRUE(rb14);
  EXPECT_TRUE(rb14->checked());
  EXPECT_EQ(w.control("TIMEFT")->caption(), "00:00:00");
  EXPECT_TRUE(highlighted(w).empty());
  EXPECT_TRUE(w.timer().running());

  // The first tick (second 5 of slot 1) works out the beacon: forced.
  driver.advance(500);
  EXPECT_EQ(w.control("TIMEFT")->caption(), "00:30:05");
  EXPECT_EQ(highlighted(w), std::set<int>{1});

  // Ticks inside the slot change only the clock.
  w.cell(1, 0)->setBackground(std::nullopt);
  driver.advance(2000);
  EXPECT_EQ(w.control("TIMEFT")->caption(), "00:30:07");
  EXPECT_EQ(w.activeRow(), 1);
  EXPECT_EQ(w.cell(1, 0)->background(), std::nullopt);
  w.cell(1, 0)->setBackground(w.highlightColour());

  // 28.200 in the middle of the slot: four rows up, cyclically, at once; by its access key.
  auto* rb28 = dynamic_cast<gui::RadioButton*>(w.control("RB28"));
  ASSERT_TRUE(driver.pressKey('2', {.alt = true}));
  EXPECT_TRUE(rb28->checked());
  EXPECT_EQ(highlighted(w), std::set<int>{15});
  EXPECT_EQ(w.cell(15, 0)->caption(), "CS3B");
  // Clicking the pressed button again gives the same row.
  ASSERT_TRUE(driver.click(*rb28, {3, 3}));
  EXPECT_EQ(highlighted(w), std::set<int>{15});

  // The next slot moves the highlight on; a repaint after covering keeps exactly that row.
  driver.advance(3000);  // second 10: slot 2
  EXPECT_EQ(highlighted(w), std::set<int>{16});
  for (int row : {1, 15}) w.cell(row, 2)->setBackground(w.highlightColour());
  gui::RecordingCanvas canvas(w.size());
  w.invalidate();
  w.paintTo(canvas);
  EXPECT_EQ(highlighted(w), std::set<int>{16});

  const gui::Handle handle = w.handle();
  ASSERT_TRUE(driver.close(w));
  EXPECT_EQ(gui::findWindow(handle), nullptr);
}

// The network keeps UTC: the slot and band of every beacon follow the UTC second, whatever the
// desktop's zone, across a day change, a half-hour zone and both daylight-saving changes. The
// frequency changes in the middle of a slot every 25 seconds; the clock and the highlighted row
// are checked on every tick of two whole cycles.
TEST_F(MainWindowTest, TheScheduleFollowsUtcInAnyZoneAndAcrossClockChanges) {
  struct Case {
    const char* zone;
    xbase::LocalDateTime utc;  // a whole cycle before the boundary
  };
  const Case cases[] = {
      {"America/St_Johns", {2024, 3, 10, 5, 27, 0}},    // 02:00 NST becomes 03:00 NDT
      {"America/St_Johns", {2024, 11, 3, 4, 27, 0}},    // 02:00 NDT becomes 01:00 NST
      {"America/St_Johns", {2024, 12, 31, 23, 57, 0}},  // the UTC day and year change
      {"Europe/Berlin", {2024, 3, 31, 0, 57, 0}},       // 02:00 CET becomes 03:00 CEST
      {"Europe/Berlin", {2024, 10, 27, 0, 57, 0}},      // 03:00 CEST becomes 02:00 CET
  };
  const char* buttons[5] = {"RB14", "RB18", "RB21", "RB24", "RB28"};
  // At each boundary (second 0 of a cycle) on 14.100 ... 28.200.
  const char* atBoundary[5] = {"4U1UN", "YV5B", "OA4B", "LU4AA", "CS3B"};
  writeSettings("0");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone + std::string(" ") + std::to_string(c.utc.month));
    os::testing::ZoneGuard zone(c.zone);
    os::testing::ZoneClock local(driver.clock());
    xbase::ClockGuard guard(local);
    driver.clock().set(c.utc);
    int utc = c.utc.hour * 3600 + c.utc.minute * 60;
    MAINWINDOW& w = open();
    int frequency = 0;
    for (int tick = 1; tick <= 2 * 2 * 180; ++tick) {
      driver.advance(500);
      if (tick % 2 == 0) utc = (utc + 1) % 86400;
      if (tick % 50 == 10) {
        frequency = (frequency + 2) % 5;
        ASSERT_TRUE(driver.click(*w.control(buttons[frequency]), {3, 3}));
      }
      char clock[16];
      std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", utc / 3600, utc / 60 % 60, utc % 60);
      ASSERT_EQ(w.control("TIMEFT")->caption(), clock) << "tick " << tick;
      const int slot = utc % 180 / 10;
      ASSERT_EQ(w.activeRow(), (slot - frequency + 18) % 18 + 1) << clock << " " << frequency;
      ASSERT_EQ(highlighted(w), std::set<int>{w.activeRow()}) << clock;
      if (utc % 180 == 0) EXPECT_EQ(text(w, w.activeRow(), 0), atBoundary[frequency]) << clock;
    }
    ASSERT_TRUE(driver.close(w));
  }
}

// The lit beacon is the one on the air now, also when no tick fell into the first second of its
// slot: the system clock set forward or back (a time server's correction), a tick held up.
TEST_F(MainWindowTest, AClockThatJumpsOrATickHeldUpMoveTheHighlightAtTheNextTick) {
  os::testing::ZoneGuard zone("America/St_Johns");
  os::testing::ZoneClock local(driver.clock());
  xbase::ClockGuard guard(local);
  writeSettings("0");
  driver.clock().set({2024, 3, 1, 23, 59, 52});  // slot 18 of the cycle before midnight
  MAINWINDOW& w = open();
  driver.advance(500);
  EXPECT_EQ(highlighted(w), std::set<int>{18});
  struct Jump {
    xbase::LocalDateTime utc;
    int row;  // on 14.100
  } jumps[] = {
      {{2024, 3, 2, 0, 0, 4}, 1},      // over midnight, past the slot's first second
      {{2024, 3, 2, 0, 0, 45}, 5},     // forward inside the cycle
      {{2024, 3, 1, 23, 58, 33}, 10},  // back over midnight
      {{2024, 3, 1, 23, 58, 38}, 10},  // on in the same slot: still the same beacon
      {{2024, 3, 2, 12, 0, 17}, 2},    // half a day forward
  };
  for (const Jump& j : jumps) {
    SCOPED_TRACE(std::to_string(j.utc.day) + " " + std::to_string(j.utc.hour) + ":" +
                 std::to_string(j.utc.minute) + ":" + std::to_string(j.utc.second));
    driver.clock().set(j.utc);
    driver.advance(500);
    EXPECT_EQ(w.control("TIMEFT")->caption().substr(6),
              std::to_string(100 + j.utc.second).substr(1));
    EXPECT_EQ(w.activeRow(), j.row);
    EXPECT_EQ(highlighted(w), std::set<int>{j.row});
  }
  // On 28.200 four rows up; the next tick held up past the first second of the next slot.
  ASSERT_TRUE(driver.pressKey('2', {.alt = true}));
  EXPECT_EQ(highlighted(w), std::set<int>{16});
  driver.clock().set({2024, 3, 2, 12, 0, 21});
  driver.advance(500);
  EXPECT_EQ(highlighted(w), std::set<int>{17});
  ASSERT_TRUE(driver.close(w));
}

TEST_F(MainWindowTest, WithoutVelmarsSettingsItSaysSoOnceAndMeasuresFromZeroZero) {
  driver.expectMessageBox(BoxMatch{"Beacon Clock", "velmar.ini was not found in " + folder.str()});
  setUtc(14, 0, 0);
  MAINWINDOW& w = open();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(w.highlightColour(), gui::RGB(140, 252, 252).value);
  // From 0 N, 0 E: New York lies north-west.
  const Shown shown = shownNumbers(calcQth({}, {40.75, 286.033}));
  EXPECT_EQ(text(w, 1, 2), rightAligned(shown.shortPath, 3));
  EXPECT_GT(shown.shortPath, 270);
  driver.advance(500);
  EXPECT_EQ(w.control("TIMEFT")->caption(), "14:00:00");

  // A configuration named but missing is said as well.
  folder.write("velmar.ini", "[Velmar_Config]\r\nActual_Config=CONTEST\r\n");
  const StationSetup setup = readStationSetup(folder.str());
  EXPECT_NE(setup.missing.find("\"CONTEST\""), std::string::npos) << setup.missing;

  // So is one that names no own place: no locator (or none that names a square) and the
  // coordinates never filled.
  for (const char* locator : {"", "JOAB", "12AB"}) {
    folder.write("VelCfg/contest.cfg", std::string("[velmar_config_general]\r\ntimediff=0\r\n"
                                                   "ownLongitude=0,000000\r\nownLatitude=0\r\n"
                                                   "ownLocator=") +
                                           locator + "\r\n");
    const StationSetup unplaced = readStationSetup(folder.str());
    EXPECT_NE(unplaced.missing.find("neither the own locator nor the own coordinates"),
              std::string::npos)
        << locator << unplaced.missing;
  }
  folder.write("VelCfg/contest.cfg",
               "[velmar_config_general]\r\nownLongitude=0\r\nownLatitude=0\r\n"
               "ownLocator=jj00aa\r\n");
  EXPECT_TRUE(readStationSetup(folder.str()).missing.empty());
}

// A colour file that is no plain file is refused at once, said once, and the default colour
// is used: a folder used to abort the clock, a FIFO or a link to /dev/zero to hang it.
TEST_F(MainWindowTest, AColourFileThatIsNoPlainFileIsRefusedAndSaid) {
  writeSettings("-1");
  struct {
    const char* kind;
    std::function<void(const std::string&)> make;
    const char* said;
  } cases[] = {
      {"folder", [](const std::string& p) { std::filesystem::create_directory(p); },
       "velbaken.txt is a folder"},
      {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "velbaken.txt is not a plain file"},
      {"zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "velbaken.txt is not a plain file"},
  };
  for (const auto& c : cases) {
    const std::string path = folder / "velbaken.txt";
    std::filesystem::remove_all(path);
    c.make(path);
    const StationSetup setup = readStationSetup(folder.str());
    EXPECT_NE(setup.unreadable.find(c.said), std::string::npos) << c.kind << setup.unreadable;
    EXPECT_TRUE(setup.missing.empty()) << c.kind;
  }
  driver.expectMessageBox(BoxMatch{"Beacon Clock", "velbaken.txt is not a plain file"});
  MAINWINDOW& w = open();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(w.highlightColour(), gui::RGB(140, 252, 252).value);
}

TEST_F(MainWindowTest, TheConfiguredDifferenceIsReadWithVelmarsDaylightSavingRule) {
  writeSettings("-1");
  folder.write("VelCfg/STANDARD.CFG",
               "[velmar_config_general]\r\ntimediff=-1\r\n"
               "Daylight_time=yes\r\nownLatitude=50\r\n");
  std::filesystem::remove(folder / "VelCfg/standard.cfg");
  const StationSetup setup = readStationSetup(folder.str());
  EXPECT_TRUE(setup.missing.empty()) << setup.missing;
  EXPECT_DOUBLE_EQ(setup.own.latitude, 50);
  EXPECT_EQ(utcOffset(setup, false), -1);
  EXPECT_EQ(utcOffset(setup, true), -2);
  StationSetup off = setup;
  off.daylightTime = false;
  EXPECT_EQ(utcOffset(off, true), -1);
}

// The general settings kept the locator but left the coordinates at 0/0: the table is measured
// from the locator's centre, as velmar measures.
TEST_F(MainWindowTest, CoordinatesNeverFilledStandForTheLocatorsCentre) {
  folder.write("velmar.ini", "[Velmar_Config]\r\nActual_Config=STANDARD\r\n");
  folder.write("VelCfg/standard.cfg",
               "[velmar_config_general]\r\ntimediff=0\r\nownLongitude=0.000000\r\n"
               "ownLatitude=0.000000\r\nownLocator=jo62qm\r\n");
  const StationSetup setup = readStationSetup(folder.str());
  EXPECT_DOUBLE_EQ(setup.own.longitude, 13.375);
  EXPECT_NEAR(setup.own.latitude, 52.520833, 1e-6);
  // DL1ABC stands at Germany's place in the country table, 10 E, 51 N.
  const Shown dl = shownNumbers(calcQth(setup.own, {51, 10}));
  EXPECT_EQ(dl.distance, 287);
  EXPECT_EQ(dl.shortPath, 235);

  setUtc(12, 0, 0);
  MAINWINDOW& w = open();
  const Shown oh2b = shownNumbers(calcQth({52.520833, 13.375}, {60.317, 24.883}));
  EXPECT_EQ(text(w, 14, 2), rightAligned(oh2b.shortPath, 3));
  EXPECT_EQ(text(w, 14, 3), rightAligned(oh2b.distance, 5));
  EXPECT_NE(oh2b.distance, shownNumbers(calcQth({}, {60.317, 24.883})).distance);

  // Coordinates inside the locator's subsquare are the station's own.
  folder.write("VelCfg/standard.cfg",
               "[velmar_config_general]\r\nownLongitude=13.400000\r\n"
               "ownLatitude=52.510000\r\nownLocator=JO62QM\r\n");
  EXPECT_DOUBLE_EQ(readStationSetup(folder.str()).own.longitude, 13.4);
}

// Coordinates kept with a decimal comma (an older version on a German system wrote them so)
// are the degrees they say, not the whole degrees before the comma.
TEST_F(MainWindowTest, CoordinatesWithADecimalCommaKeepTheirFraction) {
  struct Case {
    const char* longitude;
    const char* latitude;
    const char* locator;
    Position own;
  };
  const Case cases[] = {
      {"13.400000", "52.510000", "JO62QM", {52.51, 13.4}},
      {"13,400000", "52,510000", "JO62QM", {52.51, 13.4}},
      {"-58,450000", "-34,600000", "", {-34.6, -58.45}},
      {"-0,5", "51,5", "", {51.5, -0.5}},
  };
  folder.write("velmar.ini", "[Velmar_Config]\r\nActual_Config=STANDARD\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.longitude);
    folder.write("VelCfg/standard.cfg", std::string("[velmar_config_general]\r\nownLongitude=") +
                                            c.longitude + "\r\nownLatitude=" + c.latitude +
                                            "\r\nownLocator=" + c.locator + "\r\ntimediff=0\r\n");
    const StationSetup setup = readStationSetup(folder.str());
    EXPECT_DOUBLE_EQ(setup.own.longitude, c.own.longitude);
    EXPECT_DOUBLE_EQ(setup.own.latitude, c.own.latitude);
  }
  // The table is measured from the last of them.
  setUtc(12, 0, 0);
  MAINWINDOW& w = open();
  const Shown oh2b = shownNumbers(calcQth({51.5, -0.5}, {60.317, 24.883}));
  EXPECT_EQ(text(w, 14, 3), rightAligned(oh2b.distance, 5));
}

}  // namespace
}  // namespace beaconclock
