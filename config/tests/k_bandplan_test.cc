// The band plan editor from the shell's menu on the shipped seed plan: its grids, the
// linked grids, cell edits with their refusals, new and delete, sorting, the default plan, and
// what OK writes (read back by python3's configparser) and rebuilds. Headless.
#include "config/k_bandplan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config/tests/config_fixture.h"
#include "platform/grid/column.h"
#include "platform/grid/edit_control.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"

namespace config {
namespace {

using xbase::Symbol;

// Fixture for tests that compare the configuration file and the shared band table before and after
// the dialog ran. Both are changed outside the dialog object, so setup and teardown must put them
// in a known state around each test.
class BandPlanTest : public testing::ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    radio::velBands().CREATEBANDSARRAY();  // seeds the section from velfreq.ini
    // Read after the seeding, because CREATEBANDSARRAY() itself adds the section to the file.
    // Taken earlier, the later comparisons would report the seeding as a write by the dialog.
    seeded = folder.read("VelCfg/Standard.cfg");
  }
  void TearDown() override {
    ConfigTest::TearDown();
    // The table behind velBands() outlives the dialog. A test that presses OK leaves its own bands
    // there, such as 20m reaching 14.400, and the next test would start from them.
    radio::velBands().CREATESTANDARDBANDSARRAY();
  }

  // Runs the action on a freshly opened dialog. An action that returns without a successful OKPB()
  // leaves the file as it was, which several tests rely on.
  void withPlan(const std::function<void(K_BANDPLAN&)>& action) {
    withDialog<K_BANDPLAN>("_K_BANDLIMITS", "K_BANDPLAN", action);
  }

  // What a cell edit came to: the editor never opened, the typed text was refused, or stored.
  enum class Edit { kNotOpened, kRefused, kStored };
  // Works on the grid's current row, so position the cursor first. Columns count from 1. A refused
  // commit leaves the editor open, hence the cancelEdit() before returning, so that a following
  // edit can begin.
  static Edit edit(grid::Grid& g, int column, const std::string& typed) {
    EXPECT_TRUE(g.setCurrentColumn(column));
    if (!g.beginEdit()) return Edit::kNotOpened;
    g.editor()->setText(typed);
    if (g.commitEdit()) return Edit::kStored;
    g.cancelEdit();
    return Edit::kRefused;
  }
  // The rows a grid's server shows, one "f1 f2 f3 f4" text each, fields trimmed.
  static std::vector<std::string> shown(grid::ArrayServer* server) {
    std::vector<std::string> out;
    // Walking the rows moves the server's cursor, and in the band grid that cursor decides which
    // segments the mode grid shows. The position is therefore saved here and restored after the
    // loop.
    const grid::RowId at = server->current();
    for (bool more = server->goTop(); more && !server->eof(); more = server->skip(1)) {
      std::string line;
      for (int f = 1; f <= 4; ++f)
        line += (f > 1 ? " " : "") +
                xbase::ALLTRIM(server->FIELDGET(xbase::Value(double(f))).asString());
      out.push_back(line);
    }
    server->goTo(at);
    return out;
  }
  // Moves the band grid to its band row `n` (0-based in the grid's order).
  static void toBand(K_BANDPLAN& d, int n) {
    // The skip is relative to the top row, so the index follows the present order: 2 is 160m in
    // the seed plan, but 80m once 160m has been deleted.
    d.BRWLIMITS->goTop();
    d.BRWLIMITS->skip(n);
  }

  std::string seeded;
};

