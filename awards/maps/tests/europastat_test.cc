/*
 * Operates the map dialogs EUROPASTATSELECT and EUROPASTATSEARCH through their controls and judges
 * them by their state and by the commands that reach the recording map program. EuroStatTest
 * prepares the program folder, classes, map defaults, log dates and finally the shell window. For
 * the log dialog, open() chooses the shell's menu item and returns the dialog it brought up; the
 * search dialog is created directly. Tests then fill lists and fields and press ELSTARTPB, and
 * serveMap has to come before that press because commands() reads the recorder it installs.
 */
#include "awards/maps/europastat.h"

#include <gtest/gtest.h>

#include "awards/maps/map_classes.h"
#include "awards/maps/tests/map_fixture.h"
#include "data/log_location.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/listbox.h"
#include "platform/gui/menus.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/settings.h"
#include "platform/xbase/strings.h"
#include "radio/qsl_state.h"
#include "settings/settings_colours.h"
#include "shell/app.h"
#include "shell/program_home.h"
#include "shell/winshell.h"

namespace awards::maps {
namespace {

class EuroStatTest : public testing::MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    ASSERT_EQ(shell::fillProgramFolder(scratch_.str(), {VELMAR_SOURCE_DIR "/resources"}), "");
    shell::registerProgramClasses();
    registerMapClasses();
    // Comes after MapTest::SetUp, so these defaults are laid over the fixture's map settings. The
    // copy kept for TearDown was taken before both.
    settings::initialMapValues(settings::definitions());
    // The range the log dialog offers in its two date fields. It is shared state outside the
    // fixture, which is why TearDown empties it again.
    data::setQsoDates(xbase::Date::fromYmd(2003, 3, 15), xbase::Date::fromYmd(2004, 6, 30));
    shell_ = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
    shell_->setRect({0, 0, 1000, 700});
    shell_->show(gui::SW_SHOWNORMAL);
  }
  void TearDown() override {
    // Windows go first, while the dates and settings they were opened with still stand.
    gui::destroyAllWindows();
    data::setQsoDates({}, {});
    MapTest::TearDown();
  }

  // A popup carrying the same event symbol is passed over, and a menu without the item counts as
  // disabled.
  bool menuEnabled() const {
    for (const gui::MenuItem* i : shell_->menu()->items())
      if (i->event() == xbase::Symbol("_DISPEUROSTAT") && !i->isPopup()) return i->enabled();
    return false;
  }
  // Finds the dialog among the top-level windows instead of getting it from the menu call. The
  // alive test keeps a dialog closed earlier in the same test from being taken for the new one.
  EUROPASTATSELECT& open() {
    EXPECT_TRUE(driver_->chooseMenuItem(*shell_, xbase::Symbol("_DISPEUROSTAT")));
    EUROPASTATSELECT* w = nullptr;
    for (gui::Window* t : gui::topLevelWindows())
      if (auto* d = dynamic_cast<EUROPASTATSELECT*>(t); d && d->alive()) w = d;
    EXPECT_NE(w, nullptr);
    return *w;
  }
  void click(EuroStatLayout& w, const char* name) {
    EXPECT_TRUE(driver_->click(*w.control(name), {3, 3})) << name;
  }
  static gui::ListBox& list(EuroStatLayout& w, const char* name) {
    return *dynamic_cast<gui::ListBox*>(w.control(name));
  }
  // The canvas counts y upwards from the bottom while rows count from 0 at the top, so the row
  // offset is subtracted from the height. Item 0 is hit 8 units below the top edge, item 2 two row
  // heights further down. The list must not be scrolled.
  void clickItem(EuroStatLayout& w, const char* name, int item) {
    gui::ListBox& l = list(w, name);
    const int y = l.canvasArea().height - (item * gui::ListBox::kItemHeight + 8);
    EXPECT_TRUE(driver_->click(l, {5, y}));
  }
  static std::string text(EuroStatLayout& w, const char* name) {
    return dynamic_cast<gui::Edit*>(w.control(name))->currentText();
  }
  static std::vector<std::string> items(EuroStatLayout& w, const char* name) {
    std::vector<std::string> out;
    gui::ListBox& l = list(w, name);
    for (int i = 0; i < l.itemCount(); ++i) out.push_back(l.itemText(i));
    return out;
  }

