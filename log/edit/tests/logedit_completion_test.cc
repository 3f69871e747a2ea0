// The log editor's completion from the callbook window and the US-county picker, both stood in
// for by windows that note what they are told.
#include <string>
#include <vector>

#include "framework/inifile.h"
#include "log/edit/logedit.h"
#include "log/edit/tests/logedit_fixture.h"
#include "platform/gui/edit.h"
#include "platform/gui/test/driver.h"
#include "platform/os/sound.h"
#include "platform/xbase/class_registry.h"
#include "settings/config_file.h"

namespace logbook {
namespace {

using xbase::Symbol;
using xbase::Value;

// A side window that notes each call it gets, with its first argument.
class SideStandIn : public gui::Window {
 public:
  SideStandIn(gui::Window* owner, Symbol name) : gui::Window(owner, Kind::kTopLevel), name_(name) {}
  xbase::Symbol className() const override { return name_; }
  static inline std::vector<std::string> calls;

 private:
  Symbol name_;
};

template <const char* Name>
void defineStandIn(std::initializer_list<const char*> methods) {
  auto def = xbase::defineClass<SideStandIn>(Name);
  def.inherits("WINDOW").factory(
      [](gui::Window* owner) { return gui::create<SideStandIn>(owner, Symbol(Name)).get(); });
  for (const char* m : methods)
    def.method(m, [m](SideStandIn&, Value a) {
      SideStandIn::calls.push_back(std::string(m) + (a.isString() ? " " + a.asString() : ""));
    });
}

constexpr char kCallbook[] = "CALLBOOKCD";
constexpr char kCounties[] = "SHOWUSCOUNTIES";

class LogEditCompletionTest : public testing::LogEditTest {
 protected:
  void SetUp() override {
    LogEditTest::SetUp();
    SideStandIn::calls.clear();
    defineStandIn<kCallbook>(
        {"PUTOWNER", "CD_SRCH", "CD_FELDER_ALL", "CD_FELDER_SEL", "CLR_CD_FIELDS", "ENDWINDOW"});
    defineStandIn<kCounties>({"SETCALLINPUT", "SETSTATEFILTER", "CLEARSTATEFILTER", "SHOWSLE",
                              "HIDESLE", "FOCUSTOBROWSER", "ENDWINDOW"});
    os::defaultSoundSink().clear();
  }
  std::string text(LOGEDIT& w, const char* field) {
    return xbase::TRIM(w.server()->fieldGet(Value(field)).asString());
  }
};

TEST_F(LogEditCompletionTest, ASecondCallbookWindowIsRefused) {
  auto other = gui::create<SideStandIn>(shell.get(), Symbol(kCallbook));
  shell->REGISTERCHILD(*other);
  auto w = open();
  driver.expectMessageBox(gui::test::BoxMatch{"CallBook CD", lang::text(2363)}, gui::IDOK);
  w->_LE_CALLBOOK();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_TRUE(SideStandIn::calls.empty());
}

TEST_F(LogEditCompletionTest, TheCallbookWindowOpensWhereItWasAndServesThisEditor) {
  framework::INIFILE(settings::configurationPath())
      .writeString("WindowPos", "CallBookCD", "900,20,300,200,0");
  auto w = open();
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("_LE_CALLBOOK")));
  EXPECT_EQ(SideStandIn::calls, (std::vector<std::string>{"PUTOWNER"}));
  auto* callbook = driver.find(Symbol(kCallbook));
  ASSERT_TRUE(callbook);
  EXPECT_EQ(callbook->size(), (gui::Size{300, 200}));
  EXPECT_EQ(callbook->origin(), (gui::Point{0, 0}));  // 900 + 300 is wider than the shell
  w->server()->goTo(2);
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("_LE_FINDCALLBOOK")));
  EXPECT_EQ(SideStandIn::calls.back(), "CD_SRCH F5AA");
  w->ENACBPB();
  EXPECT_TRUE(w->control("PUSH_CB_ALL")->isEnabled());
  w->server()->skip(1);
  w->server()->notify(3);
  EXPECT_FALSE(w->control("PUSH_CB_ALL")->isEnabled());
  w->DELCALLBOOK();
  EXPECT_FALSE(driver.chooseMenuItem(*w, Symbol("_LE_FINDCALLBOOK")));
}

TEST_F(LogEditCompletionTest, TakeOverFillsEveryChosenFieldAndCompleteOnlyEmptyOnes) {
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_CDQTH = d.DEF_CDNAME = d.DEF_CDWAS = true;
  d.DEF_CDLOC = false;
  auto w = open();
  w->server()->goTo(4);  // W1AW, state CT
  w->server()->fieldPut(Value("ORT"), Value("Newington"));
  w->PUT_CD_FELDER_ALL("", "Hiram", "FN31", "NY", "Albany", "", false, true);
  EXPECT_EQ(text(*w, "ORT"), "Newington");
  EXPECT_EQ(text(*w, "OP_NAME"), "Hiram");
  EXPECT_EQ(text(*w, "USSTATE"), "CT");
  EXPECT_EQ(text(*w, "USCOUNTY"), "Albany");
  EXPECT_EQ(text(*w, "LOCATOR"), "");
  w->PUT_CD_FELDER_ALL("", "Hiram", "FN31", "NY", "", "W1XX", true, false);
  EXPECT_EQ(text(*w, "ORT"), "");        // an empty QTH empties it
  EXPECT_EQ(text(*w, "USSTATE"), "CT");  // no US station: the US fields stay
  EXPECT_EQ(text(*w, "QSLMGR"), "W1XX");
}

TEST_F(LogEditCompletionTest, CountiesOfTheRecordsStateFillBothFieldsAndABlankStateBeeps) {
  auto w = open();
  w->server()->goTo(5);
  w->server()->fieldPut(Value("USSTATE"), Value("NY"));
  w->_SHOWCOUNTIES();
  EXPECT_EQ(SideStandIn::calls, (std::vector<std::string>{"SETCALLINPUT", "SETSTATEFILTER NY",
                                                          "HIDESLE", "FOCUSTOBROWSER"}));
  w->PUTUSSTATE("NY");
  w->PUTUSCOUNTY("Albany");
  EXPECT_EQ(text(*w, "USCOUNTY"), "Albany");
  EXPECT_TRUE(w->formPage()->control("USCOUNTY")->hasFocus());

  SideStandIn::calls.clear();
  w->server()->goTo(1);
  w->_SHOWCOUNTIES();
  EXPECT_TRUE(SideStandIn::calls.empty());
  ASSERT_FALSE(os::defaultSoundSink().events().empty());
  w->_SHOWALLCOUNTIES();
  EXPECT_EQ(SideStandIn::calls, (std::vector<std::string>{"CLEARSTATEFILTER", "SHOWSLE"}));
}

}  // namespace
}  // namespace logbook
