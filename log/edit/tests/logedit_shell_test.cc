// The log editor among the shell's windows: opened and placed by the shell's command, its
// context-menu commands, the notes editor it opens, the layout question, and an open entry
// window that re-reads its log pages after each cell edit and at the close.
#include "log/edit/logedit.h"

#include <vector>

#include "browse/note_editor.h"
#include "browse/tests/browse_fixture.h"
#include "log/edit/tests/logedit_fixture.h"
#include "platform/grid/edit_control.h"
#include "platform/gui/error_box.h"
#include "platform/gui/test/driver.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/notifications.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "settings/config_file.h"

namespace logbook {
namespace {

using xbase::Symbol;
using xbase::Value;

// The entry window as the log editor sees it: pages whose log servers note the -1 they get.
class EntryStandIn : public gui::Window {
 public:
  // Builds seven pages, numbered from 1, each over a log server of its own. The client added to a
  // server takes its page number by value and pushes it only for code -1, so `heard` tells which
  // pages were asked to re-read and in what order. `heard` is borrowed and has to outlive these
  // clients.
  EntryStandIn(gui::Window* owner, std::vector<int>* heard) : gui::Window(owner, Kind::kChild) {
    for (int n = 1; n <= 7; ++n) {
      auto log = std::make_shared<data::LOG_FILE>(Value(true));
      log->clients().add([n, heard](int code, const Value&) {
        if (code == -1) heard->push_back(n);
      });
      logs_.push_back(log);
      pages.add(Value(std::make_shared<Page>(log)));
    }
  }
  // The name has to match the one SetUp defines the class under, or the GETTABPAGES access would
  // not belong to this window.
  xbase::Symbol className() const override { return Symbol("CALLINPUT"); }
  class Page : public xbase::Object {
   public:
    explicit Page(std::shared_ptr<data::LOG_FILE> log) : log_(std::move(log)) {}
    xbase::Symbol className() const override { return Symbol("TESTENTRYPAGE"); }
    std::shared_ptr<data::LOG_FILE> log_;
  };
  xbase::Array pages;

 private:
  std::vector<std::shared_ptr<data::LOG_FILE>> logs_;
};

class LogEditShellTest : public testing::LogEditTest {
 protected:
  void SetUp() override {
    LogEditTest::SetUp();
    // SERVER hands out a plain pointer; the log stays owned by the page and by the window's
    // `logs_`.
    xbase::defineClass<EntryStandIn::Page>("TESTENTRYPAGE")
        .access("SERVER", [](EntryStandIn::Page& p) -> xbase::Object* { return p.log_.get(); });
    xbase::defineClass<EntryStandIn>("CALLINPUT")
        .inherits("WINDOW")
        .access("GETTABPAGES", [](EntryStandIn& w) { return Value(w.pages); });
  }
  // The entry window is tied to the shell only, as its owner's child and by registration; the log
  // editor is never handed a pointer to it.
  std::shared_ptr<EntryStandIn> openEntry() {
    auto entry = gui::create<EntryStandIn>(shell.get(), &heard);
    shell->REGISTERCHILD(*entry);
    return entry;
  }
  // Page numbers in the order their servers got -1. A test clears it between two steps to judge
  // each alone.
  std::vector<int> heard;
};

TEST_F(LogEditShellTest, TheShellsCommandOpensOneEditorAndItsCloseEnablesTheCommandAgain) {
  ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("_LOGEDIT")));
  auto* w = dynamic_cast<LOGEDIT*>(shell->GETCHILD(Symbol("LOGEDIT")));
  ASSERT_TRUE(w);
  EXPECT_FALSE(driver.chooseMenuItem(*shell, Symbol("_LOGEDIT")));
  // Moved away from where it opened, so that the second editor's origin shows whether the place
  // outlived the close.
  w->setOrigin({40, 30});
  ASSERT_TRUE(driver.close(*w));
  EXPECT_EQ(shell->GETCHILD(Symbol("LOGEDIT")), nullptr);
  ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("_LOGEDIT")));
  auto* again = shell->GETCHILD(Symbol("LOGEDIT"));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->origin(), (gui::Point{40, 30}));
}

TEST_F(LogEditShellTest, TheGridsColourCommandReachesTheEditor) {
  auto w = open();
  grid::Grid& g = grid(*w);
  // Both answers are queued before the click, because the menu and the dialog are met while the
  // click and the drain run.
  driver.expectContextMenu({Symbol("_BROWSERCOLOR"), {}});
  driver.expectDialog(Symbol("K_BROWSERCOLOR"), gui::test::Driver::endWith(0));
  // The point lies 10 past the first column's width and 30 above the grid's lower edge, so it does
  // not hit the first column.
  ASSERT_TRUE(driver.click(g, {g.openColumns()[0]->width + 10, g.size().height - 30}, true));
  driver.drain();
  EXPECT_TRUE(driver.expectationsMet());
}