TEST_F(BandPlanTest, TheGridsShowTheSeedPlanLinkedOnTheBandNumber) {
  withPlan([&](K_BANDPLAN& d) {
    struct Grid {
      grid::Grid* grid;
      const char* captions[4];
    };
    for (const Grid& g :
         {Grid{d.BRWLIMITS, {"Band", "Lower QRG (MHz)", "Upper QRG (MHz)", "ID"}},
          Grid{d.BRWMODEBANDPLAN, {"Mode", "Lower QRG (MHz)", "Upper QRG (MHz)", "ID"}}}) {
      ASSERT_NE(g.grid, nullptr);
      ASSERT_EQ(g.grid->columnOpenCount(), 4);
      for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(g.grid->openColumns()[std::size_t(c)]->captionText(), g.captions[c]);
        // Field indexes count from 0 here, while FIELDGET and setCurrentColumn count from 1.
        // Column 4, the band number, is thus field index 3.
        EXPECT_EQ(g.grid->openColumns()[std::size_t(c)]->fieldIndex(), c);
      }
      EXPECT_FALSE(g.grid->columnMoveEnabled);
      EXPECT_FALSE(g.grid->columnResizeEnabled);
      EXPECT_TRUE(g.grid->inactiveSelection);
      EXPECT_EQ(g.grid->selectedForeground, gui::RGB(255, 255, 255));
      EXPECT_EQ(g.grid->selectedBackground.color, gui::RGB(0, 0, 130));
      EXPECT_EQ(g.grid->currentForeground, gui::RGB(0, 0, 0));
      EXPECT_EQ(g.grid->currentBackground.color, gui::RGB(255, 242, 204));
    }
    const std::vector<std::string> bands = shown(d.bandServer());
    // The band table was built from the same section, so its size gives the expected row count
    // without fixing the number of seed bands here.
    ASSERT_EQ(bands.size(), radio::velBands().VELBANDSARR().size());
    EXPECT_EQ(bands[0], "2190m 0.1357 0.1378 220");
    EXPECT_EQ(bands[1], "630m 0.472 0.479 630");
    EXPECT_EQ(bands[2], "160m 1.800 2.000 160");
    EXPECT_EQ(bands[3], "80m 3.500 4.000 80");
    // The band cursor is still on 2190m, since shown() put it back, so the mode grid holds that
    // band's single segment.
    EXPECT_EQ(shown(d.modeServer()), (std::vector<std::string>{"CW 0.1357 0.1378 220"}));
    toBand(d, 2);
    EXPECT_EQ(shown(d.modeServer()),
              (std::vector<std::string>{"CW 1.800 1.838 160", "RTTY 1.838 1.843 160",
                                        "SSB 1.843 2.000 160"}));
    // Checks the grid's own rows as well as the server's: a linked grid that was not refreshed
    // would still hold the one row of 2190m.
    EXPECT_EQ(d.BRWMODEBANDPLAN->rows().size(), 3u);
  });
}

TEST_F(BandPlanTest, CellEditsAreCheckedAsTyped) {
  struct Case {
    bool bands;
    // Counted from 1, and also used as the FIELDGET position when the cell is read back. This
    // works because the columns stand in field order.
    int column;
    const char* typed;
    Edit outcome;
    const char* stored;  // the cell afterwards, trimmed
  };
  // On 160m (1.800-2.000, number 160) and its first segment CW 1.800-1.838.
  const Case cases[] = {
      {true, 2, "1,838", Edit::kStored, "1.838"},  {true, 2, "0", Edit::kRefused, "1.800"},
      {true, 2, "", Edit::kRefused, "1.800"},      {true, 3, "abc", Edit::kRefused, "2.000"},
      {true, 2, "2.100", Edit::kRefused, "1.800"},  // above the upper edge
      {true, 3, "1.5", Edit::kRefused, "2.000"},    // below the lower edge
      {true, 4, "80", Edit::kRefused, "160"},       // 80m's number
      {true, 4, "0", Edit::kRefused, "160"},       {true, 4, "160", Edit::kStored, "160"},
      {true, 1, "160M", Edit::kStored, "160M"},    {true, 1, "top", Edit::kStored, "top"},
      {false, 1, "psk", Edit::kStored, "PSK"},     {false, 3, "1,84", Edit::kStored, "1.84"},
      {false, 2, "abc", Edit::kRefused, "1.800"},  {false, 3, "1.7", Edit::kRefused, "1.838"},
      {false, 4, "80", Edit::kNotOpened, "160"},
  };
  // A new dialog for each case keeps the stored edits apart. Edges are compared within their own
  // row: the CW segment may end at 1.84 although RTTY starts at 1.838, and the band may start at
  // 1.838 although its CW segment starts at 1.800.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bands ? "band " : "mode ") + std::to_string(c.column) + " " +
                 c.typed);
    withPlan([&](K_BANDPLAN& d) {
      toBand(d, 2);
      grid::Grid& g = c.bands ? *d.BRWLIMITS : *d.BRWMODEBANDPLAN;
      if (!c.bands) g.goTop();
      EXPECT_EQ(edit(g, c.column, c.typed), c.outcome);
      grid::ArrayServer* server = c.bands ? d.bandServer() : d.modeServer();
      // Read from the server, not the editor, so a refused case shows that the old value survived
      // and a stored one shows its normal form, such as "1,84" becoming "1.84" and "psk" becoming
      // "PSK".
      EXPECT_EQ(xbase::ALLTRIM(server->FIELDGET(xbase::Value(double(c.column))).asString()),
                c.stored);
    });
  }
  EXPECT_EQ(folder.read("VelCfg/Standard.cfg"), seeded);
}

