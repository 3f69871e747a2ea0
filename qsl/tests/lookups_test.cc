// The look-ups of the QSL windows: one callbook window in the program, the callbook's answer
// written into the QSO (complete or copy, US fields for US answers only), the callbook switched
// off for F7 of the incoming window, and the country a card travels through.
#include "platform/gui/edit.h"
#include "platform/gui/test/driver.h"
#include "platform/gui/toolbar.h"
#include "platform/table/create.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "qsl/qsl_eingang.h"
#include "qsl/qsl_selectall.h"
#include "qsl/tests/qsl_fixture.h"

namespace qsl {
namespace {

using gui::test::BoxMatch;
using xbase::Symbol;
using xbase::Value;

// The callbook window as the QSL windows drive it: the look-ups it was asked for, and the answer
// it hands its owner.
class Callbook : public framework::DTAWINDOW {
 public:
  explicit Callbook(gui::Window* owner) : DTAWINDOW(owner) {}
  Symbol className() const override { return Symbol("CALLBOOKCD"); }
  void copy(bool overwrite) {
    if (gui::Window* o = owner_.objectAs<gui::Window>())
      xbase::send(*o, Symbol("PUT_CD_FELDER_ALL"),
                  {Value("Boston"), Value("Hiram"), Value("FN42"), Value("MA"), Value("Middlesex"),
                   Value(""), Value(overwrite), Value(true)});
  }
  std::vector<std::string> searched;
  Value owner_;
};

class LookupsTest : public testing::QslTest {
 protected:
  void SetUp() override {
    QslTest::SetUp();
    xbase::defineClass<Callbook>("CALLBOOKCD")
        .inherits("DTAWINDOW")
        .factory([](gui::Window* owner) { return gui::create<Callbook>(owner).get(); })
        .method("PUTOWNER", [](Callbook& c, Value o) { c.owner_ = o; })
        .method("CD_SRCH", [](Callbook& c, Value call) { c.searched.push_back(call.asString()); })
        .method("CD_FELDER_ALL", [](Callbook& c) { c.copy(true); })
        .method("CD_FELDER_SEL", [](Callbook& c) { c.copy(false); });
  }
  void TearDown() override {
    gui::destroyAllWindows();
    xbase::forgetClass(Symbol("CALLBOOKCD"));
    QslTest::TearDown();
  }
  template <class W>
  W* open(const char* command) {
    choose(command);
    return dynamic_cast<W*>(shell->CURRENTCHILD());
  }
  Callbook* callbook() { return dynamic_cast<Callbook*>(shell->GETCHILD(Symbol("CALLBOOKCD"))); }
  static std::string at(QslWindow& w, const char* field) { return xbase::TRIM(w.fieldText(field)); }
};

TEST_F(LookupsTest, OnlyOneCallbookWindowInTheProgram) {
  auto other = gui::create<Callbook>(shell.get());  // opened for another window
  auto* w = open<QSL_EINGANG>("_QSLEINGANG");
  ASSERT_TRUE(w);
  driver.expectMessageBox(BoxMatch{"CallBook CD", "Es is nur eine CallBook Instanz"});
  ASSERT_TRUE(driver.pressKey(gui::VK_F1 + 5));
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(w->callbookWindow(), nullptr);
  other->destroy();
  ASSERT_TRUE(driver.pressKey(gui::VK_F1 + 5));
  ASSERT_TRUE(callbook());
  EXPECT_EQ(w->callbookWindow(), callbook());
  // While it is open the toolbar's callbook button is grey, with its menu entry.
  gui::ToolBar& bar = *w->toolBar();
  const int button = bar.commandToIndex(23899);
  EXPECT_FALSE(bar.buttonEnabled(button));
  EXPECT_FALSE(bar.click(button));
  driver.run([&] { w->DELCALLBOOK(); });
  EXPECT_TRUE(bar.buttonEnabled(button));
}

TEST_F(LookupsTest, CompleteFillsBlankFieldsAndCopyOverwritesAndEmptiesTheManager) {
  settings::definitions().DEF_CDQTH = settings::definitions().DEF_CDNAME = true;
  settings::definitions().DEF_CDLOC = settings::definitions().DEF_CDWAS = true;
  auto* w = open<QSL_EINGANG>("_QSLEINGANG");
  ASSERT_TRUE(w);
  w->putField("OP_NAME", "Hans");
  w->putField("QSLMGR", "W1XX");
  driver.run([&] { w->_QSL_CALLBOOK(); });
  ASSERT_TRUE(callbook());
  w->ENACBPB();
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("TAB2")));
  driver.run([&] { w->PUSH_CB_SEL(); });  // "ergänzen"
  EXPECT_EQ(at(*w, "OP_NAME"), "Hans");
  EXPECT_EQ(at(*w, "ORT"), "Boston");
  // The form shows what the callbook wrote.
  auto* ort = dynamic_cast<gui::Edit*>(gui::test::Driver::findChild(*w->tabPage(2), Symbol("ORT")));
  ASSERT_TRUE(ort);
  EXPECT_EQ(xbase::TRIM(ort->currentText()), "Boston");
  EXPECT_EQ(at(*w, "LOCATOR"), "FN42");
  EXPECT_EQ(at(*w, "USSTATE"), "MA");
  EXPECT_EQ(at(*w, "QSLMGR"), "W1XX");
  driver.run([&] { w->PUSH_CB_ALL(); });  // "übernehmen"
  EXPECT_EQ(at(*w, "OP_NAME"), "Hiram");
  EXPECT_EQ(at(*w, "QSLMGR"), "");
  // An answer for a station outside the USA never writes state or county.
  w->putField("USSTATE", "");
  w->PUT_CD_FELDER_ALL("Rome", "Mario", "JN61", "RM", "Roma", "", true, false);
  EXPECT_EQ(at(*w, "USSTATE"), "");
  EXPECT_EQ(at(*w, "ORT"), "Rome");
}

