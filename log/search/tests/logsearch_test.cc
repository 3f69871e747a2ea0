// The search window through the test driver, opened from the shell's menu as the user does: the
// remembered form, the date check, the special search, the award titles, the run with its
// result editor (a stand-in here) and the closing.
#include "log/search/logsearch.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/log_location.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "log/search/last_search.h"
#include "log/search/result_editor.h"
#include "log/search/saved_search_dialogs.h"
#include "log/search/search_definitions.h"
#include "log/search/tests/search_fixture.h"
#include "platform/gui/buttons.h"
#include "platform/gui/combobox.h"
#include "platform/gui/desktop.h"
#include "platform/gui/dialog_manager.h"
#include "platform/gui/edit.h"
#include "platform/gui/listview.h"
#include "platform/gui/menus.h"
#include "platform/gui/test/driver.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "radio/messages.h"
#include "radio/wildcard.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "shell/app.h"
#include "shell/program_home.h"
#include "shell/winshell.h"

namespace logsearch {
namespace {

using gui::test::Driver;
using xbase::Symbol;
using xbase::Value;

// The result editor until it is built: records how it was made, SETSPB and its close.
struct EditorRecord {
  // Both counts run from the last SetUp, which replaces the whole record, so a test can demand
  // exactly one editor or none at all.
  int made = 0, closed = 0;
  gui::Window* owner = nullptr;
  bool filled = false;
  gui::Window* startButton = nullptr;
};
// Kept outside the editor because the tests read it after the window has closed, and because the
// maker set in SetUp is a lambda that captures nothing.
EditorRecord editorRecord;

// Being both a window and a ResultEditor lets the search window drive it through the interface
// while the driver finds it under its class symbol, SEARCHEDIT.
class StandInEditor : public gui::Window, public ResultEditor {
 public:
  explicit StandInEditor(gui::Window* owner) : gui::Window(owner) {}
  Symbol className() const override { return Symbol("SEARCHEDIT"); }
  gui::Window& window() override { return *this; }
  // The button belongs to the search window; only its address is noted here, so that close() can
  // enable it again.
  void takeStartButton(gui::Window* button) override { editorRecord.startButton = button; }
  // Closing ends the period in which the start button is disabled: the run leaves the button
  // disabled, and the editor gives it back here before its own window goes. An editor that was
  // never handed a button closes without touching one.
  void close() override {
    ++editorRecord.closed;
    if (editorRecord.startButton) editorRecord.startButton->enable(true);
    gui::Window::close();
  }
};

class LogSearchWindowTest : public ::testing::Test {
 protected:
  // The order matters. The old folders are noted before anything changes, since TearDown runs even
  // when an ASSERT ends this method early. The program folder is filled and set before the texts
  // are loaded from it, and the configuration, the log and the forgotten last search are in place
  // before the shell is created.
  void SetUp() override {
    previousProgram_ = os::programFolder();
    previousWorking_ = os::workingFolder();
    // An empty string means that the folder was filled; any other text is shown by the failing
    // assertion.
    ASSERT_EQ(shell::fillProgramFolder(folder.str(), {VELMAR_SOURCE_DIR "/resources"}), "");
    os::setProgramFolder(folder.str() + "/");
    os::setWorkingFolder(folder.str());
    shell::registerProgramClasses();
    registerLogSearchClasses();
    radio::registerRadioFunctions();
    // The maker returns a plain pointer and drops the shared pointer it got from create(), so
    // callers must not delete the editor; it goes by close() or with destroyAllWindows().
    setResultEditorMaker([](gui::Window* owner, bool filled) -> ResultEditor* {
      ++editorRecord.made;
      editorRecord.owner = owner;
      editorRecord.filled = filled;
      return gui::create<StandInEditor>(owner).get();
    });
    editorRecord = {};
    ASSERT_TRUE(lang::load(os::programFolder() + "VELMARUK.DLL"));
    framework::setActiveConfiguration("Standard");
    // Written before the INIFILE is made. The third award title is the one the award test looks
    // for in the label and in the sort boxes.
    folder.write("VelCfg/Standard.cfg", "[QsoAwardFields]\nQsoAwardField3=Castles\n");
    framework::SETGLOBAL(
        Symbol("VELMARINIFILE"),
        Value(std::make_shared<framework::INIFILE>(settings::configurationPath())));
    testing::writeFixtureLog(folder);
    data::setLogLocation(folder.str() + "/", "LOG");
    // The remembered form outlives its window, which the reopening test relies on; without this
    // reset, one test's criteria would appear in the next test's form.
    resetLastSearch();
    shell = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
    shell->show(gui::SW_SHOWNORMAL);
  }
  // The windows go first, while the maker, the globals and the texts they may use still exist.
  // After that the process-wide settings are put back, so that other tests in the same program do
  // not see this one's folder or log.
  void TearDown() override {
    gui::destroyAllWindows();
    setResultEditorMaker({});
    framework::AXITGLOBAL();
    lang::unload();
    os::setWorkingFolder(previousWorking_);
    os::setProgramFolder(previousProgram_);
    data::setLogLocation(previousProgram_, "VELMARW");
    framework::setActiveConfiguration("");
  }

