// The special-callsign editor on LAS.DBF of a scratch program folder, and what the callsign
// analysis's reader finds after each close.
#include "lists/exact_calls.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "browse/search_box.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "lists/dxcc_choice.h"
#include "lists/lists_classes.h"
#include "platform/grid/edit_control.h"
#include "platform/grid/grid.h"
#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/dbserver.h"
#include "platform/table/table_settings.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"
#include "radio/prefix.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "shell/app.h"

namespace lists {
namespace {

using gui::test::BoxMatch;
using Entries = std::vector<std::pair<std::string, std::string>>;

// Sets up what the editor needs around it: a scratch program folder, the registered window
// classes, an active configuration and its INIFILE in the global store. The helpers look at the
// result from three sides: the window's own server, the table on disk and the look-up of the
// callsign analysis.
class SpecialCallsignTest : public ::testing::Test {
 protected:
  SpecialCallsignTest() {
    os::setProgramFolder(folder.str());
    os::setWorkingFolder(folder.str());
    shell::registerProgramClasses();
    registerListsClasses();
    framework::setActiveConfiguration("Standard");
    // The file carries the name of the configuration made active just before, and it is written
    // before the INIFILE is built on configurationPath().
    folder.write("VelCfg/Standard.cfg", "[velmar_config_general]\nownCallsign=DL1ABC\n");
    framework::SETGLOBAL(
        xbase::Symbol("VELMARINIFILE"),
        xbase::Value(std::make_shared<framework::INIFILE>(settings::configurationPath())));
  }
  ~SpecialCallsignTest() override {
    // Windows go first, while the global store they may read is still filled; only then is the
    // store emptied and the configuration reset.
    gui::destroyAllWindows();
    framework::AXITGLOBAL();
    framework::setActiveConfiguration("");
    os::setProgramFolder("");
  }

  std::shared_ptr<SPECIALCALLSIGN> open() {
    auto w = gui::create<SPECIALCALLSIGN>(nullptr);
    w->show(gui::SW_SHOWNORMAL);
    return w;
  }
  // Every record of LAS.DBF in record order, trimmed.
  Entries records() {
    Entries out;
    table::WorkArea area;
    // A work area of its own, apart from the window's server, so the records are seen as they
    // stand in the file.
    area.use(folder / "LAS.DBF", "", table::OpenOptions{true, true});
    for (area.goTop(); !area.eof(); area.skip())
      out.emplace_back(xbase::TRIM(area.fieldGet("CALLSIGN").asString()),
                       xbase::TRIM(area.fieldGet("DXCC").asString()));
    return out;
  }
  std::optional<std::string> lookUp(const char* call) {
    // Asks the reader the callsign analysis uses, on the same folder, so a test sees whether a
    // saved entry has its effect.
    std::optional<radio::SpecialCallsign> found = radio::findSpecialCall(call, folder.str());
    if (!found) return std::nullopt;
    return found->dxcc;
  }
  void put(SPECIALCALLSIGN& w, const char* call, const char* dxcc) {
    // PUSH_NEW leaves the server on the new record, so the two fieldPut calls below fill that one.
    // The entry is not checked on disk before the window is closed.
    w.PUSH_NEW();
    w.server()->fieldPut(xbase::Value("CALLSIGN"), xbase::Value(call));
    w.server()->fieldPut(xbase::Value("DXCC"), xbase::Value(dxcc));
  }
  // The callsign of the record the window's server stands on, which is how a test sees where a
  // search has moved to.
  std::string callAt(SPECIALCALLSIGN& w) {
    return xbase::TRIM(w.server()->fieldGet(xbase::Value("CALLSIGN")).asString());
  }

