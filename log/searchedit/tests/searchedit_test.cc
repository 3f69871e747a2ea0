// The search result editor over a real search of the fixture log: its window, the write-back of
// every change to the log record it came from, delete and recall, marks, find and replace, the
// form page and the notes window.
#include "log/searchedit/searchedit.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include "browse/note_editor.h"
#include "data/ref_maps.h"
#include "data/ref_notes.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "log/export/edit_mark.h"
#include "log/searchedit/result_map.h"
#include "log/searchedit/senotiz.h"
#include "log/searchedit/tests/searchedit_fixture.h"
#include "platform/gui/edit.h"
#include "platform/gui/tabcontrol.h"
#include "shell/packet_dxcc.h"

#include "platform/gui/recording_canvas.h"
#include "platform/lang/texts.h"
#include "platform/report/preview_window.h"
#include "platform/xbase/object_model.h"
#include "settings/settings.h"

namespace logbook {
namespace {

using xbase::Symbol;
using xbase::Value;

class SearchEditWindowTest : public testing::SearchEditTest {};

TEST_F(SearchEditWindowTest, ARealSearchOpensTheEditorAndClosingHandsBackTheStart) {
  SEARCHEDIT* w = search(1, 120);
  ASSERT_NE(w, nullptr);
  const std::uint32_t count = w->server()->lastRec();
  EXPECT_EQ(w->recordCount(), count);
  EXPECT_GE(count, 119u);
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("SKIPNEXT")));
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("SKIPNEXT")));
  EXPECT_EQ(w->caption(), lang::textOr(1240, "SearchEdit") + std::string(10, ' ') +
                              "Record: 3 of " + std::to_string(count));
  for (const char* on : {"_LE_LISTEN_PRINT", "_LE_STRAHLENWORLD", "_LE_KREISEDL", "_LE_EUROLOC",
                         "_LE_CALLBOOK", "_QSL_DRUCK_ALL", "_QSL_MULTI_DRUCK_MARKED"})
    EXPECT_TRUE(itemEnabled(*w, on)) << on;
  for (const char* off : {"DATENSATZSUCHE", "_LE_FINDCALLBOOK"})
    EXPECT_FALSE(itemEnabled(*w, off)) << off;

  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("TAB2")));
  EXPECT_TRUE(w->formPage()->isVisible());
  EXPECT_TRUE(w->formPage()->control("PREFIX")->hasFocus());
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("TAB1")));
  EXPECT_TRUE(w->gridPage()->isVisible());
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("TAB2")));
  EXPECT_TRUE(w->formPage()->control("PREFIX")->hasFocus());

  gui::Window* start = searchWindow()->control("LS_START");
  EXPECT_FALSE(start->isEnabled());
  w->PUSH_NOTIZ();
  w->_FINDREPLACE();
  ASSERT_NE(driver.find(Symbol("SENOTIZ")), nullptr);
  ASSERT_NE(driver.find(Symbol("FAR")), nullptr);
  ASSERT_TRUE(driver.close(*w));
  EXPECT_EQ(driver.find(Symbol("SENOTIZ")), nullptr);
  EXPECT_EQ(driver.find(Symbol("FAR")), nullptr);
  EXPECT_EQ(driver.find(Symbol("SEARCHEDIT")), nullptr);
  EXPECT_TRUE(start->isEnabled());
  auto ini = framework::GETGLOBAL(Symbol("VELMARINIFILE")).objectAs<framework::INIFILE>();
  ASSERT_NE(ini, nullptr);
  EXPECT_FALSE(ini->getString("WindowPos", "SearchEdit").empty());
}

TEST_F(SearchEditWindowTest, TheGridsContextMenuReachesTheEditor) {
  SEARCHEDIT* w = search(1, 6);
  ASSERT_NE(w, nullptr);
  grid::Grid& g = *w->grid();
  driver.expectContextMenu({Symbol("_BROWSERCOLOR"), {}});
  driver.expectDialog(Symbol("K_BROWSERCOLOR"), gui::test::Driver::endWith(0));
  ASSERT_TRUE(driver.click(g, {g.openColumns()[0]->width + 10, g.size().height - 30}, true));
  driver.drain();
  EXPECT_TRUE(driver.expectationsMet());
}

TEST_F(SearchEditWindowTest, ACaptionClickRetargetsTheFindWindowWithoutSorting) {
  SEARCHEDIT* w = search(1, 6);
  ASSERT_NE(w, nullptr);
  w->_FINDREPLACE();
  gui::Window* far = driver.find(Symbol("FAR"));
  ASSERT_NE(far, nullptr);
  framework::BRWBBROWSER& g = *w->grid();
  grid::Column* mode = g.findColumn(Symbol("MODE"));
  ASSERT_NE(mode, nullptr);
  int x = -1;
  for (const grid::ColumnSpan& span : g.visibleColumns())
    if (span.index + 1 == g.positionOf(*mode)) x = span.x;
  ASSERT_GE(x, 0);
  const std::vector<grid::RowId> before = [&] {
    std::vector<grid::RowId> ids;
    for (const auto& row : g.rows()) ids.push_back(row.id);
    return ids;
  }();
  // The driver counts y from the bottom edge.
  ASSERT_TRUE(
      driver.click(g, {x + mode->width / 2, g.canvasArea().height - g.captionHeight() / 2}));
  driver.drain();
  EXPECT_TRUE(far->caption().ends_with(mode->caption)) << far->caption();
  std::vector<grid::RowId> after;
  for (const auto& row : g.rows()) after.push_back(row.id);
  EXPECT_EQ(after, before);
}