TEST_F(BandPlanTest, TheEditorIsYellowAndTheBandNumberMasked) {
  withPlan([&](K_BANDPLAN& d) {
    for (grid::Grid* g :
         {static_cast<grid::Grid*>(d.BRWLIMITS), static_cast<grid::Grid*>(d.BRWMODEBANDPLAN)}) {
      g->setCurrentColumn(1);
      ASSERT_TRUE(g->beginEdit());
      EXPECT_EQ(g->editor()->background.color, gui::RGB(255, 255, 0));
      g->cancelEdit();
    }
    d.BRWLIMITS->setCurrentColumn(4);
    ASSERT_TRUE(d.BRWLIMITS->beginEdit());
    // In an xbase picture a 9 stands for a digit position, so the mask leaves room for five
    // digits.
    EXPECT_EQ(d.BRWLIMITS->editor()->picture, "99999");
    d.BRWLIMITS->cancelEdit();
  });
}

TEST_F(BandPlanTest, NewAndDeleteKeepTheSegmentsByBandNumber) {
  withPlan([&](K_BANDPLAN& d) {
    const std::size_t bands = d.bandRows().size();
    const std::size_t modes = d.modeRows().size();
    d.NEWBANDPB();
    EXPECT_EQ(d.bandRows().size(), bands + 1);
    // Row ids count from 1, so this is the appended row, and it has become the current one. It has
    // no band number yet, which is why no segments are shown.
    EXPECT_EQ(d.bandServer()->current(), grid::RowId(bands + 1));
    EXPECT_TRUE(shown(d.modeServer()).empty());
    // A new mode row takes the current band's number.
    toBand(d, 2);
    d.NEWMODEPB();
    EXPECT_EQ(d.modeRows().size(), modes + 1);
    // The three seeded 160m segments plus the new row.
    EXPECT_EQ(shown(d.modeServer()).size(), 4u);
    EXPECT_EQ(xbase::ALLTRIM(d.modeServer()->FIELDGET(xbase::Value(4.0)).asString()), "160");
    // Changing 160m's number hides its segments; they come back under the old number.
    EXPECT_EQ(edit(*d.BRWLIMITS, 4, "161"), Edit::kStored);
    EXPECT_TRUE(shown(d.modeServer()).empty());
    EXPECT_EQ(edit(*d.BRWLIMITS, 4, "160"), Edit::kStored);
    EXPECT_EQ(shown(d.modeServer()).size(), 4u);
    // Deleting the band keeps them in memory.
    d.DELBANDPB();
    EXPECT_EQ(d.bandRows().size(), bands);
    // The four segments numbered 160 now belong to no listed band, but they stay in modeRows(), so
    // the count still includes the row added above.
    EXPECT_EQ(d.modeRows().size(), modes + 1);
    // A mode row deleted is gone.
    toBand(d, 2);  // 80m now
    d.BRWMODEBANDPLAN->goTop();
    d.DELMODEPB();
    EXPECT_EQ(d.modeRows().size(), modes);
    // 80m's CW segment was on top and is the one removed, so RTTY moves up to first place.
    EXPECT_EQ(shown(d.modeServer()).front(), "RTTY 3.570 3.600 80");
  });
}

