// The numeric statistics dialog from the shell's menu: its layout, the band choice, the counts
// and the report file with its append question.
#include "awards/statistics/velnumberstat.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "awards/statistics/statistics_classes.h"
#include "awards/statistics/tests/number_fixture.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/listbox.h"
#include "platform/gui/menus.h"
#include "platform/os/folders.h"
#include "platform/xbase/clock.h"
#include "platform/xbase/settings.h"
#include "settings/settings.h"
#include "shell/app.h"
#include "shell/program_home.h"
#include "shell/winshell.h"

namespace awards::statistics {
namespace {

using gui::test::BoxMatch;
using testing::StatQso;
using xbase::Symbol;

// Drives the dialog through the shell's own menu over a scratch program folder. Language and log
// dates are program-wide state, so SetUp fixes them and TearDown resets them before the next test.
class VelNumberStatTest : public testing::NumberStatTest {
 protected:
  void SetUp() override {
    NumberStatTest::SetUp();
    // The call answers with an empty string on success, so on failure its message shows up in the
    // test output and the rest of SetUp is skipped.
    ASSERT_EQ(shell::fillProgramFolder(scratch_.str(), {VELMAR_SOURCE_DIR "/resources"}), "");
    shell::registerProgramClasses();
    registerStatisticsClasses();
    // The captions and report lines expected below are the English ones, so the language is set
    // before the shell is created.
    settings::definitions().DEF_LANGUAGE = 2;
    // These two dates come back in the dialog's log line and in the report's First QSO and Last
    // QSO lines.
    data::setQsoDates(xbase::Date::fromYmd(2020, 1, 1), xbase::Date::fromYmd(2021, 6, 30));
    // Fixes the day in the report's heading, "Summary of 18 DEC 2026".
    driver_->clock().set({.year = 2026, .month = 12, .day = 18, .hour = 10});
    shell_ = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
    shell_->show(gui::SW_SHOWNORMAL);
  }
  void TearDown() override {
    // The windows go first, while the settings they were opened under still stand.
    gui::destroyAllWindows();
    data::setQsoDates({}, {});
    settings::definitions().DEF_LANGUAGE = 0;
    NumberStatTest::TearDown();
  }

  // Opens the dialog from the menu and runs `action` in it; then closes it.
  void open(const std::function<void(VELNUMBERSTAT&)>& action) {
    // The expectation has to be in place before the menu choice, because the dialog runs while
    // that choice is being handled. An ASSERT that fails inside the action returns from that
    // lambda alone, so close still runs and the test does not hang on an open dialog.
    driver_->expectDialog(Symbol("VELNUMBERSTAT"), [&](gui::DialogWindow& d) {
      action(static_cast<VELNUMBERSTAT&>(d));
      d.close();
    });
    const gui::MenuItem* item = nullptr;
    // The loop has no break, so the last matching item wins. A popup with the same event is passed
    // over, since choosing it would not open the dialog.
    for (const gui::MenuItem* i : shell_->menu()->items())
      if (i->event() == Symbol("_QSOREPORT") && !i->isPopup()) item = i;
    ASSERT_NE(item, nullptr);
    std::vector<std::string> path;
    // Climbs from the item to its topmost parent and inserts at the front, which turns the climb
    // into a path from the menu bar down.
    for (const gui::MenuItem* i = item; i; i = i->parent()) path.insert(path.begin(), i->caption());
    ASSERT_TRUE(driver_->chooseMenuPath(*shell_, path));
    EXPECT_TRUE(driver_->expectationsMet());
  }

  // Sets the check state directly and sends no click, so the dialog's buttonClick does not run for
  // it. The ticks count when the start button is clicked.
  static void tick(VELNUMBERSTAT& d, const char* name) {
    static_cast<gui::Button*>(d.control(name))->setCheckState(gui::BST_CHECKED);
  }
  // Calls the handler directly, so a message box the click raises appears before this returns. Its
  // expectation must therefore be set beforehand.
  static void click(VELNUMBERSTAT& d, const char* name) { d.buttonClick(*d.control(name)); }
  static std::string text(VELNUMBERSTAT& d, const char* name) { return d.control(name)->caption(); }