  // Goes through the shell's menu, so the command's wiring is tested as well. The result is null
  // when no window of that class is found, which is why the tests assert on it before going on;
  // the pointer is not owned.
  LOGSEARCH* open() {
    EXPECT_TRUE(driver.chooseMenuItem(*shell, Symbol("_LOGSUCHE")));
    return dynamic_cast<LOGSEARCH*>(driver.find(Symbol("LOGSEARCH")));
  }
  // Null when the control is of another kind. Most callers use the result at once, so a wrong name
  // shows as a crash and not as a failed check.
  gui::Edit* edit(LOGSEARCH& w, const char* name) {
    return dynamic_cast<gui::Edit*>(w.control(name));
  }
  gui::Button* button(LOGSEARCH& w, const char* name) {
    return dynamic_cast<gui::Button*>(w.control(name));
  }
  gui::ComboBox* box(LOGSEARCH& w, const char* name) {
    return dynamic_cast<gui::ComboBox*>(w.control(name));
  }
  // The item is grayed while a search window is open, so this also tells whether a second one
  // could be opened.
  bool menuEnabled() {
    gui::Menu& m = *shell->menu();
    return !(m.itemState(m.idOf(Symbol("_LOGSUCHE"))) & gui::MF_GRAYED);
  }
  // The records of the result table as "CALLSIGN QSONBR".
  std::vector<std::string> result() {
    // No order is chosen here, so the rows come in the sequence the table itself yields, and the
    // tests compare that sequence and not just the set of records. An emptied table gives an empty
    // vector.
    table::WorkArea r;
    r.use(folder / "VEL_SRCH.DBF");
    std::vector<std::string> rows;
    for (r.goTop(); !r.eof(); r.skip())
      rows.push_back(std::string(xbase::trimRight(r.fieldGet("CALLSIGN").asString())) + " " +
                     std::to_string(static_cast<int>(r.fieldGet("QSONBR").asNumber())));
    return rows;
  }

  os::testing::ScratchFolder folder;
  Driver driver;
  // The date texts in the tests, including the blank form "  .  .    ", hold only under this
  // format; the American test puts its own guard on top.
  xbase::DateFormatGuard dates{"DD.MM.YYYY"};
  std::shared_ptr<shell::WINSHELL> shell;

 private:
  std::string previousProgram_, previousWorking_;
};

TEST_F(LogSearchWindowTest, TheLayoutsLimitsPicturesAndTabOrder) {
  LOGSEARCH* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->caption(), lang::text(3000));
  for (const CriterionEdit& e : criterionEdits()) {
    SCOPED_TRACE(std::string(e.control));
    gui::Edit* field = edit(*w, std::string(e.control).c_str());
    ASSERT_NE(field, nullptr);
    const bool date = e.kind == CriterionKind::kBeginDate || e.kind == CriterionKind::kEndDate;
    EXPECT_EQ(field->textLimit(), e.limit);
    // The conditions are tried in order: dates first, then points, then the ten-character
    // criteria. A criterion with limit 10 whose field name has three characters or fewer falls
    // through to "@!" like the rest.
    EXPECT_EQ(field->picture(), date                                  ? "99.99.9999"
                                : e.kind == CriterionKind::kPoints    ? "!!!!!!!!!!!"
                                : e.limit == 10 && e.field.size() > 3 ? "!!!!!!!!!!"
                                                                      : "@!");
  }
  EXPECT_EQ(edit(*w, "LS_TRENNZ_SLE")->textLimit(), 1);
  // The remembered blanks of a first opening leave room to type.
  driver.typeKeys("dl1");
  // Trimmed because the field may keep blanks behind the typed text; what counts is that the
  // letters were accepted and upper-cased.
  EXPECT_EQ(xbase::RTRIM(edit(*w, "LS_CALL_VAR")->currentText()), "DL1");
  edit(*w, "LS_ADATUM_VAR")->setFocus();
  // Only the eight digits are typed; the picture supplies the dots, giving 01.05.2020.
  driver.typeKeys("01052020");
  EXPECT_EQ(edit(*w, "LS_ADATUM_VAR")->currentText(), "01.05.2020");
  // A cleared date goes back to its blank form with the dots, not to an empty string.
  w->LS_CLR_FLD();
  EXPECT_EQ(edit(*w, "LS_ADATUM_VAR")->currentText(), "  .  .    ");
  edit(*w, "LS_NAME_VAR")->setFocus();
  driver.typeKeys("müller");
  EXPECT_EQ(xbase::RTRIM(edit(*w, "LS_NAME_VAR")->currentText()), "MÜLLER");

