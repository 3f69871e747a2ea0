// The grid and matrix colour dialogs driven as a user would: opened from the grids' context
// menus on a window over a small log, colours changed through the colour-pair dialog, then OK or
// the close box.
#include <gtest/gtest.h>

#include <optional>

#include "browse/colour_dialog.h"
#include "browse/grid_colours.h"
#include "browse/matrix_colour_dialog.h"
#include "browse/matrix_colours.h"
#include "browse/tests/colour_fixture.h"
#include "framework/dialogs/dlgcolors.h"
#include "framework/inifile.h"
#include "platform/gui/control.h"
#include "platform/xbase/object_model.h"

namespace browse::testing {
namespace {

using Pair = framework::DLGCOLORS::Pair;
using xbase::Symbol;

// A matrix window as the QSL matrix window is: its grid shows the matrix menu, and after the
// colour dialog it rebuilds its grid from the section.
class MatrixWindow : public gui::Window {
 public:
  MatrixWindow() {
    setRect({0, 0, 400, 300});
    grid_ = gui::create<grid::Grid>(this, 1, gui::Rect{0, 0, 400, 200});
    setGridContextMenus<BBROWSERMATRIXMODEMENU>(*grid_);
    grid_->show(gui::SW_SHOWNORMAL);
  }
  Symbol className() const override { return Symbol("TESTMATRIXWINDOW"); }
  // Reads the section back after the dialog, however it was left, so `rebuilt` grows by one entry
  // for each colour command and holds what the file said at that moment.
  void BRWQSLMATRIXCOLOR() {
    OPENBRWMATRIXCOLOR(*this, kQslMatrixSection);
    framework::INIFILE file(framework::activeConfigurationFile(".bro"));
    rebuilt.push_back(GETBRWMATRIXCOLOR(file, kQslMatrixSection));
  }
  grid::Grid& grid() { return *grid_; }
  std::vector<MatrixColours> rebuilt;

 private:
  std::shared_ptr<grid::Grid> grid_;
};

class ColourDialogTest : public ColourTest {
 protected:
  // The menu's command reaches the window by name, so the method is registered under the event
  // symbol the tests expect from the menu.
  ColourDialogTest() {
    xbase::defineClass<MatrixWindow>("TESTMATRIXWINDOW")
        .inherits("WINDOW")
        .method("_BRWQSLMATRIXCOLOR", &MatrixWindow::BRWQSLMATRIXCOLOR);
  }