  os::testing::ScratchFolder folder;
  gui::test::Driver driver;
};

TEST_F(SpecialCallsignTest, AMissingTableIsCreatedAndAnEmptyOneKeptAsAnEmptyFile) {
  auto w = open();
  // Opening the window is enough to create the table and its index, before anything is entered.
  EXPECT_TRUE(os::fileExists(folder / "LAS.DBF"));
  EXPECT_TRUE(os::fileExists(folder / "LAS.CDX"));
  ASSERT_TRUE(driver.close(*w));
  // The start-up would refill an erased table from the shipped data.
  EXPECT_TRUE(os::fileExists(folder / "LAS.DBF"));
  EXPECT_TRUE(records().empty());
  EXPECT_EQ(lookUp("DL1ABC"), std::nullopt);
  EXPECT_TRUE(driver.expectationsMet());
}

TEST_F(SpecialCallsignTest, SavedEntriesMatchWholeCallsignsAndBlankOnesGoAtTheClose) {
  auto w = open();
  put(*w, "3D2XYZ", "3D2/C");
  w->PUSH_NEW();  // left blank
  put(*w, "DA0HQ", "DL");
  ASSERT_TRUE(driver.close(*w));
  // Three entries were added and two remain: the blank one in the middle is dropped at the close,
  // and the others keep their order.
  EXPECT_EQ(records(), (Entries{{"3D2XYZ", "3D2/C"}, {"DA0HQ", "DL"}}));
  // One character less (3D2XY) or more (3D2XYZA) than the stored callsign must find nothing; a
  // match by prefix would fail here.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"3D2XYZ", "3D2/C"}, {"3D2XY", std::nullopt}, {"3D2XYZA", std::nullopt}, {"DA0HQ", "DL"}};
  for (const auto& [call, dxcc] : cases) EXPECT_EQ(lookUp(call), dxcc) << call;
  EXPECT_TRUE(driver.expectationsMet());
}

TEST_F(SpecialCallsignTest, TheSearchBoxFindsTheFirstCallsignBeginningWithTheText) {
  auto w = open();
  // Entered out of order on purpose: DA2XY comes before DA1AB in the table, yet the search for
  // "da" has to stop at DA1AB, the first in callsign order.
  put(*w, "K1ZZ", "K");
  put(*w, "DA2XY", "DL");
  put(*w, "DA1AB", "DL");
  ASSERT_TRUE(driver.close(*w));
  w = open();
  w->DATENSATZSUCHE();
  // The keys typed below go to whatever has the focus, so the search box must have it first.
  ASSERT_TRUE(w->searchBox()->hasFocus());
  driver.typeKeys("da");
  EXPECT_EQ(callAt(*w), "DA1AB");
  driver.typeKeys("q");
  // No callsign begins with "daq"; the window stays on the last match.
  EXPECT_EQ(callAt(*w), "DA1AB");
  ASSERT_TRUE(driver.close(*w));
}

TEST_F(SpecialCallsignTest, CellsTakeUpperCaseAndTheCaretFollowsTheSelectionSetting) {
  auto w = open();
  put(*w, "DL1ABC", "DL");
  grid::Grid& g = *w->grid();
  // Typed in lower case, stored in upper case.
  for (const auto& [column, typed, field, stored] :
       {std::tuple{1, "3d2xyz", "CALLSIGN", "3D2XYZ"}, std::tuple{2, "3d2/c", "DXCC", "3D2/C"}}) {
    ASSERT_TRUE(g.setCurrentColumn(column));
    ASSERT_TRUE(g.beginEdit());
    // Selects the whole old text, so that the first character typed replaces it instead of being
    // added to it.
    g.editor()->setSelection(0, g.editor()->length());
    for (const char* c = typed; *c; ++c) g.editor()->insert(char32_t(*c));
    ASSERT_TRUE(g.commitEdit());
    EXPECT_EQ(xbase::TRIM(w->server()->fieldGet(xbase::Value(field)).asString()), stored);
  }
  // Closed with the prefix's cell still open: what was typed is kept.
  ASSERT_TRUE(g.beginEdit());
  g.editor()->setSelection(0, g.editor()->length());
  g.editor()->insert(U'k');
  ASSERT_TRUE(driver.close(*w));
  // The open cell held 3D2/C with the whole text selected; typing k replaces it, and the close
  // stores it in upper case.
  EXPECT_EQ(records(), (Entries{{"3D2XYZ", "K"}}));

  settings::definitions().DEF_BRW_SEL_MODE = "3";
  w = open();
  grid::Grid& again = *w->grid();
  ASSERT_TRUE(again.setCurrentColumn(1));
  ASSERT_TRUE(again.beginEdit());
  // With mode "3" the caret stands behind the text with nothing selected: start and end are both
  // 6, the length of 3D2XYZ.
  EXPECT_EQ(again.editor()->selectionStart(), 6u);
  EXPECT_EQ(again.editor()->selectionEnd(), 6u);
  again.cancelEdit();
  // The settings are shared by the whole process, so the mode is set back for the tests that
  // follow.
  settings::definitions().DEF_BRW_SEL_MODE = "1";
  ASSERT_TRUE(driver.close(*w));
}

TEST_F(SpecialCallsignTest, TheDxccChoiceListsTheEntitiesAndADoubleClickWritesOne) {
  // The choice dialog takes its entities from this table, so it is made and filled before the
  // dialog is opened.
  ASSERT_TRUE(table::createTable(folder / "LADXCC.DBF", {{"DXCC", 'C', 5}, {"LAND", 'C', 30}}));
  {
    table::WorkArea area;
    area.use(folder / "LADXCC.DBF", "", table::OpenOptions{false, false});
    for (const auto& [dxcc, land] :
         {std::pair{"DL", "Germany"}, std::pair{"F", "France"}, std::pair{"3D2/C", "Conway"}}) {
      area.append();
      area.fieldPut("DXCC", xbase::Value(dxcc));
      area.fieldPut("LAND", xbase::Value(land));
    }
  }
  auto w = open();
  put(*w, "DL1ABC", "XX");
  grid::Grid& g = *w->grid();
  ASSERT_TRUE(g.setCurrentColumn(2));
  struct Case {
    const char* name;
    bool readOnly;
    const char* choose;  // the entity double-clicked
    const char* before;  // the list's entity when it opens on the cell's value
    const char* after;   // the cell's text
  };
  // The cases build on one another, as each leaves its value in the cell: XX becomes 3D2/C, then
  // F, and the read-only round keeps F although DL is double-clicked. So "before" is empty in the
  // first round, because XX is not in the list.
  const Case cases[] = {{"a value not in the list", false, "3d2/c", "", "3D2/C"},
                        {"an entity in the list", false, "F", "3D2/C", "F"},
                        {"a read-only cell", true, "DL", "F", "F"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(g.beginEdit());
    auto* edit = dynamic_cast<BDXCCEDIT*>(g.editor());
    ASSERT_NE(edit, nullptr);
    edit->readOnly = c.readOnly;
    std::string shown;
    // The handler first notes which entity the list stands on, then moves to the wanted one and
    // double-clicks it.
    driver.expectDialog(xbase::Symbol("DLGDXCCCHOICE"), [&](gui::DialogWindow& d) {
      auto& dialog = static_cast<DLGDXCCCHOICE&>(d);
      shown = dialog.VALUE();
      dialog.SETVALUE(c.choose);
      dialog.CELLDOUBLECLICK({});
    });
    driver.run([&] { edit->openChoice(); });
    EXPECT_EQ(shown, c.before);
    EXPECT_EQ(xbase::TRIM(edit->text()), c.after);
    // The editor is made writable again before the commit, so the flag does not reach past this
    // round.
    edit->readOnly = false;
    ASSERT_TRUE(g.commitEdit());
  }
  ASSERT_TRUE(driver.close(*w));
  EXPECT_EQ(records(), (Entries{{"DL1ABC", "F"}}));
  EXPECT_TRUE(driver.expectationsMet());
}

TEST_F(SpecialCallsignTest, DeletingTheLastEntryPacksTheTableEmpty) {
  auto w = open();
  put(*w, "3D2XYZ", "3D2/C");
  ASSERT_TRUE(driver.close(*w));
  w = open();
  // Answers the question the deletion asks with Yes; it must be announced before PUSH_DELETE.
  driver.expectMessageBox(BoxMatch{"", ""}, gui::IDYES);
  w->PUSH_DELETE();
  EXPECT_TRUE(w->packNeeded());
  // Only the window's own server hides deleted entries.
  EXPECT_TRUE(table::deletedVisible());
  ASSERT_TRUE(driver.close(*w));
  table::WorkArea area;
  area.use(folder / "LAS.DBF", "", table::OpenOptions{true, true});
  // lastRec also counts records that are merely marked as deleted, so 0 proves that the close
  // packed the table.
  EXPECT_EQ(area.lastRec(), 0u);
  area.close();
  EXPECT_EQ(lookUp("3D2XYZ"), std::nullopt);
  EXPECT_TRUE(driver.expectationsMet());
}

}  // namespace
}  // namespace lists