  // Tab stops in number order: the edits, sort boxes, direction buttons and check boxes.
  std::vector<std::pair<int, std::string>> expected;
  // The expectation comes from the layout itself: pairs of number and name, sorted by number
  // first, so a control added to the layout is covered without a change here.
  for (const gui::ControlSpec& c : logSearchLayout().controls)
    if (c.style & gui::WS_TABSTOP) expected.emplace_back(c.id, std::string(c.name));
  std::sort(expected.begin(), expected.end());
  std::vector<std::string> names, stops;
  for (const auto& [id, name] : expected) names.push_back(name);
  for (gui::Window* c : gui::tabStops(*w)) stops.emplace_back(c->nameSymbol().name());
  EXPECT_EQ(stops, names);
  // Checked on its own because the comparison above would still hold if the layout made the start
  // button a tab stop: both lists would then contain it.
  EXPECT_EQ(std::count(stops.begin(), stops.end(), "LS_START"), 0);
}

TEST_F(LogSearchWindowTest, ReopeningBringsBackTheTextsButNotTheChoices) {
  LOGSEARCH* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(menuEnabled());
  EXPECT_TRUE(edit(*w, "LS_CALL_VAR")->hasFocus());
  edit(*w, "LS_CALL_VAR")->setText("DL1ABC");
  edit(*w, "LS_ADATUM_VAR")->setText("01.05.2020");
  edit(*w, "LS_POWER_VAR")->setText("100-");
  // From here on the test sets choices, not texts: a sort field, a direction, a check, a special
  // search and its separator. All of them must be back at their defaults after reopening.
  box(*w, "LS_SORT1_CB")->selectItem(2);
  button(*w, "LS_S1AB_TXT")->click();
  button(*w, "LS_MQSO_PBNO")->click();
  button(*w, "LS_BEMSPECIAL_CB")->click();
  edit(*w, "LS_TRENNZ_SLE")->setText(";");
  ASSERT_TRUE(driver.close(*w));
  EXPECT_TRUE(menuEnabled());
  // Read between the two openings, this shows that closing alone stores the criteria.
  EXPECT_EQ(gaLastSearch()[criterionIndex("LS_CALL_VAR")], "DL1ABC");

  w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(edit(*w, "LS_CALL_VAR")->currentText(), "DL1ABC");
  EXPECT_EQ(edit(*w, "LS_ADATUM_VAR")->currentText(), "01.05.2020");
  // This date was never filled in, so it comes back in its blank form and not as an empty text.
  EXPECT_EQ(edit(*w, "LS_EDATUM_VAR")->currentText(), "  .  .    ");
  EXPECT_EQ(edit(*w, "LS_POWER_VAR")->currentText(), "100-");
  EXPECT_EQ(box(*w, "LS_SORT1_CB")->selectedIndex(), 0);
  EXPECT_FALSE(button(*w, "LS_S1AB_TXT")->checked());
  // The two direction buttons exclude each other; the default one is checked again.
  EXPECT_TRUE(button(*w, "LS_S1AUF_TXT")->checked());
  EXPECT_FALSE(button(*w, "LS_MQSO_PBNO")->checked());
  EXPECT_FALSE(button(*w, "LS_BEMSPECIAL_CB")->checked());
  EXPECT_EQ(edit(*w, "LS_TRENNZ_SLE")->currentText(), ",");
}

TEST_F(LogSearchWindowTest, AnImpossibleBeginDateIsRefusedWhenLeft) {
  LOGSEARCH* w = open();
  ASSERT_NE(w, nullptr);
  gui::Edit* begin = edit(*w, "LS_ADATUM_VAR");
  begin->setFocus();
  // Set directly, without typing; the date is examined only when the focus leaves the field.
  begin->setText("31.02.2020");
  // The box has to be announced before the focus moves, because it appears during the setFocus
  // call below.
  driver.expectMessageBox({lang::pick("Datum", "Date"), radio::ERR_MSG(1715)});
  edit(*w, "LS_MODE_VAR")->setFocus();
  EXPECT_TRUE(driver.expectationsMet());
  // The focus returns and the wrong text stays, so the user can correct it instead of typing it
  // anew.
  EXPECT_TRUE(begin->hasFocus());
  EXPECT_EQ(begin->currentText(), "31.02.2020");
  // A blank date counts as no criterion, so the field can now be left.
  begin->setText("  .  .    ");
  edit(*w, "LS_MODE_VAR")->setFocus();
  EXPECT_TRUE(edit(*w, "LS_MODE_VAR")->hasFocus());
}

// Started or saved by its letter with the cursor still in an impossible end date: refused as on
// leaving, and nothing is searched or saved (the run or the definition would have no end date).
TEST_F(LogSearchWindowTest, StartAndSaveByTheirLettersRefuseTheDateStillInTheField) {
  LOGSEARCH* w = open();
  ASSERT_NE(w, nullptr);
  edit(*w, "LS_CALL_VAR")->setText("DL*");
  gui::Edit* end = edit(*w, "LS_EDATUM_VAR");
  for (char letter : {'S', 'A'}) {
    SCOPED_TRACE(letter);
    // Each round sets focus and text afresh, so the second letter is tested under the same
    // conditions as the first.
    end->setFocus();
    end->setText("31.02.2020");
    driver.expectMessageBox({lang::pick("Datum", "Date"), radio::ERR_MSG(1715)});
    EXPECT_TRUE(driver.pressKey(letter, {.alt = true}));
    EXPECT_TRUE(driver.expectationsMet());
    EXPECT_TRUE(end->hasFocus());
  }
  // The callsign criterion alone would find records, so an editor would have been made had the run
  // gone ahead.
  EXPECT_EQ(editorRecord.made, 0);
  EXPECT_TRUE(w->control("LS_START")->isEnabled());
  // Both outcomes mean that nothing was saved: the table cannot be read, or it has no rows.
  const auto saved = readDefinitions(folder / "srch_def.dbf");
  EXPECT_TRUE(!saved || saved->empty());
}

// Under the American date format the date criteria are typed and read month first: the 1st of
// March stays the 1st of March, and a field left blank is no wrong date.
TEST_F(LogSearchWindowTest, TheDateFieldsFollowTheAmericanFormat) {
  // Must be in force before the window opens, because the picture checked below depends on it.
  xbase::DateFormatGuard american{"MM/DD/YYYY"};
  LOGSEARCH* w = open();
  ASSERT_NE(w, nullptr);
  gui::Edit* begin = edit(*w, "LS_ADATUM_VAR");
  EXPECT_EQ(begin->picture(), "99/99/9999");
  begin->setFocus();
  // Read day first, the same digits would be the 3rd of January; the CTOD check below tells the
  // two apart.
  driver.typeKeys("03012024");
  EXPECT_EQ(begin->currentText(), "03/01/2024");
  edit(*w, "LS_EDATUM_VAR")->setFocus();  // no box: the date is a day
  EXPECT_TRUE(edit(*w, "LS_EDATUM_VAR")->hasFocus());
  EXPECT_EQ(xbase::CTOD(begin->currentText()), xbase::Date::fromYmd(2024, 3, 1));
  edit(*w, "LS_MODE_VAR")->setFocus();  // the end date left blank
  EXPECT_TRUE(edit(*w, "LS_MODE_VAR")->hasFocus());
  EXPECT_TRUE(driver.expectationsMet());
}

TEST_F(LogSearchWindowTest, OneSpecialSearchAtATimeAndClearingKeepsIt) {
  LOGSEARCH* w = open();
  ASSERT_NE(w, nullptr);
  button(*w, "LS_BEMSPECIAL_CB")->click();
  // Ticking the second special search unticks the first. While either is ticked the sort controls
  // are disabled, and they return only when the box is unticked, not when the fields are cleared.
  button(*w, "LS_SPEZSPECIAL_CB")->click();
  EXPECT_FALSE(button(*w, "LS_BEMSPECIAL_CB")->checked());
  EXPECT_TRUE(button(*w, "LS_SPEZSPECIAL_CB")->checked());
  for (const char* name : {"LS_SORT1_CB", "LS_SORT3_CB", "LS_REIHE2_TXT", "LS_S3AB_TXT"})
    EXPECT_FALSE(w->control(name)->isEnabled()) << name;
  edit(*w, "LS_CALL_VAR")->setText("DL*");
  w->LS_CLR_FLD();
  EXPECT_EQ(edit(*w, "LS_CALL_VAR")->currentText(), "");
  EXPECT_EQ(xbase::ALLTRIM(edit(*w, "LS_POINTS_VAR")->currentText()), "");
  EXPECT_TRUE(button(*w, "LS_SPEZSPECIAL_CB")->checked());
  EXPECT_FALSE(w->control("LS_SORT1_CB")->isEnabled());
  button(*w, "LS_SPEZSPECIAL_CB")->click();
  EXPECT_TRUE(w->control("LS_SORT1_CB")->isEnabled());
}

TEST_F(LogSearchWindowTest, AwardTitlesReachTheLabelsAndTheSortBoxes) {
  LOGSEARCH* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->control("LS_AWARD3_TXT")->caption(), "Castles");
  for (const char* name : {"LS_SORT1_CB", "LS_SORT2_CB", "LS_SORT3_CB"}) {
    // The items are numbered 0 to 37, so the 37 used by the saving tests is the last one.
    EXPECT_EQ(box(*w, name)->itemCount(), 38);
    EXPECT_EQ(box(*w, name)->itemText(23), "Castles");
  }
  box(*w, "LS_SORT2_CB")->selectItem(23);
  // Boxes are counted from 1 in their names but from 0 in the request, so sort[1] belongs to
  // LS_SORT2_CB. The title shown is the user's, yet the field behind it stays AWARD3.
  EXPECT_EQ(FELDSUCHE(w->resultRequest().sort[1].field), "AWARD3");
}

