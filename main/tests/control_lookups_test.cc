// Every window class the program registers, made as the shell's commands make them on a program
// folder as the first start fills it, shown and closed again, with a record of its look-ups
// open: each control a window's code looks up by name or id on the way must be in the window's
// own table. A look-up of a control its table lacks finds nothing, and the code that wanted it
// does nothing in the program.
#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <set>
#include <string_view>

#include "main/program_classes.h"
#include "platform/gui/dialog_window.h"
#include "platform/gui/lookup_misses.h"
#include "platform/gui/message_box.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "shell/tests/program_fixture.h"

namespace {

using xbase::Symbol;

// Look-ups by code that several tables share, of controls only some of those tables hold.
struct SharedLookup {
  std::string_view layout;
  std::string_view control;
  std::string_view why;
};
constexpr SharedLookup kSharedLookups[] = {
    {"LogRestCF_vo", "LOGBKFILERBGRP",
     "the conflict dialog has the backup dialogs' base but not their kind group; it answers "
     "kind 1"},
    {"PktNewCall_vo", "DXWORKEDCALLPB", "the spot lists' base greys the main list's buttons"},
    {"PktNewCall_vo", "SHOWDXCCSTATUSPB", "the spot lists' base greys the main list's buttons"},
    {"PktNewCall_vo", "PUTCALLTOWINDOWPB", "the spot lists' base greys the main list's buttons"},
};

// Links to a rig program or daemon: their tables are empty, and making one reaches for the
// program or for the daemon's port, whose answer comes later from a thread of its own.
constexpr std::string_view kNotMade[] = {"RIGCTLDLINK", "TRXMANAGEROLE"};

// What making a window shows on the fixture's folder, which has no transceiver and no DOK list.
struct Shown {
  std::string_view className;
  gui::test::BoxMatch box;
  std::string_view dialog = {};  // a modal dialog it opens instead of a box
};
const Shown kShown[] = {
    {"CATCONTROL", {"Error", "Cannot open port"}},
    {"DOKSUM", {"DOK summary", "dok.dbf"}},
    {"_QSONOTES_DRUCK", {}, "QSONOTIZPRINT"},
};

// The entry of kSharedLookups the miss is; the size of the table when none.
std::size_t sharedLookupOf(const gui::LookupMiss& miss) {
  for (std::size_t i = 0; i < std::size(kSharedLookups); ++i)
    if (Symbol(miss.layout) == Symbol(kSharedLookups[i].layout) &&
        Symbol(miss.control) == Symbol(kSharedLookups[i].control))
      return i;
  return std::size(kSharedLookups);
}

bool isWindowClass(Symbol name) {
  for (int depth = 0; depth < 64 && !name.empty(); ++depth, name = xbase::baseClassOf(name))
    if (name == Symbol("WINDOW")) return true;
  return false;
}

bool notMade(Symbol name) {
  for (std::string_view n : kNotMade)
    if (name == Symbol(n)) return true;
  return false;
}

class ControlLookupsTest : public shell::testing::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    velmar::registerFolderClasses();
    configure("TESTLOG", 3);
    start();
  }

  void expectWhatMakingShows(Symbol name) {
    for (const Shown& s : kShown) {
      if (name != Symbol(s.className)) continue;
      if (s.dialog.empty())
        driver.expectMessageBox(s.box);
      else
        driver.expectDialog(Symbol(s.dialog), gui::test::Driver::endWith(gui::IDCANCEL));
    }
  }

  // Makes the window with the shell as owner and shows it; a modal dialog is cancelled.
  void makeAndShow(Symbol name) {
    expectWhatMakingShows(name);
    driver.run([&] {
      const xbase::Value made = xbase::createInstance(name, {app->shell()->value()});
      xbase::Object* window = made.isObject() ? made.asObject() : nullptr;
      if (!window) return;
      if (auto* d = dynamic_cast<gui::DialogWindow*>(window); d && d->isModal())
        driver.expectDialog(name, gui::test::Driver::endWith(gui::IDCANCEL));
      xbase::sendIfPresent(*window, Symbol("SHOW"));
    });
    driver.drain();
  }
};

TEST_F(ControlLookupsTest, EveryWindowLooksUpOnlyControlsOfItsOwnTable) {
  ASSERT_NE(app->shell(), nullptr);
  std::set<std::size_t> sharedSeen;
  int made = 0;
  for (Symbol name : xbase::registeredClasses()) {
    if (!isWindowClass(name) || notMade(name)) continue;
    gui::LookupMissRecord record;
    makeAndShow(name);
    ++made;
    for (const gui::LookupMiss& miss : record.take()) {
      const std::size_t at = sharedLookupOf(miss);
      if (at < std::size(kSharedLookups))
        sharedSeen.insert(at);
      else
        ADD_FAILURE() << name.name() << " looks up " << miss.control << ", not in its table "
                      << miss.layout;
    }
  }
  EXPECT_GT(made, 100);
  for (std::size_t i = 0; i < std::size(kSharedLookups); ++i)
    EXPECT_TRUE(sharedSeen.count(i))
        << "no window looks up " << kSharedLookups[i].control << " in " << kSharedLookups[i].layout
        << " any more (" << kSharedLookups[i].why << "): drop it from the shared look-ups";
}

}  // namespace
