// The DXCC and DOK summaries from the shell's menu: layouts, counts shown, grid filter, the mode
// editor, printing and the progress dialog.
#include <gtest/gtest.h>

#include <filesystem>

#include "awards/summaries/doksum.h"
#include "awards/summaries/dxccsum.h"
#include "awards/summaries/matrix_dialogs.h"
#include "awards/summaries/tests/summary_windows_fixture.h"
#include "platform/grid/array_server.h"
#include "platform/grid/grid.h"
#include "platform/gui/edit.h"

namespace awards::summaries {
namespace {

using testing::checkLayout;
using testing::LogRow;

// The browser's source is examined as an ArrayServer, and a missing source or one of another kind
// gives 0. A test expecting rows then fails on the number and does not dereference null.
std::size_t shownRows(const SummaryDialog& d) {
  auto* server = dynamic_cast<grid::ArrayServer*>(d.browser()->source());
  return server ? server->shownCount() : 0;
}

class DxccSumTest : public testing::SummaryWindowTest {
 protected:
  // The base class fills the program folder and creates the shell first. The reference tables and
  // the log rows follow, and both must be in place before a test opens the dialog, which counts
  // while opening.
  void SetUp() override {
    SummaryWindowTest::SetUp();
    // DL and F are active entities and Y2 is a deleted one, giving the totals 2 and 1 in the
    // caption. TK has FIRST_LAND 0, so it adds no entity, but its additional code row credits its
    // QSOs to F.
    writeReferences(
        {{"DL", "Germany", 0.0, 1.0}, {"F", "France", 0.0, 1.0}, {"Y2", "GDR", 1.0, 1.0}},
        {{"TK", "Corsica", 0.0, 0.0}}, {{"F", "TK", xbase::Date(), xbase::Date()}});
    // E and R confirm a QSO, N leaves it worked. DL is therefore confirmed on 20 m and worked on
    // 40 m, F is worked on 20 m through TK, and Y2 is confirmed on 80 m.
    addLog({{{"DXCC", "DL"}, {"BAND", "20"}, {"EQSL", "E"}, {"MODE", "SSB"}},
            {{"DXCC", "DL"}, {"BAND", "40"}, {"EQSL", "N"}, {"MODE", "CW"}},
            {{"DXCC", "TK"}, {"BAND", "20"}, {"EQSL", "N"}, {"MODE", "RTTY"}},
            {{"DXCC", "Y2"}, {"BAND", "80"}, {"EQSL", "R"}, {"MODE", "SAT"}}});
  }
};

TEST_F(DxccSumTest, OpensFilledFromTheMenu) {
  open<DXCCSUM>("_DXCCSUMMARY", "DXCCSUM", [&](DXCCSUM& d) {
    EXPECT_EQ(d.caption(), lang::text(1821));
    checkLayout(d,
                {{100,
                  "TOTALDXCCS",
                  "VXFIXEDTEXT",
                  "Total Active DXCCs: 2, Deleted DXCCs: 1",
                  {6, 276, 200, 13}},
                 {101, "PRINTPB", "PUSHBUTTON", lang::text(2146), {213, 276, 47, 13}},
                 {108, "GROUPBOX1", "GROUPBOX", "Active DXCCs", {86, 6, 107, 92}},
                 {114, "DXCCMODEMIXEDACTC", "VXFIXEDTEXT", "1", {93, 30, 40, 13}},
                 {117, "DXCCMODEMIXEDDELW", "VXFIXEDTEXT", "0", {260, 30, 40, 13}},
                 {122, "DXCCMODECWACTC", "VXFIXEDTEXT", "0", {93, 56, 40, 12}},
                 {133, "DXCCMODESATDELW", "VXFIXEDTEXT", "0", {260, 82, 40, 12}},
                 {134, "MODESPB", "PUSHBUTTON", "&Modes", {6, 258, 40, 12}},
                 {137, "DXCCSUMBRW", "BBROWSER", "-", {6, 104, 300, 154}},
                 {138, "STARTPB", "PUSHBUTTON", "&Start", {266, 276, 40, 13}}},
                39);
    // Mixed: DL confirmed, F worked (under TK); Y2 deleted and confirmed.
    const char* expected[5][4] = {{"1", "1", "1", "0"},
                                  {"1", "0", "0", "0"},
                                  {"0", "1", "0", "0"},
                                  {"0", "1", "0", "0"},
                                  {"0", "0", "1", "0"}};
    // Rows run mixed, phone, CW, RTTY, satellite; columns run active confirmed, active worked,
    // deleted confirmed, deleted worked. DL's CW QSO makes row 2 worked, although the mixed row
    // has DL as confirmed through its SSB QSO.
    for (int row = 0; row < 5; ++row)
      for (int column = 0; column < 4; ++column)
        EXPECT_EQ(d.control(dxccCounterName(row, column))->caption(), expected[row][column])
            << dxccCounterName(row, column);
    // Unfiltered, the grid has a row for each of the 12 active bands, including those with zero
    // counts.
    EXPECT_EQ(shownRows(d), 12u);
    EXPECT_EQ(d.browser()->getOpenColumn(2)->caption, "Active DXCC\r\nConfirmed");
    EXPECT_TRUE(d.browser()->hasFocus());
  });
  // The reports were gathered while the dialog counted. The assertion must come first because
  // back() on an empty vector is undefined.
  ASSERT_FALSE(reports_.empty());
  EXPECT_EQ(reports_.back().caption, lang::text(1821));
  EXPECT_FALSE(reports_.back().cancelEnabled);
}

TEST_F(DxccSumTest, FilterHidesBandsWithoutCountsUntilOffOrStart) {
  open<DXCCSUM>("_DXCCSUMMARY", "DXCCSUM", [&](DXCCSUM& d) {
    click(d, "FILTERONPB");
    EXPECT_EQ(shownRows(d), 3u);  // 80, 40 and 20 m
    click(d, "FILTEROFFPB");
    EXPECT_EQ(shownRows(d), 12u);
    click(d, "FILTERONPB");
    // The log grows while the dialog is open. addLog opens it exclusively, so this step relies on
    // the dialog having released the log after its count.
    addLog({{{"DXCC", "DL"}, {"BAND", "10"}, {"EQSL", "N"}, {"MODE", "SSB"}}});
    click(d, "STARTPB");
    // Start recounts and also drops the filter: with it still on, four rows would show, 80, 40, 20
    // and 10 m.
    EXPECT_EQ(shownRows(d), 12u);
    // The band counts stand in the order of the active bands, where 10 m has index 9.
    EXPECT_EQ(d.counts().bands[9], (EntityCounts{.awkd = 1}));
  });
}

TEST_F(DxccSumTest, ModesOpensTheDxccModeEditorAndPrintPrintsTheDialog) {
  open<DXCCSUM>("_DXCCSUMMARY", "DXCCSUM", [&](DXCCSUM& d) {
    // The expectation must be registered before the click, since the editor is modal and opens
    // within it. The handler closes the editor so that the click can return.
    driver_->expectDialog(xbase::Symbol("ALLDIPLOMMODE"), [](gui::DialogWindow& editor) {
      EXPECT_EQ(editor.caption(), "DXCC Award Modes");
      editor.close();
    });
    click(d, "MODESPB");
    click(d, "PRINTPB");
    ASSERT_EQ(driver_->printedWindows().size(), 1u);
    EXPECT_NE(driver_->printedWindows()[0].find("DXCCSUM"), std::string::npos);
  });
}

class DokSumTest : public testing::SummaryWindowTest {
 protected:
  // Writes n DOKs for DL, numbered from D000, with the first one special, plus one for OE. For n =
  // 3 the table has four rows, yet the total for DL is 3.
  void writeManyDoks(int n) {
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < n; ++i) {
      char dok[16];
      std::snprintf(dok, sizeof dok, "D%03d", i);
      rows.push_back({dok, "DL", "", i == 0 ? "S" : ""});
    }
    rows.push_back({"B01", "OE", "", ""});
    writeDoks(rows);
  }
  // Counts the gathered reports by caption, as other work may report progress too; each match adds
  // 1.
  int summaryProgress() const {
    int n = 0;
    for (const data::ProgressReport& r : reports_) n += r.caption == "DOK/OK Summary";
    return n;
  }
};

TEST_F(DokSumTest, OpensOnTheFirstCountryWithDashesForZero) {
  writeManyDoks(3);
  addLog({{{"DXCC", "DL"}, {"DOK", "D000"}, {"BAND", "20"}, {"EQSL", "E"}, {"MODE", "SSB"}},
          {{"DXCC", "DL"}, {"DOK", "D001"}, {"BAND", "40"}, {"EQSL", "N"}, {"MODE", "CW"}},
          {{"DXCC", "DL"},
           {"DOK", "D002"},
           {"BAND", "40"},
           {"EQSL", "N"},
           {"MODE", "CW"},
           {"QTHREF", "2"}}});
  open<DOKSUM>("_DOKSUMMARY", "DOKSUM", [&](DOKSUM& d) {
    checkLayout(d,
                {{100, "DOKSUMBRW", "BBROWSER", "-", {166, 6, 160, 178}},
                 {102, "DOKMODESLE1", "SLEBACKGROUND", "-", {13, 36, 47, 12}},
                 {124, "DIPLDXCCLB", "LISTBOX", "-", {13, 135, 40, 61}},
                 {126, "DIPLALLQTH", "CHECKBOX", lang::text(1757), {73, 135, 80, 12}},
                 {130, "DIPLDOKCB", "CHECKBOX", lang::text(2043), {73, 184, 80, 12}},
                 {131, "TOTALDOKS", "VXFIXEDTEXT", "Total DOKs/OKs: 3", {6, 209, 154, 12}},
                 {135, "DOKSB", "PUSHBUTTON", lang::text(2143), {253, 209, 73, 12}}},
                36);
    EXPECT_EQ(static_cast<gui::ListBox*>(d.control("DIPLDXCCLB"))->itemText(0), "DL");
    EXPECT_FALSE(d.control("DIPLHOMEQTHSLE")->isEnabled());
    EXPECT_EQ(text(d, "DOKMODE1C"), "1");
    EXPECT_EQ(text(d, "DOKMODE1W"), "-");
    // D001 and D002 were both worked in CW. The home QTH is not restricted yet, so the QSO with
    // QTHREF 2 counts as well.
    EXPECT_EQ(text(d, "DOKMODE2W"), "2");
    EXPECT_EQ(text(d, "DOKMODE6C"), "-");
    click(d, "FILTERONPB");
    EXPECT_EQ(shownRows(d), 2u);

    // One home QTH, no special DOKs: D000 (special) and D002 (home QTH 2) drop out.
    setChecked(d, "DIPLALLQTH", false);
    EXPECT_TRUE(d.control("DIPLHOMEQTHSLE")->isEnabled());
    static_cast<gui::Edit*>(d.control("DIPLHOMEQTHSLE"))->setText("1");
    setChecked(d, "DIPLDOKCB", true);
    // The changed options take effect with this recount. Leaving out special DOKs reduces the
    // total from 3 to 2 and takes the SSB confirmation with it; home QTH 1 leaves D001 as the one
    // CW DOK.
    click(d, "DOKSB");
    EXPECT_EQ(text(d, "TOTALDOKS"), "Total DOKs/OKs: 2");
    EXPECT_EQ(text(d, "DOKMODE1C"), "-");
    EXPECT_EQ(text(d, "DOKMODE2W"), "1");
    // The recount has removed the filter set above, so empty bands show again.
    EXPECT_EQ(shownRows(d), 12u);
    click(d, "PRINTPB");
    EXPECT_EQ(driver_->printedWindows().size(), 1u);
  });
  EXPECT_EQ(summaryProgress(), 0);
}

TEST_F(DokSumTest, TheProgressDialogShowsAbove200Doks) {
  // The two values sit on either side of the threshold: 200 DOKs give no report, 201 give exactly
  // one.
  for (int n : {200, 201}) {
    SCOPED_TRACE(n);
    writeManyDoks(n);
    // Reports accumulate over the whole test, so they are cleared to count those of this opening
    // alone.
    reports_.clear();
    open<DOKSUM>("_DOKSUMMARY", "DOKSUM", [&](DOKSUM& d) {
      EXPECT_EQ(text(d, "TOTALDOKS"), "Total DOKs/OKs: " + std::to_string(n));
    });
    EXPECT_EQ(summaryProgress(), n > 200 ? 1 : 0);
  }
}

// A reference table that cannot be read is named with the reason, as the log is, and counts
// nothing: a path alone tells the operator nothing.
class UnreadableTableTest : public testing::SummaryWindowTest {};

TEST_F(UnreadableTableTest, TheBoxNamesTheTableAndWhyItCouldNotBeRead) {
  struct Case {
    const char* file;
    bool garbage;  // else missing
    const char* event;
    const char* className;
  } cases[] = {{"lan.dbf", false, "_DXCCSUMMARY", "DXCCSUM"},
               {"la1n.dbf", true, "_DXCCSUMMARY", "DXCCSUM"},
               {"dok.dbf", true, "_DOKSUMMARY", "DOKSUM"},
               {"dok.dbf", false, "_DOKLIST", "VELDOKLIST"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.className) + " " + c.file);
    // The tables are written anew for every case, because the case before has deleted or spoiled
    // one of them.
    writeDoks({{"B01", "DL", "", ""}});
    writeReferences({{"DL", "Germany", 0.0, 1.0}}, {});
    std::filesystem::remove(scratch_ / c.file);
    if (c.garbage) scratch_.write(c.file, "not a table at all\r\n");
    const std::string path = os::programFolder() + c.file;
    // The driver keeps the boxes of earlier cases, so the check below compares against this
    // number.
    const std::size_t before = driver_->messageBoxes().size();
    const std::string kind = c.className;
    if (kind == "VELDOKLIST") {
      // This one reads the table at Start.
      open<VELDOKLIST>(c.event, c.className, [&](VELDOKLIST& d) {
        driver_->expectMessageBox(gui::test::BoxMatch{});
        d.VELSTATSTARTPB();
      });
      EXPECT_FALSE(std::filesystem::exists(scratch_ / "DOK_LIST.TXT"));
    } else if (kind == "DXCCSUM") {
      // The summaries read their tables while opening, so the box must be expected before open.
      // The DOK list expects it inside its dialog, just before Start.
      driver_->expectMessageBox(gui::test::BoxMatch{});
      open<DXCCSUM>(c.event, c.className,
                    [&](DXCCSUM& d) { EXPECT_EQ(d.counts().modes[0], EntityCounts{}); });
    } else {
      driver_->expectMessageBox(gui::test::BoxMatch{});
      open<DOKSUM>(c.event, c.className, [&](DOKSUM& d) { EXPECT_EQ(text(d, "DOKMODE1C"), "-"); });
    }
    ASSERT_EQ(driver_->messageBoxes().size(), before + 1);
    const std::string shown = driver_->messageBoxes().back().text();
    // rfind from position 0 tests for a prefix: the text must begin with the full path, a colon
    // and a space.
    EXPECT_EQ(shown.rfind(path + ": ", 0), 0u) << shown;
    // The prefix is two characters longer than the path, so a longer text proves that some reason
    // follows it.
    EXPECT_GT(shown.size(), path.size() + 2) << shown;
  }
}

}  // namespace
}  // namespace awards::summaries
