// The Europe locator map settings from the shell's menu: what they show without the section, the
// region checks and saves, the colours through the maps' picker, and what OK writes (read back by
// python3's configparser) and the next reading makes of it. Headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "awards/maps/dlgscrollbar_el.h"
#include "awards/maps/map_classes.h"
#include "config/dialog_values.h"
#include "config/k_europaloc.h"
#include "config/tests/config_fixture.h"
#include "platform/gui/control.h"
#include "platform/gui/desktop.h"
#include "platform/gui/listbox.h"
#include "platform/xbase/strings.h"
#include "settings/settings.h"

namespace config {
namespace {

using xbase::Symbol;

// Fixture for the tests below: withMap() opens the settings dialog and runs the checks on it, and
// the static helpers read or fill its controls by name. What OK wrote is read after withMap() has
// returned.
class EuropeMapTest : public testing::ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    awards::registerMapClasses();
  }
  void withMap(const std::function<void(K_EUROPALOC&)>& action) {
    withDialog<K_EUROPALOC>("K_EUROPALOC", "K_EUROPALOC", action);
  }
  // The cast to a reference throws std::bad_cast when the control is no list box, so a wrong name
  // cannot pass as an empty list.
  static gui::ListBox& list(const K_EUROPALOC& d, const char* name) {
    return dynamic_cast<gui::ListBox&>(*d.control(name));
  }
  static std::vector<std::string> items(const gui::ListBox& l) {
    std::vector<std::string> out;
    for (int i = 0; i < l.itemCount(); ++i) out.push_back(l.itemText(i));
    return out;
  }
  // A control without a background of its own gives 0xFFFFFFFF. A colour made by gui::RGB uses the
  // low 24 bits, so this cannot match an expected one.
  static std::uint32_t swatch(const K_EUROPALOC& d, const char* name) {
    return dynamic_cast<gui::Control&>(*d.control(name)).background().value_or(0xFFFFFFFF);
  }
  // Fills the name and the corners in the order x1, y1, x2, y2, but saves nothing; the test calls
  // EUROSAVEPB itself.
  static void enter(K_EUROPALOC& d, const char* name, int x1, int y1, int x2, int y2) {
    setEditText(d.control("EURONAMESLE"), name);
    const char* corners[] = {"EUROCOORDX1SLE", "EUROCOORDY1SLE", "EUROCOORDX2SLE",
                             "EUROCOORDY2SLE"};
    const int values[] = {x1, y1, x2, y2};
    for (int i = 0; i < 4; ++i) setEditText(d.control(corners[i]), std::to_string(values[i]));
  }
  // selectItem() by itself does not report a selection, so the owner's handler is called as a
  // click would do.
  static void choose(gui::ListBox& l, int i) {
    l.selectItem(i);
    if (gui::Window* owner = l.owner()) owner->listBoxSelect(l);
  }
};

TEST_F(EuropeMapTest, WithoutTheSectionTheBuiltInSettingsShow) {
  withMap([&](K_EUROPALOC& d) {
    EXPECT_EQ(items(list(d, "EUROREGIONLB")),
              (std::vector<std::string>{"WORLD", "EUROPA", "GERMANY"}));
    // The list position is not the stored code: code 10 stands at position 5 of the 19 items, and
    // a code that is not offered leaves nothing selected.
    EXPECT_EQ(list(d, "EUROWRKDLOCLB").itemCount(), 19);
    EXPECT_EQ(list(d, "EUROWRKDLOCLB").selectedIndex(), 5);   // code 10
    EXPECT_EQ(list(d, "EUROCFMDLOCLB").selectedIndex(), -1);  // code 1 is not offered
    EXPECT_EQ(swatch(d, "EUROWLOCCOLORSLE"), gui::RGB(0, 0, 255).value);
    EXPECT_EQ(swatch(d, "EUROCLOCCOLORSLE"), gui::RGB(255, 0, 163).value);
    EXPECT_EQ(swatch(d, "EUROQRBCOLORSLE"), gui::RGB(0, 0, 0).value);
    EXPECT_EQ(editText(d.control("EUROLINEWIDTHSLE")), "0");
  });
}