TEST_F(SearchEditWindowTest, AGridEditReachesTheLogWithoutUndoingAnotherWindowsChange) {
  SEARCHEDIT* w = search(1, 20);
  ASSERT_NE(w, nullptr);
  // Result record 4 came from log record 4; another window renames its operator meanwhile.
  ASSERT_EQ(result(*w, 4, "QSONBR"), "4");
  changeLog(4, "OP_NAME", "Hans");
  editCell(*w, 4, "BEM", "new remark");
  EXPECT_EQ(stored(4, "BEM"), "new remark");
  EXPECT_EQ(stored(4, "OP_NAME"), "Hans");
  EXPECT_EQ(stored(5, "BEM"), "remark");
  // FREQ takes BAND along, in the result and in the log.
  editCell(*w, 6, "FREQ", "14.195");
  EXPECT_EQ(result(*w, 6, "BAND"), "20");
  EXPECT_EQ(stored(6, "FREQ"), "14.195");
  EXPECT_EQ(stored(6, "BAND"), "20");
  // A cell still being edited when the window closes reaches the log too.
  framework::BRWBBROWSER& g = *w->grid();
  ASSERT_TRUE(g.goToRecord(5));
  ASSERT_TRUE(g.setCurrentColumn(g.positionOf(*g.findColumn(Symbol("BEM")))));
  ASSERT_TRUE(g.beginEdit());
  g.editor()->setText("typed at the close");
  ASSERT_TRUE(driver.close(*w));
  EXPECT_EQ(stored(5, "BEM"), "typed at the close");
}

TEST_F(SearchEditWindowTest, AQsoThatLeftItsPlaceInTheLogIsNotWrittenAndThatIsSaidOnce) {
  SEARCHEDIT* w = search(1, 20);
  ASSERT_NE(w, nullptr);
  // As after a sort: other QSOs stand at records 7 and 8 now.
  changeLog(7, "CALLSIGN", "OTHER1");
  changeLog(8, "AZEIT", "23:59");
  driver.expectMessageBox({.text = "sorted"});
  editCell(*w, 7, "BEM", "lost");
  editCell(*w, 8, "BEM", "lost too");
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(driver.messageBoxes().size(), 1u);
  EXPECT_EQ(stored(7, "BEM"), "remark");
  EXPECT_EQ(stored(8, "BEM"), "remark");
  // A change of the QSO's own callsign moves its link along.
  editCell(*w, 9, "CALLSIGN", "NEW1");
  editCell(*w, 9, "BEM", "still linked");
  EXPECT_EQ(stored(9, "CALLSIGN"), "NEW1");
  EXPECT_EQ(stored(9, "BEM"), "still linked");
}

TEST_F(SearchEditWindowTest, ALockedLogRecordTakesTheChangeWithTheNextOne) {
  SEARCHEDIT* w = search(1, 20);
  ASSERT_NE(w, nullptr);
  {
    table::WorkArea other;
    other.use(folder / "VELMARW.DBF", "", table::OpenOptions{true, false});
    ASSERT_TRUE(other.rlock(3));
    driver.expectMessageBox({.text = "locked"});
    editCell(*w, 3, "BEM", "first");
    EXPECT_TRUE(driver.expectationsMet());
    EXPECT_EQ(stored(3, "BEM"), "remark");
  }
  editCell(*w, 3, "OP_NAME", "Otto");
  EXPECT_EQ(stored(3, "BEM"), "first");
  EXPECT_EQ(stored(3, "OP_NAME"), "Otto");
}

TEST_F(SearchEditWindowTest, DeleteAndRecallToggleTheResultAndTheLogRecord) {
  SEARCHEDIT* w = search(1, 20);
  ASSERT_NE(w, nullptr);
  w->server()->goTo(2);
  driver.expectMessageBox({.text = lang::text(2229)});
  w->PUSH_DELETE();
  EXPECT_TRUE(w->server()->deleted());
  EXPECT_TRUE(deletedInLog(2));
  driver.expectMessageBox({.text = lang::text(2228)});
  w->PUSH_DELETE();
  EXPECT_FALSE(w->server()->deleted());
  EXPECT_FALSE(deletedInLog(2));
  EXPECT_TRUE(driver.expectationsMet());
}

