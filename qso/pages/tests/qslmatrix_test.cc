// The QSL matrix window through the class registry and the test driver: the letters of the scan
// on small logs, the kind buttons, the caption and the signals, closing, and a brute-force
// comparison on random logs.
#include <algorithm>
#include <functional>
#include <random>

#include "platform/grid/grid.h"
#include "platform/xbase/strings.h"
#include "qso/pages/qslmatrixmode.h"
#include "qso/pages/tests/qslmatrix_fixture.h"

namespace qso::testing {
namespace {

// Columns are 80 m, 40 m, 20 m, the search bands, and 17 m, no search band but in the log: the
// bands of the entry window's matrix.
TEST_F(QslMatrixTest, TheDxccOfTheExampleShowsConfirmedWorkedAndNew) {
  // The best card wins within a cell: N and then E on 20 m SSB give C, while J on 40 m CW gives W.
  // The K QSO leaves DL's 80 m cell at N, and the E on 17 m fills the fourth column.
  writeLogFile({qso("DL", 20, "SSB", "N"), qso("DL", 20, "SSB", "E"), qso("DL", 40, "CW", "J"),
                qso("DL", 17, "SSB", "E"), qso("K", 80, "SSB", "E")});
  open();
  // The field is filled before the matrix opens because openMatrix sends DXCCPB itself while
  // DEF_SDXC is on; the grid below comes from that scan, not from a press.
  type(window->QSO_DXCC_VAR, "DL");
  openMatrix();
  EXPECT_EQ(grid(), (std::vector<std::string>{"SSB:NNCC", "CW:NWNN", "FM:NNNN"}));
  // The reference stands in the caption padded to five characters, so DL is followed by three
  // blanks.
  EXPECT_EQ(matrix->caption(), "DXCC = DL   ");
  EXPECT_EQ(signals(), 0);
  ASSERT_NE(matrix->BRWQSLMATRIX, nullptr);
  const grid::Grid& g = *matrix->BRWQSLMATRIX;
  ASSERT_EQ(g.openColumns().size(), 5u) << "mode, three search bands and the logged 17 m";
  // Index 0 holds the mode column, so the bands start at 1 and run in the same order as the
  // letters of grid().
  EXPECT_EQ(g.openColumns()[1]->caption, " 80M");
  EXPECT_EQ(g.openColumns()[3]->caption, " 20M");
  EXPECT_EQ(g.openColumns()[4]->caption, " 17M");
  EXPECT_EQ(g.openColumns()[1]->width, 23);
  ASSERT_TRUE(g.captionFont.has_value());
  EXPECT_EQ(g.captionFont->escapement, 900) << "band captions read upwards";
  EXPECT_EQ(g.captionFont->face, "Arial");
  EXPECT_EQ(g.captionFont->pointSize, 8);
  EXPECT_GE(g.captionFont->weight, gui::FW_BOLD);
  EXPECT_FALSE(g.editable);
  EXPECT_FALSE(g.columnMoveEnabled);
}

TEST_F(QslMatrixTest, OnlyEAndRCountAsAReceivedCard) {
  const std::pair<const char*, char> cases[] = {{"E", 'C'}, {"R", 'C'}, {"J", 'W'},
                                                {"Y", 'W'}, {"N", 'W'}, {" ", 'W'}};
  // Each letter gets a log of one QSO, so the 40 m SSB cell depends on that letter alone. J, Y, N
  // and blank all end as W: the QSO was made, but no card counts as received.
  for (const auto& [letter, expected] : cases) {
    SCOPED_TRACE(letter);
    writeLogFile({qso("DL", 40, "SSB", letter)});
    openMatrix();
    type(window->QSO_DXCC_VAR, "DL");
    press("DXCCPB");
    // With no 17 m QSO in the log there are just three band cells, 80, 40 and 20 m, and the tested
    // one is in the middle.
    EXPECT_EQ(letters(1), std::string("N") + expected + "N");
    // openMatrix reuses an entry window that is still open, so both windows must go before the
    // next letter's log is written.
    closeAll();
  }
}

// One case of the table below: a log, the texts to type, the button to send and the result. The
// texts are typed after the matrix has opened, so a case also shows that the button reads its
// field when pressed.
struct ScanCase {
  const char* what;
  std::vector<std::vector<std::pair<const char*, Value>>> log;
  const char* button;
  std::vector<std::pair<const char*, const char*>> form;  // field member name, text
  std::vector<std::string> modes;                         // empty: the default list
  // One string per row in the form grid() builds: the mode without trailing blanks, a colon, then
  // a letter per band.
  std::vector<std::string> expected;
  // Number of 500 Hz tones after the button. A reference missing from the log gives one; a DOK
  // found only under another DXCC gives none, although both grids are all N.
  int signals;
};

TEST_F(QslMatrixTest, EachKindCountsExactlyItsReference) {
  using F = Fields;
  // In the first case JO31AB is cut to the square JO31. JO31CD with E confirms 80 m SSB, JO31 with
  // J makes 40 m CW worked, and JO32AB lies in another square, so 20 m stays N: SSB:CNN, CW:NWN.
  const ScanCase cases[] = {
      {"square from the locator",
       {qso("DL", 80, "SSB", "E", F{{"LOCATOR", Value("JO31CD")}}),
        qso("DL", 40, "CW", "J", F{{"LOCATOR", Value("JO31")}}),
        qso("DL", 20, "SSB", "E", F{{"LOCATOR", Value("JO32AB")}})},
       "SQUAREPB",
       {{"LOC", "JO31AB"}},
       {},
       {"SSB:CNN", "CW:NWN", "FM:NNN"},
       0},
      {"locator whole",
       {qso("DL", 80, "SSB", "E", F{{"LOCATOR", Value("JO31AB")}}),
        qso("DL", 40, "SSB", "J", F{{"LOCATOR", Value("JO31AC")}})},
       "LOCPB",
       {{"LOC", "JO31AB"}},
       {},
       {"SSB:CNN", "CW:NNN", "FM:NNN"},
       0},
      {"DOK only with the form's DXCC",
       {qso("DL", 80, "SSB", "E", F{{"DOK", Value("P01")}}),
        qso("OE", 40, "SSB", "E", F{{"DOK", Value("P01")}})},
       "DOKPB",
       {{"DOK", "P01"}, {"DXCC", "DL"}},
       {},
       {"SSB:CNN", "CW:NNN", "FM:NNN"},
       0},
      {"DOK only under other DXCCs: all new, no signal",
       {qso("OE", 40, "SSB", "E", F{{"DOK", Value("P01")}})},
       "DOKPB",
       {{"DOK", "P01"}, {"DXCC", "DL"}},
       {},
       {"SSB:NNN", "CW:NNN", "FM:NNN"},
       0},
      {"zone",
       {qso("DL", 20, "CW", "R", F{{"ZONE", Value("14")}}),
        qso("DL", 20, "CW", "J", F{{"ZONE", Value("15")}})},
       "WAZPB",
       {{"WAZ", "14"}},
       {},
       {"SSB:NNN", "CW:NNC", "FM:NNN"},
       0},
      {"WPX, IOTA and WAE alike",
       {qso("DL", 80, "FM", "Y", F{{"WPX", Value("DL1")}, {"IOTA", Value("EU001")}})},
       "WPXPB",
       {{"WPX", "DL1"}},
       {},
       {"SSB:NNN", "CW:NNN", "FM:WNN"},
       0},
      {"IOTA",
       {qso("DL", 80, "FM", "Y", F{{"IOTA", Value("EU001")}})},
       "IOTAPB",
       {{"IOTA", "EU001"}},
       {},
       {"SSB:NNN", "CW:NNN", "FM:WNN"},
       0},
      {"WAE",
       {qso("IT", 40, "SSB", "E", F{{"WAE", Value("IT9")}})},
       "WAEPB",
       {{"WAE", "IT9"}},
       {},
       {"SSB:NCN", "CW:NNN", "FM:NNN"},
       0},
      {"callsign handed over at opening",
       {qso("DL", 40, "SSB", "E"), qso("DL", 20, "CW", "J", F{{"CALLSIGN", Value("DL2XYZ")}})},
       "CALLPB",
       {},
       {},
       {"SSB:NCN", "CW:NNN", "FM:NNN"},
       0},
      {"a mode twice feeds only its first row, a blank one gives no row",
       {qso("DL", 80, "CW", "E"), qso("DL", 40, "RTTY", "J")},
       "CALLPB",
       {},
       {"CW", "", "RTTY", "CW"},
       {"CW:CNN", "RTTY:NWN", "CW:NNN"},
       0},
      {"reference not in the log",
       {qso("DL", 80, "CW", "E", F{{"LOCATOR", Value("JO31AB")}})},
       "LOCPB",
       {{"LOC", "KN05AA"}},
       {},
       {"SSB:NNN", "CW:NNN", "FM:NNN"},
       1},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Fields> log(c.log.begin(), c.log.end());
    writeLogFile(log);
    // The mode list has to be in the configuration before the matrix opens and builds its rows. A
    // case without modes runs on the default SSB, CW and FM.
    if (!c.modes.empty()) writeModes(c.modes);
    settings::definitions().DEF_SDXC = false;  // opens blank: only the button fills
    openMatrix("DL1ABC");
    for (const auto& [field, text] : c.form) {
      // The last branch takes whatever the six names before it do not match, so a mistyped field
      // name would silently fill the WAE field. A new field needs a branch of its own.
      const std::string f = field;
      auto* edit = f == "LOC"    ? window->QSO_LOCATOR_VAR
                   : f == "DOK"  ? window->QSO_DOK_VAR
                   : f == "DXCC" ? window->QSO_DXCC_VAR
                   : f == "WAZ"  ? window->QSO_STAT_WAZ_VAR
                   : f == "WPX"  ? window->QSO_WPX_VAR
                   : f == "IOTA" ? window->QSO_IOTA_VAR
                                 : window->QSO_WAE_VAR;
      type(edit, text);
    }
    // Tones from the opening are dropped here, so the count belongs to the button alone.
    os::defaultSoundSink().clear();
    press(c.button);
    EXPECT_EQ(grid(), c.expected);
    EXPECT_EQ(signals(), c.signals);
    closeAll();
    // Settings and configuration outlive the windows. The search switch goes back on, and the
    // empty list written next removes this case's Mode keys so that the following case starts from
    // the default rows.
    settings::definitions().DEF_SDXC = true;
    writeModes({});
  }
}

TEST_F(QslMatrixTest, AnAdditionalDxccAddsItsQsosOnEveryBand) {
  // UA has 40 m SSB worked; its additional UA2 has 40 m SSB confirmed and 20 m CW worked.
  writeLogFile({qso("UA", 40, "SSB", "J"), qso("UA2", 40, "SSB", "E"), qso("UA2", 20, "CW", "N"),
                qso("UA9", 80, "SSB", "E")});
  // Each pair names a DXCC and its additional one, both padded to five characters. The UA9 pair
  // stands first, so a lookup that merely took the first pair, or compared only the first two
  // letters, would miss UA2.
  const xbase::Array pairs{xbase::Array{"UA9  ", "UA9  "}, xbase::Array{"UA   ", "UA2  "}};
  open();
  // The pairs are in place before openMatrix, which already runs a DXCC scan.
  framework::SETGLOBAL(Symbol("ADDDXCC"), pairs);
  openMatrix();
  type(window->QSO_DXCC_VAR, "UA");
  press("DXCCPB");
  // On 40 m SSB the J of UA alone would give W, and the E of UA2 lifts it to C. The N of UA2 makes
  // 20 m CW worked. UA9 is not paired with UA, so its confirmed 80 m QSO leaves that cell at N.
  EXPECT_EQ(grid(), (std::vector<std::string>{"SSB:NCN", "CW:NNW", "FM:NNN"}));
  // An entity only its additional DXCC was worked as still counts as found.
  closeAll();
  writeLogFile({qso("UA2", 20, "CW", "N")});
  open();
  framework::SETGLOBAL(Symbol("ADDDXCC"), pairs);
  openMatrix();
  type(window->QSO_DXCC_VAR, "UA");
  // The matrix opened while the DXCC field was not yet filled in, so tones from that first scan
  // must not count.
  os::defaultSoundSink().clear();
  press("DXCCPB");
  EXPECT_EQ(grid(), (std::vector<std::string>{"SSB:NNN", "CW:NNW", "FM:NNN"}));
  EXPECT_EQ(signals(), 0);
}

TEST_F(QslMatrixTest, AnEmptyReferenceBlanksTheGridWithOneSignal) {
  writeLogFile({qso("DL", 40, "SSB", "E")});
  openMatrix();
  type(window->QSO_DXCC_VAR, "DL");
  press("DXCCPB");
  // The grid must hold letters first; otherwise the blank cells below could simply be those of a
  // matrix never filled.
  ASSERT_EQ(letters(1), "NCN");
  os::defaultSoundSink().clear();
  type(window->QSO_DXCC_VAR, "     ");
  press("DXCCPB");
  // Blank cells mean that nothing was asked for. They differ from the row of N that a given
  // reference gets when the log does not hold it.
  EXPECT_EQ(grid(), (std::vector<std::string>{"SSB:   ", "CW:   ", "FM:   "}));
  EXPECT_EQ(matrix->caption(), "DXCC = ");
  EXPECT_EQ(signals(), 1);
  // An empty text counts as no reference just as the five blanks did above.
  type(window->QSO_LOCATOR_VAR, "");
  press("SQUAREPB");
  EXPECT_EQ(matrix->caption(), "Square = ");
}

TEST_F(QslMatrixTest, ExactlyThePressedButtonIsYellow) {
  open();
  openMatrix();
  const gui::Color yellow = gui::predefinedColor(6);
  // The presses follow one another on the same matrix, so each also checks that the button lit
  // before has lost its colour.
  for (const char* b : {"WAZPB", "SQUAREPB", "WAEPB", "DXCCPB"}) {
    SCOPED_TRACE(b);
    press(b);
    int lit = 0;
    for (std::uint16_t k = 2; k <= 10; ++k) {
      // After a press each of the nine buttons must have a brush, the unlit ones too. Before the
      // first press a button may have none, which the next test allows for.
      const auto& brush = matrix->button(k)->BACKGROUND();
      ASSERT_NE(brush, nullptr);
      if (brush->color == yellow) {
        ++lit;
        // The matrix uses the button's control number as its kind, so the lit button and kind()
        // can be compared directly.
        EXPECT_EQ(k, matrix->kind());
        EXPECT_EQ(matrix->button(k)->TEXTCOLOR(), gui::predefinedColor(4));
      }
    }
    EXPECT_EQ(lit, 1);
  }
}

TEST_F(QslMatrixTest, WaeWorksWithEverySearchOff) {
  writeLogFile({qso("IT", 20, "CW", "J", {{"WAE", Value("IT9")}})});
  settings::VEL_DEFINITIONS& d = settings::definitions();
  // The fixture switches these eight searches on. With DEF_SDXC off, openMatrix does not send
  // DXCCPB either, so the matrix stays as its layout made it.
  d.DEF_SDXC = d.DEF_SWAZ = d.DEF_SDOK = d.DEF_SLOC = d.DEF_SWPX = d.DEF_SIOTA = d.DEF_SCALL =
      d.DEF_SSQR = false;
  openMatrix();
  EXPECT_EQ(matrix->caption(), "QSL Status for DXCC = DL") << "the layout's, nothing pressed";
  EXPECT_EQ(letters(1), "   ");
  for (std::uint16_t k = 2; k <= 10; ++k) {
    const auto& brush = matrix->button(k)->BACKGROUND();
    EXPECT_TRUE(!brush || brush->color != gui::predefinedColor(6)) << "none lit: " << k;
  }
  type(window->QSO_WAE_VAR, "IT9");
  // Buttons 2 to 9 belong to the eight searches switched off above. Number 10 is the WAE button,
  // which has no switch and stays enabled.
  for (std::uint16_t k = 2; k <= 9; ++k) EXPECT_FALSE(matrix->button(k)->isEnabled()) << k;
  ASSERT_TRUE(matrix->button(10)->isEnabled());
  // A mouse click is used instead of press(), which sends the method directly and would not show
  // that the button itself responds.
  driver_.click(*matrix->button(10), {4, 4});
  driver_.drain();
  EXPECT_EQ(matrix->caption(), "WAE = IT9  ");
  EXPECT_EQ(grid(), (std::vector<std::string>{"SSB:NNN", "CW:NNW", "FM:NNN"}));
}

TEST_F(QslMatrixTest, TheGridsMenuOpensTheColoursAndTheModes) {
  openMatrix();
  grid::Grid& g = *matrix->BRWQSLMATRIX;
  auto rightClick = [&] {
    // The point is ten pixels into the first band column and five above the lower edge of the
    // grid.
    ASSERT_TRUE(driver_.click(g, {g.openColumns()[0]->width + 10, g.size().height - 5}, true));
    driver_.drain();
  };
  // Menu and dialog expectations are registered before the click that brings them up, because the
  // driver has to answer them while the click is still being handled.
  driver_.expectContextMenu({Symbol("_BRWQSLMATRIXCOLOR"), {}});
  driver_.expectDialog(Symbol("K_BRWMATRIXCOLOR"), [&](gui::DialogWindow& d) {
    EXPECT_EQ(d.owner(), matrix);
    driver_.close(d);
  });
  rightClick();
  EXPECT_TRUE(driver_.expectationsMet());
  driver_.expectContextMenu({Symbol("_QSLMATRIXMODES"), {}});
  rightClick();
  EXPECT_TRUE(driver_.expectationsMet());
  // The modes window is still open after the menu has been answered and is found by its class
  // name, whereas the colour dialog was closed in its own handler.
  EXPECT_NE(driver_.find(Symbol("QSLMATRIXMODE")), nullptr);
}

TEST_F(QslMatrixTest, ACellOpensNothingOnADoubleClickOrTyping) {
  writeLogFile({qso("DL", 40, "SSB", "E")});
  openMatrix();
  type(window->QSO_DXCC_VAR, "DL");
  press("DXCCPB");
  grid::Grid& g = *matrix->BRWQSLMATRIX;
  // Band columns are 23 pixels wide, so 30 pixels past the mode column falls in the second one, 40
  // m. Five pixels below the captions is the first row, which makes this the confirmed SSB cell.
  const gui::Point cell{g.openColumns()[0]->width + 30, g.captionHeight() + 5};
  // The list of opened cells is static and may still hold entries from earlier tests.
  CellListStub::opened.clear();
  driver_.send(g, gui::WM_LBUTTONDBLCLK, 0, gui::MAKELPARAM(cell.x, cell.y));
  driver_.drain();
  EXPECT_EQ(driver_.find(Symbol("QSLMATRIXSELECT")), nullptr);
  EXPECT_TRUE(CellListStub::opened.empty());
  g.setFocus();
  driver_.typeKeys("W");
  driver_.pressKey(gui::VK_RETURN);
  EXPECT_FALSE(g.editing());
  EXPECT_EQ(letters(1), "NCN");
}

TEST_F(QslMatrixTest, ClosingStoresThePlaceAndCannotShrinkBelowTheDesign) {
  open();
  openMatrix();
  const gui::Size design = matrix->size();
  matrix->setSize({design.width - 40, design.height - 30});
  EXPECT_GE(matrix->size().width, design.width);
  EXPECT_GE(matrix->size().height, design.height);
  EXPECT_TRUE(driver_.close(*matrix));
  driver_.drain();
  // The equals sign matters: a bare QslMatrix would also be found in the section heading that
  // holds the modes.
  EXPECT_NE(configText().find("QslMatrix="), std::string::npos);
}

// Letters over random logs against a count over every record, deleted ones included.
TEST_F(QslMatrixTest, EveryCellAgreesWithABruteForceCount) {
  // The fixed seed makes a failing round repeat on the next run.
  std::mt19937 random(33);
  auto pick = [&random](std::initializer_list<const char*> values) {
    std::uniform_int_distribution<std::size_t> d(0, values.size() - 1);
    return *(values.begin() + d(random));
  };
  // A plain copy of each record, so that the expected letters are counted from memory and not
  // through the table code under test.
  struct Qso {
    std::string dxcc, zone, dok, loc, wpx, iota, call, wae, mode, eqsl;
    int band;
    // Written to the table but left out of the count below on purpose: a deleted QSO still has to
    // show its letter.
    bool deleted;
  };
  // The list has a gap and a second CW, so the grid must show four rows: SSB, CW, RTTY and CW. FM
  // occurs in the logs but has no row, so its QSOs must appear nowhere.
  const std::vector<std::string> modes = {"SSB", "CW", "", "RTTY", "CW"};
  // The search bands and 17 m, which every round's log holds.
  const int bandNumbers[] = {80, 40, 20, 17};
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    std::vector<Qso> qsos;
    std::vector<Fields> log;
    for (int i = 0; i < 60; ++i) {
      // Braced initialisers are evaluated from left to right, so the draws keep a fixed order.
      // Adding or moving a field changes the logs that the seed produces.
      Qso q{pick({"DL", "UA", "UA2"}),
            pick({"14", "16"}),
            pick({"P01", "B02"}),
            pick({"JO31AB", "JO31", "JO32CD"}),
            pick({"DL1", "UA3"}),
            pick({"EU001", "AS002"}),
            pick({"DL1ABC", "UA3XYZ"}),
            pick({"IT9", "   "}),
            pick({"SSB", "CW", "RTTY", "FM"}),
            pick({"E", "R", "J", "Y", "N", " "}),
            std::stoi(pick({"80", "40", "20", "17"})),
            pick({"0", "1"}) == std::string("1")};
      qsos.push_back(q);
      log.push_back({{"DXCC", Value(q.dxcc)},
                     {"ZONE", Value(q.zone)},
                     {"DOK", Value(q.dok)},
                     {"LOCATOR", Value(q.loc)},
                     {"WPX", Value(q.wpx)},
                     {"IOTA", Value(q.iota)},
                     {"CALLSIGN", Value(q.call)},
                     {"WAE", Value(q.wae)},
                     {"MODE", Value(q.mode)},
                     {"EQSL", Value(q.eqsl)},
                     {"BAND", Value(q.band)}});
    }
    writeLogFile(log);
    {
      // The block ends the work area, and with it the hold on the log, before the entry window
      // opens the same file.
      table::WorkArea t;
      t.use(scratch_ / "VELMARW.DBF", "", table::OpenOptions{false, false});
      for (std::size_t i = 0; i < qsos.size(); ++i)
        if (qsos[i].deleted) {
          // Record numbers start at 1, so the QSO at index 0 is record 1.
          t.goTo(static_cast<std::uint32_t>(i + 1));
          t.deleteRecord();
        }
    }
    writeModes(modes);
    open();
    framework::SETGLOBAL(Symbol("ADDDXCC"),
                         xbase::Array{xbase::Value(xbase::Array{"UA   ", "UA2  "})});
    openMatrix("DL1ABC");
    // All references are typed at once. Each button must then pick its own field and ignore the
    // others, except DOK, which also needs the DXCC.
    type(window->QSO_DXCC_VAR, "UA");
    type(window->QSO_STAT_WAZ_VAR, "14");
    type(window->QSO_DOK_VAR, "P01");
    type(window->QSO_LOCATOR_VAR, "JO31AB");
    type(window->QSO_WPX_VAR, "DL1");
    type(window->QSO_IOTA_VAR, "EU001");
    type(window->QSO_WAE_VAR, "IT9");
    using Match = std::function<bool(const Qso&)>;
    // The rules differ in small ways. DXCC takes in UA2, while DOK accepts UA alone. LOCPB needs
    // the whole JO31AB, while SQUAREPB is content with the first four characters, so a QSO with
    // JO31 counts only for the square.
    const std::pair<const char*, Match> kinds[] = {
        {"DXCCPB", [](const Qso& q) { return q.dxcc == "UA" || q.dxcc == "UA2"; }},
        {"WAZPB", [](const Qso& q) { return q.zone == "14"; }},
        {"DOKPB", [](const Qso& q) { return q.dok == "P01" && q.dxcc == "UA"; }},
        {"LOCPB", [](const Qso& q) { return q.loc == "JO31AB"; }},
        {"WPXPB", [](const Qso& q) { return q.wpx == "DL1"; }},
        {"IOTAPB", [](const Qso& q) { return q.iota == "EU001"; }},
        {"CALLPB", [](const Qso& q) { return q.call == "DL1ABC"; }},
        {"SQUAREPB", [](const Qso& q) { return q.loc.substr(0, 4) == "JO31"; }},
        {"WAEPB", [](const Qso& q) { return q.wae == "IT9"; }},
    };
    for (const auto& [button, match] : kinds) {
      SCOPED_TRACE(button);
      press(button);
      std::vector<std::string> expected;
      for (std::size_t k = 0; k < modes.size(); ++k) {
        if (modes[k].empty()) continue;
        // True when the mode has no earlier equal. For the second CW, at index 4, the search stops
        // at index 1, so its row is expected to be all N.
        const bool first =
            std::find(modes.begin(), modes.begin() + k, modes[k]) == modes.begin() + k;
        std::string row = modes[k] + ":";
        for (int band : bandNumbers) {
          char cell = 'N';
          for (const Qso& q : qsos) {
            // Skipping every QSO for a repeated mode leaves its cells at N without a separate
            // branch.
            if (!first || !match(q) || q.band != band || q.mode != modes[k]) continue;
            // C is final and W replaces only N, so the order of the QSOs does not matter: E
            // followed by J stays C, and J followed by E becomes C.
            if (q.eqsl == "E" || q.eqsl == "R")
              cell = 'C';
            else if (cell == 'N')
              cell = 'W';
          }
          row += cell;
        }
        expected.push_back(row);
      }
      EXPECT_EQ(grid(), expected);
    }
    closeAll();
  }
}

TEST_F(QslMatrixTest, TheModeListIsReadUpperCasedCutAndWithItsGaps) {
  EXPECT_EQ(GETQSLMATRIXVALUES(),
            (browse::MatrixModes{"SSB     ", "CW      ", "FM      ", "        ", "        ",
                                 "        ", "        ", "        ", "        ", "        "}))
      << "no section";
  // The INI layer trims the stored value.
  writeModes({"rtty", "", "PKTBPSK31", " psk"});
  // Positions are kept: the empty second key stays a gap and is not closed up. PKTBPSK31 is cut to
  // eight characters, and no default fills the rest once a mode is given.
  EXPECT_EQ(GETQSLMATRIXVALUES(),
            (browse::MatrixModes{"RTTY    ", "        ", "PKTBPSK3", "PSK     ", "        ",
                                 "        ", "        ", "        ", "        ", "        "}));
}

TEST_F(QslMatrixTest, SavingTheModesDialogRebuildsAndRefillsTheMatrix) {
  writeLogFile({qso("DL", 40, "RTTY", "E"), qso("DL", 20, "CW", "J")});
  openMatrix();
  type(window->QSO_DXCC_VAR, "DL");
  press("DXCCPB");
  // The RTTY QSO has no row under the default modes, so its card is not visible yet.
  ASSERT_EQ(grid(), (std::vector<std::string>{"SSB:NNN", "CW:NNW", "FM:NNN"}));
  xbase::send(*matrix, Symbol("_QSLMATRIXMODES"));
  driver_.drain();
  auto* dialog = dynamic_cast<QSLMATRIXMODE*>(driver_.find(Symbol("QSLMATRIXMODE")));
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->owner(), matrix);
  EXPECT_EQ(dialog->SLEMODE[0]->textValue(), "SSB     ");
  EXPECT_EQ(dialog->SLEMODE[2]->textValue(), "FM      ");
  EXPECT_EQ(xbase::ALLTRIM(dialog->SLEMODE[3]->textValue()), "");
  dialog->SLEMODE[0]->setTextValue("rtty");
  dialog->SLEMODE[1]->setTextValue("");
  dialog->SLEMODE[2]->setTextValue("CW");
  // The dialog now holds RTTY, a gap and CW. OKPB stores the list and makes the owning matrix
  // rebuild its rows.
  xbase::send(*dialog, Symbol("OKPB"));
  driver_.drain();
  EXPECT_EQ(driver_.find(Symbol("QSLMATRIXMODE")), nullptr) << "closed after saving";
  // No button was pressed again, so the DXCC search was repeated by the save. The gap gives no
  // row, and the RTTY card now shows on 40 m.
  EXPECT_EQ(grid(), (std::vector<std::string>{"RTTY:NCN", "CW:NNW"}));
  // Mode and three bands: a rebuild that added to the old columns would leave more than four.
  EXPECT_EQ(matrix->BRWQSLMATRIX->openColumns().size(), 4u);
}

