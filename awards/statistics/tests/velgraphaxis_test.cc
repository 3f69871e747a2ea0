// The distance-class dialog: its layout, the fields it shows for each setting, what OK stores in
// the settings and the configuration file, and how the selection window opens it.
#include "awards/statistics/velgraphaxis.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "awards/statistics/distance_classes.h"
#include "awards/statistics/statistics_classes.h"
#include "awards/statistics/tests/chart_fixture.h"
#include "awards/statistics/velgraphsel.h"
#include "platform/gui/desktop.h"
#include "platform/xbase/strings.h"
#include "settings/settings.h"
#include "shell/app.h"

namespace awards::statistics {
namespace {

using xbase::Symbol;

// Drives the distance-class dialog through its fields and its OK method and checks both places the
// result goes to, the shared settings and the configuration file. SetUp blanks both class
// settings, so a filled dialog shows the built-in classes until a test stores something else. The
// usual path is filled(), then edits through field(k), then PBOK(), then a second filled() to see
// what reopening makes of the stored text. The settings outlive the fixture, so they are blanked
// again at the end.
class VelGraphAxisTest : public testing::ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    shell::registerProgramClasses();
    registerStatisticsClasses();
    settings::definitions().DEF_STATSW = "";
    settings::definitions().DEF_STATVHF = "";
  }
  // The windows go first, while the settings and what ChartTest set up still exist.
  void TearDown() override {
    gui::destroyAllWindows();
    settings::definitions().DEF_STATSW = "";
    settings::definitions().DEF_STATVHF = "";
    ChartTest::TearDown();
  }

  // The mode decides which of the two settings FILLINPFIELDS reads, so it is set before that call.
  static std::shared_ptr<VELGRAPHAXIS> filled(bool shortwave) {
    auto d = gui::create<VELGRAPHAXIS>(nullptr);
    d->setStatMode(shortwave);
    d->FILLINPFIELDS();
    return d;
  }
  // The field's text without the blanks its five-digit picture pads it with.
  static std::string text(const VELGRAPHAXIS& d, int k) {
    return xbase::ALLTRIM(d.field(k)->currentText());
  }
  // Fields count from 1, so out[0] is field 1 and the vector compares directly with classItems().
  static std::vector<std::string> fields(const VELGRAPHAXIS& d) {
    std::vector<std::string> out;
    for (int k = 1; k <= kClassFields; ++k) out.push_back(text(d, k));
    return out;
  }
};

TEST_F(VelGraphAxisTest, LayoutFollowsTheControlTable) {
  auto d = gui::create<VELGRAPHAXIS>(nullptr);
  EXPECT_EQ(d->caption(), "X-Axis Defaults");
  EXPECT_FALSE(d->isModal());
  EXPECT_TRUE(d->statMode());
  const auto& entries = d->layout().entries();
  // The rows are a sample of 13 of the 38 controls, mostly from the ends of each numbered run,
  // where a shift in the table would show.
  ASSERT_EQ(entries.size(), 38u);
  struct Row {
    int id;
    const char* name;
    const char* className;
    const char* caption;  // nullptr: not checked
    gui::Rect dlu;
  } rows[] = {
      {100, "SINGLELINEEDIT1", "SLEBACKGROUND", nullptr, {33, 18, 47, 12}},
      {101, "GROUPBOX1", "GROUPBOX", "QRB settings", {6, 6, 154, 129}},
      {102, "FIXEDTEXT1", "VXFIXEDTEXT", "1", {13, 18, 20, 12}},
      {110, "FIXEDTEXT9", "VXFIXEDTEXT", "9", {13, 116, 20, 13}},
      {111, "FIXEDTEXT10", "VXFIXEDTEXT", "10", {86, 18, 20, 12}},
      {118, "FIXEDTEXT17", "VXFIXEDTEXT", "17", {86, 104, 20, 12}},
      {119, "FIXEDTEXT19", "VXFIXEDTEXT", "> Def. 17", {106, 118, 47, 12}},
      {120, "SINGLELINEEDIT2", "SLEBACKGROUND", nullptr, {33, 30, 47, 13}},
      {127, "SINGLELINEEDIT9", "SLEBACKGROUND", nullptr, {33, 116, 47, 13}},
      {128, "SINGLELINEEDIT10", "SLEBACKGROUND", nullptr, {106, 18, 47, 12}},
      {135, "SINGLELINEEDIT17", "SLEBACKGROUND", nullptr, {106, 104, 47, 12}},
      {136, "FIXEDTEXT18", "VXFIXEDTEXT", "18", {86, 116, 20, 13}},
      {137, "PBOK", "PUSHBUTTON", "&OK", {106, 141, 54, 12}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    gui::Window* c = d->control(r.name);
    ASSERT_NE(c, nullptr);
    const gui::Layout::Entry* e = d->layout().entry(*c);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->id, r.id);
    EXPECT_EQ(e->className, Symbol(r.className));
    if (r.caption) {
      EXPECT_EQ(c->caption(), r.caption);
    }
    EXPECT_EQ(e->design, gui::dluToPixels(r.dlu));
  }
}