// A delete or recall that a lock of another window kept from the log is said to follow with the
// next change or at the close, and it does: the log's QSO is deleted, or stays live, as the result
// shows it; still locked at the close, the operator is told that the log kept its state.
TEST_F(SearchEditWindowTest, ADeleteKeptFromTheLogByALockFollowsLater) {
  SEARCHEDIT* w = search(1, 20);
  ASSERT_NE(w, nullptr);
  table::DbServer& s = *w->server();
  {
    // One window a lock.
    std::array<table::WorkArea, 3> others;
    for (std::size_t i = 0; i < others.size(); ++i) {
      others[i].use(folder / "VELMARW.DBF", "", table::OpenOptions{true, false});
      ASSERT_TRUE(others[i].rlock(std::uint32_t(2 * i + 2)));
    }
    for (std::uint32_t r : {2u, 4u, 6u}) {
      s.goTo(r);
      driver.expectMessageBox({.text = "locked"});
      driver.expectMessageBox({.text = lang::text(2229)});
      w->PUSH_DELETE();
      EXPECT_TRUE(driver.expectationsMet()) << r;
      EXPECT_TRUE(s.deleted());
      EXPECT_FALSE(deletedInLog(r));
    }
    // Deleted and recalled while locked: the log's QSO was never deleted.
    s.goTo(6);
    driver.expectMessageBox({.text = lang::text(2228)});
    w->PUSH_DELETE();
    EXPECT_TRUE(driver.expectationsMet());
  }
  // With the next change of the QSO.
  editCell(*w, 2, "BEM", "next change");
  EXPECT_EQ(stored(2, "BEM"), "next change");
  EXPECT_TRUE(deletedInLog(2));
  // At the close, without a further change; one still locked then is reported.
  table::WorkArea other;
  other.use(folder / "VELMARW.DBF", "", table::OpenOptions{true, false});
  ASSERT_TRUE(other.rlock(8));
  s.goTo(8);
  driver.expectMessageBox({.text = "locked"});
  driver.expectMessageBox({.text = lang::text(2229)});
  w->PUSH_DELETE();
  driver.expectMessageBox({.text = "only in the search result"});
  ASSERT_TRUE(driver.close(*w));
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_TRUE(deletedInLog(4));
  EXPECT_FALSE(deletedInLog(6));
  EXPECT_FALSE(deletedInLog(8));
  for (std::uint32_t r : {1u, 3u, 5u, 7u}) EXPECT_FALSE(deletedInLog(r)) << r;
}

// The export walks the result without the editor being told of each record: the LoTW state it
// marks on a QSO whose log record another window holds is said to follow, and reaches the log at
// the close.
TEST_F(SearchEditWindowTest, AnExportsLotwMarkKeptFromTheLogByALockFollowsAtTheClose) {
  SEARCHEDIT* w = search(1, 6);
  ASSERT_NE(w, nullptr);
  {
    table::WorkArea other;
    other.use(folder / "VELMARW.DBF", "", table::OpenOptions{true, false});
    ASSERT_TRUE(other.rlock(4));
    driver.expectDialog(Symbol("EDIT_MARK"), [&](gui::DialogWindow& dialog) {
      auto& d = dynamic_cast<EDIT_MARK&>(dialog);
      dynamic_cast<gui::RadioButton*>(d.control("LE_MARK_TEXT_RB"))->press();
      dynamic_cast<gui::CheckBox*>(d.control("LE_MARK_LOTW_U"))->setValue(Value(true));
      driver.expectMessageBox({.text = "locked"});
      d.buttonClick(*d.control("LE_MARK_START_PB"));
    });
    w->_LE_LISTEN_FILE();
    EXPECT_TRUE(driver.expectationsMet());
    EXPECT_EQ(stored(4, "LOTW_STATE"), "");
  }
  for (std::uint32_t r : {1u, 2u, 3u, 5u, 6u}) EXPECT_EQ(stored(r, "LOTW_STATE"), "U") << r;
  ASSERT_TRUE(driver.close(*w));
  EXPECT_EQ(stored(4, "LOTW_STATE"), "U");
}

