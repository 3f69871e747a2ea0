/*
 * Tests menus first as a plain model and then as a source of commands for windows. The model tests
 * build a small tree with mainMenu and query it by id, event name, position and caption path. The
 * dispatch tests share a fixture whose driver picks items, presses keys and clicks, while probe
 * windows and registered class methods write to one log. Comparing that log as a whole proves who
 * got a command, in what order, and that nobody else heard of it.
 */
#include "platform/gui/menus.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/gui/tests/recording_window.h"
#include "platform/lang/texts.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"

namespace gui {
namespace {

using test::MenuPick;
using xbase::Symbol;

// The main menu's shape in small: a bar pop-up holding a pop-up and items sharing an event name.
std::shared_ptr<Menu> mainMenu() {
  auto m = std::make_shared<Menu>();
  MenuItem& file = m->addPopup(nullptr, 18876, Symbol("_FILE"), {0, "&File"});
  m->addItem(&file, 18875, Symbol("_EXIT"), {0, "E&xit"});
  m->addSeparator(&file);
  m->addItem(&file, 18877, Symbol("_OPEN"), {0, "&Open"});
  // The pop-up and its first item carry the same event name on purpose. A lookup by name finds the
  // one registered first, so _QSOREPORT means pop-up 18909 and not item 18910.
  MenuItem& report = m->addPopup(&file, 18909, Symbol("_QSOREPORT"), {0, "&Report"});
  m->addItem(&report, 18910, Symbol("_QSOREPORT"), {0, "&QSO report"});
  m->addItem(&report, 18911, Symbol("_LABELS"), {0, "&Labels"});
  m->addItem(nullptr, 18980, Symbol("_HELP"), {0, "&Help"});
  auto& keys = m->accelerators();
  keys.add({VK_F4, true}, 18875);
  keys.add({'1', true}, 18877);
  keys.add({VK_F1}, 18980);
  keys.add({'L', false, true, true}, 18911);  // Ctrl+Shift+L
  return m;
}

TEST(MenuModel, LookupsStateWordsAndPositions) {
  auto m = mainMenu();
  EXPECT_EQ(m->idOf(Symbol("_qsoreport")), 18909);  // the pop-up, registered first
  EXPECT_EQ(m->idOf(Symbol("_NOTHERE")), 0);
  // The separator is counted too: two bar entries, four entries under File and two under Report.
  EXPECT_EQ(m->items().size(), 8u);
  EXPECT_EQ(m->itemState(18877), MF_ENABLED);
  m->checkItem(18877);
  EXPECT_EQ(m->itemState(18877), MF_CHECKED);
  m->enableItem(18877, false);
  // The state is a set of bits, so greying an item leaves its check mark in place.
  EXPECT_EQ(m->itemState(18877), MF_CHECKED | MF_GRAYED);
  // An unknown id needs an answer of its own, because MF_ENABLED is zero and could not be told
  // from "no such item".
  EXPECT_EQ(m->itemState(4711), kNoMenuItem);

  // A grey pop-up greys everything under it; its items keep their own state.
  m->enableItem(18909, false);
  EXPECT_FALSE(m->findId(18911)->available());
  EXPECT_EQ(m->itemState(18911), MF_ENABLED);
  m->enableItem(18909, true);
  EXPECT_TRUE(m->findId(18911)->available());

  // Positions count separators; removing moves later entries up.
  MenuItem* file = m->at(nullptr, 0);
  // File holds Exit at 0, the separator at 1, Open at 2 and Report at 3. Once the separator is
  // removed, Open is at 1 and Report at 2, which is why the second removal names position 2.
  EXPECT_EQ(m->at(file, 2)->id(), 18877);
  EXPECT_TRUE(m->removeAt(file, 1));
  EXPECT_EQ(m->at(file, 1)->id(), 18877);
  EXPECT_TRUE(m->removeAt(file, 2));  // the report pop-up with its items
  EXPECT_EQ(m->findId(18911), nullptr);
  EXPECT_EQ(m->idOf(Symbol("_QSOREPORT")), 0);
  // Two entries are left by now, so position 5 is out of range; that is answered with false.
  EXPECT_FALSE(m->removeAt(file, 5));

  // The path mixes a name without the ampersand and one with it; both match their captions.
  EXPECT_EQ(m->findPath({"File", "&Open"})->id(), 18877);
  EXPECT_EQ(m->displayText(*m->findId(18877)), "&Open\tALT+1");
  EXPECT_EQ(m->displayText(*m->findId(18980)), "&Help\tF1");
}

TEST(MenuModel, ByNameCallsReachTheMenu) {
  test::Driver driver;  // registers the classes
  auto w = create<Window>(nullptr);
  w->setMenu(mainMenu());
  xbase::Value menu = xbase::get(*w, Symbol("MENU"));
  auto* m = menu.objectAs<Menu>();
  // The property hands out the window's own Menu, not a copy, so the check mark set by name below
  // lands in the menu the window uses.
  ASSERT_EQ(m, w->menu().get());
  xbase::send(*m, Symbol("CHECKITEM"), {18877});
  EXPECT_EQ(xbase::send(*m, Symbol("GETITEMSTATE"), {18877}), xbase::Value(double(MF_CHECKED)));
  EXPECT_EQ(xbase::send(*m, Symbol("GETITEMID"), {"_QSOREPORT"}), xbase::Value(18909));
}

TEST(MenuModel, CaptionsComeFromTheLanguageTextsWithTheirFallback) {
  std::string base = (std::filesystem::temp_directory_path() / "velmar-menu-XXXXXX").string();
  // mkdtemp writes the generated name over the XXXXXX inside base, so the path can be built from
  // base only after this call.
  ASSERT_NE(mkdtemp(base.data()), nullptr);
  std::filesystem::path dir(base);
  std::filesystem::create_directory(dir / "lang");
  // Three cases in two lines: 4100 has a text, 4101 is present but empty, and 4102 is absent. The
  // last two must both give the fallback of the caption.
  std::ofstream(dir / "lang" / "VELMARUK.txt") << "4100=&Logbook\n4101=\n";
  Caption loaded{4100, "&Logdatei"};
  Caption empty{4101, "&Suche"};
  Caption missing{4102, "&Ende"};
  EXPECT_EQ(loaded.text(), "&Logdatei");  // nothing loaded yet
  // The name passed ends in .DLL although no such file is created here; the texts come from the
  // .txt file of the same stem in the lang folder beside it.
  ASSERT_TRUE(lang::load((dir / "VELMARUK.DLL").string()));
  EXPECT_EQ(loaded.text(), "&Logbook");
  EXPECT_EQ(empty.text(), "&Suche");
  EXPECT_EQ(missing.text(), "&Ende");
  // A Caption finds the loaded texts without being handed them, so they have to be unloaded here
  // or they would stay in force after this test.
  lang::unload();
  std::filesystem::remove_all(dir);
}

// Points to the log of the fixture that is running and is null between tests. The registered
// methods have no access to the fixture, so they reach its log through this pointer.
Log* gLog = nullptr;

// Defines the classes the dispatch tests name, each with just the methods its cases need, so a log
// entry shows which rule found the receiver. The methods read gLog when they run, not when they
// are registered, and so write to the current fixture's log.
void registerTestClasses() {
  auto logs = [](const char* what) {
    // Captures the bare pointer, which is enough because the names passed in are string literals.
    return [what](Window& w) { gLog->push_back(std::string(w.className().name()) + ":" + what); };
  };
  xbase::defineClass<Window>("MENUWIN").inherits("WINDOW").method("_OPEN", logs("_OPEN"));
  xbase::defineClass<Window>("MENUCHILD")
      .inherits("WINDOW")
      .method("_LABELS", logs("_LABELS"))
      .method("_CHILDONLY", logs("_CHILDONLY"));
  xbase::defineClass<ShellWindow>("MENUSHELL")
      .inherits("SHELLWINDOW")
      .method("_OPEN", logs("_OPEN"));
  // The factory lets a menu event that names this class create the window. It returns a raw
  // pointer while its own shared_ptr ends, so it depends on create having the window held
  // elsewhere.
  xbase::defineClass<Window>("MENUDOC").inherits("WINDOW").factory([](Window* owner) {
    auto w = create<RecWindow>(*gLog, "doc", owner);
    w->cls = Symbol("MENUDOC");
    // Restricts the log to the show message, number 24, so creating and showing the document
    // leaves the single entry "doc:24".
    w->watch = {WM_SHOWWINDOW};
    return static_cast<Window*>(w.get());
  });
}

// Logs MENUCOMMAND and answers as told.
template <typename Base>
class MenuProbe : public Recording<Base> {
 public:
  using Recording<Base>::Recording;
  // Logs before answering, so a refused command leaves an entry as well. The result tells the
  // dispatcher whether the command was taken; false lets it go on to the next receiver.
  bool menuCommand(const MenuCommandEvent& e) override {
    gLog->push_back(std::string(this->className().name()) + ":MENUCOMMAND " +
                    std::string(e.name.name()));
    return takes;
  }
  void menuInit(Menu&) override {
    gLog->push_back(std::string(this->className().name()) + ":MENUINIT");
  }
  bool takes = true;
};

class MenuDispatchTest : public ::testing::Test {
 protected:
  // The members are complete before this body runs, so the driver has already registered WINDOW
  // and SHELLWINDOW when the test classes inherit from them.
  MenuDispatchTest() {
    gLog = &log_;
    registerTestClasses();
  }
  ~MenuDispatchTest() override { gLog = nullptr; }

