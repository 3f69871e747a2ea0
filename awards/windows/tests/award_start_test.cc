// The award start windows from the shell's menu: their first state, the list and check-box
// rules, a run into its result window, saving and reopening a result.
#include "awards/windows/award_start.h"

#include <gtest/gtest.h>

#include "awards/windows/tests/start_window_fixture.h"
#include "data/award_tables.h"
#include "data/ref_lists.h"
#include "data/tests/ref_fixture.h"
#include "platform/gui/messages.h"
#include "platform/lang/texts.h"
#include "platform/os/file_ops.h"
#include "radio/messages.h"

namespace awards {
namespace {

using gui::test::BoxMatch;
using testing::Qso;
using xbase::Symbol;
using xbase::Value;

class AwardStartTest : public testing::StartWindowTest {
 protected:
  void SetUp() override {
    StartWindowTest::SetUp();
    dxccLog({{"K", 20, "20000101", "SSB", "E"},
             {"DL", 40, "20000101", "SSB"},
             {"VE", 20, "20000101", "CW", "E"}});
  }
};

TEST_F(AwardStartTest, ANewWindowWaitsForABandAndAMode) {
  for (const StartAward& a : startAwards()) {
    SCOPED_TRACE(std::string(a.className));
    AWARDSTART& w = openStart(std::string(a.className).c_str());
    EXPECT_EQ(w.caption(), lang::text(a.captionText));
    EXPECT_FALSE(button(w, "DIPLSTARTPB").isEnabled());
    EXPECT_TRUE(button(w, "DIPLALLHOMEQTHCB").checked());
    EXPECT_FALSE(field(w, "DIPLHOMEQTHSLE").isEnabled());
    EXPECT_EQ(dynamic_cast<gui::RadioButtonGroup*>(w.control("DIPLRBGROUP"))->value(),
              Value("New"));
    EXPECT_FALSE(button(w, "DIPLALLLOTWCB").checked());
    EXPECT_EQ(xbase::TRIM(field(w, "DIPLMAXPOWERSLE").currentText()), "");
    EXPECT_EQ(list(w, "DIPLBANDLB").selectedIndex(), -1);
    EXPECT_EQ(list(w, "DIPLMODELB").selectedIndex(), -1);
    EXPECT_EQ(list(w, "DIPLMODELB").itemCount(), int(a.modeTexts.size()));
    EXPECT_FALSE(shellCommandEnabled(w));
    pick(w, "DIPLBANDLB", 1);
    EXPECT_FALSE(button(w, "DIPLSTARTPB").isEnabled());
    pick(w, "DIPLMODELB", 2);
    EXPECT_TRUE(button(w, "DIPLSTARTPB").isEnabled());
    // Unchecking "Benutze alle" opens the home QTH field and puts the caret there.
    button(w, "DIPLALLHOMEQTHCB").click();
    EXPECT_TRUE(field(w, "DIPLHOMEQTHSLE").isEnabled());
    EXPECT_TRUE(field(w, "DIPLHOMEQTHSLE").hasFocus());
    driver_->close(w);
    EXPECT_TRUE(shellCommandEnabled(a)) << "the command is enabled again after closing";
  }
}

TEST_F(AwardStartTest, TheSixteenthBandItemRunsWithoutAMode) {
  writeConfig(std::string(kBandTable) + "Band70cm=70:430-440\nBand23cm=23:1240-1300\n");
  radio::velBands().CREATEBANDSARRAY();
  for (const char* cls : {"WAZDIPLOMPRO", "WASDIPLOMPRO", "WACDIPLOMPRO"}) {
    SCOPED_TRACE(cls);
    AWARDSTART& w = openStart(cls);
    ASSERT_GE(list(w, "DIPLBANDLB").itemCount(), 16);
    pick(w, "DIPLBANDLB", 16);
    EXPECT_FALSE(list(w, "DIPLMODELB").isEnabled());
    EXPECT_TRUE(button(w, "DIPLSTARTPB").isEnabled());
    pick(w, "DIPLBANDLB", 3);
    EXPECT_TRUE(list(w, "DIPLMODELB").isEnabled());
    EXPECT_FALSE(button(w, "DIPLSTARTPB").isEnabled());
    driver_->close(w);
  }
}

TEST_F(AwardStartTest, DxccNineBandPhoneOpensTheMatrixWindowWithTheRunsCounts) {
  AWARDSTART& w = openStart("DXCCDIPLOMPRO");
  gui::Window* r = start(w, 4, 2);
  ASSERT_NE(r, nullptr);
  auto* result = dynamic_cast<AWARDDIPLOM*>(r);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(std::string(result->member().className), "DXCCDIPLOM9");
  EXPECT_EQ(framework::GETGLOBAL(Symbol("GCDXCCFNAME")), Value("DXCCMBND.DBF"));
  EXPECT_EQ(result->state().resultName, "DXCC_-9P");
  EXPECT_EQ(result->caption(),
            lang::text(2090) + ", Mode: Phone, Band: 9-Band, HomeQth: " + lang::text(1922));
  EXPECT_EQ(text(*result, "DIPLALLCOUNT"), "4");
  EXPECT_EQ(text(*result, "DIPLALLCOUNT"), w.fields().ALLCOUNT);
  EXPECT_EQ(text(*result, "DIPLDELCOUNT"), "1");
  EXPECT_EQ(text(*result, "DIPLWRKDACTCOUNT"), w.fields().WRKDACTCOUNT);
  EXPECT_EQ(text(*result, "DIPLWRKDMISSEDCOUNT"), w.fields().WRKDMISSEDCOUNT);
  EXPECT_EQ(order(*result, "DXCC"), (std::vector<std::string>{"4U1", "DL", "K", "VE", "Y2"}));
  const gui::Menu* menu = result->menu().get();
  EXPECT_TRUE(framework::MENUISENABLED(menu, Symbol("DXCCTOPLIST")));
  EXPECT_TRUE(framework::MENUISENABLED(menu, Symbol("DIPL_SAVE")));
  EXPECT_FALSE(button(w, "DIPLSTARTPB").isEnabled());
  // Closing the result window gives "&Start" back.
  driver_->close(*r);
  EXPECT_TRUE(button(w, "DIPLSTARTPB").isEnabled());
}

TEST_F(AwardStartTest, MixedAllOpensTheListWindowAndPowerJoinsTheCaption) {
  const struct {
    const char* power;
    std::string tail;
  } kCases[] = {{"100", ", Max. Power: 100 W"}, {"", ""}, {"0", ""}, {"abc", ""}};
  AWARDSTART& w = openStart("DXCCDIPLOMPRO");
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.power);
    gui::Window* r = start(w, 1, 1, "New", c.power);
    ASSERT_NE(r, nullptr);
    auto* result = dynamic_cast<AWARDDIPLOM*>(r);
    EXPECT_EQ(std::string(result->member().className), "DXCCDIPLOM");
    EXPECT_EQ(result->state().resultName, "DXCC__0M");
    EXPECT_EQ(framework::GETGLOBAL(Symbol("GCDXCCFNAME")), Value("DXCC_DPL.DBF"));
    EXPECT_EQ(result->caption(), lang::text(2090) + ", Mode: Mixed, Band: MixedAll, HomeQth: " +
                                     lang::text(1922) + c.tail);
    EXPECT_FALSE(framework::MENUISENABLED(result->menu().get(), Symbol("DXCCTOPLIST")));
    // The all-band window serves the award ADIF export.
    EXPECT_TRUE(framework::MENUISENABLED(result->menu().get(), Symbol("DIPLADIF")));
  }
  // Each "&Start" ended the earlier result window first.
  EXPECT_EQ(driver_->find(Symbol("DXCCDIPLOM")), resultWindow());
  driver_->close(w);
  EXPECT_EQ(resultWindow(), nullptr) << "closing the start window ends its result windows";
}