// A card received for a QSO logged by its band alone (no frequency) or with its frequency in kHz
// by another program, entered on the form page, counts on the QSO's band in the spot windows'
// worked and confirmed status.
TEST_F(SearchEditWindowTest, AQsoWithoutFrequencyIsConfirmedOnItsBandForTheSpots) {
  struct Case {
    std::uint32_t record;
    const char *freq, *dxcc;
  };
  const Case cases[] = {{2, "", "ZZ9"}, {3, "14074", "ZZ8"}};
  {
    table::WorkArea log;
    log.use(folder / "VELMARW.DBF", "", table::OpenOptions{true, false});
    for (const Case& c : cases) {
      log.goTo(c.record);
      ASSERT_TRUE(log.rlock(c.record));
      log.fieldPut("FREQ", Value(c.freq));
      log.fieldPut("BAND", Value(20.0));
      log.fieldPut("DXCC", Value(c.dxcc));
      log.fieldPut("EQSL", Value(" "));
      log.commit();
      log.unlock();
    }
  }
  ASSERT_TRUE(shell::CREATEPACKETDXCC(shell.get(), true));
  auto status = [&](const char* dxcc) {
    table::WorkArea pack;
    pack.use(folder / "PACKDXCC.DBF", "", table::OpenOptions{true, true});
    for (std::uint32_t r = 1; r <= pack.lastRec(); ++r) {
      pack.goTo(r);
      if (xbase::TRIM(pack.fieldGet("DXCC").asString()) == dxcc)
        return pack.fieldGet("B20").asString();
    }
    return std::string();
  };
  SEARCHEDIT* w = search(1, 6);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("TAB2")));
  auto* eqsl = dynamic_cast<gui::Edit*>(w->formPage()->control("EQSL"));
  ASSERT_TRUE(eqsl);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dxcc);
    const std::string worked = status(c.dxcc);
    ASSERT_EQ(worked.size(), 2u);
    EXPECT_EQ(worked[0], '0');  // nothing confirmed
    w->server()->goTo(c.record);
    eqsl->setFocus();
    eqsl->setText("R");
    eqsl->setValueChanged(true);
    w->formPage()->control("BEM")->setFocus();
    EXPECT_EQ(stored(c.record, "EQSL"), "R");
    EXPECT_EQ(stored(c.record, "BAND"), "20");
    EXPECT_EQ(status(c.dxcc), std::string(1, worked[1]) + worked[1]);
  }
}

TEST_F(SearchEditWindowTest, DeleteAllTogglesEveryRecordAndWritesTheQslLetters) {
  SEARCHEDIT* w = search(6, 8);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->server()->lastRec(), 3u);
  deletedBeforeSearch(*w, 3, 8);
  w->server()->goTo(1);
  w->_LE_MARK();
  EXPECT_EQ(w->markCount(), 1u);
  // A QSL letter set in the result without a write of its own, as a label run does.
  w->server()->goTo(2);
  w->rememberCurrent();
  w->server()->fieldPut(Value("GQSL"), Value("J"));
  driver.expectMessageBox({.text = "3"}, gui::IDYES);
  w->PUSH_DELETE_ALL();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_TRUE(deletedInLog(6));
  EXPECT_TRUE(deletedInLog(7));
  EXPECT_FALSE(deletedInLog(8));
  EXPECT_EQ(w->markCount(), 0u);
  EXPECT_EQ(w->server()->recNo(), 1u);
  EXPECT_EQ(stored(6, "SQSL"), "M");
  EXPECT_EQ(stored(7, "GQSL"), "J");
}

TEST_F(SearchEditWindowTest, TheLotwStateIsWrittenAloneAndADeletedQsoStaysDeleted) {
  SEARCHEDIT* w = search(6, 8);
  ASSERT_NE(w, nullptr);
  deletedBeforeSearch(*w, 3, 8);
  table::DbServer& s = *w->server();
  s.goTo(3);
  ASSERT_TRUE(s.deleted());
  w->rememberCurrent();
  s.fieldPut(Value("LOTW_STATE"), Value("U"));
  s.fieldPut(Value("BEM"), Value("not yet"));
  w->UPDATELOGFILELOTW();
  EXPECT_EQ(stored(8, "LOTW_STATE"), "U");
  EXPECT_EQ(stored(8, "BEM"), "remark");
  w->UPDATELOGFILE();
  EXPECT_EQ(stored(8, "BEM"), "not yet");
  EXPECT_TRUE(deletedInLog(8));
}

TEST_F(SearchEditWindowTest, MarksCountOnlyWhatThisWindowSet) {
  SEARCHEDIT* w = search(1, 6);
  ASSERT_NE(w, nullptr);
  table::DbServer& s = *w->server();
  // Record 3 holds "M" from before: unmarking it leaves the count at 0.
  s.goTo(3);
  w->_LE_MARK();
  EXPECT_EQ(result(*w, 3, "SQSL"), "");
  EXPECT_EQ(w->markCount(), 0u);
  // "#" of the log editor becomes "M"; marking twice gives the count back.
  s.goTo(5);
  w->_LE_MARK();
  EXPECT_EQ(result(*w, 5, "SQSL"), "M");
  EXPECT_EQ(stored(5, "SQSL"), "M");
  s.goTo(1);
  w->_LE_MARK();
  w->_LE_MARK();
  EXPECT_EQ(w->markCount(), 1u);
  // A first-column edit toggles the mark instead of editing.
  framework::BRWBBROWSER& g = *w->grid();
  ASSERT_TRUE(g.goToRecord(2));
  ASSERT_TRUE(g.setCurrentColumn(1));
  EXPECT_FALSE(g.beginEdit());
  EXPECT_EQ(stored(2, "SQSL"), "M");
  EXPECT_EQ(w->markCount(), 2u);
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("_LE_UNMARK")));
  EXPECT_EQ(w->markCount(), 0u);
  for (std::uint32_t r : {2u, 5u}) EXPECT_EQ(stored(r, "SQSL"), "") << r;
}

