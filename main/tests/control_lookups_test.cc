// Every window class the program registers, made as the shell's commands make them on a program
// folder as the first start fills it and shown (a modal dialog cancelled), with a record of its
// look-ups open: each control a window's code looks up by name or id on the way must be in the
// window's own tables, and so must each control a method of its class is named for (a click
// reaches the method of the button's name). A look-up of a control its tables lack finds
// nothing, and the code that wanted it does nothing in the program.
#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>

#include "main/program_classes.h"
#include "main/tests/product_sources.h"
#include "platform/gui/dialog_window.h"
#include "platform/gui/layout.h"
#include "platform/gui/layout_registry.h"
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

// What making a window shows on the fixture's folder, which has no transceiver, no packet
// radio port and no DOK list.
struct Shown {
  std::string_view className;
  gui::test::BoxMatch box;
  std::string_view dialog = {};  // a modal dialog it opens instead of a box
};
const Shown kShown[] = {
    {"CATCONTROL", {"Error", "Cannot open port"}},
    {"DOKSUM", {"DOK summary", "dok.dbf"}},
    {"PACKET", {"Error", "Cannot open port"}},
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

std::string upper(std::string_view name) {
  std::string text(name);
  for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return text;
}

// The registration statement that starts at `from`: up to the first ";" outside brackets.
std::string chainAt(const std::string& text, std::size_t from) {
  int depth = 0;
  for (std::size_t i = from; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch == '(' || ch == '{' || ch == '[') ++depth;
    if (ch == ')' || ch == '}' || ch == ']') --depth;
    if (ch == ';' && depth == 0) return text.substr(from, i - from);
  }
  return text.substr(from);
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
    // The packet terminal opens its port as it is made: a device that is not there, never a
    // real one.
    configure("TESTLOG", 3, "[velmar_packet]\nPacketCom=" + folder.str() + "/no-port\n");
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
    SCOPED_TRACE(std::string(name.name()));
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

  // What making each window class (upper case) looked up and which tables it was made with.
  struct Made {
    std::vector<gui::LookupMiss> misses;
    std::set<std::string> controls;  // the names of its tables' controls, upper case
  };
  std::map<std::string, Made> makeEveryWindow() {
    std::map<std::string, Made> made;
    for (Symbol name : xbase::registeredClasses()) {
      if (!isWindowClass(name) || notMade(name)) continue;
      gui::LookupMissRecord record;
      makeAndShow(name);
      Made& m = made[upper(name.name())];
      m.misses = record.take();
      for (const gui::LayoutSpec* table : record.takeBuilt())
        for (const gui::ControlSpec& c : table->controls) m.controls.insert(upper(c.name));
    }
    return made;
  }
};

TEST_F(ControlLookupsTest, EveryWindowLooksUpOnlyControlsOfItsOwnTable) {
  ASSERT_NE(app->shell(), nullptr);
  const std::map<std::string, Made> made = makeEveryWindow();
  EXPECT_GT(made.size(), 100u);
  std::set<std::size_t> sharedSeen;
  for (const auto& [name, m] : made) {
    for (const gui::LookupMiss& miss : m.misses) {
      const std::size_t at = sharedLookupOf(miss);
      if (at < std::size(kSharedLookups))
        sharedSeen.insert(at);
      else
        ADD_FAILURE() << name << " looks up " << miss.control << ", not in its table "
                      << miss.layout;
    }
  }
  for (std::size_t i = 0; i < std::size(kSharedLookups); ++i)
    EXPECT_TRUE(sharedSeen.count(i))
        << "no window looks up " << kSharedLookups[i].control << " in " << kSharedLookups[i].layout
        << " any more (" << kSharedLookups[i].why << "): drop it from the shared look-ups";
}

// A click on a button calls the method of the button's name, so a class that registers a
// method named for a control binds it to that control: the control must be in a table the
// class's window is made with, or the method is never reached by a click.
TEST_F(ControlLookupsTest, EveryMethodNamedForAControlHasItInItsWindowsTables) {
  std::set<std::string> anyControl;
  for (const gui::LayoutSpec* table : gui::registeredLayouts())
    for (const gui::ControlSpec& c : table->controls) anyControl.insert(upper(c.name));
  const std::map<std::string, Made> made = makeEveryWindow();
  static const std::regex definition(R"re(defineClass<[^;]*?>\("([A-Za-z0-9_]+)"\))re");
  static const std::regex method(R"re(\.method\("([A-Za-z0-9_]+)")re");
  int bindings = 0;
  for (const velmar::testing::ProductSource& file : velmar::testing::productSources()) {
    for (std::sregex_iterator d(file.text.begin(), file.text.end(), definition), end; d != end;
         ++d) {
      const auto it = made.find(upper((*d)[1].str()));
      if (it == made.end() || it->second.controls.empty()) continue;
      const std::string chain = chainAt(file.text, d->position(0));
      for (std::sregex_iterator m(chain.begin(), chain.end(), method); m != end; ++m) {
        const std::string member = upper((*m)[1].str());
        if (!anyControl.count(member)) continue;
        ++bindings;
        if (!it->second.controls.count(member))
          ADD_FAILURE() << file.path << ": " << it->first << " binds " << member
                        << ", a control of none of the tables it is made with";
      }
    }
  }
  EXPECT_GT(bindings, 0);
}

}  // namespace