TEST_F(LogSearchWindowTest, ARunOpensTheEditorAndClosingEndsIt) {
  LOGSEARCH* w = open();
  ASSERT_NE(w, nullptr);
  edit(*w, "LS_CALL_VAR")->setText("DL*");
  box(*w, "LS_SORT1_CB")->selectItem(1);
  button(*w, "LS_START")->click();
  // Hits are record numbers in ascending order, whatever sort is chosen; the sort shows only in
  // the result table below. Record 4 is stored as dl2xyz, so "DL*" matches without regard to case.
  EXPECT_EQ(w->hits(), (std::vector<std::uint32_t>{1, 2, 4, 7}));
  // The two DL1ABC records have equal keys and stay in record order, 1 before 7.
  EXPECT_EQ(result(), (std::vector<std::string>{"DL 2", "DL1ABC 1", "DL1ABC 7", "dl2xyz 4"}));
  ASSERT_EQ(editorRecord.made, 1);
  // The editor belongs to the shell and not to the search window, so closing the search window has
  // to end it explicitly, which the closed count below confirms.
  EXPECT_EQ(editorRecord.owner, shell.get());
  EXPECT_FALSE(editorRecord.filled);
  EXPECT_EQ(editorRecord.startButton, w->control("LS_START"));
  EXPECT_FALSE(w->control("LS_START")->isEnabled());
  ASSERT_TRUE(driver.close(*w));
  EXPECT_EQ(editorRecord.closed, 1);
  EXPECT_TRUE(menuEnabled());
}

