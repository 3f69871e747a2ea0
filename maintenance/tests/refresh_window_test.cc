// The refresh-log window through the test driver: its layouts, the states after opening, the
// master boxes, the file choice, the outside lists it opens and what closing releases.
#include <gtest/gtest.h>

#include <span>

#include "data/ref_tessel.h"
#include "framework/global_store.h"
#include "maintenance/refresh_choosers.h"
#include "maintenance/tests/refresh_fixture.h"
#include "platform/gui/listbox.h"
#include "radio/messages.h"
#include "shell/winshell.h"

namespace maintenance {
namespace {

using testing::RefreshTest;
using xbase::Symbol;

// One expected control. expectControls compares these fields as they stand, so a textId of 0 or an
// empty tooltip is itself an expectation and not a field left out.
struct ControlRow {
  const char* name;
  int id;
  const char* kind;
  int textId;
  const char* caption;
  const char* tooltip;
};

// Checks the count first and then finds each row by name, so a missing or extra control fails
// while the order of controls in the layout does not matter. The ASSERTs end this helper alone;
// the calling test goes on with its later checks.
void expectControls(const gui::LayoutSpec& layout, std::span<const ControlRow> rows) {
  ASSERT_EQ(layout.controls.size(), rows.size());
  for (const ControlRow& r : rows) {
    SCOPED_TRACE(r.name);
    const auto c = std::find_if(layout.controls.begin(), layout.controls.end(),
                                [&](const gui::ControlSpec& s) { return s.name == r.name; });
    // Must come before the comparisons, since the end iterator may not be dereferenced. An unknown
    // name also leaves the rows after it unchecked.
    ASSERT_NE(c, layout.controls.end());
    EXPECT_EQ(c->id, r.id);
    EXPECT_EQ(c->className, r.kind);
    EXPECT_EQ(c->textId, r.textId);
    EXPECT_EQ(c->caption, r.caption);
    EXPECT_EQ(c->tooltip, r.tooltip);
  }
}

TEST(RefreshLayouts, TheRefreshWindowsControls) {
  // The rows are not in id order: FIELDSLB is 142 but stands before GROUPBOX6 with 134, and
  // QSONROF with 141 stands before QSONRMAX with 140. The ids are compared as literal numbers, so
  // renumbering a control in the layout must be repeated here.
  const ControlRow rows[] = {
      {"LOGFILEGB", 100, "GROUPBOX", 0, "Log file", ""},
      {"LOGFILESLE", 101, "SLEBACKGROUND", 0, "", "Logfile name"},
      {"BROWSEPB", 102, "PUSHBUTTON", 0, "&Browse", "Search a Logfile"},
      {"CNTRYGB", 103, "GROUPBOX", 2327, "Country information", ""},
      {"DXCCCB", 104, "CHECKBOX", 0, "DXCC", "DXCC"},
      {"WAECB", 105, "CHECKBOX", 0, "WAE (Worked all Europe)", "Worked all Europe"},
      {"ZONECB", 106, "CHECKBOX", 0, "Zone (Worked all Zones)", "CQ Zone"},
      {"ITUCB", 107, "CHECKBOX", 0, "ITU Zone", "ITU Zone"},
      {"CNCB", 108, "CHECKBOX", 0, "Continent", "Continent"},
      {"WPXCB", 109, "CHECKBOX", 0, "WPX", "Worked Prefix"},
      {"VARIOUSGB", 110, "GROUPBOX", 2328, "Various fields", ""},
      {"RIGCB", 111, "CHECKBOX", 0, "RIG", "Station description"},
      {"ANTTXCB", 112, "CHECKBOX", 0, "ANT + TX", "Antenna description"},
      {"BANDCB", 113, "CHECKBOX", 0, "Band/Frequency", "Band/Frequency"},
      {"QSLMGRCB", 114, "CHECKBOX", 0, "Copy QSL-Manager", "QSL-Manager (copy from remarks field)"},
      {"DISCB", 115, "CHECKBOX", 0, "District", "District (DOK)"},
      {"DIGCB", 116, "CHECKBOX", 0, "DIG", "Diplom Interessen Gemeinschaft"},
      {"CALLBOOKGB", 117, "GROUPBOX", 0, "Callbook CD Information", ""},
      {"CALLBOOKCB", 118, "CHECKBOX", 0, "Use Callbook CD", "Copy data from Callbook CD"},
      {"FIELDSGB", 119, "GROUPBOX", 921, "Fields", ""},
      {"NAMECB", 120, "CHECKBOX", 0, "Name", "Operator Name"},
      {"QTHCB", 121, "CHECKBOX", 0, "QTH", "Location"},
      {"LOCATORCB", 122, "CHECKBOX", 0, "Locator", "Locator"},
      {"USSTATECB", 123, "CHECKBOX", 0, "US State, US County", "Only US (US State and County)"},
      {"QSLMGRCDCB", 124, "CHECKBOX", 0, "QSL-Manager", "QSL Manager from Callbook"},
      {"REPLACERBG", 125, "RADIOBUTTONGROUP", 0, "Replace mode", ""},
      {"COMPLETERB", 126, "RADIOBUTTON", 2325, "Complete fields",
       "Replace data if fields are empty"},
      {"OVERWRITERB", 127, "RADIOBUTTON", 2326, "Overwrite fields", "Overwrite existing data"},
      {"MGDGB", 128, "GROUPBOX", 2359, "Mitgliederdatei", ""},
      {"INCMGDCB", 129, "CHECKBOX", 2405, "Include Mitgliederdatei",
       "Read data from membership files"},
      {"OVERWRITEMGDCB", 130, "CHECKBOX", 2406, "Overwrite field", "Overwrite destination field"},
      {"QSODATAFONTGB", 131, "GROUPBOX", 2523, "Change QSO data font type to", ""},
      {"QSODATALOWERCB", 132, "CHECKBOX", 2524, "Kleinschreibung",
       "Change QSO data into lower case"},
      {"QSODATAUPPERCB", 133, "CHECKBOX", 2525, "Großschreibung",
       "Change QSO data into upper case"},
      {"FIELDSLB", 142, "LISTBOX", 0, "", ""},
      {"GROUPBOX6", 134, "GROUPBOX", 0, "", ""},
      {"QSONRFT", 138, "VXFIXEDTEXT", 0, "QSO #", ""},
      {"QSONR", 139, "VXFIXEDTEXT", 0, "", ""},
      {"QSONROF", 141, "VXFIXEDTEXT", 0, "/", ""},
      {"QSONRMAX", 140, "VXFIXEDTEXT", 0, "", ""},
      {"GROUPBOX7", 136, "GROUPBOX", 0, "", ""},
      {"STARTPB", 135, "PUSHBUTTON", 0, "&Start", "Start Logbook refresh"},
      {"CANCELPB", 137, "PUSHBUTTON", 0, "&Cancel", "Stop the refresh after the current QSO"},
  };
  const gui::LayoutSpec& layout = refreshLogLayout();
  // Size, text number and title belong to the layout itself, which expectControls does not look
  // at.
  EXPECT_EQ(layout.dlu.width, 272);
  EXPECT_EQ(layout.dlu.height, 318);
  EXPECT_EQ(layout.textId, 2344);
  EXPECT_EQ(layout.caption, "Refresh Logfile fields");
  expectControls(layout, rows);
}

TEST(RefreshLayouts, TheTwoQuestionsControls) {
  // Ids start again at 100 in this layout and the next, so an id identifies a control within its
  // own layout and not across them.
  const ControlRow chooser[] = {
      {"REFRESHLOGADDDXCCBRW", 100, "BRWBBROWSER", 0, "", ""},
      {"CALLSIGNFT", 101, "VXFIXEDTEXT", 0, "Callsign", ""},
      {"CALLSIGNVAR", 102, "VXFIXEDTEXT", 0, "", ""},
      {"QTHFT", 103, "VXFIXEDTEXT", 0, "QTH", ""},
      {"QTHVAR", 104, "VXFIXEDTEXT", 0, "", ""},
      {"REMARKSFT", 105, "VXFIXEDTEXT", 0, "Remarks", ""},
      {"REMARKSVAR", 106, "VXFIXEDTEXT", 0, "", ""},
      {"DATEFT", 107, "VXFIXEDTEXT", 0, "QSO Date", ""},
      {"DATEVAR", 108, "VXFIXEDTEXT", 0, "", ""},
  };
  expectControls(refreshAddDxccLayout(), chooser);
  EXPECT_EQ(refreshAddDxccLayout().caption, "QSO Import additional DXCCs");
  const ControlRow question[] = {
      {"QRGFT", 100, "FIXEDTEXT", 2331, "Enter correct frequency", ""},
      {"QRGSLE", 101, "SINGLELINEEDIT", 0, "", "Frequency"},
      {"LOGGEDMODEFT", 102, "FIXEDTEXT", 0, "Logged MODE:", ""},
      {"MODEFT", 103, "FIXEDTEXT", 0, "", ""},
      {"CANCELPB", 104, "PUSHBUTTON", 0, "&Cancel", ""},
      {"OKPB", 105, "PUSHBUTTON", 0, "&OK", ""},
  };
  expectControls(refreshQrgLayout(), question);
  EXPECT_EQ(refreshQrgLayout().textId, 2330);
  // Picture and text limit have no place in ControlRow and are read by position. Index 1 has to be
  // QRGSLE, so this check, unlike expectControls, does depend on the order of the controls.
  EXPECT_EQ(refreshQrgLayout().controls[1].picture, "!!!!!!!!!!!!!!!!");
  EXPECT_EQ(refreshQrgLayout().controls[1].textLimit, 16);
}

TEST_F(RefreshTest, EveryOperationIsCallableByName) {
  // Class names are looked up without a window, while the method check below needs an opened one.
  // Both loops use EXPECT with the name as message, so a single run reports all the missing names.
  for (const char* name : {"REFRESHLOGFILE_VO", "REFRESHLOGFILE", "REFRESHLOGADDDXCC_VO",
                           "REFRESHLOGADDDXCC", "REFRESHLOGQRG_VO", "REFRESHLOGQRG"})
    EXPECT_TRUE(xbase::isClassName(Symbol(name))) << name;
  REFRESHLOGFILE& w = open();
  for (const char* method : {"BROWSEPB", "STARTPB",     "CHECKMARKED",  "FND_PREFIX",
                             "DBL_DXCC", "CALL_CHECK",  "GETPREFIX",    "REFRESHLOGSETADDDXCC",
                             "CANCELPB", "UPDATEQSONR", "FINDMGR",      "FINDDISTRICT",
                             "FINDQRG",  "FINDRIG",     "GETNEWQRG",    "CD_SRCH",
                             "SRCH_MGD", "CD_QRZ_SRCH", "CD_RACB_SRCH", "CD_BUCK_SRCH",
                             "FINDDIG",  "FINDANTTX"})
    EXPECT_TRUE(xbase::hasMethod(w, Symbol(method))) << method;
}

// The tick and enabled states of the option boxes, in the order given.
std::string states(REFRESHLOGFILE& w, std::initializer_list<const char*> names) {
  // Each box gives "x" when ticked or "-" when not, then "g" if it is disabled, then a space. A
  // clear enabled box followed by a ticked greyed one therefore reads "- xg ", and expected
  // strings need the trailing space too.
  std::string out;
  for (const char* n : names) {
    // The result is used directly, so each name must be that of a button in this window.
    const gui::Button* b = w.button(n);
    out += std::string(b->checked() ? "x" : "-") + (b->isEnabled() ? "" : "g") + " ";
  }
  return out;
}

// DXCCCB comes first because it is the master of the other five. The expected strings are matched
// by position, so changing this order means changing them as well.
constexpr std::initializer_list<const char*> kCountry = {"DXCCCB", "WAECB", "ZONECB",
                                                         "ITUCB",  "CNCB",  "WPXCB"};

TEST_F(RefreshTest, OpeningShowsTheActiveLogAndTheDefaultOptions) {
  REFRESHLOGFILE& w = open();
  EXPECT_EQ(w.control("LOGFILESLE")->caption(), program + "ACTIVE");
  EXPECT_EQ(gui::focusWindow(), w.control("LOGFILESLE"));
  // The five detail boxes are already ticked but greyed, because their master DXCCCB starts clear.
  EXPECT_EQ(states(w, kCountry), "- xg xg xg xg xg ");
  EXPECT_EQ(states(w, {"RIGCB", "ANTTXCB", "BANDCB", "QSLMGRCB", "DISCB", "DIGCB", "CALLBOOKCB",
                       "INCMGDCB", "QSODATALOWERCB", "QSODATAUPPERCB"}),
            "- - - - - - - - - - ");
  // COMPLETERB is the one ticked box here, which agrees with the group value "1" checked next,
  // even though it is greyed until CALLBOOKCB is ticked.
  EXPECT_EQ(states(w, {"NAMECB", "QTHCB", "LOCATORCB", "USSTATECB", "QSLMGRCDCB", "COMPLETERB",
                       "OVERWRITERB", "OVERWRITEMGDCB"}),
            "-g -g -g -g -g xg -g -g ");
  EXPECT_EQ(dynamic_cast<gui::RadioButtonGroup*>(w.control("REPLACERBG"))->value().asString(), "1");
  auto* fields = dynamic_cast<gui::ListBox*>(w.control("FIELDSLB"));
  // Stops the test on a wrong count, so that reading the last entry at index 19 stays within the
  // list.
  ASSERT_EQ(fields->itemCount(), 20);
  EXPECT_EQ(fields->itemText(0), "OP-Name");
  EXPECT_EQ(fields->itemText(19), "Award15");
  EXPECT_EQ(fields->selectedCount(), 0);
  EXPECT_TRUE(w.button("STARTPB")->isEnabled());
  EXPECT_FALSE(w.button("CANCELPB")->isEnabled());
  EXPECT_EQ(w.control("QSONR")->caption(), "");
}

TEST_F(RefreshTest, MasterBoxesGreyTheirDetailsAndKeepTheirTicks) {
  REFRESHLOGFILE& w = open();
  // A second window that is never clicked, to show that ticks and options belong to one window and
  // are not shared.
  REFRESHLOGFILE& second = open();
  // The steps build on each other: each click starts from the state the previous one left, so they
  // cannot be reordered or removed singly. WAECB is cleared in the second step, shows "-g" when
  // DXCCCB goes off and comes back as "-" when it goes on again, while its neighbours go from "xg"
  // to "x". The last three steps show that the lower and upper case boxes exclude each other, yet
  // both may be clear.
  const struct {
    const char* click;
    std::initializer_list<const char*> watched;
    const char* after;
  } steps[] = {
      {"DXCCCB", kCountry, "x x x x x x "},
      {"WAECB", kCountry, "x - x x x x "},
      {"DXCCCB", kCountry, "- -g xg xg xg xg "},
      {"DXCCCB", kCountry, "x - x x x x "},
      {"CALLBOOKCB", {"CALLBOOKCB", "NAMECB", "COMPLETERB", "OVERWRITERB"}, "x - x - "},
      {"NAMECB", {"NAMECB"}, "x "},
      {"CALLBOOKCB", {"CALLBOOKCB", "NAMECB", "COMPLETERB"}, "- xg xg "},
      {"INCMGDCB", {"INCMGDCB", "OVERWRITEMGDCB"}, "x - "},
      {"OVERWRITEMGDCB", {"INCMGDCB", "OVERWRITEMGDCB"}, "x x "},
      {"INCMGDCB", {"INCMGDCB", "OVERWRITEMGDCB"}, "- xg "},
      {"QSODATAUPPERCB", {"QSODATALOWERCB", "QSODATAUPPERCB"}, "- x "},
      {"QSODATALOWERCB", {"QSODATALOWERCB", "QSODATAUPPERCB"}, "x - "},
      {"QSODATALOWERCB", {"QSODATALOWERCB", "QSODATAUPPERCB"}, "- - "},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.click);
    driver.run([&] { w.button(s.click)->click(); });
    EXPECT_EQ(states(w, s.watched), s.after);
  }
  // The other window, and the flags not yet copied, saw nothing of it.
  EXPECT_EQ(states(second, kCountry), "- xg xg xg xg xg ");
  // DXCCCB is ticked on screen by now, but options() still holds the old value until CHECKMARKED
  // copies the boxes.
  EXPECT_FALSE(w.options().DXCCCB);
  w.CHECKMARKED();
  EXPECT_TRUE(w.options().DXCCCB);
  EXPECT_FALSE(w.options().WAECB);
  // NAMECB and OVERWRITEMGDCB ended as "xg", ticked but greyed. Their options still become true,
  // so the copy follows the tick and not the enabled state; code using them must look at the
  // master option as well.
  EXPECT_TRUE(w.options().NAMECB);
  EXPECT_TRUE(w.options().OVERWRITEMGDCB);
  EXPECT_FALSE(second.options().DXCCCB);
}

TEST_F(RefreshTest, TheFileDialogTakesOnlyALogAndShowsItWithoutExtension) {
  const std::string log = writeLog("OTHER.DBF", {});
  // A table with the right extension but the field definition of another file, so a check of the
  // name alone would let it through.
  testing::writeRows(program + "NOTALOG.DBF", data::rigAntFileDefinition(), {});
  REFRESHLOGFILE& w = open();
  gui::Window& field = *w.control("LOGFILESLE");
  // An empty list stands for a dialog left without a choice; the field must keep the active log.
  driver.expectFileDialog({});
  driver.run([&] { w.button("BROWSEPB")->click(); });
  EXPECT_EQ(field.caption(), program + "ACTIVE");
  // A recognisable count set beforehand, so that a log opened by the choice would show as a
  // changed number.
  framework::SETGLOBAL(Symbol("GIQSOS"), xbase::Value(7.0));
  // The three expectations are queued before the one click that uses them up: the wrong file
  // brings the message box, and then the dialog comes again without a second click on BROWSEPB.
  driver.expectFileDialog({program + "NOTALOG.DBF"});
  driver.expectMessageBox({lang::text(1933), radio::ERR_MSG(1728)});
  driver.expectFileDialog({log});
  driver.run([&] { w.button("BROWSEPB")->click(); });
  // Proves that the message and the second dialog really appeared, which the caption alone would
  // not tell.
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(field.caption(), program + "OTHER");
  // Choosing a log is not opening it: the program's QSO count stays.
  EXPECT_EQ(framework::GETGLOBAL(Symbol("GIQSOS")).asNumber(), 7.0);
  framework::AXITGLOBAL();
}

TEST_F(RefreshTest, TheOutsideListsOpenOnlyWhenInstalledAndCloseWithTheWindow) {
  // Both lists are marked as installed from the start, so the first window shows that the flags do
  // not suffice while files are missing.
  settings::definitions().DEF_TESSEL_INST = true;
  settings::definitions().DEF_KORRIN_INST = true;
  folder.write("qslmgr/DATA/DIR.DBF");
  framework::SETGLOBAL(Symbol("GCQSLMGR_PATH"), xbase::Value(folder.str() + "/qslmgr/"));
  // Registers a plain table server over lan.dbf under the list's class name, so the window can
  // create it by name. KORRIN_MGR is done the same way over laz.dbf.
  xbase::defineClass<table::DbServer>("TESSEL_MGR").factory([] {
    auto s = std::make_shared<table::DbServer>();
    s->init(xbase::Value(os::programFolder() + "lan.dbf"), xbase::Value(true));
    return s;
  });
  xbase::defineClass<table::DbServer>("KORRIN_MGR").factory([] {
    auto s = std::make_shared<table::DbServer>();
    s->init(xbase::Value(os::programFolder() + "laz.dbf"), xbase::Value(true));
    return s;
  });
  struct Callbook : xbase::Object {
    xbase::Symbol className() const override { return Symbol("CBSEARCH"); }
    bool ended = false;
  };
  // The factory stores each object it makes here, so the pointer follows the latest one, and the
  // test can read its ended flag after the window has closed.
  std::shared_ptr<Callbook> callbook;
  xbase::defineClass<Callbook>("CBSEARCH")
      .factory([&] { return callbook = std::make_shared<Callbook>(); })
      .method("ENDCB", [](Callbook& c) { c.ended = true; });
  REFRESHLOGFILE& without = open();
  EXPECT_FALSE(without.hasManagerList("TESSEL_MGR"));  // no DIR.CDX
  EXPECT_FALSE(without.hasManagerList("KORRIN_MGR"));  // no VXKORRIN files
  // This index goes into the root of the folder, whereas DIR.DBF was written under qslmgr/DATA.
  folder.write("DIR.CDX");
  folder.write("VXKORRIN.DBF");
  folder.write("VXKORRIN.CDX");
  REFRESHLOGFILE& with = open();
  EXPECT_TRUE(with.hasManagerList("TESSEL_MGR"));
  EXPECT_TRUE(with.hasManagerList("KORRIN_MGR"));
  // Holds the window object past its closing; the checks after close still call methods on it.
  const auto keep = with.shared_from_this();
  EXPECT_TRUE(driver.close(with));
  EXPECT_FALSE(with.hasManagerList("TESSEL_MGR"));
  EXPECT_FALSE(with.hasManagerList("KORRIN_MGR"));
  EXPECT_FALSE(with.alive());
  EXPECT_TRUE(callbook->ended);
  // The CBSEARCH factory captures the local callbook by reference, so the class must be gone
  // before this test returns.
  for (const char* name : {"TESSEL_MGR", "KORRIN_MGR", "CBSEARCH"})
    xbase::forgetClass(Symbol(name));
  framework::AXITGLOBAL();
  // The settings are shared beyond this test, so the flags are put back for the tests that follow.
  settings::definitions().DEF_TESSEL_INST = false;
  settings::definitions().DEF_KORRIN_INST = false;
}

TEST_F(RefreshTest, TheShellsCommandOpensOneMoreWindowEachTime) {
  auto shell = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
  shell->show(gui::SW_SHOWNORMAL);
  ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("_REFRESHLOG")));
  // The cast gives null both when no window is found and when it has another type; the ASSERT
  // below covers the two cases before first is used.
  auto* first = dynamic_cast<REFRESHLOGFILE*>(driver.find(Symbol("REFRESHLOGFILE")));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->owner(), shell.get());
  EXPECT_TRUE(first->isVisible());
  // A window is already open at this point, and the command must add another and not bring the
  // first to the front, hence the count of 2.
  ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("_REFRESHLOG")));
  EXPECT_EQ(shell->COUNTCHILD(Symbol("REFRESHLOGFILE")), 2);
  EXPECT_TRUE(driver.close(*first));
  // Closing one window leaves its sibling open. From here on the count is asked of the shell, and
  // first is no longer used.
  EXPECT_EQ(shell->COUNTCHILD(Symbol("REFRESHLOGFILE")), 1);
}

}  // namespace
}  // namespace maintenance