TEST_F(SearchEditWindowTest, FindAndReplaceWorkOnTheColumnAndReachTheLog) {
  changeLog(1, "MODE", "SSTV");
  changeLog(2, "MODE", "LSB");
  changeLog(3, "MODE", "USB");
  changeLog(4, "MODE", "CW");
  SEARCHEDIT* w = search(1, 6);
  ASSERT_NE(w, nullptr);
  framework::BRWBBROWSER& g = *w->grid();
  auto matches = [&](const std::string& text, bool prefix) {
    std::vector<std::uint32_t> found;
    if (!w->SRCHLOG(text, "F", false, prefix)) return found;
    do found.push_back(w->server()->recNo());
    while (w->SRCHLOG(text, "N", false, prefix));
    return found;
  };
  ASSERT_TRUE(g.setCurrentColumn(g.positionOf(*g.findColumn(Symbol("MODE")))));
  EXPECT_EQ(matches("SS", true), (std::vector<std::uint32_t>{1, 5, 6}));
  EXPECT_EQ(matches("SB", false), (std::vector<std::uint32_t>{2, 3, 5, 6}));
  for (const char* refused : {"BAND", "QSONBR"})
    if (grid::Column* c = g.findColumn(Symbol(refused))) {
      ASSERT_TRUE(g.setCurrentColumn(g.positionOf(*c)));
      EXPECT_FALSE(w->REPLLOG("2", "3", false, true)) << refused;
    }
  ASSERT_TRUE(g.setCurrentColumn(g.positionOf(*g.findColumn(Symbol("DATUM")))));
  driver.expectMessageBox({.text = "6"}, gui::IDYES);
  EXPECT_TRUE(w->REPLALLLOG("2004", "2005", false, true));
  EXPECT_TRUE(driver.expectationsMet());
  for (std::uint32_t r = 1; r <= 6; ++r) EXPECT_EQ(stored(r, "DATUM").substr(0, 4), "2005") << r;
  EXPECT_EQ(stored(7, "DATUM").substr(0, 4), "2004");
}

// What an operator may do while the progress bar of a replace-all run lets the messages through:
// close the result editor, or press another button of the find window.
class MidRunProbe : public gui::Window {
 public:
  static constexpr std::uint32_t kLook = gui::WM_USER + 79;
  MidRunProbe(gui::test::Driver& driver, SEARCHEDIT& editor) : driver_(driver), editor_(editor) {}
  std::int64_t dispatch(const gui::Message& m) override {
    if (m.msg != kLook) return gui::Window::dispatch(m);
    if (!driver_.find(Symbol("DLGPROGRESS"))) return 0;
    seen = true;
    found = editor_.SRCHLOG("2004", "F", false, true);
    closed = driver_.close(editor_);
    return 0;
  }
  bool seen = false, found = true, closed = true;

 private:
  gui::test::Driver& driver_;
  SEARCHEDIT& editor_;
};

// Closed under its own run, the editor took its result and its link to the log away from the
// walk and the program fell over; it stays open until the run is done, every QSO of the result
// is replaced in the log, and a search meanwhile does not move the result.
TEST_F(SearchEditWindowTest, TheEditorStaysOpenWhileItsReplaceAllRuns) {
  SEARCHEDIT* w = search(1, 6);
  ASSERT_NE(w, nullptr);
  framework::BRWBBROWSER& g = *w->grid();
  ASSERT_TRUE(g.setCurrentColumn(g.positionOf(*g.findColumn(Symbol("DATUM")))));
  auto probe = gui::create<MidRunProbe>(driver, *w);
  driver.expectMessageBox({.text = "6"}, gui::IDYES);
  driver.post(*probe, MidRunProbe::kLook);
  EXPECT_TRUE(w->REPLALLLOG("2004", "2005", false, true));
  EXPECT_TRUE(driver.expectationsMet());
  ASSERT_TRUE(probe->seen);
  EXPECT_FALSE(probe->found);
  EXPECT_FALSE(probe->closed);
  EXPECT_EQ(driver.messageBoxes().size(), 1u);  // nothing skipped, nothing moved
  for (std::uint32_t r = 1; r <= 6; ++r) EXPECT_EQ(stored(r, "DATUM").substr(0, 4), "2005") << r;
  EXPECT_TRUE(driver.close(*w));
}

TEST_F(SearchEditWindowTest, TheFormPageWritesTheBandOfALeftFrequencyToTheLog) {
  SEARCHEDIT* w = search(1, 6);
  ASSERT_NE(w, nullptr);
  w->server()->goTo(2);
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("TAB2")));
  TABSEARCHEDITFORM& form = *w->formPage();
  auto* freq = dynamic_cast<gui::Edit*>(form.control("FREQ"));
  ASSERT_TRUE(freq);
  freq->setFocus();
  freq->setText("14.195");
  freq->setValueChanged(true);
  form.control("BEM")->setFocus();
  EXPECT_EQ(result(*w, 2, "BAND"), "20");
  EXPECT_EQ(stored(2, "FREQ"), "14.195");
  EXPECT_EQ(stored(2, "BAND"), "20");
}

