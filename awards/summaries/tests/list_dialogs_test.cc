// The DXCC matrix, the DOK/OK matrix and the DL top list from the shell's menu: layouts, band
// choice, the lists against golden files, the append-or-replace question and runs without QSOs.
#include <gtest/gtest.h>

#include <filesystem>

#include "awards/summaries/list_dialog_parts.h"
#include "awards/summaries/matrix_dialogs.h"
#include "awards/summaries/tests/summary_windows_fixture.h"
#include "awards/summaries/veldltoplist.h"
#include "platform/gui/combobox.h"
#include "platform/gui/edit.h"
#include "platform/xbase/codepage.h"

namespace awards::summaries {
namespace {

using gui::test::BoxMatch;
using testing::checkLayout;
using testing::LogRow;

// Puts text into a combo box or an edit field by control name. Whatever is not a combo box is
// taken for an edit field without a check, so `name` has to be an existing control of one of the
// two kinds.
template <typename W>
void setField(W& d, const char* name, const std::string& text) {
  gui::Window* w = d.control(name);
  if (auto* combo = dynamic_cast<gui::ComboBox*>(w))
    combo->setText(text);
  else
    static_cast<gui::Edit*>(w)->setText(text);
}

// The band items of the twelve-band fixture table, "ALL" first.
enum BandItem { kAll, k160, k80, k60, k40, k30, k20, k17, k15, k12, k10, k6, k2 };

// The chosen positions in list order, comparable with the BandItem values because the list holds
// "ALL" at 0 and then the bands.
std::vector<int> selected(const ListDialogLayout& d) {
  return static_cast<gui::ListBox*>(d.control("VELSTATSELBANDBOX"))->selectedItems();
}

// One log for the DXCC matrix in which each record stands for one reason to be listed, merged or
// left out. The tests below add to it where they need a further case.
class DxccListTest : public testing::SummaryWindowTest {
 protected:
  void SetUp() override {
    SummaryWindowTest::SetUp();
    // TK is an additional code of F, so QSOs stored as TK are expected under F.
    writeReferences({{"DL", "Germany", 0.0, 1.0}}, {}, {{"F", "TK", xbase::Date(), xbase::Date()}});
    addLog({
        {{"DXCC", "DL"}, {"BAND", "20"}, {"EQSL", "E"}, {"MODE", "SSB"}, {"CN", "EU"}},
        {{"DXCC", "DL"}, {"BAND", "20"}, {"EQSL", "N"}, {"MODE", "SSB"}, {"CN", "EU"}},
        {{"DXCC", "DL"}, {"BAND", "40"}, {"EQSL", "N"}, {"MODE", "CW"}, {"CN", "EU"}},
        // Worked without a card; under the additional code, counted as F.
        {{"DXCC", "F"}, {"BAND", "80"}, {"EQSL", "N"}, {"MODE", "SSB"}, {"CN", "EU"}},
        {{"DXCC", "TK"}, {"BAND", "20"}, {"EQSL", "R"}, {"MODE", "FM"}, {"CN", "EU"}},
        // Only on a band not chosen; a blank code; outside the dates; a deleted record.
        {{"DXCC", "3Y"}, {"BAND", "160"}, {"EQSL", "E"}, {"MODE", "SSB"}, {"CN", "AN"}},
        {{"DXCC", ""}, {"BAND", "20"}, {"EQSL", "E"}, {"MODE", "SSB"}},
        {{"DXCC", "K"}, {"BAND", "20"}, {"EQSL", "E"}, {"DATUM", "19991231"}, {"CN", "NA"}},
        {{"DXCC", "K"},
         {"BAND", "10"},
         {"EQSL", "E"},
         {"MODE", "CW"},
         {"CN", "NA"},
         {"DELETED", ""}},
        {{"DXCC", "VK"}, {"BAND", "20"}, {"EQSL", "N"}, {"QTHREF", "2"}},
    });
  }
  // Starting from the preselected "ALL", the first click drops it, so that just these four bands
  // stay chosen. 160 m is left out on purpose: 3Y was worked there and nowhere else.
  void chooseFourBands(VELDXCCLIST& d) {
    for (int item : {k80, k40, k20, k10}) toggleBand(d, item);
  }
};

TEST_F(DxccListTest, LayoutAndStartChoices) {
  open<VELDXCCLIST>("_DXCCLIST", "VELDXCCLIST", [&](VELDXCCLIST& d) {
    EXPECT_EQ(d.caption(), "DXCC Matrix");
    checkLayout(d,
                {{101, "VELSTATSELBANDBOX", "LISTBOX", "-", {13, 18, 47, 142}},
                 {103, "GRAPHSELDATE1TEXT", "VXFIXEDTEXT", "01.01.2020", {80, 18, 46, 12}},
                 {106, "GRAPHSELDATE2SLE", "DATESLE", "-", {146, 30, 64, 13}},
                 {108, "MODECB", "COMBOBOX", "-", {80, 61, 53, 74}},
                 {110, "DXCCCB", "COMBOBOX", "-", {153, 61, 53, 74}},
                 {112, "DIPLALLQTH", "CHECKBOX", lang::text(1757), {80, 92, 80, 12}},
                 {113, "DIPLHOMEQTHSLE", "SLEBACKGROUND", "-", {153, 110, 20, 13}},
                 {115, "VELSTATSTARTPB", "PUSHBUTTON", lang::text(2143), {166, 153, 47, 13}},
                 {116, "VELSTATSTATUSTXT", "VXFIXEDTEXT", "", {73, 135, 140, 12}}},
                17);
    // Nothing but "ALL" is chosen when the window opens.
    EXPECT_EQ(selected(d), std::vector<int>{kAll});
    EXPECT_EQ(testing::SummaryWindowTest::text(d, "GRAPHSELDATE2SLE"), "30.06.2021");
    // The number field is closed to input at the start; a test that wants one home QTH first
    // clears DIPLALLQTH.
    EXPECT_FALSE(d.control("DIPLHOMEQTHSLE")->isEnabled());
    EXPECT_EQ(static_cast<gui::ComboBox*>(d.control("DXCCCB"))->itemCount(), 7);
    EXPECT_EQ(static_cast<gui::ComboBox*>(d.control("MODECB"))->itemText(0), "PHONIE");
  });
}

TEST_F(DxccListTest, BandClicksDropAndTakeBackAll) {
  open<VELDXCCLIST>("_DXCCLIST", "VELDXCCLIST", [&](VELDXCCLIST& d) {
    // A band replaces "ALL", and taking the last band away brings "ALL" back.
    toggleBand(d, k20);
    EXPECT_EQ(selected(d), std::vector<int>{k20});
    toggleBand(d, k20);
    EXPECT_EQ(selected(d), std::vector<int>{kAll});
    toggleBand(d, k40);
    // Choosing "ALL" while a band is chosen keeps both, unlike the other direction tested above.
    toggleBand(d, kAll);
    EXPECT_EQ(selected(d), (std::vector<int>{kAll, k40}));
    // "ALL" with a band: every band is a column.
    d.VELSTATSTARTPB();
    const std::string list = fileBytes("DXC_LIST.TXT");
    // The rule is 84 dashes long: 12 for the entity's column and 6 for each of the twelve bands.
    // With 40 m alone it would be 18, so the length shows that "ALL" won.
    EXPECT_NE(list.find(std::string(12 + 6 * 12, '-') + "\r\n"), std::string::npos);
  });
}

TEST_F(DxccListTest, TheListOfFourBandsMatchesTheGoldenFile) {
  open<VELDXCCLIST>("_DXCCLIST", "VELDXCCLIST", [&](VELDXCCLIST& d) {
    chooseFourBands(d);
    d.VELSTATSTARTPB();
    // The status and the button are read while the window is still open; the button has to be
    // usable again for a second run.
    EXPECT_EQ(text(d, "VELSTATSTATUSTXT"), lang::text(2170));
    EXPECT_TRUE(d.control("VELSTATSTARTPB")->isEnabled());
  });
  EXPECT_EQ(fileBytes("DXC_LIST.TXT"), golden("DXC_LIST.TXT"));
  // The index file of the run must not stay behind in the program folder.
  EXPECT_FALSE(std::filesystem::exists(scratch_ / "_DXC_LIST.CDX"));
}

TEST_F(DxccListTest, ModeContinentAndHomeQthNarrowTheQsos) {
  // Imported with its ADIF submode: a phone QSO.
  addLog({{{"DXCC", "JA"}, {"BAND", "40"}, {"EQSL", "N"}, {"MODE", "USB"}, {"CN", "AS"}}});
  // A null home QTH leaves the "all" box checked. `entities` lists the expected rows in the order
  // of the file, by their codes padded to 5.
  struct Case {
    const char* mode;
    const char* continent;
    const char* homeQth;  // null: all
    const char* filterLine;
    std::vector<std::string> entities;
  } cases[] = {
      // The phone group takes F's FM QSO under TK and JA's USB; "CW" and "SSB" only the exact
      // mode.
      {"PHONIE",
       "",
       nullptr,
       "Mode=PHONIE, Continent=all, Home QTH=all",
       {"DL   ", "F    ", "JA   "}},
      {"CW", "", nullptr, "Mode=CW, Continent=all, Home QTH=all", {"DL   ", "K    "}},
      {"SSB", "", nullptr, "Mode=SSB, Continent=all, Home QTH=all", {"DL   ", "F    "}},
      {"", "NA", nullptr, "Mode=all, Continent=NA, Home QTH=all", {"K    "}},
      {"",
       "  ",
       nullptr,
       "Mode=all, Continent=all, Home QTH=all",
       {"DL   ", "F    ", "JA   ", "K    ", "VK   "}},
      {"", "", "1", "Mode=all, Continent=all, Home QTH=1", {"DL   ", "F    ", "JA   ", "K    "}},
  };
  // The filters can be followed through the log: K enters by its 10 m record alone, since its 20 m
  // QSO dates from 1999, and VK drops out for home QTH 1 because its QTHREF is 2. A continent of
  // two blanks has to act like none at all.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filterLine);
    // A list left from the case before would bring up the append-or-replace question, which this
    // test does not answer.
    std::filesystem::remove(scratch_ / "DXC_LIST.TXT");
    open<VELDXCCLIST>("_DXCCLIST", "VELDXCCLIST", [&](VELDXCCLIST& d) {
      chooseFourBands(d);
      setField(d, "MODECB", c.mode);
      static_cast<gui::ComboBox*>(d.control("DXCCCB"))->selectText(c.continent);
      if (c.homeQth) {
        // The box has to be cleared before the number is set, as the field is disabled while all
        // home QTHs are used.
        setChecked(d, "DIPLALLQTH", false);
        setField(d, "DIPLHOMEQTHSLE", c.homeQth);
      }
      d.VELSTATSTARTPB();
    });
    const std::string list = fileBytes("DXC_LIST.TXT");
    EXPECT_NE(list.find(std::string("\r\n") + c.filterLine + "\r\n"), std::string::npos);
    std::vector<std::string> entities;
    // Each entity row begins with the 5-byte code followed by five blanks and "w:", so the code
    // starts 5 bytes before the match. The search goes on one byte further each time.
    for (std::size_t at = list.find("     w:"); at != std::string::npos;
         at = list.find("     w:", at + 1))
      entities.push_back(list.substr(at - 5, 5));
    EXPECT_EQ(entities, c.entities);
  }
}

TEST_F(DxccListTest, AmericanDatesOfferAndSelectTheWholeLog) {
  // Switches the date format for the length of this test; the guard's end puts it back.
  xbase::DateFormatGuard american{"MM/DD/YYYY"};
  // On the last day of the log (30 June 2021), a day past the twelfth.
  addLog({{{"DXCC", "JA"}, {"BAND", "20"}, {"EQSL", "E"}, {"DATUM", "20210630"}}});
  open<VELDXCCLIST>("_DXCCLIST", "VELDXCCLIST", [&](VELDXCCLIST& d) {
    // The offered dates have to be written in the format in force, and the run has to read them
    // back the same way. 06/30 cannot be taken for day and month in the other order, as there is
    // no month 30.
    EXPECT_EQ(summaries::fieldText(d, "GRAPHSELDATE1SLE"), "01/01/2020");
    EXPECT_EQ(summaries::fieldText(d, "GRAPHSELDATE2SLE"), "06/30/2021");
    d.VELSTATSTARTPB();
    EXPECT_EQ(text(d, "VELSTATSTATUSTXT"), lang::text(2170));
  });
  const std::string list = fileBytes("DXC_LIST.TXT");
  EXPECT_NE(list.find("01/01/2020 " + lang::text(2145) + " 06/30/2021"), std::string::npos);
  // JA was worked on the last day alone, so its row proves that the end date itself belongs to the
  // range.
  EXPECT_NE(list.find("\r\nJA        w:"), std::string::npos) << list;
}

TEST_F(DxccListTest, ANewListIsAppendedOrReplacesTheOldInBothLanguages) {
  // The file has to exist before the run, or there would be no question to answer.
  scratch_.write("DXC_LIST.TXT", "old\r\n");
  const std::string path = os::programFolder() + "DXC_LIST.TXT";
  struct Case {
    int language;
    BoxMatch box;
    int answer;
    bool appended;
  } cases[] = {
      {2, {"File " + path + " already exists.", "Append list ?"}, gui::IDYES, true},
      {1, {"Datei " + path + " besteht schon.", "Liste anhängen ?"}, gui::IDNO, false},
  };
  // The cases build on each other: the second starts from the file the first has appended to,
  // which still holds "old", and the answer "no" has to remove that line.
  for (const Case& c : cases) {
    // Set before the window opens, so that the question comes in the language of the case.
    settings::definitions().DEF_LANGUAGE = c.language;
    // Taken anew for each case, since the first one changes the file.
    const std::string before = fileBytes("DXC_LIST.TXT");
    open<VELDXCCLIST>("_DXCCLIST", "VELDXCCLIST", [&](VELDXCCLIST& d) {
      driver_->expectMessageBox(c.box, c.answer);
      d.VELSTATSTARTPB();
    });
    const std::string after = fileBytes("DXC_LIST.TXT");
    if (c.appended) {
      // The old bytes stay in front unchanged, and the new list begins directly behind them with
      // its heading.
      EXPECT_EQ(after.substr(0, before.size()), before);
      EXPECT_EQ(after.substr(before.size(), lang::text(2149).size()), lang::text(2149));
    } else {
      // After a replacement the heading stands at the very start of the file.
      EXPECT_EQ(after.substr(0, lang::text(2149).size()), lang::text(2149));
      EXPECT_EQ(after.find("old\r\n"), std::string::npos);
    }
  }
}

// The old list exists here, yet no message box is announced: a run that finds nothing has to end
// before it asks about or touches the file.
TEST_F(DxccListTest, ARunWithoutQsosLeavesTheListAlone) {
  scratch_.write("DXC_LIST.TXT", "old\r\n");
  open<VELDXCCLIST>("_DXCCLIST", "VELDXCCLIST", [&](VELDXCCLIST& d) {
    // Later than every QSO in the log, whose last day is 30 June 2021.
    setField(d, "GRAPHSELDATE1SLE", "01.01.2025");
    d.VELSTATSTARTPB();
    EXPECT_EQ(text(d, "VELSTATSTATUSTXT"), lang::text(2147));
  });
  EXPECT_EQ(fileBytes("DXC_LIST.TXT"), "old\r\n");
}

TEST_F(DxccListTest, AListThatCannotBeWrittenIsNamedAndNoSuccessIsShown) {
  // A folder under the list's name counts as existing, so the question is asked, but it cannot be
  // opened for writing. That makes the failure happen on any platform without changing access
  // rights.
  std::filesystem::create_directories(scratch_ / "DXC_LIST.TXT");
  open<VELDXCCLIST>("_DXCCLIST", "VELDXCCLIST", [&](VELDXCCLIST& d) {
    driver_->expectMessageBox({"", "Append list ?"}, gui::IDYES);
    // The second box has to name the path; the order of the two expectations is the order in which
    // the boxes appear.
    driver_->expectMessageBox({"DXCC Matrix", VELDXCCLIST::listPath()});
    d.VELSTATSTARTPB();
    // The success text must not replace the failure in the status line.
    EXPECT_NE(text(d, "VELSTATSTATUSTXT"), lang::text(2170));
    EXPECT_NE(text(d, "VELSTATSTATUSTXT").find("could not be written"), std::string::npos);
  });
}

// A DOK table with two countries, two districts and one special DOK, and a log with QSOs that
// match it or miss it in different ways.
class DokListTest : public testing::SummaryWindowTest {
 protected:
  void SetUp() override {
    SummaryWindowTest::SetUp();
    // The columns are DOK, DXCC, DISTRICT and FLAGS; the "S" makes A02 a special DOK.
    writeDoks({{"A01", "DL", "A", ""},
               {"A02", "DL", "A", "S"},
               {"B01", "DL", "B", ""},
               {"W01", "OE", "", ""}});
    // A01 has a confirmed and an unconfirmed QSO on one band. B01 was worked under DLX, which the
    // country "DL" has to take in by its first two characters. X99 is missing from the DOK table,
    // one DOK is blank, and W01 belongs to OE.
    addLog({
        {{"DXCC", "DL"}, {"DOK", "A01"}, {"BAND", "20"}, {"EQSL", "E"}, {"MODE", "SSB"}},
        {{"DXCC", "DL"}, {"DOK", "A01"}, {"BAND", "20"}, {"EQSL", "N"}, {"MODE", "CW"}},
        {{"DXCC", "DL"}, {"DOK", "A02"}, {"BAND", "40"}, {"EQSL", "R"}, {"MODE", "SSB"}},
        {{"DXCC", "DLX"}, {"DOK", "B01"}, {"BAND", "80"}, {"EQSL", "N"}, {"MODE", "SSB"}},
        {{"DXCC", "DL"}, {"DOK", "X99"}, {"BAND", "20"}, {"EQSL", "E"}, {"MODE", "SSB"}},
        {{"DXCC", "DL"}, {"DOK", ""}, {"BAND", "20"}, {"EQSL", "E"}, {"MODE", "SSB"}},
        {{"DXCC", "OE"}, {"DOK", "W01"}, {"BAND", "20"}, {"EQSL", "E"}, {"MODE", "SSB"}},
    });
  }
};

TEST_F(DokListTest, LayoutAndTheListOfEveryDlDokMatchTheGoldenFile) {
  open<VELDOKLIST>("_DOKLIST", "VELDOKLIST", [&](VELDOKLIST& d) {
    EXPECT_EQ(d.caption(), "DOK/OK Matrix");
    checkLayout(d,
                {{109, "VELSTATSELMODEGB1", "GROUPBOX", "Continent", {146, 49, 67, 31}},
                 {110, "CONTCB", "COMBOBOX", "-", {153, 61, 47, 74}},
                 {116, "DIPLDOKCB", "CHECKBOX", lang::text(2043), {80, 141, 113, 12}},
                 {118, "DIPLDXCCLB", "LISTBOX", "-", {226, 18, 47, 105}},
                 {120, "VELSTATSELDISTRICTSLE", "SLEBACKGROUND", "-", {233, 141, 27, 12}},
                 {121, "VELSTATSTARTPB", "PUSHBUTTON", "&Start", {220, 166, 60, 12}},
                 {122, "VELSTATSTATUSTXT", "VXFIXEDTEXT", "", {73, 166, 140, 12}}},
                23);
    // The continent choice is part of the layout but plays no role for DOKs, so it has to be
    // hidden although the control exists.
    EXPECT_FALSE(d.control("CONTCB")->isVisible());
    auto* countries = static_cast<gui::ListBox*>(d.control("DIPLDXCCLB"));
    // One entry for each country of the DOK table, DL and OE, with the first one chosen; the list
    // can therefore be started without a click on a country.
    ASSERT_EQ(countries->itemCount(), 2);
    EXPECT_EQ(countries->selectedIndex(), 0);
    for (int item : {k80, k40, k20}) toggleBand(d, item);
    d.VELSTATSTARTPB();
    EXPECT_EQ(text(d, "VELSTATSTATUSTXT"), lang::text(2153));
  });
  // Compared after the window has closed, byte for byte, line ends and codepage included.
  EXPECT_EQ(fileBytes("DOK_LIST.TXT"), golden("DOK_LIST.TXT"));
}

// Two filters at once leave a single DOK: B01 lies in district B, and A02 lies in district A but
// is special.
TEST_F(DokListTest, DistrictAndSpecialDoksNarrowTheListAndShowInTheFilterLine) {
  open<VELDOKLIST>("_DOKLIST", "VELDOKLIST", [&](VELDOKLIST& d) {
    setField(d, "VELSTATSELDISTRICTSLE", "A");
    setChecked(d, "DIPLDOKCB", true);
    d.VELSTATSTARTPB();
  });
  const std::string list = fileBytes("DOK_LIST.TXT");
  // The filter line has to name each choice in force, so that a printed list tells what it leaves
  // out.
  EXPECT_NE(
      list.find("\r\nMode=all, DXCC=DL, District=A, " + lang::text(2152) + ", Home QTH=all\r\n"),
      std::string::npos);
  // A DOK row starts like an entity row, but its code is padded to 12 bytes, which puts "w:"
  // further right.
  EXPECT_NE(list.find("\r\nA01          w:"), std::string::npos);
  EXPECT_EQ(list.find("A02"), std::string::npos);
  EXPECT_EQ(list.find("B01"), std::string::npos);
}

// The log stays empty in SetUp, as the tests need quite different QSOs; each one adds its own
// rows.
class TopListTest : public testing::SummaryWindowTest {
 protected:
  void SetUp() override {
    SummaryWindowTest::SetUp();
    writeReferences({{"DL", "Germany", 0.0, 1.0}}, {}, {{"F", "TK", xbase::Date(), xbase::Date()}});
  }
  // `n` confirmed QSOs on 20 m with squares AA00, AA01, ...
  static std::vector<LogRow> squares(int n) {
    std::vector<LogRow> rows;
    // The number is split into a letter and two digits, so every i gives a new square: 50 is
    // AA50XX and 100 would be AB00XX. Six characters and the closing zero fit into the 8 bytes.
    for (int i = 0; i < n; ++i) {
      char loc[8];
      std::snprintf(loc, sizeof loc, "A%c%02dXX", 'A' + i / 100, i % 100);
      rows.push_back({{"LOCATOR", loc},
                      {"BAND", "20"},
                      {"EQSL", "E"},
                      {"CALLSIGN", "DL1XX"},
                      {"DXCC", "DL"},
                      {"WAE", ""}});
    }
    return rows;
  }
  // Opens the window, chooses one band and writes the list, leaving the other choices at their
  // defaults.
  void run() {
    open<VELDLTOPLIST>("_DLTOPLIST", "VELDLTOPLIST", [&](VELDLTOPLIST& d) {
      // The list has no "ALL" entry, so the positions are one lower than in BandItem: 20 m is 5
      // here and 6 there.
      static_cast<gui::ListBox*>(d.control("VELSTATSELBANDBOX"))->selectItem(5);  // 20 m
      d.VELSTATSTARTPB();
    });
  }
};

TEST_F(TopListTest, LayoutAndTheListMatchTheGoldenFile) {
  // JO60 was worked on 40 m and JO50 has no card, so both are outside a list of confirmed 20 m
  // QSOs. DL2BB carries a prefix and a suffix, and its locator has four characters instead of six.
  addLog({
      {{"LOCATOR", "JO40AB"},
       {"BAND", "20"},
       {"EQSL", "R"},
       {"CALLSIGN", "DL1AA"},
       {"DXCC", "DL"},
       {"WAE", ""},
       {"MODE", "SSB"},
       {"AZEIT", "10:00"},
       {"GRPT", "59"},
       {"ERPT", "57"}},
      {{"LOCATOR", "JO40"},
       {"BAND", "20"},
       {"EQSL", "E"},
       {"CALLSIGN", "DL2BB"},
       {"PREFIX", "PA"},
       {"SUFFIX", "P"},
       {"DXCC", "DL"},
       {"WAE", ""},
       {"MODE", "CW"},
       {"AZEIT", "11:00"}},
      // Second QSO of the square and letter: not listed.
      {{"LOCATOR", "JO40CD"}, {"BAND", "20"}, {"EQSL", "E"}, {"CALLSIGN", "DL3CC"}, {"DXCC", "DL"}},
      // Under the additional code, listed as F; an inner blank; a short locator; no card.
      {{"LOCATOR", "JN12"},
       {"BAND", "20"},
       {"EQSL", "E"},
       {"CALLSIGN", "TK5XX"},
       {"DXCC", "TK"},
       {"WAE", "TK"}},
      {{"LOCATOR", "J 23"}, {"BAND", "20"}, {"EQSL", "E"}, {"CALLSIGN", "XX1XX"}},
      {{"LOCATOR", "JO4"}, {"BAND", "20"}, {"EQSL", "E"}, {"CALLSIGN", "DL4DD"}},
      {{"LOCATOR", "JO50"}, {"BAND", "20"}, {"EQSL", "N"}, {"CALLSIGN", "DL5EE"}},
      {{"LOCATOR", "JO60"}, {"BAND", "40"}, {"EQSL", "E"}, {"CALLSIGN", "DL6FF"}},
  });
  open<VELDLTOPLIST>("_DLTOPLIST", "VELDLTOPLIST", [&](VELDLTOPLIST& d) {
    EXPECT_EQ(d.caption(), "DL-Top List");
    checkLayout(d,
                {{101, "VELSTATSELBANDBOX", "LISTBOX", "-", {13, 18, 47, 142}},
                 {104, "GRAPHSELDATE2TEXT", "VXFIXEDTEXT", "30.06.2021", {160, 18, 46, 12}},
                 {108, "DIPLALLQTH", "CHECKBOX", lang::text(1757), {80, 67, 80, 13}},
                 {111, "VELSTATSTARTPB", "PUSHBUTTON", lang::text(2143), {180, 153, 46, 13}},
                 {112, "VELSTATSTATUSTXT", "VXFIXEDTEXT", "", {73, 135, 153, 12}}},
                13);
    auto* bands = static_cast<gui::ListBox*>(d.control("VELSTATSELBANDBOX"));
    // One band at a time, in contrast to the two matrix windows.
    EXPECT_FALSE(bands->multiSelect());
    EXPECT_EQ(bands->selectedIndex(), 0);  // no 2190 m band in the table
    bands->selectItem(5);
    d.VELSTATSTARTPB();
    EXPECT_EQ(text(d, "VELSTATSTATUSTXT"), "Datei TOP_LIST.TXT wurde erstellt.");
  });
  EXPECT_EQ(fileBytes("TOP_LIST.TXT"), golden("TOP_LIST.TXT"));
}

TEST_F(TopListTest, FiftyEntriesFillAPageAndTheFiftyFirstBeginsTheNext) {
  // The two sizes lie on either side of the page limit: 50 has to give one page without a trailing
  // break, 51 a second page.
  for (int n : {50, 51}) {
    SCOPED_TRACE(n);
    std::filesystem::remove(scratch_ / "TOP_LIST.TXT");
    // The log is created anew for each size; otherwise the second run would count the 50 rows of
    // the first as well.
    std::filesystem::remove(scratch_ / "LOG.DBF");
    // Without a table there would be nothing for addLog to fill, so a failure ends the test at
    // once.
    ASSERT_TRUE(
        table::createTable(scratch_ / "LOG.DBF", table::structureOf(data::logFileDefinition())));
    addLog(squares(n));
    run();
    const std::string list = fileBytes("TOP_LIST.TXT");
    // A full page closes with a rule of 89 dashes and a form feed. The position found is used
    // below to search behind the break.
    const std::size_t pageEnd = list.find(std::string(89, '-') + "\r\n\f");
    // The comparison covers both directions: the break must be there for 51 entries and must be
    // absent for 50.
    EXPECT_EQ(pageEnd != std::string::npos, n > 50);
    EXPECT_EQ(list.find("Seite 2") != std::string::npos, n > 50);
    if (n > 50) {
      // The 51st entry follows the second page's header.
      EXPECT_NE(list.find(std::string(87, '-') + "\r\nAA50XX", pageEnd), std::string::npos);
    }
    // The filled text takes 35 bytes with its closing zero, the ß counting as two in UTF-8, and so
    // fits into 40.
    char total[40];
    std::snprintf(total, sizeof total, "Anzahl der Großfelder: %8d\r\n", n);
    // The list is written in Windows-1252, while this source is UTF-8; without the conversion the
    // ß would not match.
    EXPECT_NE(list.find(xbase::utf8ToCp1252(total)), std::string::npos);
  }
}

// Four QSOs in two squares. Compared by exact letters, JO40 and jo40 would count as two and the
// total would be 3 instead of 2.
TEST_F(TopListTest, ASquareImportedInSmallLettersCountsOnceWithItsCapitals) {
  // Imported logs hold "jo40cd": each line stays, but the square is the one of JO40AB.
  const auto row = [](const char* locator, const char* card) {
    return LogRow{{"LOCATOR", locator},   {"BAND", "20"}, {"EQSL", card},
                  {"CALLSIGN", "DL1ZZX"}, {"DXCC", "DL"}, {"WAE", ""}};
  };
  // jo62 counts through its received card "R"; the Jo62qm row has none and must not add a line or
  // a square.
  addLog({row("JO40AB", "E"), row("jo40cd", "E"), row("jo62", "R"), row("Jo62qm", "N")});
  run();
  const std::string list = fileBytes("TOP_LIST.TXT");
  // The row shows the locator as it was stored; capitals matter for the count alone.
  EXPECT_NE(list.find("\r\njo40cd  DL1ZZX"), std::string::npos);
  EXPECT_NE(list.find(xbase::utf8ToCp1252("Anzahl der Großfelder:        2\r\n")),
            std::string::npos);
}

TEST_F(TopListTest, AmericanDatesSelectTheWholeLog) {
  xbase::DateFormatGuard american{"MM/DD/YYYY"};
  std::vector<LogRow> rows = squares(2);
  // The second square lies on the last day of the log, so a total of 2 needs the end date to be
  // read correctly and to be included. With a misread range it would drop to 1 or to no list at
  // all.
  rows[1]["DATUM"] = "20210630";
  addLog(rows);
  run();
  const std::string list = fileBytes("TOP_LIST.TXT");
  EXPECT_NE(list.find("In der Zeit vom 01/01/2020 bis 06/30/2021\r\n"), std::string::npos);
  EXPECT_NE(list.find(xbase::utf8ToCp1252("Anzahl der Großfelder:        2\r\n")),
            std::string::npos)
      << list;
}

TEST_F(TopListTest, The2190MetreBandIsPreselectedWhenTheTableHasIt) {
  // The band table is written again with one more band and then loaded anew, both before the
  // window opens, because the list box is filled from the loaded bands.
  writeConfig(std::string(kBandTable) + "Band2190m=220:0.1357-0.1378\n");
  radio::velBands().CREATEBANDSARRAY();
  open<VELDLTOPLIST>("_DLTOPLIST", "VELDLTOPLIST", [&](VELDLTOPLIST& d) {
    auto* bands = static_cast<gui::ListBox*>(d.control("VELSTATSELBANDBOX"));
    // Checked as an assertion that ends the test, as the next line uses the index.
    ASSERT_GE(bands->selectedIndex(), 0);
    // Compares the band's number and not its position, which depends on where the table puts the
    // added band.
    EXPECT_EQ(bands->itemValue(bands->selectedIndex()).asNumber(), 220);
    d.VELSTATSTARTPB();
    // No QSO was added in this test, so the run ends with the same message as a matrix without
    // QSOs, and no file may appear.
    EXPECT_EQ(text(d, "VELSTATSTATUSTXT"), lang::text(2147));
  });
  EXPECT_FALSE(std::filesystem::exists(scratch_ / "TOP_LIST.TXT"));
}

}  // namespace
}  // namespace awards::summaries