  // Right-clicks the grid's data area and picks the colour item; `user` acts in the dialog of
  // class `dialogClass` and must end it.
  void openFromGrid(grid::Grid& g, Symbol event, Symbol dialogClass,
                    const std::function<void(gui::DialogWindow&)>& user) {
    // Both expectations are set before the click, since the menu and then the dialog open as a
    // result of it.
    driver_.expectContextMenu({event, {}});
    driver_.expectDialog(dialogClass, user);
    // With open columns the click lands 10 px beyond the width of the first one; the matrix grid
    // has none, so x is 200, the middle of its 400 px.
    const int x = g.openColumns().empty() ? 200 : g.openColumns()[0]->width + 10;
    ASSERT_TRUE(driver_.click(g, {x, g.size().height - g.captionHeight() - 5}, true));
    driver_.drain();
  }
  // Clicks colour button `button` of `dialog`; the colour-pair dialog it opens must come preset
  // with `preset` and is left with OK and `pair`, or by its close box without one.
  void pickPair(gui::Window& dialog, const char* button, const Pair& preset,
                std::optional<Pair> pair) {
    // The handler refers to this call's arguments, so it has to run within the click at the end of
    // the method. It checks the preset first, before SETZEFARBEN replaces it.
    driver_.expectDialog(Symbol("DLGCOLORS"), [&](gui::DialogWindow& d) {
      auto& pairDialog = dynamic_cast<framework::DLGCOLORS&>(d);
      EXPECT_EQ(pairDialog.colours(), preset) << button;
      if (!pair) {
        driver_.close(pairDialog);
        return;
      }
      pairDialog.SETZEFARBEN(*pair);
      driver_.click(*pairDialog.control("PSHOK"), {5, 5});
    });
    ASSERT_TRUE(driver_.click(*control(dialog, button), {5, 5})) << button;
  }
  static gui::Window* control(gui::Window& dialog, const char* name) {
    return gui::test::Driver::findChild(dialog, Symbol(name));
  }
  static ColourPair sample(gui::Window& dialog, const char* name) {
    auto& c = dynamic_cast<gui::Control&>(*control(dialog, name));
    auto rgb = [](std::optional<std::uint32_t> v) {
      // A control without a colour of its own counts as white: 0xFFFFFFFF gives 255 for each
      // component.
      gui::Color c{v.value_or(0xFFFFFFFF)};
      return xbase::Rgb{c.red(), c.green(), c.blue()};
    };
    return {rgb(c.textColor()), rgb(c.background())};
  }
  // Opens the file anew on each call, so it sees what the dialog has written. The relative path
  // relies on the scratch folder being the working folder.
  std::string key(std::string_view section, std::string_view name) {
    framework::INIFILE file("VelCfg\\test.bro");
    return file.getString(section, name);
  }
};

constexpr xbase::Rgb kNearBlack{1, 1, 1};
constexpr xbase::Rgb kWhite{255, 255, 255};

// Follows two picked pairs from the dialog into the file and on to the open grid, and shows that
// OK also writes rows that were not touched.
TEST_F(ColourDialogTest, GridDialogOkWritesEveryKeyAndColoursTheOpenGridAtOnce) {
  auto window = openWindow();
  openFromGrid(
      window->grid(), Symbol("_BROWSERCOLOR"), Symbol("K_BROWSERCOLOR"), [&](gui::DialogWindow& d) {
        auto& dialog = dynamic_cast<K_BROWSERCOLOR&>(d);
        EXPECT_EQ(dialog.caption(), "Browserfarben");
        EXPECT_EQ(dialog.section(), "BrowserLogfile");
        EXPECT_EQ(dialog.frozen(), unsigned(kWindowFrozen));
        // No key yet: text 1,1,1 on white everywhere, never the start colours.
        for (const char* s : {"KFREEZETXT", "KSELCELLTXT", "KNOQSLRECEIVEDTXT"})
          EXPECT_EQ(sample(dialog, s), (ColourPair{kNearBlack, kWhite})) << s;
        EXPECT_TRUE(control(dialog, "KRECEIVEDQSLPB")->isEnabled());
        // The pair goes in and comes back interleaved: text red, background red, ...
        pickPair(dialog, "KFREEZEPB", {1, 255, 1, 255, 1, 255}, Pair{10, 200, 20, 210, 30, 220});
        EXPECT_EQ(sample(dialog, "KFREEZETXT"), (ColourPair{{10, 20, 30}, {200, 210, 220}}));
        // Interleaved, this is text 0,128,0 on background 0,255,0, the values expected for the
        // GotQsl keys below.
        pickPair(dialog, "KRECEIVEDQSLPB", {1, 255, 1, 255, 1, 255}, Pair{0, 0, 128, 255, 0, 0});
        driver_.click(*control(dialog, "KFCSAVEPB"), {5, 5});
      });
  const std::string section = "BrowserLogfile";
  // Each component is padded to three characters: 10 takes one leading blank, which together with
  // the blank after the brace gives two.
  EXPECT_EQ(key(section, "FreezeColorVG"), "{  10; 20; 30 }");
  EXPECT_EQ(key(section, "FreezeColorBG"), "{ 200;210;220 }");
  EXPECT_EQ(key(section, "SelCellColorBG"), "{ 255;255;255 }");
  EXPECT_EQ(key(section, "GotQslColorVG"), "{   0;128;  0 }");
  EXPECT_EQ(key(section, "GotQslColorBG"), "{   0;255;  0 }");
  // Defaulted from the frozen colours as they were read, and written explicitly.
  EXPECT_EQ(key(section, "NoQslColorVG"), "{   1;  1;  1 }");
  EXPECT_EQ(key(section, "NoQslColorBG"), "{ 255;255;255 }");

  const grid::Grid& g = window->grid();
  // Columns 1 and 2 are the frozen ones (kWindowFrozen is 2) and take the picked pair; column 3 is
  // the first normal one and gets the default 1,1,1. The QSL colours sit in a column's condition,
  // not in its own background.
  EXPECT_EQ(g.getOpenColumn(1)->foreground, gui::RGB(10, 20, 30));
  EXPECT_EQ(g.getOpenColumn(2)->background->color, gui::RGB(200, 210, 220));
  EXPECT_EQ(g.getOpenColumn(3)->foreground, gui::RGB(1, 1, 1));
  EXPECT_EQ(g.getOpenColumn(2)->conditions.at(0)->background().color, gui::RGB(0, 255, 0));
}

// Covers both ways out without saving: closing the pair dialog leaves the sample as it was, and
// closing the colour dialog leaves file and grid as they were, even after a pair was accepted.
TEST_F(ColourDialogTest, CloseBoxOrAPairDialogLeftWithoutOkChangesNothing) {
  writeLayout("[BrowserLogfile]\nNormalColorVG={ 9; 9; 9 }\n");
  const std::string before = layoutText();
  auto window = openWindow();
  openFromGrid(window->grid(), Symbol("_BROWSERCOLOR"), Symbol("K_BROWSERCOLOR"),
               [&](gui::DialogWindow& d) {
                 pickPair(d, "KNORMALPB", {9, 255, 9, 255, 9, 255}, std::nullopt);
                 EXPECT_EQ(sample(d, "KNORMALTXT"), (ColourPair{{9, 9, 9}, kWhite}));
                 // The preset is again 9,9,9 on white, so the abandoned pair dialog left no trace.
                 // The new pair splits into text 1,3,5 and background 2,4,6.
                 pickPair(d, "KNORMALPB", {9, 255, 9, 255, 9, 255}, Pair{1, 2, 3, 4, 5, 6});
                 EXPECT_EQ(sample(d, "KNORMALTXT"), (ColourPair{{1, 3, 5}, {2, 4, 6}}));
                 driver_.close(d);
               });
  EXPECT_EQ(layoutText(), before);
  // Column 5 is not frozen. It keeps the window's 50,60,70 and does not even take the 9,9,9 that
  // the file holds.
  EXPECT_EQ(window->grid().getOpenColumn(5)->foreground,
            gui::RGB(kWindowColour.red, kWindowColour.green, kWindowColour.blue));
}

// Frozen text and background both 0,0,0 put the start colours in place of the stored ones, for
// other rows too: NormalColorBG 1,2,3 shows as white, and OK overwrites it with 255;255;255.
TEST_F(ColourDialogTest, BlackOnBlackFrozenColoursOpenOnTheStartColoursAndOkWritesThem) {
  writeLayout(
      "[BrowserLogfile]\nFreezeColorVG={   0;  0;  0 }\nFreezeColorBG={   0;  0;  0 }\n"
      "NormalColorBG={ 1; 2; 3 }\n");
  auto window = openWindow();
  window->qslRows = false;
  openFromGrid(window->grid(), Symbol("_BROWSERCOLOR"), Symbol("K_BROWSERCOLOR"),
               [&](gui::DialogWindow& d) {
                 EXPECT_EQ(sample(d, "KFREEZETXT"), (ColourPair{{0, 0, 0}, {255, 255, 0}}));
                 EXPECT_EQ(sample(d, "KNORMALTXT"), (ColourPair{{0, 0, 0}, kWhite}));
                 // The QSL rows are shown but cannot be changed.
                 EXPECT_FALSE(control(d, "KRECEIVEDQSLPB")->isEnabled());
                 EXPECT_FALSE(control(d, "KQSLSTATECOLOR")->isEnabled());
                 EXPECT_FALSE(driver_.click(*control(d, "KNORECEIVEDQSLPB"), {5, 5}));
                 // Without a row being edited a pair handed in goes nowhere.
                 xbase::send(d, Symbol("SETFBCOLOR"),
                             {xbase::Value(7), xbase::Value(7), xbase::Value(7), xbase::Value(7),
                              xbase::Value(7), xbase::Value(7)});
                 driver_.click(*control(d, "KFCSAVEPB"), {5, 5});
               });
  // The QSL keys are written although their rows were disabled, and none of the 7s sent above
  // appears in these values.
  const char* expected[][2] = {
      {"FreezeColorVG", "{   0;  0;  0 }"},  {"FreezeColorBG", "{ 255;255;  0 }"},
      {"NormalColorBG", "{ 255;255;255 }"},  {"CursorColorBG", "{ 255;242;204 }"},
      {"SelCellColorBG", "{ 255;242;204 }"}, {"GotQslColorBG", "{ 255;255;255 }"},
      {"NoQslColorVG", "{   0;  0;  0 }"}};
  for (const auto& [name, value] : expected) EXPECT_EQ(key("BrowserLogfile", name), value) << name;
}

// The section does not exist yet, so the defaults show. Only the worked pair is changed, to text
// 0,0,0 on 10,20,30, yet OK writes the other two pairs as well.
TEST_F(ColourDialogTest, MatrixDialogShowsDefaultsAndOkWritesAllSixKeys) {
  auto window = gui::create<MatrixWindow>();
  window->show(gui::SW_SHOWNORMAL);
  openFromGrid(window->grid(), Symbol("_BRWQSLMATRIXCOLOR"), Symbol("K_BRWMATRIXCOLOR"),
               [&](gui::DialogWindow& d) {
                 EXPECT_EQ(d.caption(), "Qsl Matrix Farben");
                 EXPECT_EQ(sample(d, "KCONFIRMEDTXT"), (ColourPair{kNearBlack, {255, 1, 1}}));
                 EXPECT_EQ(sample(d, "KWORKEDTXT"), (ColourPair{kNearBlack, {1, 1, 255}}));
                 EXPECT_EQ(sample(d, "KNEWTXT"), (ColourPair{kNearBlack, {255, 255, 1}}));
                 pickPair(d, "KWORKEDPB", {1, 1, 1, 1, 1, 255}, Pair{0, 10, 0, 20, 0, 30});
                 driver_.click(*control(d, "KFCSAVEPB"), {5, 5});
               });
  const char* expected[][2] = {
      {"ConfirmedColorVG", "{   1;  1;  1 }"}, {"ConfirmedColorBG", "{ 255;  1;  1 }"},
      {"WorkedColorVG", "{   0;  0;  0 }"},    {"WorkedColorBG", "{  10; 20; 30 }"},
      {"NewColorVG", "{   1;  1;  1 }"},       {"NewColorBG", "{ 255;255;  1 }"}};
  for (const auto& [name, value] : expected) EXPECT_EQ(key(kQslMatrixSection, name), value) << name;
  // One command gives one rebuild, and it already sees the new background because the file is read
  // after the dialog has ended.
  ASSERT_EQ(window->rebuilt.size(), 1u);
  EXPECT_EQ(window->rebuilt[0][kWorkedBack], (xbase::Rgb{10, 20, 30}));
}

TEST_F(ColourDialogTest, MatrixDialogStartColoursAndTheCloseBox) {
  // One key uses commas and the other padded semicolons; both count as black, which brings up the
  // start colours.
  writeLayout("[BrowserQslMatrix]\nConfirmedColorVG={ 0,0,0 }\nConfirmedColorBG={   0;  0;  0 }\n");
  auto window = gui::create<MatrixWindow>();
  window->show(gui::SW_SHOWNORMAL);
  const std::string before = layoutText();
  openFromGrid(window->grid(), Symbol("_BRWQSLMATRIXCOLOR"), Symbol("K_BRWMATRIXCOLOR"),
               [&](gui::DialogWindow& d) {
                 EXPECT_EQ(sample(d, "KCONFIRMEDTXT"), (ColourPair{{0, 0, 0}, {255, 255, 0}}));
                 EXPECT_EQ(sample(d, "KNEWTXT"), (ColourPair{{0, 0, 0}, {255, 242, 204}}));
                 pickPair(d, "KNEWPB", {0, 255, 0, 242, 0, 204}, Pair{9, 9, 9, 9, 9, 9});
                 driver_.close(d);
               });
  EXPECT_EQ(layoutText(), before);
  ASSERT_EQ(window->rebuilt.size(), 1u);  // rebuilt all the same, from the old colours
  // The close box wrote nothing, so the file is still black on black and the dialog opens on the
  // start colours again. OK alone then stores them, worked and new backgrounds included.
  openFromGrid(window->grid(), Symbol("_BRWQSLMATRIXCOLOR"), Symbol("K_BRWMATRIXCOLOR"),
               [&](gui::DialogWindow& d) {
                 driver_.click(*control(d, "KFCSAVEPB"), {5, 5});
               });
  EXPECT_EQ(key(kQslMatrixSection, "ConfirmedColorBG"), "{ 255;255;  0 }");
  EXPECT_EQ(key(kQslMatrixSection, "WorkedColorBG"), "{ 255;255;255 }");
  EXPECT_EQ(key(kQslMatrixSection, "NewColorBG"), "{ 255;242;204 }");
}

}  // namespace
}  // namespace browse::testing