TEST_F(EuropeMapTest, RegionFaultsAreToldAndTheFocusGoesToTheField) {
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
    const char* message;
    const char* focus;
  };
  // Some rows hold two faults to fix the order of the checks: with Y1 = 95 and X2 = 200 it is Y1
  // that is told. The bytes c5 81 are the UTF-8 form of a letter Windows-1252 lacks; the literal
  // is split after them because A and B are hex digits and would be read as part of the escape.
  const Case cases[] = {
      {"   ", 0, 0, 1, 1, "Please enter a name.", "EURONAMESLE"},
      // The separators of the stored region text would cut the region in two.
      {"NORTH#SEA", -5, 50, 10, 60, "The name must not hold # or @", "EURONAMESLE"},
      {"DL@HOME", 5, 47, 15, 55, "The name must not hold # or @", "EURONAMESLE"},
      // The configuration file holds the region list in Windows-1252.
      {"\xc5\x81"
       "ABA",
       12, 49, 19, 55, "\xc5\x81", "EURONAMESLE"},
      {"A", 181, 0, 190, 1, "X1 must be between -180 and 180.", "EUROCOORDX1SLE"},
      {"A", 0, 95, 200, 1, "Y1 must be between -90 and 90.", "EUROCOORDY1SLE"},
      {"A", 10, 0, 5, 1, "X2 must not be less than X1.", "EUROCOORDX2SLE"},
      {"A", 0, 10, 1, 5, "Y2 must not be less than Y1.", "EUROCOORDY2SLE"},
  };
  // One dialog serves all the rows, so the count of 3 after each shows that a refused region left
  // nothing behind in the list.
  withMap([&](K_EUROPALOC& d) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.message);
      enter(d, c.name, c.x1, c.y1, c.x2, c.y2);
      // Has to be announced before EUROSAVEPB, which shows the box during the call.
      driver.expectMessageBox({"", c.message});
      d.EUROSAVEPB();
      EXPECT_TRUE(driver.expectationsMet());
      EXPECT_EQ(gui::focusWindow(), d.control(c.focus));
      EXPECT_EQ(list(d, "EUROREGIONLB").itemCount(), 3);
    }
    enter(d, "EDGE", 180, -90, 180, 90);  // the bounds and equal corners pass
    d.EUROSAVEPB();
    EXPECT_EQ(list(d, "EUROREGIONLB").itemCount(), 4);
  });
}

TEST_F(EuropeMapTest, SavedRegionsReachTheFileThroughOk) {
  const std::string before = readBackKey("velmar_EuroLoc", "coordinates");
  withMap([&](K_EUROPALOC& d) {
    // EUROPA is already listed, so the save replaces its corners and the count stays 3; ALPS is
    // new and goes to the end.
    enter(d, "EUROPA", -10, 35, 30, 70);
    d.EUROSAVEPB();
    EXPECT_EQ(list(d, "EUROREGIONLB").itemCount(), 3);
    enter(d, "ALPS", 5, 43, 17, 48);
    d.EUROSAVEPB();
    EXPECT_EQ(items(list(d, "EUROREGIONLB")).back(), "ALPS");
    // Selecting a region shows it; New empties the fields.
    choose(list(d, "EUROREGIONLB"), 1);
    EXPECT_EQ(xbase::ALLTRIM(editText(d.control("EUROCOORDX1SLE"))), "-10");
    // New clears the edits but not the list: ALPS is still written by the OK that follows.
    d.EURONEWPB();
    EXPECT_EQ(xbase::ALLTRIM(editText(d.control("EURONAMESLE"))), "");
    d.EUROLOCOKPB();
    EXPECT_TRUE(d.ended());
  });
  // Regions are stored as name#x1#y1#x2#y2, joined by @, and the changed EUROPA keeps its second
  // place. Colours are decimal with blue in the highest byte: RGB(0, 0, 255) is 255 * 65536 =
  // 16711680, and RGB(255, 0, 163) is 163 * 65536 + 255 = 10682623.
  EXPECT_EQ(readBack("velmar_EuroLoc"),
            "worked_loc=10,confirmed_loc=1,worked_color=16711680,confirmed_color=10682623,"
            "QrbGraphic_color=0,regions=WORLD#-180#-90#180#90@EUROPA#-10#35#30#70@GERMANY#2#47#"
            "16#55@ALPS#5#43#17#48,coordinates=,line_width=0");
  EXPECT_EQ(before, "<missing>");
  // A line width of 0 reads back as 1.
  activate("Standard");
  EXPECT_EQ(settings::definitions().DEF_EL_WIDTH, 1);
}

