// The station, IOTA and county choice menus of the entry window against stand-in list windows
// that record what the window asks of them; the real lists are tested in their own folders.
#include <gtest/gtest.h>

#include "platform/gui/test/driver.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "qso/entry/tests/entry_window_fixture.h"

namespace qso::testing {
namespace {

using Strings = std::vector<std::string>;

// The log is one static vector for the whole process, so factories and methods in the class
// registry can reach it without a test instance, and entries last until SetUp or a test clears
// them.
Strings& listLog() {
  static Strings log;
  return log;
}

// One stand-in for every list class: "CLASS:METHOD args" per call, and the creations.
class StandInList : public gui::Window {
 public:
  // The class name is passed in because this one C++ type is registered under five names;
  // className() and the log lines both use it.
  StandInList(gui::Window* owner, Symbol name) : gui::Window(owner), name_(name) {}
  Symbol className() const override { return name_; }
  void record(const std::string& method, std::span<const Value> args) {
    // Builds one line such as "SHOWIOTAS:SETIOTAFILTERDXCC DL, EU": a space before the first
    // argument, a comma before later ones, "?" for a value that is not a string. Without arguments
    // the line ends at the method name.
    std::string line = std::string(name_.name()) + ":" + method;
    for (std::size_t i = 0; i < args.size(); ++i)
      line += (i ? ", " : " ") + (args[i].isString() ? args[i].asString() : std::string("?"));
    listLog().push_back(line);
  }
  // Set through SETCALLINPUT, which writes no log line, so tests check it directly on the list.
  Value caller;

 private:
  Symbol name_;
};

void registerStandIns() {
  for (const char* name : {"SHOWRIGS", "SHOWTXS", "SHOWANTS", "SHOWIOTAS", "SHOWUSCOUNTIES"}) {
    xbase::ClassDef<StandInList> def(name);
    // The name is captured by value because the factory runs long after this loop has ended. It
    // logs "made" before the object exists, so a creation stands ahead of the calls on that list.
    def.inherits("WINDOW").factory([n = Symbol(name)](gui::Window* owner) {
      listLog().push_back(std::string(n.name()) + " made");
      return gui::create<StandInList>(owner, n).get();
    });
    def.assign("SETCALLINPUT", [](StandInList& l, Value caller) { l.caller = caller; });
    // All five classes get the same methods, so a request sent to the wrong kind of list shows up
    // as a wrong log line.
    for (const char* method :
         {"SETRIGFILTERQRG", "SETRIGFILTERNOTEMPTY", "SETIOTAFILTERCONT", "SETIOTAFILTERDXCC",
          "SETSTATEFILTER", "CLEARSTATEFILTER", "SHOWSLE", "HIDESLE", "FOCUSTOBROWSER"})
      def.method(method, [m = std::string(method)](StandInList& l, std::span<const Value> args) {
        l.record(m, args);
      });
  }
}

class EntryMenusTest : public EntryWindowTest {
 protected:
  // The classes are registered before a test opens the window, and the log is cleared last so that
  // a test starts from an empty one.
  void SetUp() override {
    EntryWindowTest::SetUp();
    registerStandIns();
    listLog().clear();
  }
  void TearDown() override {
    EntryWindowTest::TearDown();
    // Left registered without a factory: later tests of the process find no list to make.
    for (const char* name : {"SHOWRIGS", "SHOWTXS", "SHOWANTS", "SHOWIOTAS", "SHOWUSCOUNTIES"})
      xbase::defineClass<StandInList>(name);
  }
  void event(CALLINPUT& w, const char* name) { xbase::send(w, Symbol(name)); }
  // Tests compare the returned pointers to tell a list that was kept from one newly made.
  StandInList* list(const Value& ref) { return ref.objectAs<StandInList>(); }