TEST_F(LogEditShellTest, WhileTheNotesEditorIsOpenItsCommandsAreGrey) {
  auto w = open();
  // The editor opens on the last record; record 1 is the one whose callsign the notes editor must
  // show below.
  w->server()->goTo(1);
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("_LE_NOTIZ")));
  auto* notes = dynamic_cast<browse::LE_NOTIZ*>(driver.find(Symbol("LE_NOTIZ")));
  ASSERT_TRUE(notes);
  EXPECT_EQ(xbase::TRIM(notes->noteCall()), "DL1ABC");
  // The button and the menu item are two ways to the same command, so each is checked.
  EXPECT_FALSE(w->control("PUSH_NOTIZ")->isEnabled());
  EXPECT_FALSE(driver.chooseMenuItem(*w, Symbol("_LE_NOTIZ")));
  // Nor does a call by name open a second one beside it.
  xbase::send(*w, Symbol("PUSH_NOTIZ"));
  ASSERT_TRUE(driver.close(*notes));
  // One close has to leave no LE_NOTIZ behind, which also shows that the call by name opened no
  // second one.
  EXPECT_EQ(driver.find(Symbol("LE_NOTIZ")), nullptr);
  EXPECT_TRUE(w->control("PUSH_NOTIZ")->isEnabled());
  EXPECT_TRUE(driver.chooseMenuItem(*w, Symbol("_LE_NOTIZ")));
}

// A note its memo file cannot give (the file cut after its header): the operator is told, no
// editor is left behind unseen, and the command works again once the file is whole.
TEST_F(LogEditShellTest, ANoteThatCannotBeReadLeavesTheNotesCommandUsable) {
  browse::testing::makeNotesTable(folder, {{"DL1ABC", "sked on 6 m"}});
  const std::string memo = folder / "QSONOTIZ.fpt";
  const std::string whole = os::testing::ScratchFolder::readFile(memo);
  // The table still refers to the note, but with 512 bytes left its block lies past the end of the
  // memo file.
  os::testing::ScratchFolder::writeFile(memo, whole.substr(0, 512));
  auto w = open();
  w->server()->goTo(1);
  driver.expectMessageBox({gui::kErrorBoxTitle, "beyond the end of the memo file"});
  driver.chooseMenuItem(*w, Symbol("_LE_NOTIZ"));
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(driver.find(Symbol("LE_NOTIZ")), nullptr);
  EXPECT_TRUE(w->control("PUSH_NOTIZ")->isEnabled());
  // The file is made whole while the log editor stays open, so the second try has to succeed
  // without reopening the log.
  os::testing::ScratchFolder::writeFile(memo, whole);
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("_LE_NOTIZ")));
  auto* notes = dynamic_cast<browse::LE_NOTIZ*>(driver.find(Symbol("LE_NOTIZ")));
  ASSERT_TRUE(notes);
  EXPECT_EQ(xbase::TRIM(notes->noteCall()), "DL1ABC");
}

TEST_F(LogEditShellTest, AChangedColumnLayoutIsOfferedOnceAtClose) {
  auto w = open();
  // Sets the flag directly instead of moving a column, since only the question at the close is
  // tested.
  grid(*w).setLayoutChanged(true);
  driver.expectMessageBox(gui::test::BoxMatch{lang::textOr(1136, ""), lang::text(1876)}, gui::IDNO);
  ASSERT_TRUE(driver.close(*w));
  EXPECT_TRUE(driver.expectationsMet());
  // The expectation is met by the first box; the count shows that no second one followed.
  EXPECT_EQ(driver.messageBoxes().size(), 1u);
}

TEST_F(LogEditShellTest, AnOpenEntryWindowRereadsItsPagesSevenThenSixAfterEditsAndAtClose) {
  auto entry = openEntry();
  auto w = open();
  framework::BRWBBROWSER& g = grid(*w);
  ASSERT_TRUE(g.goToRecord(1));
  ASSERT_TRUE(toColumn(*w, "BEM"));
  ASSERT_TRUE(g.beginEdit());
  g.editor()->setText("new remark");
  ASSERT_TRUE(g.commitEdit());
  // Comparing the whole list checks the order, 7 before 6, and also that pages 1 to 5 heard no -1
  // and that neither of the two heard it twice.
  EXPECT_EQ(heard, (std::vector<int>{7, 6}));
  EXPECT_EQ(stored(1, "BEM"), "new remark");
  // Emptied so that the next comparison sees only what the close sends.
  heard.clear();
  ASSERT_TRUE(driver.close(*w));
  EXPECT_EQ(heard, (std::vector<int>{7, 6}));
}

}  // namespace
}  // namespace logbook