  // Binary mode keeps the CR LF pairs the expected text contains. A file that cannot be opened
  // gives an empty string.
  std::string report() const {
    std::ifstream in(scratch_ / "VEL_STAT.TXT", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string fileBox() const {
    return lang::text(1925) + os::programFolder() + "VEL_STAT.TXT" + lang::text(2206);
  }

  std::shared_ptr<shell::WINSHELL> shell_;
};

// Compares 15 of the 30 controls in detail; the entry count guards against added or dropped ones
// among the rest. Rectangles are given in dialog units and converted, because the layout keeps its
// design in pixels.
TEST_F(VelNumberStatTest, LayoutFollowsTheControlTable) {
  struct Row {
    int id;
    const char* name;
    const char* className;
    std::string caption;  // "-": not checked
    gui::Rect dlu;
  } rows[] = {
      {100, "VELSTATSELBANDLB", "GROUPBOX", "Band", {6, 24, 60, 154}},
      {101, "VELSTATSELBANDBOX", "LISTBOX", "", {13, 36, 47, 136}},
      {102, "VELSTATSELGB", "GROUPBOX", lang::text(1788), {73, 24, 153, 105}},
      {103, "VELSTATCSCB", "CHECKBOX", lang::text(1789), {80, 36, 140, 13}},
      {107, "VELSTATCOUNTRYCB", "CHECKBOX", lang::text(1793), {80, 110, 140, 13}},
      {110,
       "VELSTATLOGSTXT",
       "VXFIXEDTEXT",
       "Logbook entries are from 01.01.2020 to 30.06.2021",
       {6, 6, 354, 12}},
      {111, "VELSTATSTATUSTXT", "VXFIXEDTEXT", "", {73, 166, 153, 12}},
      {116, "VELSTATCOUNTRYWKD", "VXFIXEDTEXT", "0", {240, 110, 46, 13}},
      {121, "VELSTATCOUNTRYCFD", "VXFIXEDTEXT", "0", {306, 110, 47, 13}},
      {123, "VELSTATSELMODESLE", "SLEBACKGROUND", "-", {80, 141, 40, 12}},
      {124, "VELSTATSELALLPB", "PUSHBUTTON", lang::text(1796), {233, 166, 73, 12}},
      {125, "VELSTATPRINTCB", "CHECKBOX", lang::text(1797), {240, 141, 113, 12}},
      {127, "VELSTATSTARTPB", "PUSHBUTTON", lang::text(2143), {313, 166, 47, 12}},
      {128, "CNFMDONLYCB", "CHECKBOX", lang::text(1339), {140, 141, 80, 12}},
      {129, "GROUPBOX6", "GROUPBOX", "QSOs", {133, 129, 93, 31}},
  };
  // Must exist before the dialog opens, since the log line in row 110 is expected in this date
  // format.
  xbase::DateFormatGuard dates{"DD.MM.YYYY"};
  open([&](VELNUMBERSTAT& d) {
    EXPECT_EQ(d.caption(), "Velmar Summary Reports");
    EXPECT_EQ(d.layout().entries().size(), 30u);
    for (const Row& r : rows) {
      SCOPED_TRACE(r.name);
      gui::Window* c = d.control(r.name);
      ASSERT_NE(c, nullptr);
      const gui::Layout::Entry* e = d.layout().entry(*c);
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->id, r.id);
      EXPECT_EQ(e->className, Symbol(r.className));
      if (r.caption != "-") {
        EXPECT_EQ(c->caption(), r.caption);
      }
      EXPECT_EQ(e->design, gui::dluToPixels(r.dlu));
    }
    auto* list = static_cast<gui::ListBox*>(d.control("VELSTATSELBANDBOX"));
    // ALL plus the twelve bands the report test lists from 160m to 2m make 13 rows. ALL is row 0
    // and selected from the start.
    ASSERT_EQ(list->itemCount(), 13);
    EXPECT_EQ(list->itemText(0), "ALL");
    EXPECT_EQ(list->selectedItems(), std::vector<int>{0});
    EXPECT_TRUE(list->multiSelect());
  });
}

// The third QSO is on band 99, which is not among the listed bands, so F5XYZ and country F stay
// out of the figures. The two DL1ABC contacts make one callsign and one country, confirmed through
// the 20m contact.
TEST_F(VelNumberStatTest, CountsAllCategoriesAndWritesTheReport) {
  addStatQsos(
      {{.call = "DL1ABC", .band = 20, .eqsl = "R", .locator = "JO31AB", .dxcc = "DL"},
       {.call = "DL1ABC", .band = 40, .eqsl = "", .locator = "JO31CD", .dok = "B01", .dxcc = "DL"},
       {.call = "F5XYZ", .band = 99, .eqsl = "E", .dxcc = "F"}});
  open([&](VELNUMBERSTAT& d) {
    click(d, "VELSTATSELALLPB");
    tick(d, "VELSTATPRINTCB");
    driver_->expectMessageBox({lang::text(2205), fileBox()});
    click(d, "VELSTATSTARTPB");
    EXPECT_EQ(text(d, "VELSTATCSWKD"), "1");
    EXPECT_EQ(text(d, "VELSTATCSCFD"), "1");
    // B01 occurs in the unconfirmed 40m contact alone, hence 1 worked and 0 confirmed.
    EXPECT_EQ(text(d, "VELSTATDOKWKD"), "1");
    EXPECT_EQ(text(d, "VELSTATDOKCFD"), "0");
    // JO31AB and JO31CD share the square JO31, so there is one square but two locators. Of the
    // locators JO31AB alone is confirmed.
    EXPECT_EQ(text(d, "VELSTATSQRWKD"), "1");
    EXPECT_EQ(text(d, "VELSTATSQRCFD"), "1");
    EXPECT_EQ(text(d, "VELSTATLOCWKD"), "2");
    EXPECT_EQ(text(d, "VELSTATLOCCFD"), "1");
    EXPECT_EQ(text(d, "VELSTATCOUNTRYWKD"), "1");
    EXPECT_EQ(text(d, "VELSTATCOUNTRYCFD"), "1");
    EXPECT_TRUE(d.control("VELSTATSTARTPB")->isEnabled());
    // Confirmed only changes the file, not the dialog's counts.
    tick(d, "CNFMDONLYCB");
    // With printing off the second run raises no message box, and the file keeps the text of the
    // first run, which is compared at the end.
    static_cast<gui::Button*>(d.control("VELSTATPRINTCB"))->setCheckState(gui::BST_UNCHECKED);
    click(d, "VELSTATSTARTPB");
    EXPECT_EQ(text(d, "VELSTATLOCWKD"), "2");
    EXPECT_EQ(text(d, "VELSTATLOCCFD"), "1");
  });
  // The run's temporary index must be gone once the dialog is closed.
  EXPECT_FALSE(std::filesystem::exists(scratch_ / "__temp__.cdx"));
  const std::string rule = std::string(80, '-') + "\r\n";
  // Entries are padded to a fixed width per category, for example callsigns to 10 characters and
  // locators to 8, so the trailing blanks matter.
  const std::string expected =
      "Summary of 18 DEC 2026 for log LOG\r\n\r\n"
      "Callsigns worked\r\n" +
      rule +
      "DL1ABC    \r\n\r\nNumber of callsigns: 1\r\n\r\n"
      "DOKs/regions worked\r\n" +
      rule +
      "B01         \r\n\r\nNumber of DOKs/regions: 1\r\n\r\n"
      "Squares worked\r\n" +
      rule +
      "JO31 \r\n\r\nNumber of squares: 1\r\n\r\n"
      "Locators worked\r\n" +
      rule +
      "JO31AB  JO31CD  \r\n\r\nNumber of locators: 2\r\n\r\n"
      "Countries worked\r\n" +
      rule +
      "DL      \r\n\r\nNumber of countries: 1\r\n\r\n"
      "\r\nSummary\r\n" +
      std::string(65, '=') +
      "\r\n\r\n"
      "First QSO: 01 JAN 2020\r\nLast QSO: 30 JUN 2021\r\n"
      "Bands.....................: 160m 80m 60m 40m 30m 20m 17m 15m 12m 10m 6m 2m \r\n"
      "Modes.....................: all\r\n"
      "Callsigns.................: 1      confirmed: 1\r\n"
      "DOKs/regions..............: 1      confirmed: 0\r\n"
      "Squares...................: 1      confirmed: 1\r\n"
      "Locators..................: 2      confirmed: 1\r\n"
      "Countries.................: 1      confirmed: 1\r\n";
  EXPECT_EQ(report(), expected);
}

TEST_F(VelNumberStatTest, ASecondRunAppendsOnYesAndReplacesOnNo) {
  addStatQsos({{.call = "DL1ABC", .band = 40, .eqsl = "R", .mode = "CW"}});
  const std::string question = "File " + os::programFolder() + "VEL_STAT.TXT already exists.";
  open([&](VELNUMBERSTAT& d) {
    tick(d, "VELSTATCSCB");
    tick(d, "VELSTATPRINTCB");
    auto* list = static_cast<gui::ListBox*>(d.control("VELSTATSELBANDBOX"));
    // Driver points count from the bottom edge.
    const int y = list->canvasArea().height - (4 * gui::ListBox::kItemHeight + 8);
    // Row 4 is 40m, after ALL, 160m, 80m and 60m. The point lies 8 pixels below the top of that
    // row, turned round to count from the bottom.
    driver_->click(*list, {5, y});  // 40m: ALL goes
    EXPECT_EQ(list->selectedItems(), std::vector<int>{4});
    static_cast<gui::Edit*>(d.control("VELSTATSELMODESLE"))->setText("CW");
    driver_->expectMessageBox({lang::text(2205), fileBox()});
    // No file exists yet, so this run shows the closing message without the append question.
    click(d, "VELSTATSTARTPB");
    const std::string first = report();
    // One band and one mode give the singular labels, where the report over several bands says
    // "Bands" and "Modes".
    EXPECT_NE(first.find("Band......................: 40m \r\n"
                         "Mode......................: CW\r\n"),
              std::string::npos);
    // The question comes before the closing message, so the boxes are expected in that order.
    driver_->expectMessageBox({question, "Append Statistics ?"}, gui::IDYES);
    driver_->expectMessageBox({lang::text(2205), fileBox()});
    click(d, "VELSTATSTARTPB");
    // Both runs count the same log at the same fixed clock, so an appended report is exactly the
    // first text twice.
    EXPECT_EQ(report(), first + first);
    driver_->expectMessageBox({question, "Append Statistics ?"}, gui::IDNO);
    driver_->expectMessageBox({lang::text(2205), fileBox()});
    click(d, "VELSTATSTARTPB");
    // The file held two reports before this run; No leaves one.
    EXPECT_EQ(report(), first);
  });
}

TEST_F(VelNumberStatTest, ALogWhoseEndRecordsHaveNoDateStillShowsItsRange) {
  // The shell found blank dates: the log's first and last records carry none.
  data::setQsoDates({}, {});
  {
    // Opened exclusively, and in a block of its own so that the table is closed again before the
    // dialog reads it.
    table::WorkArea log;
    log.use(data::logTablePath(), "", {.shared = false});
    // The blank dates sit at both ends, so the range has to come from the dated records between
    // them: 5 March 2019 to 20 November 2023.
    for (const char* date : {"", "20190305", "20210611", "20231120", ""}) {
      log.append();
      log.fieldPut("CALLSIGN", std::string("DL1ABC"));
      log.fieldPut("DATUM", xbase::STOD(date));
    }
  }
  open([&](VELNUMBERSTAT& d) {
    EXPECT_EQ(text(d, "VELSTATLOGSTXT"), "Logbook entries are from " +
                                             xbase::DTOC(xbase::STOD("20190305")) + " to " +
                                             xbase::DTOC(xbase::STOD("20231120")));
  });
}

TEST_F(VelNumberStatTest, AnUnwritableReportStillShowsTheCountsAndSaysSo) {
  addStatQsos({{.call = "DL1ABC"}});
  // The folder passes the test for an existing file, which brings up the append question, yet it
  // cannot be opened for writing.
  std::filesystem::create_directory(scratch_ / "VEL_STAT.TXT");  // a folder of that name
  open([&](VELNUMBERSTAT& d) {
    tick(d, "VELSTATCSCB");
    tick(d, "VELSTATPRINTCB");
    driver_->expectMessageBox(
        {"File " + os::programFolder() + "VEL_STAT.TXT already exists.", "Append Statistics ?"},
        gui::IDNO);
    driver_->expectMessageBox(
        {lang::text(2205), "The file " + os::programFolder() +
                               "VEL_STAT.TXT could not be written: " + "Is a directory"});
    click(d, "VELSTATSTARTPB");
    // The count reaches the dialog although the report failed.
    EXPECT_EQ(text(d, "VELSTATCSWKD"), "1");
  });
}

}  // namespace
}  // namespace awards::statistics