  // Being a member, it is in force before SetUp runs and until the fixture ends. A test that needs
  // another format puts a guard of its own inside.
  xbase::DateFormatGuard dates_{"DD.MM.YYYY"};
  std::shared_ptr<shell::WINSHELL> shell_;
};

TEST_F(EuroStatTest, TheLogDialogFromTheShellMenu) {
  serveMap("10.2");
  EUROPASTATSELECT& w = open();
  // The menu item stays disabled while the dialog is open and comes back when it closes, which
  // keeps a second dialog from being opened.
  EXPECT_FALSE(menuEnabled());
  // ALL stands first, so clicking item 0 chooses all modes.
  EXPECT_EQ(items(w, "ELMODELB"),
            (std::vector<std::string>{"ALL",  "SSB",   "J3E",   "FM",    "F3E", "AM",  "A3E",
                                      "CW",   "A1A",   "A2A",   "J2A",   "F1A", "F2A", "RTTY",
                                      "BPSK", "MFSK",  "A2B",   "J2B",   "F2B", "SAT", "SATEL",
                                      "SSTV", "PSK31", "AMTOR", "PACTOR"}));
  EXPECT_EQ(items(w, "ELREGIONLB"), (std::vector<std::string>{"WORLD", "EUROPA", "GERMANY"}));
  EXPECT_EQ(text(w, "EL_SEL_DATE1SLE"), "15.03.2003");
  // Start needs a band and a mode; one of the two is not enough.
  EXPECT_FALSE(w.control("ELSTARTPB")->isEnabled());
  clickItem(w, "ELBANDLB", 0);
  EXPECT_FALSE(w.control("ELSTARTPB")->isEnabled());
  clickItem(w, "ELMODELB", 0);
  ASSERT_TRUE(w.control("ELSTARTPB")->isEnabled());
  click(w, "ELSTARTPB");
  const auto sent = commands();
  ASSERT_GE(sent.size(), 4u);
  // The section command is the fourth, after GetVer and two overlay commands.
  EXPECT_EQ(sent[3], "drawmap: -12, 35, 32, 72, 0 ");  // no region chosen: the second
  EXPECT_TRUE(w.control("ELSTARTPB")->isEnabled());
  EXPECT_TRUE(driver_->close(w));
  EXPECT_TRUE(menuEnabled());
}

TEST_F(EuroStatTest, AnUnreadableDateStopsStart) {
  serveMap("10.2");
  EUROPASTATSELECT& w = open();
  clickItem(w, "ELBANDLB", 0);
  clickItem(w, "ELMODELB", 0);
  // Well formed, but February has no 31st day, so the field has to be checked as a date and not
  // just by its shape.
  dynamic_cast<gui::Edit*>(w.control("EL_SEL_DATE2SLE"))->setText("31.02.2024");
  driver_->expectMessageBox({"Error", ""});
  click(w, "ELSTARTPB");
  // The dates are checked before any command goes out, and the focus lands on the field to be
  // corrected.
  EXPECT_TRUE(commands().empty());
  EXPECT_EQ(gui::focusWindow(), w.control("EL_SEL_DATE2SLE"));
  // An empty field leaves the range open at that end.
  dynamic_cast<gui::Edit*>(w.control("EL_SEL_DATE2SLE"))->setText("");
  click(w, "ELSTARTPB");
  EXPECT_FALSE(commands().empty());
}