  gui::test::Driver driver;
};

TEST_F(EntryMenusTest, EquipmentListsByFrequencyOrAllAndOneOfAKindAtATime) {
  struct Case {
    const char* byQrg;
    const char* all;
    const char* list;
    // A pointer to member lets one loop read a different list reference of the window for each
    // case.
    Value OpenLists::*ref;
    const char* clear;
  } cases[] = {{"_SHOWRIGY", "_SHOWRIGN", "SHOWRIGS", &OpenLists::oRigList, "CLEARRIG"},
               {"_SHOWTXY", "_SHOWTXN", "SHOWTXS", &OpenLists::oTxList, "CLEARTX"},
               {"_SHOWANTY", "_SHOWANTN", "SHOWANTS", &OpenLists::oAntList, "CLEARANT"}};
  CALLINPUT& w = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    // The blanks around the frequency must not reach the filter: the log expects "14.195" alone.
    w.setEntryText(kFieldQrg, " 14.195 ");
    listLog().clear();
    event(w, c.byQrg);
    const std::string name = c.list;
    EXPECT_EQ(listLog(), (Strings{name + " made", name + ":SETRIGFILTERQRG 14.195"}));
    StandInList* first = list(w.lists.*c.ref);
    ASSERT_NE(first, nullptr);
    // The shell owns the list, not the entry window; the caller value is the list's link back to
    // the window that asked for it.
    EXPECT_EQ(first->owner(), shell.get());
    EXPECT_EQ(first->caller.objectAs<CALLINPUT>(), &w);
    EXPECT_TRUE(first->isVisible());

    // While a list of this kind is open, a second request, even with the other filter, gives one
    // beep, keeps the same object and leaves the log at two lines.
    const std::size_t before = warningBeeps();
    event(w, c.all);
    EXPECT_EQ(warningBeeps(), before + 1);
    EXPECT_EQ(list(w.lists.*c.ref), first);
    EXPECT_EQ(listLog().size(), 2u);

    // The list's closing empties the reference; the next request makes a new list.
    event(w, c.clear);
    EXPECT_TRUE((w.lists.*c.ref).isNil());
    event(w, c.all);
    EXPECT_EQ(listLog().back(), name + ":SETRIGFILTERNOTEMPTY");
    EXPECT_NE(list(w.lists.*c.ref), nullptr);
  }
}

TEST_F(EntryMenusTest, IotaListsOfTheEntityOrOfAContinentFromTheFieldMenu) {
  CALLINPUT& w = open();
  // No DXCC: only a beep.
  const std::size_t before = warningBeeps();
  // The menu choice is set up before the click that opens the menu. Here it is picked by its event
  // name, further down by its captions.
  driver.expectContextMenu({Symbol("_SHOWIOTADXCC"), {}});
  ASSERT_TRUE(driver.click(*w.QSO_IOTA_VAR, {4, 4}, true));
  driver.drain();
  EXPECT_EQ(warningBeeps(), before + 1);
  EXPECT_TRUE(listLog().empty());

  // The padded prefix has to arrive trimmed: "DL   " is logged as "DL", followed by the continent
  // "EU".
  xbase::set(w, Symbol("PUTDXCCVAR"), Value("DL   "));
  xbase::set(w, Symbol("PUTCNVAR"), Value("EU"));
  driver.expectContextMenu({{}, {"&Main", "S&how IOTA"}});
  ASSERT_TRUE(driver.click(*w.QSO_IOTA_VAR, {4, 4}, true));
  driver.drain();
  EXPECT_EQ(listLog(), (Strings{"SHOWIOTAS made", "SHOWIOTAS:SETIOTAFILTERDXCC DL, EU"}));
  EXPECT_EQ(list(w.lists.oIotaList)->caller.objectAs<CALLINPUT>(), &w);
  // The entity list is still open, so asking for a continent only beeps and makes no second list.
  event(w, "_SHOWIOTAOC");
  EXPECT_EQ(warningBeeps(), before + 2);

  // The list closes as a real one does: it goes and tells the window.
  list(w.lists.oIotaList)->destroy();
  event(w, "CLEARIOTA");
  event(w, "_SHOWIOTAOC");
  EXPECT_EQ(listLog().back(), "SHOWIOTAS:SETIOTAFILTERCONT OC");
  // Closing the entry window ends the list it holds.
  StandInList* open = list(w.lists.oIotaList);
  // The pointer is checked only before the window closes. Afterwards the list may be gone, so the
  // last check searches by class name instead of using it.
  ASSERT_NE(open, nullptr);
  ASSERT_TRUE(close());
  EXPECT_EQ(driver.find(Symbol("SHOWIOTAS")), nullptr);
}

TEST_F(EntryMenusTest, OneCountyListReFilteredByTheUpperCasedStateOrShowingAll) {
  CALLINPUT& w = open();
  const std::size_t before = warningBeeps();
  // With no state entered the request beeps, yet the list is still made; it stays hidden and gets
  // no filter call.
  driver.expectContextMenu({{}, {"&Main", "&Show Counties"}});
  ASSERT_TRUE(driver.click(*w.QSO_USSTATE_VAR, {4, 4}, true));
  driver.drain();
  EXPECT_EQ(warningBeeps(), before + 1);
  EXPECT_EQ(listLog(), Strings{"SHOWUSCOUNTIES made"});
  StandInList* counties = list(w.lists.oCountyList);
  ASSERT_NE(counties, nullptr);
  EXPECT_FALSE(counties->isVisible());

  driver.expectContextMenu({{}, {"&Main", "Show &All Counties"}});
  ASSERT_TRUE(driver.click(*w.QSO_USCOUNTY_VAR, {4, 4}, true));
  driver.drain();
  EXPECT_TRUE(counties->isVisible());

  // Unlike the equipment lists, an open county list is reused: the same object takes the new
  // filter, with "ny" passed on as "NY".
  w.setEntryText(kFieldUsState, "ny");
  event(w, "_SHOWCOUNTIES");
  EXPECT_EQ(list(w.lists.oCountyList), counties);
  // The log is not cleared during this test, so a single "made" line at its head proves that all
  // three requests shared one list.
  EXPECT_EQ(listLog(), (Strings{"SHOWUSCOUNTIES made", "SHOWUSCOUNTIES:CLEARSTATEFILTER",
                                "SHOWUSCOUNTIES:SHOWSLE", "SHOWUSCOUNTIES:SETSTATEFILTER NY",
                                "SHOWUSCOUNTIES:HIDESLE", "SHOWUSCOUNTIES:FOCUSTOBROWSER"}));
}

TEST_F(EntryMenusTest, TheListsWriteTheirChoiceBackAndTheCountyFieldsTakeTheFocus) {
  CALLINPUT& w = open();
  struct Case {
    const char* method;
    std::vector<Value> args;
    int field;
    std::string text;
    // Whether the written field must hold the focus afterwards. PUTIOTA appears twice because its
    // second argument decides this.
    bool focus;
  } cases[] = {{"PUTANT", {Value("A1  ")}, kFieldAnt, "A1  ", false},
               {"PUTTX", {Value("T2  ")}, kFieldTx, "T2  ", false},
               {"PUTRIG", {Value("S1  ")}, kFieldRig, "S1  ", false},
               {"PUTIOTA", {Value("EU005"), Value(false)}, kFieldIota, "EU005", false},
               {"PUTIOTA", {Value("EU042"), Value(true)}, kFieldIota, "EU042", true},
               {"PUTUSSTATE", {Value("NY")}, kFieldUsState, "NY", true},
               {"PUTUSCOUNTY", {Value("Kings")}, kFieldUsCounty, "Kings", true},
               {"PUTSPECIAL", {Value("X1")}, kFieldSpezial, "X1", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    // Each case starts with the focus on a field that no case writes to, so focus left by the
    // previous case cannot satisfy the check.
    w.QSO_BEM_VAR->setFocus();
    xbase::send(w, Symbol(c.method), c.args);
    // Only the leading characters are compared, so padding after the text in the field does not
    // matter.
    EXPECT_EQ(w.entryText(c.field).substr(0, c.text.size()), c.text);
    // Comparing two booleans covers both directions: a field that should take the focus and one
    // that must leave it alone.
    EXPECT_EQ(focused() == w.entryField(c.field), c.focus);
  }
  w.setEntryText(kFieldQrg, "7.010");
  EXPECT_EQ(xbase::get(w, Symbol("GETQRGVAR")).asString().substr(0, 5), "7.010");
}

}  // namespace
}  // namespace qso::testing
