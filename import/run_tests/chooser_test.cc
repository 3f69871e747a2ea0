// The DXCC chooser of a running text import over a reference whose country OE belongs to an
// undated special-prefix group of three entities.
#include <gtest/gtest.h>

#include "import/qsoimpadddxcc.h"
#include "import/run_tests/text_run_fixture.h"
#include "platform/gui/messages.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"

namespace qsoimport {
namespace {

using testing::TextRunTest;
using xbase::Value;

// One row of the special-prefix group. The members are positional, so their order must match the
// initialisers in kGroup.
struct Entity {
  const char *land, *dxcc, *wae, *cn, *zn, *itu;
};
// No value repeats between rows, so a record's fields show which entity was picked. Gamma's blank
// WAE also checks that an empty value arrives as empty.
constexpr Entity kGroup[] = {{"Alpha", "AA", "AAW", "EU", "11", "21"},
                             {"Beta", "BB", "BBW", "AS", "12", "22"},
                             {"Gamma", "CC", "", "AF", "13", "23"}};

class ChooserTest : public TextRunTest {
 protected:
  // The OE rows of lan.dbf and the three rows appended to la1n.dbf get the same WPR, "ZZ", which
  // is what ties the country to the group. Both tables are closed before a test starts its run.
  void SetUp() override {
    TextRunTest::SetUp();
    table::WorkArea la;
    la.use(path("lan.dbf"), "", {.shared = true});
    for (la.goTop(); !la.eof(); la.skip())
      if (xbase::TRIM(la.fieldGet("REF_LA").asString()) == "OE") la.fieldPut("WPR", Value("ZZ"));
    la.close();
    table::WorkArea group;
    group.use(path("la1n.dbf"), "", {.shared = true});
    // The index is opened before the appends so that the new rows are entered in it.
    ASSERT_TRUE(group.setIndex(path("lawprn.cdx")));
    for (const Entity& e : kGroup) {
      group.append();
      for (const auto& [field, text] : {std::pair{"LAND", e.land},
                                        {"DXCC", e.dxcc},
                                        {"WAE", e.wae},
                                        {"CN", e.cn},
                                        {"ZN", e.zn},
                                        {"ITU", e.itu},
                                        {"WPR", "ZZ"}})
        group.fieldPut(field, Value(text));
    }
    group.close();
    // The middle number of each triple is the column in the CSV: callsign, date, QTH and remarks
    // come from columns 1 to 4.
    define({{1, 1, 0}, {2, 2, 0}, {11, 3, 0}, {18, 4, 0}}, false, true);
  }
  static std::string text(QSOIMPADDDXCC& c, const char* name) { return c.control(name)->caption(); }
};

// Two of the three records are OE calls and raise the question; DL1ABC between them raises none.
// The hook stands in for the user, answering first by key and then by double click.
TEST_F(ChooserTest, TheUserPicksTheEntityAndTheChooserIsReused) {
  write("in.csv",
        "OE/DL1ABC/P,20031225,Wien,Hello\r\n"
        "DL1ABC,20031225,,\r\n"
        "OE1XYZ,20031226,Graz,Again\r\n");
  std::vector<std::vector<std::string>> shown;
  QSOIMPADDDXCC* first = nullptr;
  w->setChooserWaitHook([&](gui::Window& window) {
    auto& c = dynamic_cast<QSOIMPADDDXCC&>(window);
    EXPECT_TRUE(c.isVisible());
    shown.push_back(
        {text(c, "CALLSIGNVAR"), text(c, "DATEVAR"), text(c, "QTHVAR"), text(c, "REMARKSVAR")});
    // Only the first question finds this null; the second goes on to check that the same window
    // came back.
    if (!first) {
      first = &c;
      // F12 on the second entity.
      c.server()->skip(1);
      gui::postMessage(*c.grid(), gui::WM_KEYDOWN, gui::VK_F12);
      return;
    }
    EXPECT_EQ(&c, first);
    c.server()->goBottom();
    // goBottom has put the server on Gamma, so the double click takes the last entity.
    xbase::send(c, xbase::Symbol("CELLDOUBLECLICK"), {Value()});
  });
  expectComplete("3");
  start();
  // An assertion that ends the test here, because the lines below index both entries.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0],
            (std::vector<std::string>{
                "OE/DL1ABC/P", xbase::DTOC(xbase::Date::fromYmd(2003, 12, 25)), "Wien", "Hello"}));
  EXPECT_EQ(shown[1][0], "OE1XYZ");
  EXPECT_EQ(shown[1][2], "Graz");
  // skip(1) moved from Alpha to Beta, hence BB|BBW|AS|12|22 for the first record; goBottom gave CC
  // with its blank WAE for the third.
  EXPECT_EQ(records("CALLSIGN,DXCC,WAE,CN,ZONE,ITU"),
            (std::vector<std::string>{"DL1ABC|BB|BBW|AS|12|22", "DL1ABC|DL|DL|EU|14|28",
                                      "OE1XYZ|CC||AF|13|23"}));
  // Hidden and emptied between questions, over an empty scope.
  auto* chooser = dynamic_cast<QSOIMPADDDXCC*>(w->chooser());
  ASSERT_NE(chooser, nullptr);
  EXPECT_FALSE(chooser->isVisible());
  EXPECT_EQ(text(*chooser, "CALLSIGNVAR"), "");
  chooser->server()->goTop();
  EXPECT_TRUE(chooser->server()->eof());
  // No Close in its frame.
  EXPECT_EQ(chooser->systemMenu().findId(gui::SC_CLOSE), nullptr);
}

TEST_F(ChooserTest, CancelWhileTheChooserWaitsStopsAfterThatRecord) {
  write("in.csv", "DL1ABC,20031225,,\r\nOE1XYZ,20031226,,\r\nDL2ABC,20031227,,\r\n");
  // Cancel arrives while the question for OE1XYZ is open. That record is still written, DL2ABC is
  // not, and no completion box is expected.
  w->setChooserWaitHook([&](gui::Window&) { w->CANCELPB(); });
  start();
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(w->chooser(), nullptr);
  EXPECT_TRUE(w->alive());
  // The record keeps the values of the country record; the chooser gave none.
  EXPECT_EQ(records("CALLSIGN,DXCC"), (std::vector<std::string>{"DL1ABC|DL", "OE1XYZ|OE"}));
}

}  // namespace
}  // namespace qsoimport