TEST_F(LogSearchWindowTest, TheEditorTakesItsStoredPlacement) {
  auto ini = framework::GETGLOBAL(Symbol("VELMARINIFILE")).objectAs<framework::INIFILE>();
  ASSERT_NE(ini, nullptr);
  // The four numbers are left, top, width and height, as the checks on origin and size show. They
  // are written to the same INIFILE object the program reads, before the run that makes the
  // editor.
  ini->writeString("WindowPos", "SearchEdit", "10,20,300,200");
  LOGSEARCH* w = open();
  ASSERT_NE(w, nullptr);
  edit(*w, "LS_CALL_VAR")->setText("DL1ABC");
  button(*w, "LS_START")->click();
  auto* editor = dynamic_cast<StandInEditor*>(driver.find(Symbol("SEARCHEDIT")));
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->origin(), (gui::Point{10, 20}));
  EXPECT_EQ(editor->size(), (gui::Size{300, 200}));
  // Closing enables the start button again; without that the second run below could not be
  // started.
  editor->close();
  EXPECT_TRUE(w->control("LS_START")->isEnabled());

  // A placement reaching 900 + 300 = 1200 across and 20 + 5000 = 5020 down makes the shell zoom
  // and puts the editor at its top left corner.
  ini->writeString("WindowPos", "SearchEdit", "900,20,300,5000");
  // The shell is shown in normal size first, so that the zoomed state seen afterwards can only
  // come from the run.
  shell->show(gui::SW_SHOWNORMAL);
  ASSERT_FALSE(shell->zoomed());
  button(*w, "LS_START")->click();
  editor = dynamic_cast<StandInEditor*>(driver.find(Symbol("SEARCHEDIT")));
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(shell->zoomed());
  EXPECT_EQ(editor->origin(), (gui::Point{0, 0}));
}