TEST_F(SearchEditWindowTest, TheNotesWindowKeepsItsCallsignAndAnEmptySaveKeepsTheNote) {
  makeNotes({{"DL1ABC", "old friend"}});
  changeLog(1, "CALLSIGN", "DL1ABC");
  changeLog(1, "PREFIX", "EA8/");
  SEARCHEDIT* w = search(1, 6);
  ASSERT_NE(w, nullptr);
  // Result record 1 is EA8/DL1ABC, record 8 of the log plain DL1ABC: one note.
  w->server()->goTo(1);
  w->PUSH_NOTIZ();
  auto* notes = dynamic_cast<SENOTIZ*>(driver.find(Symbol("SENOTIZ")));
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(notes->editorText(), "old friend");
  EXPECT_FALSE(w->control("PUSH_NOTIZ")->isEnabled());
  w->server()->goTo(4);
  EXPECT_EQ(xbase::TRIM(notes->noteCall()), "DL1ABC");
  dynamic_cast<gui::Edit*>(notes->control("SENOTIZ_MLE"))->setText("");
  notes->SENOTIZ_PB();
  EXPECT_EQ(data::readQsoNote("DL1ABC"), "old friend");
  ASSERT_TRUE(driver.close(*notes));
  EXPECT_TRUE(w->control("PUSH_NOTIZ")->isEnabled());
}

}  // namespace
}  // namespace logbook

namespace logbook {
namespace {

constexpr const char* kListForm = R"(report title="List"
source name=Vel_Srch
variable name=myCALL
band title height=10
  field at=0,0 size=190,8 expr="'Call=' + myCall + '|'"
band detail height=5
  field at=0,0 size=40,5 expr="CALLSIGN"
)";

class SearchEditListTest : public testing::SearchEditTest {
 protected:
  // The texts the preview of a run of the list print on `form` paints on its first page.
  std::string printList(SEARCHEDIT& w, const std::string& form) {
    std::string text;
    driver.expectFileDialog({form});
    driver.expectDialog(Symbol("RPPREVIEW"), [&](gui::DialogWindow& d) {
      EXPECT_EQ(d.caption(), "VELMAR Report");
      d.setRect({0, 0, 800, 1200});
      gui::RecordingCanvas canvas({800, 1200});
      d.invalidate();
      d.paintTo(canvas);
      for (const gui::Op& op : canvas.ops()) {
        if (!op.text.empty()) text += op.text + "\n";
        for (const gui::TextLine& line : op.lines) text += line.text + "\n";
      }
      d.endDialog(gui::IDCANCEL);
    });
    EXPECT_TRUE(driver.chooseMenuItem(w, Symbol("_LE_LISTEN_PRINT")));
    EXPECT_TRUE(driver.expectationsMet());
    return text;
  }
};

TEST_F(SearchEditListTest, TheListPrintsEveryQsoUntilMarksAreSetHere) {
  settings::definitions().DEF_CALL = "DL1ABC";
  folder.write("LOG_FORM/list.rpt", kListForm);
  const std::string form = folder / "LOG_FORM/list.rpt";
  SEARCHEDIT* w = search(1, 6);
  ASSERT_NE(w, nullptr);
  // Record 3 holds "M" from before the window opened: it filters nothing.
  std::string text = printList(*w, form);
  EXPECT_NE(text.find("Call=DL1ABC|"), std::string::npos) << text;
  for (const char* call : {"DL1ABC", "F5AA", "DK2AB", "G3ABC"})
    EXPECT_NE(text.find(std::string(call) + "\n"), std::string::npos) << call;
  w->server()->goTo(2);
  w->_LE_MARK();
  // Now the marked records print: the one marked here and record 3 with its earlier "M".
  text = printList(*w, form);
  for (const char* call : {"F5AA", "DK2AB"}) EXPECT_NE(text.find(call), std::string::npos) << call;
  for (const char* call : {"DL1ABC", "G3ABC"})
    EXPECT_EQ(text.find(std::string(call) + "\n"), std::string::npos) << call;
}

}  // namespace
}  // namespace logbook

namespace logbook {
namespace {

class SearchEditLayoutTest : public testing::SearchEditTest {};

// Ids, classes and places are checked over every layout; what the window itself decides at its
// open stays here.
TEST_F(SearchEditLayoutTest, TheCallbookButtonsStartGreyAndTheFormFieldsTakeTheirFieldsWidths) {
  SEARCHEDIT* w = search(1, 6);
  ASSERT_NE(w, nullptr);
  for (const char* name : {"PUSH_DELETE", "PUSH_NOTIZ", "PUSH_DELETE_ALL"})
    EXPECT_TRUE(w->layout().control(Symbol(name))->isEnabled()) << name;
  for (const char* name : {"PUSH_CB_ALL", "PUSH_CB_SEL"})
    EXPECT_FALSE(w->layout().control(Symbol(name))->isEnabled()) << name;
  EXPECT_EQ(w->formPage()->layout().entries().size(), 108u);
  const std::pair<const char*, int> limits[] = {
      {"MODE", 8}, {"USCOUNTY", 22}, {"SPEZ", 30}, {"AWARD15", 10}};
  for (const auto& [name, limit] : limits) {
    auto* edit = dynamic_cast<gui::Edit*>(w->formPage()->layout().control(Symbol(name)));
    ASSERT_NE(edit, nullptr) << name;
    EXPECT_EQ(edit->textLimit(), limit) << name;
  }
  w->PUSH_NOTIZ();
  auto* notes = dynamic_cast<SENOTIZ*>(driver.find(Symbol("SENOTIZ")));
  ASSERT_NE(notes, nullptr);
  // A notes window made without a server stays unbound.
  EXPECT_EQ(notes->server(), nullptr);
}

}  // namespace
}  // namespace logbook