// The first name with blanks about it, as a hand edit leaves it, is the same name.
TEST_F(EuropeMapTest, TwoRegionsOfOneNameBothShowAndTheSaveChangesTheFirst) {
  folder.write("VelCfg/Standard.cfg",
               folder.read("VelCfg/Standard.cfg") +
                   "[velmar_EuroLoc]\nregions= ALPS #5#43#17#48@ALPS#6#44#16#47\nworked_loc=11\n"
                   "confirmed_loc=56\ncoordinates=9#9#9#9\n");
  activate("Standard");
  // The map windows' last area is never read back: OK writes the one they left this session.
  settings::definitions().DEF_EL_COOR = "1#2#3#4";
  withMap([&](K_EUROPALOC& d) {
    EXPECT_EQ(items(list(d, "EUROREGIONLB")), (std::vector<std::string>{"ALPS", "ALPS"}));
    // Code 56 is the last of the 19 items; the check at the end shows that the position is turned
    // back into the code.
    EXPECT_EQ(list(d, "EUROCFMDLOCLB").selectedIndex(), 18);
    // The second ALPS is shown and its X1 changed from 6 to 7, but the save looks the region up by
    // name and finds the first. That one takes over all four fields, 7#44#16#47, while the second
    // keeps 6#44#16#47.
    choose(list(d, "EUROREGIONLB"), 1);
    EXPECT_EQ(xbase::ALLTRIM(editText(d.control("EUROCOORDX1SLE"))), "6");
    setEditText(d.control("EUROCOORDX1SLE"), "7");
    d.EUROSAVEPB();
    d.EUROLOCOKPB();
  });
  EXPECT_EQ(readBackKey("velmar_EuroLoc", "regions"), "ALPS#7#44#16#47@ALPS#6#44#16#47");
  EXPECT_EQ(readBackKey("velmar_EuroLoc", "coordinates"), "1#2#3#4");
  EXPECT_EQ(readBackKey("velmar_EuroLoc", "confirmed_loc"), "56");
}

TEST_F(EuropeMapTest, ThePickerStartsAtTheColourAndOnlyItsOkChangesTheSwatch) {
  // Kept for the comparison at the end: picking a colour must not write the file before the
  // dialog's own OK.
  const std::string file = folder.read("VelCfg/Standard.cfg");
  withMap([&](K_EUROPALOC& d) {
    driver.expectDialog(Symbol("DLGSCROLLBAREL"), [&](gui::DialogWindow& w) {
      auto& picker = static_cast<awards::maps::DLGSCROLLBAREL&>(w);
      EXPECT_EQ(picker.colour(), (awards::maps::DLGSCROLLBAR::Rgb{255, 0, 163}));
      // One line down raises green from 0 to 1; closing the picker without its OK has to drop
      // that.
      picker.scrollBar("HSCGRUEN")->scroll(gui::SB_LINEDOWN);
      w.close();
    });
    d.EUROCLOCPB();
    EXPECT_EQ(swatch(d, "EUROCLOCCOLORSLE"), gui::RGB(255, 0, 163).value);
    driver.expectDialog(Symbol("DLGSCROLLBAREL"), [&](gui::DialogWindow& w) {
      auto& picker = static_cast<awards::maps::DLGSCROLLBAREL&>(w);
      picker.scrollBar("HSCGRUEN")->scroll(gui::SB_LINEDOWN);
      w.buttonClick(*picker.control("PSHOK"));
    });
    d.EUROCLOCPB();
    EXPECT_TRUE(driver.expectationsMet());
    // Green is 1 and not 2, so the second picker started from the swatch and not from the value
    // left in the cancelled one.
    EXPECT_EQ(swatch(d, "EUROCLOCCOLORSLE"), gui::RGB(255, 1, 163).value);
    EXPECT_EQ(d.colourSelector(), 1);
  });
  EXPECT_EQ(folder.read("VelCfg/Standard.cfg"), file);
  // Still the old colour, 163 * 65536 + 255, as the dialog closed without EUROLOCOKPB.
  EXPECT_EQ(settings::definitions().DEF_EL_CCLR, 10682623u);
}

TEST_F(EuropeMapTest, AWriteFailureKeepsTheDialogOpen) {
  const std::string regions = settings::definitions().DEF_EL_REGS;
  withMap([&](K_EUROPALOC& d) {
    enter(d, "ALPS", 5, 43, 17, 48);
    d.EUROSAVEPB();
    // A folder takes the place of the file, so that opening it for writing fails.
    std::filesystem::remove(folder / "VelCfg/Standard.cfg");
    std::filesystem::create_directory(folder / "VelCfg/Standard.cfg");
    setEditText(d.control("EUROLINEWIDTHSLE"), "3");
    driver.expectMessageBox({"", "Standard.cfg"});
    d.EUROLOCOKPB();
    // The dialog stays with the typed width in its field, so the operator can try OK again.
    EXPECT_FALSE(d.ended());
    EXPECT_EQ(editText(d.control("EUROLINEWIDTHSLE")), "3");
  });
  // The settings in memory must not run ahead of the file: a failed write leaves the old width in
  // force.
  EXPECT_NE(settings::definitions().DEF_EL_WIDTH, 3);
  // The region list the file does not hold is not the one the maps offer.
  EXPECT_EQ(settings::definitions().DEF_EL_REGS, regions);
}

}  // namespace
}  // namespace config