TEST_F(AwardStartTest, WaeCwRunsTheTwelveBandWindow) {
  AWARDSTART& wae = openStart("WAEDIPLOMPRO");
  auto* r = dynamic_cast<AWARDDIPLOM*>(start(wae, 1, 2));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->state().resultName, "WAE-11C");
  EXPECT_EQ(framework::GETGLOBAL(Symbol("GCWAEFNAME")), Value("WAEMBND.DBF"));
  EXPECT_TRUE(framework::MENUISENABLED(r->menu().get(), Symbol("WAECLASSICEVAL")));
  r = dynamic_cast<AWARDDIPLOM*>(start(wae, 1, 3));
  ASSERT_NE(r, nullptr);
  EXPECT_FALSE(framework::MENUISENABLED(r->menu().get(), Symbol("WAECLASSICEVAL")));
  EXPECT_TRUE(framework::MENUISENABLED(r->menu().get(), Symbol("WAEEVALUATION")));
  driver_->close(wae);
}

TEST_F(AwardStartTest, FileNameBases) {
  const StartAward& dxcc = *startAward("DXCCDIPLOMPRO");
  EXPECT_EQ(resultFileBase(dxcc, 20, "Mixed"), "DXCC_20M");
  EXPECT_EQ(resultFileBase(dxcc, 0, "CW"), "DXCC__0C");
  EXPECT_EQ(resultFileBase(dxcc, -5, "RTTY"), "DXCC_-5R");
  EXPECT_EQ(resultFileBase(dxcc, 160, "Phone"), "DXCC160P");
  EXPECT_EQ(resultFileBase(dxcc, 2, "CW"), "DXCC__2C");
  EXPECT_EQ(resultFileBase(*startAward("WAEDIPLOMPRO"), 0, "Mixed"), "WAE-11M");
  const StartAward& waz = *startAward("WAZDIPLOMPRO");
  EXPECT_EQ(resultFileBase(waz, 20, "SSB"), resultFileBase(waz, 20, "SSTV"));
}