// The log's range is offered, and a date typed is read, in the date format in force: with
// American dates the fields held dots, so "06.30.2004" named no day and Start refused it.
TEST_F(EuroStatTest, TheDatesFollowTheDateFormatInForce) {
  std::vector<awards::testing::Qso> qsos;
  // The two QSOs lie exactly on the first and last day of the log, so both count only if the range
  // includes its ends.
  for (auto [loc, date] : {std::pair{"JO31AB", "20030315"}, {"JO40", "20040630"}}) {
    awards::testing::Qso q(loc, 20, date, "SSB", "N", "", "", "1 ");
    q.keyField = "LOCATOR";
    qsos.push_back(q);
  }
  addQsos(qsos);
  // The typed text holds digits alone; the field supplies the separators, so 29062004 is shown as
  // 29.06.2004.
  const struct {
    const char *format, *first, *last, *typed, *shown;
  } cases[] = {
      {"DD.MM.YYYY", "15.03.2003", "30.06.2004", "29062004", "29.06.2004"},
      {"MM/DD/YYYY", "03/15/2003", "06/30/2004", "06292004", "06/29/2004"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    // Set before the dialog opens, because the fields already show their dates in this format
    // right after opening.
    xbase::DateFormatGuard dates{c.format};
    EUROPASTATSELECT& w = open();
    EXPECT_EQ(text(w, "EL_SEL_DATE1SLE"), c.first);
    EXPECT_EQ(text(w, "EL_SEL_DATE2SLE"), c.last);
    clickItem(w, "ELBANDLB", 0);
    clickItem(w, "ELMODELB", 0);
    // Each call installs a new recorder, presses Start and takes what follows the last blank of
    // the caption: "Worked Locators: 2" gives "2". The word none means that no caption was sent.
    const auto worked = [&] {
      serveMap("10.2");
      click(w, "ELSTARTPB");
      for (const std::string& s : commands())
        if (s.find("Worked Locators: ") != std::string::npos) return s.substr(s.rfind(' ') + 1);
      return std::string("none");
    };
    EXPECT_EQ(worked(), "2");
    // The day before ends the range before the second QSO.
    auto& to = *dynamic_cast<gui::Edit*>(w.control("EL_SEL_DATE2SLE"));
    to.setFocus();
    // Reaches past the ten characters of a date, so the typing replaces the whole content.
    to.setSelection({0, 16});
    ASSERT_TRUE(driver_->typeKeys(c.typed));
    EXPECT_EQ(to.currentText(), c.shown);
    EXPECT_EQ(worked(), "1");
    driver_->close(w);
  }
}

TEST_F(EuroStatTest, HomeQthChoices) {
  std::vector<awards::testing::Qso> qsos;
  for (auto [loc, qth] : {std::pair{"JO31AB", "1 "}, {"JO40", "2 "}}) {
    awards::testing::Qso q(loc, 20, "20030601", "SSB", "N", "", "", qth);
    q.keyField = "LOCATOR";
    qsos.push_back(q);
  }
  addQsos(qsos);
  struct Case {
    bool all;
    const char* field;
    const char* caption;
  };
  // With the box for all home QTHs ticked, the number 2 in the field is ignored and both squares
  // count; with it cleared, the same 2 leaves JO40 alone.
  for (const Case& c :
       {Case{false, "", "Worked Locators: 2"}, Case{false, "2", "Worked Locators: 1"},
        Case{true, "2", "Worked Locators: 2"}}) {
    serveMap("10.2");
    EUROPASTATSELECT& w = open();
    clickItem(w, "ELBANDLB", 0);
    clickItem(w, "ELMODELB", 0);
    // The box starts ticked, so one click clears it.
    if (!c.all) click(w, "DIPLALLHOMEQTHCB");
    dynamic_cast<gui::Edit*>(w.control("DIPLHOMEQTHSLE"))->setText(c.field);
    click(w, "ELSTARTPB");
    const auto sent = commands();
    EXPECT_NE(std::find_if(sent.begin(), sent.end(),
                           [&](const std::string& s) { return s.ends_with(c.caption); }),
              sent.end())
        << c.all << c.field;
    driver_->close(w);
  }
}

TEST_F(EuroStatTest, ASingleRegionIsDrawnWhenNoneIsChosen) {
  // A region is its name followed by west, south, east and north. It has to be in the settings
  // before the dialog opens, and with a single entry there is no second region to fall back on.
  settings::definitions().DEF_EL_REGS = "GERMANY#2#47#16#55";
  serveMap("10.2");
  EUROPASTATSELECT& w = open();
  // These messages go straight to the dialog, so no row is clicked and the Start button's own
  // state plays no part.
  xbase::send(w, xbase::Symbol("LISTBOXSELECT"), {xbase::Value::checked(*w.control("ELBANDLB"))});
  xbase::send(w, xbase::Symbol("LISTBOXSELECT"), {xbase::Value::checked(*w.control("ELMODELB"))});
  xbase::send(w, xbase::Symbol("ELSTARTPB"));
  const auto sent = commands();
  ASSERT_GE(sent.size(), 4u);
  EXPECT_EQ(sent[3], "drawmap: 2, 47, 16, 55, 0 ");
}

TEST_F(EuroStatTest, SavedCornersAreShownAtTheNextOpening) {
  {
    EUROPASTATSELECT& w = open();
    click(w, "ELREGIONCB");  // off: the corner fields
    // The order matters: the corners are saved as one line in just this sequence, joined by #.
    const char* corners[] = {"EL_SEL_XMINSLE", "EL_SEL_YMINSLE", "EL_SEL_XMAXSLE",
                             "EL_SEL_YMAXSLE"};
    const char* values[] = {"-12", "35", "32", "72"};
    for (int i = 0; i < 4; ++i) {
      ASSERT_TRUE(w.control(corners[i])->isEnabled());
      dynamic_cast<gui::Edit*>(w.control(corners[i]))->setText(values[i]);
    }
    click(w, "ELSAVEPB");
    EXPECT_NE(configText().find("coordinates=-12#35#32#72"), std::string::npos) << configText();
    driver_->close(w);
  }
  EUROPASTATSELECT& again = open();
  // The fields may pad their text with blanks, hence the trim before comparing.
  EXPECT_EQ(xbase::ALLTRIM(text(again, "EL_SEL_XMINSLE")), "-12");
  EXPECT_EQ(xbase::ALLTRIM(text(again, "EL_SEL_YMAXSLE")), "72");
}

TEST_F(EuroStatTest, TheSearchDialogsDrawModes) {
  struct Case {
    int mode;
    bool count, lines;
  };
  // Mode 1 offers the count, mode 2 the lines and mode 3 neither. The lines box is ticked in all
  // three, even where it is disabled, and Start is available at once since there is no band or
  // mode to choose.
  for (const Case& c : {Case{1, true, false}, Case{2, false, true}, Case{3, false, false}}) {
    auto w = gui::create<EUROPASTATSEARCH>(shell_.get());
    w->SETDRAWMODE(c.mode);
    EXPECT_EQ(w->control("ELLOCATORCOUNTCB")->isEnabled(), c.count) << c.mode;
    EXPECT_EQ(w->control("EL_LINECB")->isEnabled(), c.lines) << c.mode;
    EXPECT_TRUE(dynamic_cast<gui::Button*>(w->control("EL_LINECB"))->checked());
    EXPECT_TRUE(w->control("ELSTARTPB")->isEnabled());
    w->destroy();
  }
  // Mode 3 from the own position to the DX position over the first region, WORLD.
  serveMap("10.2");
  // The draw mode is set before the window is shown, so the controls already fit it when Start is
  // clicked.
  auto w = gui::create<EUROPASTATSEARCH>(shell_.get());
  w->SETDRAWMODE(3);
  w->SETDIMODE("D");
  w->show(gui::SW_SHOWNORMAL);
  click(*w, "ELSTARTPB");
  const auto sent = commands();
  ASSERT_GE(sent.size(), 4u);
  EXPECT_EQ(sent[3], "drawmap: -180, -90, 180, 90, 0 ");
}

}  // namespace
}  // namespace awards::maps
