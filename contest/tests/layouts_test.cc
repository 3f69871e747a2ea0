// The two layouts against their control tables: every control's class, id, position and size,
// caption and tooltip, and the resource's size.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "contest/layouts/contesteval_vo.h"
#include "contest/layouts/tabcontestfd_vo.h"

namespace contest {
namespace {

struct Row {
  const char* name;
  const char* kind;
  int id;
  gui::Rect dlu;
  const char* caption;
  const char* tooltip;
};

void expectControls(std::span<const gui::ControlSpec> controls, std::span<const Row> rows) {
  ASSERT_EQ(controls.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    const gui::ControlSpec& c = controls[i];
    SCOPED_TRACE(r.name);
    EXPECT_EQ(c.name, r.name);
    EXPECT_EQ(c.className, r.kind);
    EXPECT_EQ(c.id, r.id);
    EXPECT_EQ(c.dlu.left, r.dlu.left);
    EXPECT_EQ(c.dlu.top, r.dlu.top);
    EXPECT_EQ(c.dlu.width, r.dlu.width);
    EXPECT_EQ(c.dlu.height, r.dlu.height);
    EXPECT_EQ(c.caption, r.caption);
    EXPECT_EQ(c.tooltip, r.tooltip);
  }
}

TEST(ContestLayouts, TheEvaluationWindowHasItsTwentyOneControls) {
  const Row rows[] = {
      {"GROUPBOX1", "GROUPBOX", 100, {6, 0, 280, 129}, "", ""},
      {"CONTESTPATHTXT", "FIXEDTEXT", 101, {13, 12, 73, 12}, "Logfile Name", ""},
      {"CONTESTPATHSLE", "SLEBACKGROUND", 102, {86, 12, 194, 12}, "", "Name of the log file"},
      {"CONTESTCALLSIGNTXT", "FIXEDTEXT", 103, {13, 24, 73, 12}, "Contest Callsign", ""},
      {"CONTESTCALLSIGNSLE", "SLEBACKGROUND", 104, {86, 24, 87, 12}, "", "Contest Callsign"},
      {"FIXEDTEXT1", "FIXEDTEXT", 105, {13, 36, 67, 13}, "Date", ""},
      {"CONTESTDATESLE", "SLEBACKGROUND", 106, {86, 36, 87, 12}, "", "DD.MM.YYYY"},
      {"FIXEDTEXT3", "FIXEDTEXT", 107, {13, 49, 67, 12}, "Name", ""},
      {"CONTESTNAMESLE", "SLEBACKGROUND", 108, {86, 49, 194, 11}, "", "First and Last name"},
      {"FIXEDTEXT4", "FIXEDTEXT", 109, {13, 61, 67, 12}, "Street", ""},
      {"CONTESTSTREETSLE", "SLEBACKGROUND", 110, {86, 61, 194, 12}, "", "Street"},
      {"FIXEDTEXT5", "FIXEDTEXT", 111, {13, 73, 67, 13}, "ZIP/PLZ", ""},
      {"CONTESTZIPSLE", "SLEBACKGROUND", 112, {86, 73, 87, 12}, "", "ZIP / PLZ"},
      {"FIXEDTEXT6", "FIXEDTEXT", 113, {13, 86, 67, 12}, "City/Ort", ""},
      {"CONTESTCITYSLE", "SLEBACKGROUND", 114, {86, 86, 194, 11}, "", "City / Ort"},
      {"FIXEDTEXT7", "FIXEDTEXT", 115, {13, 98, 67, 12}, "Country", ""},
      {"CONTESTCOUNTRYSLE", "SLEBACKGROUND", 116, {86, 98, 194, 12}, "", "Country / Land"},
      {"FIXEDTEXT8", "FIXEDTEXT", 117, {13, 110, 67, 13}, "EMail address", ""},
      {"CONTESTEMAILSLE", "SLEBACKGROUND", 118, {86, 110, 194, 12}, "", "EMail Address"},
      {"CONTESTLOGFILEPB",
       "PUSHBUTTON",
       119,
       {200, 27, 80, 12},
       "Logdatei-Auswahl",
       "Select Constest Log file"},
      {"TABCONTROL", "TABSTANDARD", 120, {6, 135, 280, 129}, "", ""},
  };
  const gui::LayoutSpec& layout = contestEvalLayout();
  EXPECT_EQ(layout.dlu.width, 292);
  EXPECT_EQ(layout.dlu.height, 270);
  expectControls(layout.controls, rows);
  EXPECT_EQ(layout.controls[19].textId, 1265);
}

TEST(ContestLayouts, TheFieldDayPageHasItsFifteenControls) {
  const Row rows[] = {
      {"FDBANDALLRB", "RADIOBUTTON", 101, {26, 12, 47, 12}, "ALL", "All bands"},
      {"FDBAND160RB", "RADIOBUTTON", 102, {26, 24, 47, 12}, "160 m", ""},
      {"FDBAND80RB", "RADIOBUTTON", 103, {26, 36, 47, 13}, "80 m", ""},
      {"FDBAND40RB", "RADIOBUTTON", 104, {26, 49, 47, 12}, "40 m", ""},
      {"FDBAND20RB", "RADIOBUTTON", 105, {26, 61, 47, 12}, "20 m", ""},
      {"FDBAND15RB", "RADIOBUTTON", 106, {26, 73, 47, 13}, "15 m", ""},
      {"FDBAND10RB", "RADIOBUTTON", 107, {26, 86, 47, 12}, "10 m", ""},
      {"FDLOGXXLISTRB",
       "RADIOBUTTON",
       109,
       {113, 24, 80, 12},
       "Create FDLOGnn.txt",
       "Create single band list"},
      {"FDCALLLISTRB",
       "RADIOBUTTON",
       110,
       {113, 36, 80, 13},
       "Create CALLnn.txt",
       "Create a Callsign list for one band"},
      {"FDEVALLISTRB",
       "RADIOBUTTON",
       111,
       {113, 49, 80, 12},
       "Create FDLogAll.txt",
       "Create a list with all bands"},
      {"FDDXCCLISTRB",
       "RADIOBUTTON",
       112,
       {113, 61, 80, 12},
       "Create DXCCfd.txt",
       "Create a worked DXCC table"},
      {"FDLOGCQLISTRB",
       "RADIOBUTTON",
       113,
       {113, 73, 80, 13},
       "Create FDLOG.txt",
       "Create log list (cqDL 5/99)"},
      {"FDCONTESTSTARTPB", "PUSHBUTTON", 114, {206, 92, 47, 12}, "&Start", "Start Evaluation"},
      {"FDBANDRBG", "RADIOBUTTONGROUP", 100, {13, 0, 73, 104}, "Select Band", ""},
      {"FDFUNCTIONRBG", "RADIOBUTTONGROUP", 108, {100, 0, 100, 104}, "Function", ""},
  };
  const gui::LayoutSpec& layout = tabContestFdLayout();
  EXPECT_EQ(layout.dlu.width, 258);
  EXPECT_EQ(layout.dlu.height, 110);
  expectControls(layout.controls, rows);
}

}  // namespace
}  // namespace contest