TEST_F(AwardStartTest, ASavedResultOpensAgainWithTheSameCounts) {
  for (int language : {1, 2}) {
    SCOPED_TRACE(language);
    useLanguage(language);
    std::filesystem::remove(scratch_ / "DXCC_-9P.DBF");
    std::filesystem::remove(scratch_ / "DXCC__0M.DBF");
    for (int band : {4, 1}) {
      AWARDSTART& w = openStart("DXCCDIPLOMPRO");
      const int mode = band == 4 ? 2 : 1;
      auto* fresh = dynamic_cast<AWARDDIPLOM*>(start(w, band, mode));
      ASSERT_NE(fresh, nullptr);
      grid(*fresh).skip(2);
      const std::uint32_t row = fresh->server()->recNo();
      std::vector<std::string> counts;
      for (const char* c : {"DIPLALLCOUNT", "DIPLCFMDACTCOUNT", "DIPLWRKDACTCOUNT",
                            "DIPLWRKDMISSEDCOUNT", "DIPLDELCOUNT"})
        counts.push_back(text(*fresh, c));
      driver_->expectMessageBox(BoxMatch{.title = lang::text(2090), .text = lang::text(1908)});
      ASSERT_TRUE(driver_->chooseMenuItem(*fresh, Symbol("DIPL_SAVE")));
      EXPECT_TRUE(driver_->expectationsMet());
      EXPECT_EQ(fresh->server()->recNo(), row) << "the grid keeps its row";
      const std::string file = band == 4 ? "DXCC_-9P.DBF" : "DXCC__0M.DBF";
      EXPECT_EQ(rows(file), rows(band == 4 ? "DXCCMBND.DBF" : "DXCC_DPL.DBF"));
      // A second save from the same window replaces without asking.
      driver_->expectMessageBox(BoxMatch{.title = {}, .text = lang::text(1908)});
      ASSERT_TRUE(driver_->chooseMenuItem(*fresh, Symbol("DIPL_SAVE")));
      EXPECT_TRUE(driver_->expectationsMet());
      driver_->close(*fresh);

      auto* saved = dynamic_cast<AWARDDIPLOM*>(start(w, band, mode, "Saved"));
      ASSERT_NE(saved, nullptr);
      EXPECT_EQ(framework::GETGLOBAL(Symbol("GCDXCCFNAME")), Value(file));
      std::vector<std::string> again;
      for (const char* c : {"DIPLALLCOUNT", "DIPLCFMDACTCOUNT", "DIPLWRKDACTCOUNT",
                            "DIPLWRKDMISSEDCOUNT", "DIPLDELCOUNT"})
        again.push_back(text(*saved, c));
      EXPECT_EQ(again, counts);
      EXPECT_FALSE(framework::MENUISENABLED(saved->menu().get(), Symbol("DIPL_SAVE")));
      driver_->close(w);
    }
  }
}