  template <typename Base>
  std::shared_ptr<MenuProbe<Base>> probe(const char* cls, Window* owner) {
    auto w = create<MenuProbe<Base>>(log_, cls, owner);
    w->cls = Symbol(cls);
    // An empty list would log nearly every message. A list holding just 0 silences that, leaving
    // the entries written by the menu overrides and the class methods.
    w->watch = {0};
    return w;
  }

  // Declared before the driver and therefore destroyed after it, because recording windows keep a
  // reference to this log.
  Log log_;
  test::Driver driver_;
};

TEST_F(MenuDispatchTest, AnItemCallsTheOwnersMethodOfItsNameElseMenuCommand) {
  auto w = probe<Window>("MENUWIN", nullptr);
  w->setMenu(mainMenu());
  w->show(SW_SHOWNORMAL);
  EXPECT_TRUE(driver_.chooseMenuItem(*w, Symbol("_OPEN")));
  EXPECT_TRUE(driver_.chooseMenuPath(*w, {"File", "Report", "Labels"}));
  // The name resolves to the pop-up that shares it, not to the item inside, so there is nothing to
  // dispatch.
  EXPECT_FALSE(driver_.chooseMenuItem(*w, Symbol("_QSOREPORT")));  // the pop-up: never dispatched
  w->menu()->enableItem(18877, false);
  EXPECT_FALSE(driver_.chooseMenuItem(*w, Symbol("_OPEN")));
  driver_.send(*w, WM_COMMAND, 18877);  // a grey item does nothing from any source
  // Each of the four picks opens the menu and logs MENUINIT, including the two that fail. The
  // WM_COMMAND sent directly opens no menu and, its item being grey, adds nothing.
  EXPECT_EQ(log_, (Log{"MENUWIN:MENUINIT", "MENUWIN:_OPEN", "MENUWIN:MENUINIT",
                       "MENUWIN:MENUCOMMAND _LABELS", "MENUWIN:MENUINIT", "MENUWIN:MENUINIT"}));

  // Replaced at run time: the new menu is in force at once.
  log_.clear();
  auto other = std::make_shared<Menu>();
  other->addItem(nullptr, 500, Symbol("_OTHER"), {0, "Other"});
  w->setMenu(other);
  // _LABELS belonged to the replaced menu. The attempt still opens the new one, hence two MENUINIT
  // entries for a single command.
  EXPECT_FALSE(driver_.chooseMenuItem(*w, Symbol("_LABELS")));
  EXPECT_TRUE(driver_.chooseMenuItem(*w, Symbol("_OTHER")));
  EXPECT_EQ(log_, (Log{"MENUWIN:MENUINIT", "MENUWIN:MENUINIT", "MENUWIN:MENUCOMMAND _OTHER"}));
}

TEST_F(MenuDispatchTest, TheShellFallsThroughItsRulesInOrder) {
  auto shell = probe<ShellWindow>("MENUSHELL", nullptr);
  auto menu = mainMenu();
  menu->addItem(nullptr, 600, Symbol("MENUDOC"), {0, "Doc"});
  menu->addItem(nullptr, 601, Symbol("_CHILDONLY"), {0, "Child"});
  menu->addItem(nullptr, 602, Symbol("_NOWHERE"), {0, "Nowhere"});
  shell->setMenu(menu);
  shell->show(SW_SHOWNORMAL);
  auto child = probe<Window>("MENUCHILD", shell.get());
  child->show(SW_SHOWNORMAL);
  // MENUDOC has to be the last case: its document is shown as a child of the shell and would take
  // over from MENUCHILD as the active one, on which the cases before it depend.
  struct Case {
    const char* event;
    Log log;
  } cases[] = {
      {"_OPEN", {"MENUSHELL:_OPEN"}},                    // (1) the shell's method
      {"_CHILDONLY", {"MENUCHILD:_CHILDONLY"}},          // (3) the active child's method
      {"_NOWHERE", {"MENUCHILD:MENUCOMMAND _NOWHERE"}},  // (3) the child's MENUCOMMAND
      {"MENUDOC", {"doc:24"}},                           // (2) a window class: made and shown
  };
  for (const Case& c : cases) {
    log_.clear();
    EXPECT_TRUE(driver_.chooseMenuItem(*shell, Symbol(c.event)));
    // Each pick also opens the menu; dropping that entry leaves just the receivers to compare.
    std::erase(log_, "MENUSHELL:MENUINIT");
    EXPECT_EQ(log_, c.log) << c.event;
  }
  Window* doc = driver_.find(Symbol("MENUDOC"));
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->owner(), shell.get());