TEST_F(BandPlanTest, OkWritesTheSortedPlanAndRebuildsTheBandTable) {
  // In the seed plan 14.380 lies in no band, which reads as 0. The 20 found after OK can then come
  // only from the widened 20m band.
  EXPECT_EQ(radio::velBands().GETBAND("14.380"), 0);
  withPlan([&](K_BANDPLAN& d) {
    toBand(d, 7);  // 20m
    ASSERT_EQ(xbase::ALLTRIM(d.bandServer()->FIELDGET(xbase::Value(1.0)).asString()), "20m");
    EXPECT_EQ(edit(*d.BRWLIMITS, 3, "14,400"), Edit::kStored);
    // A band entered last, below every other: sorting puts it first, with its segment.
    d.NEWBANDPB();
    EXPECT_EQ(edit(*d.BRWLIMITS, 1, "Low"), Edit::kStored);
    // The lower edge is accepted while the upper one is still blank, so a new row can be filled
    // from left to right.
    EXPECT_EQ(edit(*d.BRWLIMITS, 2, "0.05"), Edit::kStored);
    EXPECT_EQ(edit(*d.BRWLIMITS, 3, "0.06"), Edit::kStored);
    // The number has to be set before NEWMODEPB(), because the new segment copies it from the
    // current band.
    EXPECT_EQ(edit(*d.BRWLIMITS, 4, "7"), Edit::kStored);
    d.NEWMODEPB();
    EXPECT_EQ(edit(*d.BRWMODEBANDPLAN, 1, "cw"), Edit::kStored);
    EXPECT_EQ(edit(*d.BRWMODEBANDPLAN, 2, "0.05"), Edit::kStored);
    EXPECT_EQ(edit(*d.BRWMODEBANDPLAN, 3, "0.055"), Edit::kStored);
    d.SORTPB();
    EXPECT_EQ(shown(d.bandServer()).front(), "Low 0.05 0.06 7");
    EXPECT_EQ(shown(d.modeServer()), (std::vector<std::string>{"CW 0.05 0.055 7"}));
    d.OKPB();
    EXPECT_TRUE(d.ended());
  });
  const std::string plan = readBack("velmar_freq_values");
  // A band is written as its name, then number:lower-upper, then its segments. Sixty characters
  // cover the whole first band and run into 2190m, cutting 0.1378 to 0.137, so the order of the
  // two is checked as well.
  EXPECT_EQ(plan.substr(0, 60), "BandLow=7:0.05-0.06,CW:0.05-0.055,Band2190m=220:0.1357-0.137");
  EXPECT_NE(plan.find("Band20m=20:14.000-14.400,CW:14.000-14.070,"), std::string::npos);
  EXPECT_EQ(radio::velBands().GETBAND("14.380"), 20);
  EXPECT_EQ(radio::velBands().GETBAND("0.055"), 7);
}

TEST_F(BandPlanTest, TheDefaultPlanReachesTheFileOnlyThroughOk) {
  folder.write("VelCfg/Standard.cfg",
               seeded + "\n[velmar_freq_values]\n");  // keeps the seeded keys
  withPlan([&](K_BANDPLAN& d) {
    toBand(d, 2);
    // Gives the default plan something to undo: the row reads "top" before DEFAULTSPB() and "160m"
    // after it.
    EXPECT_EQ(edit(*d.BRWLIMITS, 1, "top"), Edit::kStored);
    d.DEFAULTSPB();
    EXPECT_EQ(shown(d.bandServer())[2], "160m 1.800 2.000 160");
  });
  EXPECT_EQ(folder.read("VelCfg/Standard.cfg"), seeded + "\n[velmar_freq_values]\n");
}