TEST_F(AwardStartTest, SavingOverAFileThisWindowDidNotWriteAsksFirst) {
  AWARDSTART& w = openStart("DXCCDIPLOMPRO");
  auto* r = dynamic_cast<AWARDDIPLOM*>(start(w, 1, 1));
  ASSERT_NE(r, nullptr);
  scratch_.write("DXCC__0M.DBF", "earlier");
  driver_->expectMessageBox(
      BoxMatch{.title = {}, .text = radio::ERR_MSG(3910, std::string("DXCC__0M.DBF"))}, gui::IDNO);
  r->DIPL_SAVE();
  EXPECT_TRUE(driver_->expectationsMet());
  EXPECT_EQ(scratch_.read("DXCC__0M.DBF"), "earlier") << "No writes nothing";
  driver_->expectMessageBox(
      BoxMatch{.title = {}, .text = radio::ERR_MSG(3910, std::string("DXCC__0M.DBF"))}, gui::IDYES);
  driver_->expectMessageBox(BoxMatch{.title = {}, .text = lang::text(1908)});
  r->DIPL_SAVE();
  EXPECT_TRUE(driver_->expectationsMet());
  EXPECT_EQ(rows("DXCC__0M.DBF"), rows("DXCC_DPL.DBF"));
}

TEST_F(AwardStartTest, ASavedRunWithoutItsFileShowsTheMessageAndRunsNothing) {
  AWARDSTART& w = openStart("DXCCDIPLOMPRO");
  pick(w, "DIPLBANDLB", 10);  // behind the four special items and 160 ... 30 m
  pick(w, "DIPLMODELB", 3);
  ASSERT_EQ(list(w, "DIPLBANDLB").itemText(9), "20m");
  dynamic_cast<gui::RadioButtonGroup*>(w.control("DIPLRBGROUP"))->setValue(Value("Saved"));
  driver_->expectMessageBox(
      BoxMatch{.title = {}, .text = lang::text(1920) + "DXCC_20C.DBF " + lang::text(1921)});
  button(w, "DIPLSTARTPB").click();
  EXPECT_TRUE(driver_->expectationsMet());
  EXPECT_EQ(resultWindow(), nullptr);
  EXPECT_TRUE(button(w, "DIPLSTARTPB").isEnabled());
  EXPECT_FALSE(os::fileExists(scratch_ / "DXCC_DPL.DBF")) << "no run";
}

TEST_F(AwardStartTest, AFailedSaveNamesTheFileAndKeepsNoConfirmation) {
  AWARDSTART& w = openStart("DXCCDIPLOMPRO");
  auto* r = dynamic_cast<AWARDDIPLOM*>(start(w, 1, 1));
  ASSERT_NE(r, nullptr);
  // A folder of the file's name stands where the copy is to go.
  std::filesystem::create_directory(scratch_ / "DXCC__0M.DBF");
  driver_->expectMessageBox(BoxMatch{.title = {}, .text = "DXCC__0M.DBF could not be written"});
  r->DIPL_SAVE();
  EXPECT_TRUE(driver_->expectationsMet());
  EXPECT_TRUE(std::filesystem::is_directory(scratch_ / "DXCC__0M.DBF"));
  for (const auto& box : driver_->messageBoxes()) EXPECT_NE(box.text(), lang::text(1908));
}