TEST_F(LookupsTest, TheSwitchedOffCallbookStopsF7InTheIncomingWindowOnly) {
  settings::definitions().DEF_CD_NOT_USED = true;
  auto* in = open<QSL_EINGANG>("_QSLEINGANG");
  ASSERT_TRUE(in);
  driver.run([&] { in->_QSL_CALLBOOK(); });
  ASSERT_TRUE(callbook());
  in->activate();
  ASSERT_TRUE(driver.pressKey(gui::VK_F1 + 6));
  EXPECT_TRUE(callbook()->searched.empty());
  in->_QSL_FINDCALLBOOK();
  EXPECT_TRUE(callbook()->searched.empty());
  driver.close(*in);
  auto* out = open<QSL_SELECTALL>("_QSLSELECTALL");
  ASSERT_TRUE(out);
  driver.run([&] { out->_QSL_CALLBOOK(); });
  ASSERT_TRUE(callbook());
  out->_QSL_FINDCALLBOOK();
  EXPECT_EQ(callbook()->searched, (std::vector<std::string>{"K1ZZ"}));
}

TEST_F(LookupsTest, TheRouteCountryOfAHomeCallAndOfAManager) {
  auto* w = open<QSL_SELECTALL>("_QSLSELECTALL");
  ASSERT_TRUE(w);
  const std::string path = folder / "qsl_sort.dbf";
  ASSERT_TRUE(table::createTable(path, {{"PREFIX", 'C', 8},
                                        {"CALLSIGN", 'C', 10},
                                        {"DXCC", 'C', 5},
                                        {"QSLMGR", 'C', 8},
                                        {"DATUM", 'D', 8},
                                        {"DXCCMGR", 'C', 5}}));
  table::DbServer work;
  work.init(Value(path), Value(false));
  struct Row {
    const char *prefix, *call, *dxcc, *manager;
  };
  // A German station under a Canary prefix; the same with a US manager; a plain QSO; a manager
  // no prefix knows; the ways of sending that imported logs keep as the QSL route ("BURO", "LOTW"),
  // which are no manager's call; managers as other programs store them: in small letters, after a
  // blank, portable, behind the word of the route ("via W1AW" from an imported QSL_VIA).
  const Row rows[] = {{"EA8", "DL1ABC", "EA8", ""},
                      {"EA8", "DL1ABC", "EA8", "W1AW"},
                      {"", "EA8XX", "EA8", ""},
                      {"EA8", "DL1ABC", "EA8", "0000"},
                      {"EA8", "DL1ABC", "EA8", "BURO"},
                      {"", "EA8XX", "EA8", "LOTW"},
                      {"", "EA8XX", "EA8", "DIRECT"},
                      {"", "EA8XX", "EA8", "w1aw"},
                      {"", "EA8XX", "EA8", " W1AW"},
                      {"", "EA8XX", "EA8", "W1AW/P"},
                      {"", "EA8XX", "EA8", "K1ZZ/5"},
                      {"", "EA8XX", "EA8", "via W1AW"},
                      {"EA8", "DL1ABC", "EA8", "VIA K1ZZ"},
                      {"", "EA8XX", "EA8", "VIA BURO"},
                      {"", "EA8XX", "EA8", "VIA"}};
  for (const Row& r : rows) {
    work.append();
    work.fieldPut(Value("PREFIX"), Value(r.prefix));
    work.fieldPut(Value("CALLSIGN"), Value(r.call));
    work.fieldPut(Value("DXCC"), Value(r.dxcc));
    work.fieldPut(Value("QSLMGR"), Value(r.manager));
    work.fieldPut(Value("DATUM"), Value(xbase::Date::fromYmd(2021, 3, 1)));
  }
  auto routes = [&] {
    std::vector<std::string> out;
    for (work.goTop(); !work.eof(); work.skip(1))
      out.push_back(xbase::TRIM(work.fieldGet(Value("DXCCMGR")).asString()));
    return out;
  };
  w->DXCCQSLMGR(work, true);
  EXPECT_EQ(routes(), (std::vector<std::string>{"DL", "K", "EA8", "DL", "DL", "EA8", "EA8", "K",
                                                "K", "K", "K", "K", "K", "EA8", "EA8"}));
  xbase::send(*w, Symbol("DXCCQSLMGR"), {Value::checked(work), Value(false)});
  EXPECT_EQ(routes(), (std::vector<std::string>{"DL", "DL", "EA8", "DL", "DL", "EA8", "EA8", "EA8",
                                                "EA8", "EA8", "EA8", "EA8", "DL", "EA8", "EA8"}));
}

}  // namespace
}  // namespace qsl