TEST_F(LogSearchWindowTest, ALogThatCannotBeOpenedIsNamedAndThePreviousResultStays) {
  LOGSEARCH* w = open();
  ASSERT_NE(w, nullptr);
  edit(*w, "LS_CALL_VAR")->setText("DL1ABC");
  button(*w, "LS_START")->click();
  // The first run's editor is still open and keeps the button disabled; it is enabled by hand so
  // that the second click does something.
  editorRecord.startButton->enable(true);
  data::setLogLocation(folder.str() + "/", "MISSING");
  driver.expectMessageBox({"", "MISSING"});
  button(*w, "LS_START")->click();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_TRUE(w->control("LS_START")->isEnabled());
  // The rows are those of the first run: a log that cannot be opened must fail before the result
  // table is emptied, unlike a run without hits.
  EXPECT_EQ(result(), (std::vector<std::string>{"DL1ABC 1", "DL1ABC 7"}));
  EXPECT_EQ(editorRecord.made, 1);
}

TEST_F(LogSearchWindowTest, TheAwardOrderIsToldToThoseWhoAskByName) {
  LOGSEARCH* w = open();
  ASSERT_NE(w, nullptr);
  button(*w, "LS_BEMSPECIAL_CB")->click();
  edit(*w, "LS_BEM_VAR")->setText("*DLD*");
  edit(*w, "LS_TRENNZ_SLE")->setText(" ");
  // The same box as for a run without hits; the award order is nevertheless kept and can be asked
  // for afterwards.
  driver.expectMessageBox({lang::text(2250), lang::text(2147)});
  button(*w, "LS_START")->click();
  EXPECT_TRUE(driver.expectationsMet());
  // A blank separator is replaced by the comma during the run, and the field shows the
  // replacement.
  EXPECT_EQ(edit(*w, "LS_TRENNZ_SLE")->currentText(), ",");
  // The asterisks of "*DLD*" serve the matching only; the award's name is told without them.
  EXPECT_EQ(xbase::send(*w, Symbol("GETREMARKSAWARD")), Value("DLD"));
  EXPECT_EQ(xbase::send(*w, Symbol("GETSPECIALAWARD")), Value(""));
  EXPECT_EQ(xbase::send(*w, Symbol("GETSPECSEARCH")), Value(1.0));
  // Numbers travel as doubles through the object model. STR with width 3 pads on the left, so
  // bands sort by value even as text: " 20" comes before "160", whereas "20" would come after it.
  EXPECT_EQ(xbase::send(*w, Symbol("FELDSUCHE"), {Value(4.0)}), Value("STR(BAND,3)"));
  xbase::send(*w, Symbol("LS_CLR_FLD"));
  // Clearing sets the number told to others back to 0, although the clearing test shows that a
  // ticked special box stays ticked.
  EXPECT_EQ(xbase::send(*w, Symbol("GETSPECSEARCH")), Value(0.0));
}