TEST_F(VelGraphAxisTest, EmptySettingsShowTheBuiltInClassesAndOkStoresThem) {
  auto sw = filled(true);
  EXPECT_EQ(fields(*sw), classItems(builtInClasses(true)));
  sw->PBOK();
  EXPECT_EQ(settings::definitions().DEF_STATSW, builtInClasses(true));
  EXPECT_NE(configText().find("Shortwave=" + builtInClasses(true)), std::string::npos);
  EXPECT_EQ(fields(*filled(false)), classItems(builtInClasses(false)));
  // A setting of commas only counts as empty.
  settings::definitions().DEF_STATVHF = ",,,";
  // 50 is the first built-in VHF class, so the commas were not read as blank fields.
  EXPECT_EQ(fields(*filled(false)).front(), "50");
}

TEST_F(VelGraphAxisTest, ABlankFirstFieldLeavesALeadingCommaAndCloseUpOnReopening) {
  auto d = filled(true);
  d->field(1)->setText("");
  // Only field 2 keeps its built-in 200. The blank before it is stored as a comma and the fifteen
  // after it are dropped, which gives ",200".
  for (int k = 3; k <= kClassFields; ++k) d->field(k)->setText("");
  d->PBOK();
  EXPECT_EQ(settings::definitions().DEF_STATSW, ",200");
  auto again = filled(true);
  EXPECT_EQ(text(*again, 1), "200");
  EXPECT_EQ(text(*again, 2), "");
  // A hand-edited setting of more than 17 items shows the non-empty ones among the first 17.
  settings::definitions().DEF_STATSW = "1,,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19";
  auto many = filled(true);
  EXPECT_EQ(text(*many, 1), "1");
  // Item 2 is blank and is skipped, so from here on each field holds the item one place further
  // along, up to field 16 with 17. That leaves field 17 blank: 18 and 19 are not pulled up to fill
  // it.
  EXPECT_EQ(text(*many, 2), "3");
  EXPECT_EQ(text(*many, 16), "17");
  EXPECT_EQ(text(*many, 17), "");
}

TEST_F(VelGraphAxisTest, OkInTheVhfDialogRewritesBothKeys) {
  settings::definitions().DEF_STATSW = "1000,500";
  auto d = filled(false);
  d->field(1)->setText("25");
  d->PBOK();
  // The short-wave classes were set in memory only, so finding them in the file below shows that
  // OK wrote that key too. Only the VHF setting takes the edit: 25 replaces its first class and
  // the built-in 100 follows.
  EXPECT_EQ(settings::definitions().DEF_STATSW, "1000,500");
  EXPECT_EQ(settings::definitions().DEF_STATVHF.substr(0, 7), "25,100,");
  const std::string config = configText();
  EXPECT_NE(config.find("Shortwave=1000,500"), std::string::npos);
  EXPECT_NE(config.find("vhf_uhf=25,100,"), std::string::npos);
}

TEST_F(VelGraphAxisTest, AFileThatCannotBeWrittenIsNamedAndTheSettingKept) {
  std::filesystem::remove(scratch_ / "VelCfg/Test.cfg");
  std::filesystem::create_directory(scratch_ / "VelCfg/Test.cfg");  // a folder in the way
  auto d = filled(true);
  d->field(1)->setText("150");
  // The box is announced before PBOK() raises it; its text is checked afterwards through
  // messageBoxes().
  driver_->expectMessageBox({"Configuration", ""});
  d->PBOK();
  ASSERT_EQ(driver_->messageBoxes().size(), 1u);
  EXPECT_NE(driver_->messageBoxes()[0].text().find("Test.cfg"), std::string::npos);
  // The new class applies in memory although the file could not be written.
  EXPECT_EQ(settings::definitions().DEF_STATSW.substr(0, 4), "150,");
}

TEST_F(VelGraphAxisTest, TheSelectionWindowOpensItForEachAxisWithoutWaiting) {
  auto w = gui::create<VELGRAPHSEL>(nullptr);
  w->GRAPHSELKWPB();
  // The caption names the axis and so tells the two dialogs apart. This one is still open when the
  // second is asked for, as GRAPHSELKWPB() returns without waiting for it to close.
  auto* sw = dynamic_cast<VELGRAPHAXIS*>(driver_->findByCaption("X-Axis Defaults Short Wave"));
  ASSERT_NE(sw, nullptr);
  EXPECT_TRUE(sw->statMode());
  EXPECT_EQ(text(*sw, 17), "15000");
  w->GRAPHSELVHFPB();
  auto* vhf = dynamic_cast<VELGRAPHAXIS*>(driver_->findByCaption("X-Axis Defaults VHF/UHF"));
  ASSERT_NE(vhf, nullptr);
  EXPECT_FALSE(vhf->statMode());
  EXPECT_EQ(text(*vhf, 17), "5000");
}

}  // namespace
}  // namespace awards::statistics