TEST_F(QslMatrixTest, SavingTenEmptyFieldsWritesTenEmptyKeysAndReadsTheDefaultAgain) {
  open();
  openMatrix();
  xbase::send(*matrix, Symbol("_QSLMATRIXMODES"));
  auto* dialog = dynamic_cast<QSLMATRIXMODE*>(driver_.find(Symbol("QSLMATRIXMODE")));
  ASSERT_NE(dialog, nullptr);
  for (auto* field : dialog->SLEMODE) field->setTextValue("");
  xbase::send(*dialog, Symbol("OKPB"));
  driver_.drain();
  const std::string config = configText();
  for (int n = 1; n <= 10; ++n) {
    // With the equals sign, Mode1 cannot be found inside Mode10.
    const std::string key = "Mode" + std::to_string(n) + "=";
    const auto at = config.find(key);
    ASSERT_NE(at, std::string::npos) << key;
    // The value runs to the end of its line. On a last line without a line break the length
    // becomes very large, and substr stops at the end of the text.
    const std::string value =
        config.substr(at + key.size(), config.find('\n', at) - at - key.size());
    EXPECT_EQ(xbase::ALLTRIM(xbase::STRTRAN(value, "\r")), "") << key;
  }
  EXPECT_EQ(xbase::ALLTRIM(GETQSLMATRIXVALUES()[0]), "SSB");
  // The rows are the default ones again, and their cells are blank because no DXCC was ever typed.
  EXPECT_EQ(grid(), (std::vector<std::string>{"SSB:   ", "CW:   ", "FM:   "}));
}

}  // namespace
}  // namespace qso::testing
