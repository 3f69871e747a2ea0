// The layouts against their control tables: every control's class, id, position and size,
// caption and tooltip, and the resource's size.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "contest/layouts/contesteval_vo.h"
#include "contest/layouts/tabcontestdig_vo.h"
#include "contest/layouts/tabcontestfd_vo.h"
#include "contest/layouts/tabcontestuhf_vo.h"
#include "contest/layouts/tabcontestwpx_vo.h"

namespace contest {
namespace {

// Compares the contest evaluation window and its four contest pages with tables written out by
// hand. A test lists the expected controls as Row values, fetches the layout from its function,
// checks the layout's overall size and passes both lists to expectControls. That helper pairs them
// by index, so the order of the controls is tested as well as their values. Properties that Row
// has no column for, such as picture, text limit, font and text id, are checked afterwards through
// fixed indexes into the same control list.
struct Row {
  const char* name;
  const char* kind;
  int id;
  // Left, top, width and height. In the evaluation window a label at left 13 with width 73 ends at
  // 86, which is where the entry field beside it begins.
  gui::Rect dlu;
  const char* caption;
  const char* tooltip;
};

void expectControls(std::span<const gui::ControlSpec> controls, std::span<const Row> rows) {
  // The sizes are asserted, not just expected, because the loop indexes both spans with one
  // counter. With unequal lengths it would read past the end of the shorter one.
  ASSERT_EQ(controls.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    const gui::ControlSpec& c = controls[i];
    // Adds the expected control's name to the failure messages of this pass, since a bare mismatch
    // of two numbers would not tell which row it belongs to.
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

// Here ids and positions in the list run in step: the row at index i has id 100 + i, from the
// group box at 0 to the tab control at 20. A control inserted in the middle therefore shifts the
// ids expected after it and the fixed index used at the end.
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
  // The tab control ends at 6 + 280 = 286 across and 135 + 129 = 264 down, so this size leaves a
  // margin of 6 on the right and at the bottom.
  EXPECT_EQ(layout.dlu.width, 292);
  EXPECT_EQ(layout.dlu.height, 270);
  expectControls(layout.controls, rows);
  // Index 19 is the CONTESTLOGFILEPB button, id 119. Its text id is tested in addition to the
  // caption, which the table has already compared.
  EXPECT_EQ(layout.controls[19].textId, 1265);
}

// The two radio button groups come last although their ids, 100 and 108, are lower than those of
// the buttons they surround. As rows are matched by index, sorting this table by id would make the
// test fail.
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
  // The rightmost control, the Start button, ends at 206 + 47 = 253 and the two groups end at 104
  // down, so the page leaves 5 units at the right and 6 at the bottom.
  EXPECT_EQ(layout.dlu.width, 258);
  EXPECT_EQ(layout.dlu.height, 110);
  expectControls(layout.controls, rows);
}

// Both groups again follow the other controls. The list box starts at 13, 18, just below its
// label, which covers 6 to 18, and the empty UHFGROUPTXT lies inside the Evaluation Group box,
// which spans 166 to 253 across and 6 to 67 down.
TEST(ContestLayouts, TheVhfUhfPageHasItsTenControls) {
  const Row rows[] = {
      {"UHFCONTESTLOCATORSLE", "SLEBACKGROUND", 101, {100, 86, 53, 11}, "", "Contest Locator"},
      {"UHFGROUPTXT", "VXFIXEDTEXT", 102, {180, 30, 60, 25}, "", ""},
      {"UHFCONTESTBANDLB", "LISTBOX", 103, {13, 18, 73, 86}, "", ""},
      {"UHFSINGLEOPRB",
       "RADIOBUTTON",
       105,
       {106, 24, 40, 12},
       "S&ingle",
       "Single Operator Contest"},
      {"UHFMULTIOPRB", "RADIOBUTTON", 106, {106, 43, 40, 12}, "M&ulti", "Multi Operator Contest"},
      {"UHFGROUPGB", "GROUPBOX", 107, {166, 6, 87, 61}, "Evaluation Group", ""},
      {"FIXEDTEXT1", "FIXEDTEXT", 108, {13, 6, 67, 12}, "Contest Band", ""},
      {"UHFCONTESTSTARTPB", "PUSHBUTTON", 109, {206, 92, 47, 12}, "&Start", "Start evaluation"},
      {"UHFOPMODERBG1", "RADIOBUTTONGROUP", 100, {93, 73, 67, 31}, "Locator", ""},
      {"UHFOPMODERBG", "RADIOBUTTONGROUP", 104, {93, 6, 67, 61}, "Operator Mode", ""},
  };
  const gui::LayoutSpec& layout = tabContestUhfLayout();
  EXPECT_EQ(layout.dlu.width, 259);
  EXPECT_EQ(layout.dlu.height, 110);
  expectControls(layout.controls, rows);
  // Index 0 is the locator field. Its picture has six characters and its text limit is also 6, so
  // the two must change together.
  EXPECT_EQ(layout.controls[0].picture, "!!!!!!");
  EXPECT_EQ(layout.controls[0].textLimit, 6);
  // Index 1 is UHFGROUPTXT, the one control of this page whose font size is tested.
  EXPECT_EQ(layout.controls[1].font.points, 20);
  // Index 5 is the group box UHFGROUPGB; its text id is held apart from its caption, as for the
  // file button of the evaluation window.
  EXPECT_EQ(layout.controls[5].textId, 2000);
}

// The ids 100 and 103 belong to the groups at the end of the list, while the plain WPX Info box
// keeps its place by id at index 5. Its label for the DXCC comes before it, the matching entry
// fields after it.
TEST(ContestLayouts, TheWpxPageHasItsTwelveControls) {
  const Row rows[] = {
      {"WPXSINGLEOPRB", "RADIOBUTTON", 101, {20, 18, 53, 12}, "S&ingle", "Single Operator mode"},
      {"WPXMULTIOPRB", "RADIOBUTTON", 102, {20, 30, 53, 13}, "M&ulti", "Multi Operator mode"},
      {"WPXLOGSHEETRB", "RADIOBUTTON", 104, {20, 67, 60, 13}, "&Log sheet", "Create WPX Log sheet"},
      {"WPXCHECKLISTRB",
       "RADIOBUTTON",
       105,
       {20, 80, 60, 12},
       "&Check list",
       "Create WPX check list"},
      {"CONTESTDXCCTXT", "FIXEDTEXT", 106, {120, 24, 66, 12}, "Contest DXCC", ""},
      {"WPXINFORBG", "GROUPBOX", 107, {106, 6, 147, 61}, "WPX Info", ""},
      {"WPXCONTESTDXCCSLE", "SLEBACKGROUND", 108, {186, 24, 40, 12}, "", "Contest DXCC"},
      {"WPXCONTESTCNSLE",
       "SLEBACKGROUND",
       109,
       {186, 43, 40, 12},
       "",
       "Continent=AF,AS,EU,NA,OC,SA"},
      {"WPXCONTESTSTARTPB", "PUSHBUTTON", 110, {206, 92, 47, 12}, "&Start", "Start Evaluation"},
      {"CONTESTCNTXT", "FIXEDTEXT", 111, {120, 43, 66, 12}, "Contest Continent", ""},
      {"WPXOPERATORRBG", "RADIOBUTTONGROUP", 100, {13, 6, 87, 43}, "Operator Mode", ""},
      {"WPXPRINTFORMATRBG", "RADIOBUTTONGROUP", 103, {13, 55, 87, 43}, "Print Format", ""},
  };
  const gui::LayoutSpec& layout = tabContestWpxLayout();
  EXPECT_EQ(layout.dlu.width, 258);
  EXPECT_EQ(layout.dlu.height, 109);
  expectControls(layout.controls, rows);
  // Index 6 is the DXCC field, with a picture of five characters.
  EXPECT_EQ(layout.controls[6].picture, "!!!!!");
  // Index 7 is the continent field. The limit of 2 fits the two-letter codes that its tooltip
  // lists.
  EXPECT_EQ(layout.controls[7].textLimit, 2);
}

// The group around the six contest buttons has id 100 but stands at index 13, after the Start
// button with id 113. The buttons lie inside it: they run from 18 down to 80 + 12 = 92, and the
// group covers 6 to 104.
TEST(ContestLayouts, TheDigPageHasItsFourteenControls) {
  const Row rows[] = {
      {"DIGCONTESTFONERB",
       "RADIOBUTTON",
       101,
       {20, 18, 66, 12},
       "Shortwave F&ONE",
       "Shortwave Fone"},
      {"DIGCONTESTCWRB", "RADIOBUTTON", 102, {20, 30, 66, 13}, "Shortwave &CW", "Shortwave CW"},
      {"DIGCONTEST2MFONERB",
       "RADIOBUTTON",
       103,
       {20, 43, 66, 12},
       "&VHF 2m Mixed",
       "VHF 2 meter Fone"},
      {"DIGCONTEST2MCWRB", "RADIOBUTTON", 104, {20, 55, 66, 12}, "V&HF 2m CW", "VHF 2 meter CW"},
      {"DIGCONTEST70CMFONERB",
       "RADIOBUTTON",
       105,
       {20, 67, 66, 13},
       "VH&F 70cm Mixed",
       "VHF 70 cm Fone"},
      {"DIGCONTEST70CMCWRB", "RADIOBUTTON", 106, {20, 80, 66, 12}, "VHF 70cm C&W", "VHF 70 cm CW"},
      {"GROUPBOX1", "GROUPBOX", 107, {100, 6, 153, 80}, "DIG Information", ""},
      {"DIGCONTESTLOCATORSLE", "SLEBACKGROUND", 108, {140, 24, 66, 12}, "", "Contest Locator"},
      {"DIGCONTESTDIGSLE", "SLEBACKGROUND", 109, {140, 36, 66, 12}, "", "DIG Number"},
      {"DIGCERTIFICATECB",
       "CHECKBOX",
       110,
       {140, 55, 106, 12},
       "A certificate is requested",
       "Request a certificate"},
      {"FIXEDTEXT8", "FIXEDTEXT", 111, {106, 24, 27, 12}, "Locator", ""},
      {"FIXEDTEXT2", "FIXEDTEXT", 112, {106, 36, 27, 13}, "DIG", ""},
      {"DIGCONTESTSTARTPB", "PUSHBUTTON", 113, {206, 92, 47, 12}, "&Start", "Start Evaluation"},
      {"DIGCONTESTRBG", "RADIOBUTTONGROUP", 100, {13, 6, 80, 98}, "Contest", ""},
  };
  const gui::LayoutSpec& layout = tabContestDigLayout();
  // The DIG Information box ends at 100 + 153 = 253 and the contest group at 6 + 98 = 104, which
  // gives a margin of 6 on both sides.
  EXPECT_EQ(layout.dlu.width, 259);
  EXPECT_EQ(layout.dlu.height, 110);
  expectControls(layout.controls, rows);
  // Index 7 is the locator field and index 8 the DIG number. Both pictures are six characters long
  // but use different template characters, so swapping the two fields would show here.
  EXPECT_EQ(layout.controls[7].picture, "!!!!!!");
  EXPECT_EQ(layout.controls[7].font.face, "MS Sans Serif");
  EXPECT_EQ(layout.controls[8].picture, "999999");
}

}  // namespace
}  // namespace contest
