/*
 * Checks small helpers around windows: finding the shell, screen metrics, centring, read-only
 * switching, listing controls, the enabled state, and whether a call comes from an object's own
 * class. The window tests build short chains of owners and children under a driver, change one
 * thing and compare what the helper reports. Null and destroyed windows are tried on several
 * helpers, which must answer with false, null or an empty list. The CALLFROMSELF tests use a small
 * class tree registered by their own fixture.
 */
#include "framework/window_helpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/app_window.h"
#include "platform/gui/desktop.h"
#include "platform/gui/dialog_window.h"
#include "platform/gui/test/driver.h"
#include "platform/xbase/call_stack.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"

namespace framework {
namespace {

using gui::create;
using gui::Window;
using xbase::Symbol;
using xbase::Value;

class WindowHelpersTest : public ::testing::Test {
 protected:
  // The screen size is shared by the whole process and some tests change it, so it is put back
  // even when a test ends early.
  ~WindowHelpersTest() override { gui::setScreenSize(savedScreen_); }

  gui::test::Driver driver_;
  // Read while the fixture is being built, before a test body can change the size.
  gui::Size savedScreen_ = gui::screenSize();
};

// The system's shell is a subclass of the window layer's shell.
class MainShell : public gui::ShellWindow {
 public:
  using ShellWindow::ShellWindow;
};

TEST_F(WindowHelpersTest, GetShellFollowsTheOwnerChainAboveTheWindow) {
  auto shell = create<MainShell>(nullptr);
  auto dataWindow = create<Window>(shell.get());
  auto dialog = create<gui::DialogWindow>(dataWindow.get(), false);
  auto field = create<gui::Edit>(dialog.get(), 101);

  EXPECT_EQ(GETSHELL(dialog.get()), shell.get());
  // The walk goes through several levels, from field to dialog to data window to shell, and stops
  // at a subclass of ShellWindow too.
  EXPECT_EQ(GETSHELL(field.get()), shell.get());
  EXPECT_EQ(GETSHELL(dataWindow.get()), shell.get());
  // The search starts above the window itself.
  EXPECT_EQ(GETSHELL(shell.get()), nullptr);
  EXPECT_EQ(GETSHELL(nullptr), nullptr);

  // A chain that ends without a shell.
  auto loose = create<gui::AppWindow>(nullptr);
  auto looseDialog = create<gui::DialogWindow>(loose.get(), false);
  auto looseField = create<gui::Edit>(looseDialog.get(), 101);
  // The walk passes the dialog and ends at an AppWindow, which is a top-level window but no shell.
  EXPECT_EQ(GETSHELL(looseField.get()), nullptr);
  EXPECT_EQ(GETSHELL(looseDialog.get()), nullptr);
}

TEST_F(WindowHelpersTest, MetricsComeFromTheScreenService) {
  gui::setScreenSize({1920, 1080});
  EXPECT_EQ(GETSCREENX(), 1920);
  EXPECT_EQ(GETSCREENY(), 1080);
  EXPECT_EQ(GETCAPTIONY(), 23);
  EXPECT_EQ(GETFRAMEY(), 4);
  EXPECT_EQ(GETMENUY(), 20);
}

TEST_F(WindowHelpersTest, CenterWindowPlacesOnTheScreenKeepingTheSize) {
  gui::setScreenSize({1280, 1024});
  struct Case {
    gui::Size size;
    gui::Point expected;
  };
  // The position is half the difference between screen and window: (1280 - 400) / 2 = 440 and
  // (1024 - 300) / 2 = 362. For 401 wide, 439.5 becomes 439. A width of 1400 would give -60, which
  // is raised to 0, separately for each direction.
  const Case cases[] = {
      {{400, 300}, {440, 362}},
      {{401, 301}, {439, 361}},  // an odd difference rounds towards the top-left
      {{1280, 200}, {0, 412}},   // exactly as wide as the screen
      {{1400, 1100}, {0, 0}},    // larger than the screen: kept on it, not thrown off it
      {{1400, 500}, {0, 262}},   // larger in one direction only
      {{0, 0}, {640, 512}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size.width) + "x" + std::to_string(c.size.height));
    auto w = create<gui::AppWindow>(nullptr);
    // Starts off-centre at a position no case expects, so a call that moves nothing cannot pass.
    w->setRect({7, 9, c.size.width, c.size.height});
    // Clears the pending repaint area; what is invalid afterwards comes from CENTERWINDOW, which
    // must ask for the whole canvas.
    w->validate();
    EXPECT_TRUE(CENTERWINDOW(w.get()));
    EXPECT_EQ(w->rect(), (gui::Rect{c.expected.x, c.expected.y, c.size.width, c.size.height}));
    EXPECT_EQ(w->invalidRect(), w->canvasArea());
  }
}

TEST_F(WindowHelpersTest, CenterWindowUsesScreenNumbersForAChildAndRefusesAGoneWindow) {
  gui::setScreenSize({800, 600});
  auto owner = create<gui::AppWindow>(nullptr);
  owner->setRect({0, 0, 300, 200});
  auto child = create<Window>(owner.get());
  child->setRect({5, 5, 100, 50});
  EXPECT_TRUE(CENTERWINDOW(child.get()));
  // Centred on the 800 by 600 screen, (800 - 100) / 2 = 350 and (600 - 50) / 2 = 275. Centring
  // within the owner would have given 100 and 75.
  EXPECT_EQ(child->rect(), (gui::Rect{350, 275, 100, 50}));

  child->destroy();
  // The shared pointer keeps the object alive after destroy(), so the helper has to notice that
  // the window itself has ended.
  EXPECT_FALSE(CENTERWINDOW(child.get()));
  EXPECT_FALSE(CENTERWINDOW(nullptr));
}

TEST_F(WindowHelpersTest, EditReadOnlySwitches) {
  auto form = create<gui::AppWindow>(nullptr);
  auto edit = create<gui::Edit>(form.get(), 101);
  EDITSETREADONLY(edit.get());
  EXPECT_TRUE(edit->readOnly());
  // The property read by name must agree with the C++ getter.
  EXPECT_TRUE(xbase::get(*edit, Symbol("READONLY")).asLogic());
  EDITSETREADWRITE(edit.get());
  EXPECT_FALSE(edit->readOnly());
  // A null control is ignored; reaching the end of the test is the check.
  EDITSETREADONLY(nullptr);
  EDITSETREADWRITE(nullptr);
}

// Turns the array into bare pointers so that identity and order can be compared in one step. The
// pointers own nothing and hold only while the windows exist.
std::vector<xbase::Object*> objects(const xbase::Array& array) {
  std::vector<xbase::Object*> out;
  for (const Value& v : array.items()) out.push_back(v.asObject());
  return out;
}

TEST_F(WindowHelpersTest, GetAllControlsListsOnlyDirectChildrenInChildOrder) {
  auto form = create<gui::AppWindow>(nullptr);
  EXPECT_TRUE(GETALLCONTROLS(form.get()).empty());

  auto first = create<gui::Edit>(form.get(), 101);
  auto panel = create<Window>(form.get());
  auto inPanel = create<gui::Edit>(panel.get(), 201);
  auto last = create<gui::Edit>(form.get(), 102);
  auto ownedDialog = create<gui::DialogWindow>(form.get(), false);

  // The edit inside the panel is a grandchild and is left out. So is the dialog: it was created
  // with the form as its owner but is not one of its children.
  EXPECT_EQ(objects(GETALLCONTROLS(form.get())),
            (std::vector<xbase::Object*>{first.get(), panel.get(), last.get()}));
  EXPECT_EQ(objects(GETALLCONTROLS(panel.get())), (std::vector<xbase::Object*>{inPanel.get()}));

  // The child order follows a change of the tab order, and an ended control is gone.
  last->placeAfter(*first);
  panel->destroy();
  EXPECT_EQ(objects(GETALLCONTROLS(form.get())),
            (std::vector<xbase::Object*>{first.get(), last.get()}));
  EXPECT_TRUE(GETALLCONTROLS(nullptr).empty());
}

TEST_F(WindowHelpersTest, IsEnabledAsksTheWindowItself) {
  auto form = create<gui::AppWindow>(nullptr);
  auto edit = create<gui::Edit>(form.get(), 101);
  EXPECT_TRUE(ISENABLED(form.get()));
  edit->disable();
  EXPECT_FALSE(ISENABLED(edit.get()));
  edit->enable();
  form->disable();
  EXPECT_FALSE(ISENABLED(form.get()));
  EXPECT_TRUE(ISENABLED(edit.get()));  // the owner's state does not count
  form->enable();
  edit->destroy();
  // A destroyed window counts as not enabled, although its object can still be asked.
  EXPECT_FALSE(ISENABLED(edit.get()));
  EXPECT_FALSE(ISENABLED(nullptr));
}

// Classes with a method that asks CALLFROMSELF about its argument.
class Probe : public xbase::Object {
 public:
  // The class name is given at run time, so one C++ type can stand in for several registered
  // classes.
  explicit Probe(const char* name) : name_(name) {}
  Symbol className() const override { return name_; }