namespace logbook {
namespace {

class SearchEditMapTest : public testing::SearchEditTest {
 protected:
  void SetUp() override {
    SearchEditTest::SetUp();
    std::string error;
    ASSERT_TRUE(data::writeMaps(folder.str() + "/",
                                {{"WORLD", "World", 0, 360, -90, 90, "w"},
                                 {"EUROPE", "Europe", 335, 45, 33, 72, "e"},
                                 {"DL", "Germany", 2.5, 19, 46.5, 55.5, "d"}},
                                &error))
        << error;
  }
  // Result records 1 to 10 without a locator and of entity `dxcc`, or each with a locator.
  void setResult(SEARCHEDIT& w, bool locators) {
    table::DbServer& s = *w.server();
    s.suspendNotification();
    for (std::uint32_t r = 1; r <= s.lastRec(); ++r) {
      s.goTo(r);
      s.fieldPut(Value("DXCC"), Value("DL"));
      s.fieldPut(Value("LOCATOR"), Value(locators ? "JO" + std::to_string(30 + r) + "AA" : ""));
    }
    s.commit();
    s.resetNotification();
  }
  // The lines the map window of `command` draws.
  std::size_t linesOf(SEARCHEDIT& w, const char* command) {
    std::size_t lines = 0;
    driver.expectDialog(Symbol("DLGBITMAP"), [&](gui::DialogWindow& d) {
      gui::RecordingCanvas canvas(d.size());
      d.invalidate();
      d.paintTo(canvas);
      lines = canvas.opsOf(gui::OpKind::kLine).size();
      d.endDialog(0);
    });
    EXPECT_TRUE(driver.chooseMenuItem(w, Symbol(command)));
    EXPECT_TRUE(driver.expectationsMet());
    return lines;
  }
};

TEST_F(SearchEditMapTest, AnEntityIsDrawnOnceAndEveryLocatorOnItsOwn) {
  SEARCHEDIT* w = search(1, 11);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->server()->lastRec(), 10u);
  setResult(*w, false);
  EXPECT_EQ(linesOf(*w, "_LE_STRAHLENWORLD"), 1u);
  setResult(*w, true);
  EXPECT_EQ(linesOf(*w, "_LE_STRAHLENEU"), 10u);
  // The circle map marks the same places without lines.
  EXPECT_EQ(linesOf(*w, "_LE_KREISEWORLD"), 0u);
}

TEST_F(SearchEditMapTest, TheCountryTablesPositionWinsOverTheSpecialPrefixes) {
  const auto before = entityPositions(folder.str() + "/");
  ASSERT_TRUE(before.count("DL"));
  {
    table::WorkArea la1n;
    la1n.use(folder / "la1n.dbf", "", table::OpenOptions{false, false});
    ASSERT_TRUE(la1n.append());
    la1n.fieldPut("DXCC", Value("DL"));
    la1n.fieldPut("FIRST_LAND", Value(1.0));
    la1n.fieldPut("BREITE", Value("-33.00"));
    la1n.fieldPut("LAENGE", Value("151.00"));
    ASSERT_TRUE(la1n.append());
    la1n.fieldPut("DXCC", Value("ZZ9"));
    la1n.fieldPut("FIRST_LAND", Value(1.0));
    la1n.fieldPut("BREITE", Value("10.50"));
    la1n.fieldPut("LAENGE", Value("-20.25"));
    // Struck off in the editor while another window held the table: not packed yet.
    ASSERT_TRUE(la1n.append());
    la1n.fieldPut("DXCC", Value("ZZ8"));
    la1n.fieldPut("FIRST_LAND", Value(1.0));
    la1n.fieldPut("BREITE", Value("11.00"));
    la1n.fieldPut("LAENGE", Value("-21.00"));
    la1n.deleteRecord();
  }
  const auto after = entityPositions(folder.str() + "/");
  EXPECT_EQ(after.at("DL"), before.at("DL"));
  EXPECT_EQ(after.at("ZZ9"), std::make_pair(10.5, -20.25));
  EXPECT_FALSE(after.count("ZZ8"));
}

TEST_F(SearchEditMapTest, WithoutTheEuropeMapDialogItsCommandsSaySo) {
  SEARCHEDIT* w = search(1, 3);
  ASSERT_NE(w, nullptr);
  for (const char* command : {"_LE_EUROLOC", "_LE_EUROSTRAHLEN"}) {
    driver.expectMessageBox({.text = lang::text(3060)});
    EXPECT_TRUE(driver.chooseMenuItem(*w, Symbol(command)));
    EXPECT_TRUE(driver.expectationsMet()) << command;
  }
}

}  // namespace
}  // namespace logbook