  // (4) the child does not take it, or there is no child: the shell's MENUCOMMAND.
  child->takes = false;
  log_.clear();
  // The document goes first so that MENUCHILD is the active child again for the next pick.
  doc->destroy();
  driver_.chooseMenuItem(*shell, Symbol("_NOWHERE"));
  child->destroy();
  driver_.chooseMenuItem(*shell, Symbol("_NOWHERE"));
  std::erase(log_, "MENUSHELL:MENUINIT");
  // Two picks give three entries: the child is asked and refuses, then the shell takes it; with
  // the child destroyed, the shell is asked directly.
  EXPECT_EQ(log_, (Log{"MENUCHILD:MENUCOMMAND _NOWHERE", "MENUSHELL:MENUCOMMAND _NOWHERE",
                       "MENUSHELL:MENUCOMMAND _NOWHERE"}));
}

TEST_F(MenuDispatchTest, AnActiveChildsOwnMenuIsInForceAndGetsItsCommands) {
  auto shell = probe<ShellWindow>("MENUSHELL", nullptr);
  shell->setMenu(mainMenu());
  shell->show(SW_SHOWNORMAL);
  auto child = probe<Window>("MENUCHILD", shell.get());
  auto childMenu = std::make_shared<Menu>();
  childMenu->addItem(nullptr, 700, Symbol("_LABELS"), {0, "Labels"});
  child->setMenu(childMenu);
  child->show(SW_SHOWNORMAL);
  EXPECT_EQ(shell->menuOwner(), child.get());
  // The shell has an _OPEN method and an _OPEN item, but the child's menu is the one in force and
  // lacks the item. The attempt still logs the child's MENUINIT.
  EXPECT_FALSE(driver_.chooseMenuItem(*shell, Symbol("_OPEN")));
  EXPECT_TRUE(driver_.chooseMenuItem(*shell, Symbol("_LABELS")));
  EXPECT_EQ(log_, (Log{"MENUCHILD:MENUINIT", "MENUCHILD:MENUINIT", "MENUCHILD:_LABELS"}));
  // Hiding is enough to give the bar back to the shell; the child and its menu still exist.
  child->hide();
  EXPECT_EQ(shell->menuOwner(), shell.get());
}

TEST_F(MenuDispatchTest, AcceleratorsRaiseTheirItemsWithModifiersAndNeverAGreyOne) {
  auto w = probe<Window>("MENUWIN", nullptr);
  auto field = create<RecWindow>(log_, "field", w.get());
  // The field has the focus and watches the Alt variants as well, so a chord that slipped past the
  // menu would show up in the log.
  field->watch = {WM_KEYDOWN, WM_SYSKEYDOWN, WM_CHAR, WM_SYSCHAR};
  w->setMenu(mainMenu());
  w->takes = true;
  w->show(SW_SHOWNORMAL);
  field->show(SW_SHOW);
  field->setFocus();
  // Each case expects either the menu's receiver or the field, never both. For the field, 256 is
  // WM_KEYDOWN and 258 is WM_CHAR; Ctrl+L gets there because the registered chord also needs
  // Shift.
  struct Case {
    int key;
    test::Modifiers mods;
    Log log;
  } cases[] = {
      {'1', {.alt = true}, {"MENUWIN:_OPEN"}},
      {VK_F1, {}, {"MENUWIN:MENUCOMMAND _HELP"}},
      {VK_F4, {.alt = true}, {"MENUWIN:MENUCOMMAND _EXIT"}},
      {'L', {.shift = true, .control = true}, {"MENUWIN:MENUCOMMAND _LABELS"}},
      {'L', {.control = true}, {"field:256", "field:258"}},  // no such chord: the field's key
      {'1', {}, {"field:256", "field:258"}},
  };
  for (const Case& c : cases) {
    log_.clear();
    EXPECT_TRUE(driver_.pressKey(c.key, c.mods));
    EXPECT_EQ(log_, c.log) << c.key;
  }
  // Grey (itself or by its pop-up): the key is taken and nothing happens.
  w->menu()->enableItem(18877, false);
  // Greys the Report pop-up, not Labels itself, so the second chord tests the inherited grey
  // state.
  w->menu()->enableItem(18909, false);
  log_.clear();
  driver_.pressKey('1', {.alt = true});
  driver_.pressKey('L', {.shift = true, .control = true});
  EXPECT_EQ(log_, Log{});
}

TEST_F(MenuDispatchTest, CtrlF4InADocumentAsksTheActiveDocumentToCloseAndPlainF4StaysTheFields) {
  auto shell = probe<ShellWindow>("MENUSHELL", nullptr);
  shell->setMenu(mainMenu());
  shell->show(SW_SHOWNORMAL);
  auto doc = create<RecWindow>(log_, "doc", shell.get());
  doc->watch = {WM_SYSCOMMAND};
  auto field = create<RecWindow>(log_, "field", doc.get());
  field->watch = {WM_KEYDOWN};
  doc->show(SW_SHOWNORMAL);
  field->show(SW_SHOW);
  field->setFocus();
  // Ctrl+F4 is aimed at the active child, so the rest means something only if showing the document
  // made it that.
  ASSERT_EQ(shell->activeChild(), doc.get());

  // The menu has F4 with Alt only, so the plain key is no chord and reaches the focused field.
  EXPECT_TRUE(driver_.pressKey(VK_F4));
  EXPECT_EQ(log_, Log{"field:256"});
  log_.clear();
  EXPECT_TRUE(driver_.pressKey(VK_F4, {.control = true}));
  EXPECT_EQ(log_, Log{"doc:274"});  // WM_SYSCOMMAND SC_CLOSE, as the close box sends
}

TEST_F(MenuDispatchTest, AContextMenuCommandIsQueuedAndGoesToTheWindowElseItsOwner) {
  auto owner = probe<Window>("MENUWIN", nullptr);
  auto field = probe<Window>("MENUCHILD", owner.get());
  owner->setRect({0, 0, 300, 200});
  field->setRect({10, 10, 100, 20});
  owner->show(SW_SHOWNORMAL);
  field->show(SW_SHOW);
  auto menu = std::make_shared<Menu>();
  menu->addItem(nullptr, 22567, Symbol("_LABELS"), {0, "&Labels"});
  menu->addItem(nullptr, 22568, Symbol("_OPEN"), {0, "&Open"});
  menu->addItem(nullptr, 22569, Symbol("_GONE"), {0, "&Gone"});
  menu->addItem(nullptr, 22570, Symbol("_GREY"), {0, "&Grey"});
  menu->enableItem(22570, false);
  field->setContextMenu(menu);

  // The answers are used up in this order, one for each click of the loop below.
  driver_.expectContextMenu({Symbol("_LABELS"), {}});  // the field's own method
  driver_.expectContextMenu({{}, {"&Open"}});          // the owner's method
  driver_.expectContextMenu({Symbol("_GONE"), {}});    // neither: MENUCOMMAND, else dropped
  driver_.expectContextMenu({});                       // dismissed
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(driver_.click(*field, {5, 5}, true));
  // All four menus announce themselves to the clicked field, the dismissed one too. MENUCHILD
  // takes _GONE through its MENUCOMMAND, so the owner is not asked.
  EXPECT_EQ(log_,
            (Log{"MENUCHILD:MENUINIT", "MENUCHILD:_LABELS", "MENUCHILD:MENUINIT", "MENUWIN:_OPEN",
                 "MENUCHILD:MENUINIT", "MENUCHILD:MENUCOMMAND _GONE", "MENUCHILD:MENUINIT"}));
  // A point in a window counts y upwards from the bottom edge, while the cursor counts down from
  // the top. Across, 10 + 5 = 15; down, the field starts at 10 and is 20 high, so 10 + 20 - 5 =
  // 25.
  EXPECT_EQ(cursorPos(), (Point{15, 25}));

  // Queued: it runs after the handler that tracked the menu returned.
  log_.clear();
  // Opens the menu from inside a handler. If the command were sent at once instead of queued,
  // _LABELS would be logged before "tracked".
  field->onMessage = [&](const Message& m) -> std::optional<std::int64_t> {
    if (m.msg != WM_USER) return std::nullopt;
    field->trackPopupMenu(menu, nullptr, {0, 0});
    log_.push_back("tracked");
    return 0;
  };
  driver_.expectContextMenu({Symbol("_LABELS"), {}});
  driver_.post(*field, WM_USER);
  driver_.drain();
  EXPECT_EQ(log_, (Log{"MENUCHILD:MENUINIT", "tracked", "MENUCHILD:_LABELS"}));

  driver_.expectContextMenu({Symbol("_GREY"), {}});
  // The refused choice still uses up its answer, which is why the same click right after it meets
  // a menu nobody expected.
  EXPECT_NONFATAL_FAILURE(driver_.click(*field, {5, 5}, true), "_GREY cannot be chosen");
  EXPECT_NONFATAL_FAILURE(driver_.click(*field, {5, 5}, true),
                          "unexpected context menu of MENUCHILD");
}

TEST_F(MenuDispatchTest, ClosingFromTheFrameFollowsTheSystemMenusClose) {
  auto frame = create<RecWindow>(log_, "frame", nullptr);
  auto dialog = create<RecDialog>(log_, "dialog", nullptr, false);
  frame->watch = dialog->watch = {WM_CLOSE};
  // Close sits at a different position in each system menu, 6 for a frame and 1 for a dialog, so
  // code that addresses it by position must know the kind of window.
  EXPECT_EQ(frame->systemMenu().at(nullptr, 6)->id(), SC_CLOSE);
  EXPECT_EQ(dialog->systemMenu().at(nullptr, 1)->id(), SC_CLOSE);
  struct Case {
    std::shared_ptr<Window> window;
    int position;
  } cases[] = {{frame, 6}, {dialog, 1}};
  for (const Case& c : cases) {
    c.window->show(SW_SHOWNORMAL);
    c.window->systemMenu().enableAt(nullptr, c.position, false);  // an invalid window
    EXPECT_FALSE(driver_.close(*c.window));
    c.window->systemMenu().enableAt(nullptr, c.position, true);
    EXPECT_TRUE(driver_.close(*c.window));
  }
  // One WM_CLOSE (16) for each window: while the entry was grey, the attempt was stopped before a
  // message was sent.
  EXPECT_EQ(log_, (Log{"frame:16", "dialog:16"}));

  // Removed by position: the frame can no longer be closed by the user.
  auto fixed = create<Window>(nullptr);
  fixed->show(SW_SHOWNORMAL);
  EXPECT_TRUE(fixed->systemMenu().removeAt(nullptr, 6));
  EXPECT_EQ(fixed->systemMenu().findId(SC_CLOSE), nullptr);
  EXPECT_FALSE(driver_.close(*fixed));
  EXPECT_TRUE(fixed->alive());
}

}  // namespace
}  // namespace gui