TEST_F(LogSearchWindowTest, NoHitSaysSoAndEmptiesTheResult) {
  LOGSEARCH* w = open();
  ASSERT_NE(w, nullptr);
  edit(*w, "LS_CALL_VAR")->setText("DL*");
  button(*w, "LS_START")->click();
  // Makes sure there are rows to lose; otherwise the empty result at the end would prove nothing.
  ASSERT_EQ(result().size(), 4u);
  editorRecord.startButton->enable(true);
  edit(*w, "LS_CALL_VAR")->setText("ZZ9ZZ");
  driver.expectMessageBox({lang::text(2250), lang::text(2147)});
  button(*w, "LS_START")->click();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_TRUE(result().empty());
  EXPECT_TRUE(w->control("LS_START")->isEnabled());
  EXPECT_EQ(editorRecord.made, 1);
}

TEST_F(LogSearchWindowTest, SavingAsksForANameAndRefusesBlanks) {
  LOGSEARCH* w = open();
  ASSERT_NE(w, nullptr);
  edit(*w, "LS_CALL_VAR")->setText("DL*");
  box(*w, "LS_SORT3_CB")->selectItem(37);
  button(*w, "LS_S3AB_TXT")->click();
  button(*w, "LS_MQSO_PBNO")->click();
  // The handler runs inside the click on LS_SSAVE_FLD below, while the dialog is open, so the
  // locals it captures by reference are still alive.
  driver.expectDialog(Symbol("LS_SEARCHNAME"), [&](gui::DialogWindow& d) {
    auto& dialog = static_cast<LS_SEARCHNAME&>(d);
    auto* name = dynamic_cast<gui::Edit*>(dialog.control("LS_SRCHNAME_SLE"));
    EXPECT_EQ(name->textLimit(), 50);
    name->setText("   ");
    // A name of blanks only is refused: the dialog stays open with the focus in the name field.
    dialog.LS_SAVE_PB();
    EXPECT_TRUE(dialog.alive());
    EXPECT_TRUE(name->hasFocus());
    // Leading blanks are part of the name and are stored as typed; the check on the row trims only
    // the right side.
    name->setText("  Mine");
    dialog.buttonClick(*dialog.control("LS_SAVE_PB"));
  });
  button(*w, "LS_SSAVE_FLD")->click();
  EXPECT_TRUE(driver.expectationsMet());
  const std::vector<DefinitionRow> rows = readDefinitions(folder / "srch_def.dbf").value();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(xbase::RTRIM(rows[0].texts[0]), "  Mine");
  const DefinitionValues values = valuesOf(rows[0]);
  // In these values the name has place 0 and the callsign place 1. Sort choices are held as text,
  // so item 37 reads "37".
  EXPECT_EQ(xbase::RTRIM(values[1]), "DL*");
  EXPECT_EQ(values[33], "37");
  EXPECT_EQ(values[34], "1");
  EXPECT_EQ(values[35], "1");
}

// A definitions table of another version without the power field: a search with a power
// criterion is not saved, and the box names the field.
TEST_F(LogSearchWindowTest, SavingIntoATableWithoutAFieldSaysWhich) {
  std::vector<table::FieldSpec> fields = definitionTableFields();
  // The name must match the table's field exactly; if nothing were erased, the save would succeed
  // and the expected box would not come.
  std::erase_if(fields, [](const table::FieldSpec& f) { return f.name == "S_PWR"; });
  ASSERT_TRUE(table::createTable(folder / "srch_def.dbf", fields));
  LOGSEARCH* w = open();
  ASSERT_NE(w, nullptr);
  edit(*w, "LS_CALL_VAR")->setText("DL*");
  edit(*w, "LS_POWER_VAR")->setText("-5");
  driver.expectDialog(Symbol("LS_SEARCHNAME"), [&](gui::DialogWindow& d) {
    auto& dialog = static_cast<LS_SEARCHNAME&>(d);
    dynamic_cast<gui::Edit*>(dialog.control("LS_SRCHNAME_SLE"))->setText("QRP");
    dialog.LS_SAVE_PB();
  });
  driver.expectMessageBox({"Log search", "S_PWR"});
  button(*w, "LS_SSAVE_FLD")->click();
  EXPECT_TRUE(driver.expectationsMet());
  // The refusal comes before a row is added, so no definition lacking its power criterion is left
  // behind.
  EXPECT_TRUE(readDefinitions(folder / "srch_def.dbf").value().empty());
  EXPECT_EQ(edit(*w, "LS_POWER_VAR")->currentText(), "-5");
}