TEST_F(AwardStartTest, WazSixteenthBandItemWithoutAModeRunsMixed) {
  writeConfig(std::string(kBandTable) + "Band70cm=70:430-440\nBand23cm=23:1240-1300\n");
  radio::velBands().CREATEBANDSARRAY();
  const std::vector<data::testing::Row> zones = {{"14", "Zone 14"}, {"05", "Zone 5"}};
  data::testing::makeTable(scratch_ / "wazsb.dbf", data::wazTemplateLayout(false), zones);
  Qso q("14", 23, "20000101", "SSB", "E");
  q.keyField = "ZONE";
  addQsos({q});
  AWARDSTART& w = openStart("WAZDIPLOMPRO");
  auto* r = dynamic_cast<AWARDDIPLOM*>(start(w, 16, 0));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(std::string(r->member().className), "WAZDIPLOM");
  EXPECT_EQ(r->state().resultName, "WAZ_23M");
  EXPECT_EQ(r->state().modeText, " Mixed");
  EXPECT_EQ(r->caption(), lang::text(2103) +
                              ", Mode: Mixed, Band: " + list(w, "DIPLBANDLB").itemText(15) +
                              ", HomeQth: " + lang::text(1922));
  EXPECT_EQ(text(*r, "DIPLCFMDACTCOUNT"), "1");
}

TEST_F(AwardStartTest, IotaMultiBandCaptionSaysAllInTheInterfaceLanguage) {
  table::createTable(scratch_ / "iota.dbf", table::structureOf(data::iotaDefinition()));
  {
    table::WorkArea t;
    t.use(scratch_ / "iota.dbf", "", {.shared = false});
    t.append();
    t.fieldPut("IOTA", "EU-001");
    t.fieldPut("IOTANAME", "Group 1");
  }
  for (int language : {1, 2}) {
    SCOPED_TRACE(language);
    useLanguage(language);
    AWARDSTART& w = openStart("IOTADIPLOMPRO");
    auto* r = dynamic_cast<AWARDDIPLOM*>(start(w, 2, 1));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(std::string(r->member().className), "IOTADIPLOM9");
    EXPECT_EQ(r->caption(), lang::text(2096) + ", Mode: Mixed, Band: M-Band, HomeQth: " +
                                (language == 1 ? "Alle" : "All"));
    EXPECT_EQ(framework::GETGLOBAL(Symbol("GCIOTAFNAME")), Value("IOTAMBND.DBF"));
    r = dynamic_cast<AWARDDIPLOM*>(start(w, 1, 1));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->caption(),
              lang::text(2096) + ", Mode: Mixed, Band: Mixed, HomeQth: " + lang::text(1922));
    driver_->close(w);
  }
}

TEST_F(AwardStartTest, ASavedTableOfAnotherKindOpensNothingAndKeepsTheGlobal) {
  data::testing::makeTable(scratch_ / "DXCC__0M.DBF", data::wacTemplateLayout(false),
                           {{"EU", "Europe"}});
  framework::SETGLOBAL(Symbol("GCDXCCFNAME"), Value("DXCC_DPL.DBF"));
  AWARDSTART& w = openStart("DXCCDIPLOMPRO");
  driver_->expectMessageBox(BoxMatch{.title = {}, .text = lang::text(1737)});
  EXPECT_EQ(start(w, 1, 1, "Saved"), nullptr);
  EXPECT_TRUE(driver_->expectationsMet());
  EXPECT_TRUE(button(w, "DIPLSTARTPB").isEnabled());
  EXPECT_EQ(framework::GETGLOBAL(Symbol("GCDXCCFNAME")), Value("DXCC_DPL.DBF"));
}

}  // namespace
}  // namespace awards