 private:
  Symbol name_;
};

class CallFromSelfTest : public ::testing::Test {
 protected:
  // Builds the line CFS_BASE, CFS_MID, CFS_SUB plus the unrelated CFS_OTHER, with a base listed
  // before the classes that inherit from it.
  CallFromSelfTest() {
    for (auto [name, base] : {std::pair{"CFS_BASE", ""},
                              {"CFS_MID", "CFS_BASE"},
                              {"CFS_SUB", "CFS_MID"},
                              {"CFS_OTHER", ""}}) {
      auto def = xbase::defineClass<Probe>(name);
      if (*base) def.inherits(base);
      // Defined anew on each class rather than inherited: a PROBE inherited from CFS_BASE would
      // run as a method of that class, and the CFS_SUB case could not be told apart from it.
      def.method("PROBE", [](Probe&, Value object) { return CALLFROMSELF(*object.asObject()); });
    }
  }

  // The answer of the method PROBE run on an object of class `caller`.
  bool probeFrom(const char* caller, Probe& object) {
    // The receiver only determines which class's method is running; the question is about
    // `object`, which is passed as the argument.
    Probe receiver(caller);
    return xbase::send(receiver, Symbol("PROBE"), {Value::checked(object)}).asLogic();
  }

  Probe mid_{"CFS_MID"};
};

TEST_F(CallFromSelfTest, TrueFromAMethodOfTheClassOrAnAncestor) {
  EXPECT_TRUE(probeFrom("CFS_MID", mid_));
  EXPECT_TRUE(probeFrom("CFS_BASE", mid_));
  // The relation works upwards only: the object is a CFS_MID, so methods of CFS_MID and CFS_BASE
  // are its own, while CFS_SUB merely derives from it.
  EXPECT_FALSE(probeFrom("CFS_SUB", mid_));  // a subclass is not the object's own class
  EXPECT_FALSE(probeFrom("CFS_OTHER", mid_));
}

TEST_F(CallFromSelfTest, FalseFromAPlainFunctionOrWithNothingRunning) {
  EXPECT_FALSE(CALLFROMSELF(mid_));
  // Puts a function on the call stack until the end of the test. Its name has no class part, so it
  // can belong to no object; the check before it runs with no such frame.
  xbase::CallFrame function("GETSHELL");
  EXPECT_FALSE(CALLFROMSELF(mid_));
}

TEST_F(CallFromSelfTest, ExplicitCallerNames) {
  struct Case {
    const char* caller;
    bool expected;
  };
  // A caller is written as class, colon, method. The class part is compared in any case but as a
  // whole, so neither CFS_BASEX nor CFS_BAS passes for CFS_BASE, and a name without a colon is no
  // method at all.
  const Case cases[] = {
      {"CFS_MID:INIT", true},
      {"cfs_base:Init", true},
      {"CFS_BASEX:INIT", false},
      {"CFS_BAS:INIT", false},
      {"CFS_BASE", false},
      {":INIT", false},
      {"", false},
      {"CFS_SUB:INIT", false},
  };
  for (const Case& c : cases) EXPECT_EQ(CALLFROMSELF(mid_, c.caller), c.expected) << c.caller;
  // A class without a registered tree still knows its own name.
  Probe loose("CFS_UNREGISTERED");
  // The object's own name is enough for a match; with no registered ancestors, any other class is
  // foreign.
  EXPECT_TRUE(CALLFROMSELF(loose, "CFS_UNREGISTERED:X"));
  EXPECT_FALSE(CALLFROMSELF(loose, "CFS_BASE:X"));
}

}  // namespace
}  // namespace framework