TEST_F(LogSearchWindowTest, TheDefinitionsFillTheFormAndDeleteOneAtATime) {
  DefinitionForm form;
  form.texts = clearedTexts();
  for (const char* call : {"A1*", "B2*", "C3*", "D4*"}) {
    form.texts[criterionIndex("LS_CALL_VAR")] = call;
    // Each definition is saved with its callsign as its name too, which is why the remaining rows
    // can be told apart by texts[0] at the end.
    form.sortField = {2, 0, 37};
    form.direction = {1, 0, 1};
    ASSERT_TRUE(saveDefinition(folder / "srch_def.dbf", call, form));
  }
  LOGSEARCH* w = open();
  ASSERT_NE(w, nullptr);
  button(*w, "LS_SPEZSPECIAL_CB")->click();
  edit(*w, "LS_TRENNZ_SLE")->setText(";");
  driver.expectDialog(Symbol("LS_DEFINITIONS"), [&](gui::DialogWindow& d) {
    auto& dialog = static_cast<LS_DEFINITIONS&>(d);
    auto* list = dynamic_cast<gui::ListView*>(dialog.control("DEFINITIONSLISTVIEW"));
    ASSERT_EQ(list->rowCount(), 4);
    EXPECT_EQ(list->columnCount(), 60);
    // Copying and deleting need a selected row, and none is selected when the dialog opens; the
    // key press below selects one.
    EXPECT_FALSE(dialog.control("COPYPB")->isEnabled());
    EXPECT_FALSE(dialog.control("DELETEPB")->isEnabled());
    driver.pressKey(gui::VK_DOWN);
    EXPECT_TRUE(dialog.control("DELETEPB")->isEnabled());
    list->selectRow(1);
    // Rows count from 0. Deleting row 1 of A1*, B2*, C3*, D4* leaves A1*, C3*, D4*, so row 1 is
    // now C3*; deleting that leaves D4* there. A dialog that kept the old numbering would remove
    // the wrong definition the second time.
    dialog.DELETEPB();  // B2*
    list->selectRow(1);
    dialog.DELETEPB();  // C3*, numbered 2 now
    ASSERT_EQ(list->rowCount(), 2);
    list->selectRow(1);
    dialog.buttonClick(*dialog.control("COPYPB"));  // D4*
  });
  button(*w, "LS_SLOAD_FLD")->click();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(xbase::RTRIM(edit(*w, "LS_CALL_VAR")->currentText()), "D4*");
  EXPECT_EQ(box(*w, "LS_SORT1_CB")->selectedIndex(), 2);
  EXPECT_EQ(box(*w, "LS_SORT3_CB")->selectedIndex(), 37);
  EXPECT_TRUE(button(*w, "LS_S1AB_TXT")->checked());
  // The definitions hold no end date, and the form shows that as the blank date.
  EXPECT_EQ(edit(*w, "LS_EDATUM_VAR")->currentText(), "  .  .    ");
  // The special search and its separator are not taken from a definition, so what was set before
  // loading stays.
  EXPECT_TRUE(button(*w, "LS_SPEZSPECIAL_CB")->checked());
  EXPECT_EQ(edit(*w, "LS_TRENNZ_SLE")->currentText(), ";");
  EXPECT_TRUE(edit(*w, "LS_CALL_VAR")->hasFocus());
  const std::vector<DefinitionRow> rows = readDefinitions(folder / "srch_def.dbf").value();
  // Read from the file again: the two deletions reached the table and not just the list.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(xbase::RTRIM(rows[0].texts[0]), "A1*");
  EXPECT_EQ(xbase::RTRIM(rows[1].texts[0]), "D4*");
}

TEST_F(LogSearchWindowTest, AnEmptyListKeepsItsButtonsDisabled) {
  LOGSEARCH* w = open();
  ASSERT_NE(w, nullptr);
  driver.expectDialog(Symbol("LS_DEFINITIONS"), [&](gui::DialogWindow& d) {
    auto& dialog = static_cast<LS_DEFINITIONS&>(d);
    driver.pressKey(gui::VK_DOWN);
    EXPECT_FALSE(dialog.control("COPYPB")->isEnabled());
    // Called directly, past the disabled button: with no row to copy it does nothing and leaves
    // the dialog open.
    dialog.COPYPB();
    EXPECT_TRUE(dialog.alive());
    // The handler has to end the dialog itself, since the refused copy did not close it.
    dialog.ENDPB();
  });
  button(*w, "LS_SLOAD_FLD")->click();
  EXPECT_TRUE(driver.expectationsMet());
}

}  // namespace
}  // namespace logsearch