namespace logbook {
namespace {

class SearchEditRouteTest : public testing::SearchEditTest {};

TEST_F(SearchEditRouteTest, TheManagerComesBeforeTheHomeCallBeforeTheQsosOwnDxcc) {
  SEARCHEDIT* w = search(1, 3);
  ASSERT_NE(w, nullptr);
  const std::string path = folder / "qsl_sort.dbf";
  ASSERT_TRUE(table::createTable(path, {{"PREFIX", 'C', 8},
                                        {"CALLSIGN", 'C', 10},
                                        {"DXCC", 'C', 5},
                                        {"QSLMGR", 'C', 8},
                                        {"DATUM", 'D', 8},
                                        {"DXCCMGR", 'C', 5}}));
  table::DbServer work;
  work.init(Value(path), Value(false));
  const std::array<const char*, 4> rows[] = {
      {"EA8", "DL1ABC", "EA8", ""}, {"EA8", "DL1ABC", "EA8", "W1AW"}, {"", "EA8XX", "EA8", "0000"}};
  for (const auto& [prefix, call, dxcc, manager] : rows) {
    work.append();
    work.fieldPut(Value("PREFIX"), Value(prefix));
    work.fieldPut(Value("CALLSIGN"), Value(call));
    work.fieldPut(Value("DXCC"), Value(dxcc));
    work.fieldPut(Value("QSLMGR"), Value(manager));
    work.fieldPut(Value("DATUM"), Value(xbase::Date::fromYmd(2021, 3, 1)));
  }
  xbase::send(*w, Symbol("DXCCQSLMGR"), {Value::checked(work)});
  std::vector<std::string> routes;
  for (work.goTop(); !work.eof(); work.skip(1))
    routes.push_back(xbase::TRIM(work.fieldGet(Value("DXCCMGR")).asString()));
  EXPECT_EQ(routes, (std::vector<std::string>{"DL", "K", "EA8"}));
}

}  // namespace
}  // namespace logbook

namespace logbook {
namespace {

class SearchEditDatedRouteTest : public testing::SearchEditTest {};

// The shipped reference tables as of each QSO's date: a dated record before and after its change,
// and the former-USSR prefixes of QSOs before 1994.
TEST_F(SearchEditDatedRouteTest, TheRouteTakesTheRecordValidOnTheQsoDate) {
  SEARCHEDIT* w = search(1, 3);
  ASSERT_NE(w, nullptr);
  const std::string path = folder / "qsl_sort.dbf";
  ASSERT_TRUE(table::createTable(path, {{"PREFIX", 'C', 8},
                                        {"CALLSIGN", 'C', 10},
                                        {"DXCC", 'C', 6},
                                        {"QSLMGR", 'C', 8},
                                        {"DATUM", 'D', 8},
                                        {"DXCCMGR", 'C', 6}}));
  struct Case {
    const char *prefix, *call, *manager;
    xbase::Date date;
    const char* route;
  };
  const Case cases[] = {
      {"", "F5AA", "Y24ABC", xbase::Date::fromYmd(1990, 10, 2), "Y2"},
      {"", "F5AA", "Y24ABC", xbase::Date::fromYmd(1990, 10, 3), "DL"},
      {"EA8", "OK1ABC", "", xbase::Date::fromYmd(1992, 12, 31), "OK/OL"},
      {"EA8", "OK1ABC", "", xbase::Date::fromYmd(1993, 1, 1), "OK"},
      {"EA8", "UL7ABC", "", xbase::Date::fromYmd(1990, 6, 1), "UN"},
      {"", "EA8XX", "UA9ABC", xbase::Date::fromYmd(1994, 1, 1), "UA9"},
  };
  table::DbServer work;
  work.init(Value(path), Value(false));
  for (const Case& c : cases) {
    work.append();
    work.fieldPut(Value("PREFIX"), Value(c.prefix));
    work.fieldPut(Value("CALLSIGN"), Value(c.call));
    work.fieldPut(Value("DXCC"), Value("EA8"));
    work.fieldPut(Value("QSLMGR"), Value(c.manager));
    work.fieldPut(Value("DATUM"), Value(c.date));
  }
  xbase::send(*w, Symbol("DXCCQSLMGR"), {Value::checked(work)});
  work.goTop();
  for (const Case& c : cases) {
    EXPECT_EQ(xbase::TRIM(work.fieldGet(Value("DXCCMGR")).asString()), c.route)
        << c.call << " " << c.manager << " " << xbase::DTOS(c.date);
    work.skip(1);
  }
}

}  // namespace
}  // namespace logbook