TEST_F(BandPlanTest, AnIncompleteOrRepeatedBandIsNotWritten) {
  struct Case {
    const char* name;
    std::function<void(K_BANDPLAN&)> change;
    const char* message;
    // Counted from 0, whereas row ids start at 1. The blank row was appended last, yet it is
    // reported as band #1 with the cursor on the first row: OK checks the plan in sorted order,
    // where a row without edges comes first.
    std::size_t row;  // where the cursor stands after the refusal
  };
  const Case cases[] = {
      {"new row", [](K_BANDPLAN& d) { d.NEWBANDPB(); },
       "The band #1 needs a name, a band number and both edges", 0},
      {"name twice",
       [&](K_BANDPLAN& d) {
         // 80m is renamed to match the 160m row above it, ignoring case. The cell edit accepts a
         // repeated name, unlike a repeated band number, so the refusal comes at OK and points to
         // the second of the two rows.
         toBand(d, 3);
         EXPECT_EQ(edit(*d.BRWLIMITS, 1, "160M"), Edit::kStored);
       },
       "The band 160M is listed twice", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    withPlan([&](K_BANDPLAN& d) {
      c.change(d);
      // The expected box is registered before OKPB(), since the message appears while that call is
      // still running.
      driver.expectMessageBox({"", c.message});
      d.OKPB();
      EXPECT_FALSE(d.ended());
      EXPECT_EQ(d.bandServer()->current(), grid::RowId(c.row + 1));
    });
    EXPECT_EQ(folder.read("VelCfg/Standard.cfg"), seeded);
  }
}

TEST_F(BandPlanTest, OkWithoutBandsAsksForTheDefaultPlan) {
  // Empties the band rows alone. Their segments stay in memory, so the question about the default
  // plan depends on there being no bands, not on the mode rows.
  auto deleteAll = [](K_BANDPLAN& d) {
    while (!d.bandRows().empty()) d.DELBANDPB();
  };
  withPlan([&](K_BANDPLAN& d) {
    deleteAll(d);
    driver.expectMessageBox({"", "Write the default band plan?"});  // No, the default button
    d.OKPB();
    EXPECT_FALSE(d.ended());
  });
  EXPECT_EQ(folder.read("VelCfg/Standard.cfg"), seeded);
  withPlan([&](K_BANDPLAN& d) {
    deleteAll(d);
    driver.expectMessageBox({"", "Write the default band plan?"}, gui::IDYES);
    d.OKPB();
    EXPECT_TRUE(d.ended());
  });
  EXPECT_EQ(radio::velBands().GETBAND("14.100"), 20);
  EXPECT_NE(readBack("velmar_freq_values")
                .find("Band160m=160:1.800-2.000,CW:1.800-1.838,RTTY:1.838-1.843,SSB:1.843-2.000"),
            std::string::npos);
}

TEST_F(BandPlanTest, AWriteFailureKeepsTheDialogOpenWithItsEdits) {
  withPlan([&](K_BANDPLAN& d) {
    toBand(d, 2);
    EXPECT_EQ(edit(*d.BRWLIMITS, 1, "top"), Edit::kStored);
    // A folder in the file's place makes the write fail even for a user whom file permissions
    // would not stop.
    std::filesystem::remove(folder / "VelCfg/Standard.cfg");
    std::filesystem::create_directory(folder / "VelCfg/Standard.cfg");
    driver.expectMessageBox({"", "Standard.cfg"});
    d.OKPB();
    EXPECT_FALSE(d.ended());
    // The refused save must not reload or reset the rows, so the renamed band is still there for
    // another attempt.
    EXPECT_EQ(shown(d.bandServer())[2], "top 1.800 2.000 160");
  });
}

}  // namespace
}  // namespace config
