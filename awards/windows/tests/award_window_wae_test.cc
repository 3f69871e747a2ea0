// The WAE result window, the colour dialog on each window's own section and the grid font.
#include <gtest/gtest.h>

#include "awards/windows/award_window.h"
#include "awards/windows/tests/result_window_fixture.h"
#include "browse/colour_dialog.h"
#include "framework/menu_helpers.h"
#include "platform/gui/menus.h"
#include "settings/settings_paths_fonts.h"

namespace awards {
namespace {

using testing::Qso;
using xbase::Symbol;
using xbase::Value;

class AwardWindowWaeTest : public testing::ResultWindowTest {
 protected:
  void evaluateWae(std::string freeze) {
    writeReferences({{"DL", "Germany", "DL", 1, 0},
                     {"Y2", "German Democratic Republic", "Y2", 1, 1},
                     {"GM", "Scotland", "GM", 1, 0},
                     {"I", "Italy", "I", 1, 0}},
                    {}, {}, {"DXCC", "LAND", "WAE", "FIRST_WAE", "DEL_WAE"});
    std::vector<Qso> qsos;
    for (int band : {160, 80, 40, 30}) qsos.push_back(wae({"DL", band, "20000101", "SSB", "E"}));
    for (int band : {40, 30, 20, 17, 15}) qsos.push_back(wae({"I", band, "20000101", "SSB", "E"}));
    addQsos(qsos);
    WaeEvaluation e;
    e.fields().MODEITEM = 1;
    ASSERT_TRUE(e.EVALUATEWAE(1, "", false, "New", ""));
    fields_ = e.fields();
    framework::SETGLOBAL(Symbol("GCWAEFNAME"), Value("WAEMBND.DBF"));
    std::string ini = scratch_.read("velbrows.ini");
    const std::size_t at = ini.find("Freeze=1", ini.find("[BrowserWAE]"));
    ini.replace(at, 8, "Freeze=" + freeze);
    scratch_.write("velbrows.ini", ini);
  }
  static Qso wae(Qso q) {
    q.keyField = "WAE";
    return q;
  }
};

TEST_F(AwardWindowWaeTest, FrozenColumnsPointsColourAndPointsText) {
  evaluateWae("2");
  AWARDDIPLOM& w = open("WAEDIPLOM");
  EXPECT_EQ(grid(w).freeze(), 2);
  EXPECT_EQ(w.GETFREEZE(), 2);
  // Record order: DL (4 points), GM (0), I (5), Y2 (0).
  EXPECT_EQ(order(w, "WAE"), (std::vector<std::string>{"DL", "GM", "I", "Y2"}));
  EXPECT_EQ(text(w, "DIPLINFOPKTTEXT"), "4");
  ASSERT_GE(grid(w).rows().size(), 3u);
  EXPECT_EQ(grid(w).rows()[0].cells[0].condition, nullptr);
  const grid::ColorCondition* italy = grid(w).rows()[2].cells[0].condition;
  ASSERT_NE(italy, nullptr);
  EXPECT_EQ(italy->foreground(), gui::predefinedColor(gui::COLORBLACK));
  EXPECT_EQ(italy->background().color, gui::predefinedColor(gui::COLORGREEN));
  grid(w).skip(2);
  EXPECT_EQ(text(w, "DIPLINFOPKTTEXT"), "5");
  // The status order of WAE is by points, most first; equal points keep the record order.
  ASSERT_TRUE(driver_->chooseMenuItem(w, Symbol("_SORTSTATUS")));
  EXPECT_EQ(order(w, "WAE"), (std::vector<std::string>{"I", "DL", "GM", "Y2"}));
  EXPECT_EQ(text(w, "DIPLINFOPKTTEXT"), "5");
}

TEST_F(AwardWindowWaeTest, WithoutFreezeNoColumnIsFrozenAndTheAwardDialogOpens) {
  evaluateWae("");
  AWARDDIPLOM& w = open("WAEDIPLOM");
  EXPECT_EQ(grid(w).freeze(), 0);
  xbase::set(w, Symbol("SETWAEVARS"), Value(xbase::Array{Value(1), Value(2)}));
  xbase::set(w, Symbol("SETMODETEXT"), Value(" CW"));
  std::string caption;
  auto expectAward = [&](const char* dialogClass) {
    driver_->expectDialog(Symbol(dialogClass), [&](gui::DialogWindow& d) {
      caption = gui::test::Driver::findChild(d, Symbol("WAEAWBANDGB"))->caption();
      d.close();
    });
  };
  expectAward("WAEAW");
  w.WAEEVALUATION();
  EXPECT_TRUE(driver_->expectationsMet());
  EXPECT_EQ(caption, lang::textOr(1485, "WAE Award") + " CW");
  expectAward("WAECLASSICAW");
  w.WAECLASSICEVAL();
  EXPECT_TRUE(driver_->expectationsMet());
  EXPECT_EQ(caption, lang::textOr(2268, "WAE Classic Award") + " CW");
}

TEST_F(AwardWindowWaeTest, TheColourDialogUsesTheWindowsOwnSectionAndDropsTheStatusColours) {
  dxccLog({{"K", 20, "20000101", "SSB", "E"}});
  DxccEvaluation e;
  e.fields().BANDCODES = {0, -1, -5, -9};
  ASSERT_TRUE(e.EVALUATEDXCC(3, 1, "", false, "New", ""));
  framework::SETGLOBAL(Symbol("GCDXCCFNAME"), Value("DXCCMBND.DBF"));
  AWARDDIPLOM& w = open("DXCCDIPLOM5");
  std::string section;
  driver_->expectDialog(Symbol("K_BROWSERCOLOR"), [&](gui::DialogWindow& d) {
    auto& dialog = static_cast<browse::K_BROWSERCOLOR&>(d);
    section = dialog.section();
    dialog.KFCSAVEPB();
  });
  w._BROWSERCOLOR();
  EXPECT_EQ(section, "BrowserDXCC5");
  EXPECT_TRUE(grid(w).findColumn(Symbol("STATUSMB"))->conditions.empty());
  for (const char* cls : {"IOTADIPLOM", "IOTADIPLOM9"}) {
    Value made = xbase::createInstance(Symbol(cls), {Value()});
    auto* iota = made.objectAs<AWARDDIPLOM>();
    driver_->expectDialog(Symbol("K_BROWSERCOLOR"), [&](gui::DialogWindow& d) {
      section = static_cast<browse::K_BROWSERCOLOR&>(d).section();
      d.close();
    });
    xbase::send(*iota, Symbol("_BROWSERCOLOR"));
    EXPECT_EQ(section, iota->member().section);
  }
}

TEST_F(AwardWindowWaeTest, EveryOpenAwardGridTakesTheStoredGridFont) {
  dxccLog({{"K", 20, "20000101", "SSB", "E"}});
  evaluateDxcc(1);
  AWARDDIPLOM& w = open("DXCCDIPLOM");
  framework::SETGLOBAL(Symbol("FONTBBROWSER"),
                       settings::fontValue({"Courier New", 11, true, false}));
  xbase::send(w, Symbol("SETBBFONT"));
  EXPECT_EQ(grid(w).cellFont().face, "Courier New");
  EXPECT_EQ(grid(w).cellFont().pointSize, 11);
}

TEST_F(AwardWindowWaeTest, PrintGoesStraightToTheFileDialog) {
  evaluateWae("");
  AWARDDIPLOM& w = open("WAEDIPLOM");
  driver_->expectFileDialog({});
  w.DIPL_PRINT();
  EXPECT_TRUE(driver_->expectationsMet());
}

}  // namespace
}  // namespace awards
