// The log editor's form page as an operator types into it: frequencies with the decimal comma,
// dates that name no day, characters the log cannot hold, and text still in a field when a
// command moves, deletes, unmarks or exports, or the window closes.
#include <gtest/gtest.h>

#include <string>

#include "log/edit/logedit.h"
#include "log/edit/logfile_pages.h"
#include "log/edit/tests/logedit_fixture.h"
#include "platform/gui/edit.h"
#include "platform/gui/test/driver.h"
#include "platform/xbase/date.h"
#include "platform/xbase/strings.h"
#include "shell/packet_dxcc.h"

namespace logbook {
namespace {

using xbase::Symbol;

class LogEditFormTest : public testing::LogEditTest {
 protected:
  // The log editor on its form page, on record `r`.
  std::shared_ptr<LOGEDIT> openForm(std::uint32_t r) {
    auto w = open();
    EXPECT_TRUE(driver.chooseMenuItem(*w, Symbol("TAB2")));
    w->server()->goTo(r);
    return w;
  }
  // `text` typed into `field` of the form, the caret left in it.
  static gui::Edit& type(LOGEDIT& w, const char* field, const std::string& text) {
    auto* edit = dynamic_cast<gui::Edit*>(w.formPage()->control(field));
    EXPECT_TRUE(edit) << field;
    edit->setFocus();
    edit->setText(text);
    edit->setValueChanged(true);
    return *edit;
  }
  static void leave(LOGEDIT& w) { w.formPage()->control("BEM")->setFocus(); }
  bool deletedInLog(std::uint32_t r) const {
    table::WorkArea log;
    log.use(folder / "VELMARW.DBF", "", table::OpenOptions{true, true});
    log.goTo(r);
    return log.deleted();
  }
};

// A frequency typed with the decimal comma, as the entry window takes it: the log holds it with
// the point and the band it lies in, as after a grid edit.
TEST_F(LogEditFormTest, AFrequencyWithADecimalCommaIsStoredWithThePointAndItsBand) {
  struct Case {
    const char *typed, *freq, *band;
  };
  const Case cases[] = {
      {"10,136", "10.136", "30"}, {"5,357", "5.357", "60"},   {"3,573", "3.573", "80"},
      {"18,100", "18.100", "17"}, {"14.074", "14.074", "20"},
  };
  auto w = openForm(20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    gui::Edit& freq = type(*w, "FREQ", c.typed);
    leave(*w);
    EXPECT_EQ(xbase::TRIM(freq.currentText()), c.freq);
    w->server()->commit();
    EXPECT_EQ(stored(20, "FREQ"), c.freq);
    EXPECT_EQ(stored(20, "BAND"), c.band);
  }
  EXPECT_TRUE(driver.messageBoxes().empty());
  ASSERT_TRUE(driver.close(*w));
  // A QSO another program wrote with the comma, only passed through on the form, is stored as
  // the field shows it.
  {
    table::WorkArea log;
    log.use(folder / "VELMARW.DBF", "", table::OpenOptions{true, false});
    log.goTo(40);
    ASSERT_TRUE(log.rlock(40));
    log.fieldPut(log.fieldPos("FREQ"), xbase::Value("10,136"));
    log.fieldPut(log.fieldPos("BAND"), xbase::Value(0.0));
    log.unlock();
  }
  w = openForm(40);
  w->formPage()->control("FREQ")->setFocus();
  leave(*w);
  w->server()->commit();
  EXPECT_EQ(stored(40, "FREQ"), "10.136");
  EXPECT_EQ(stored(40, "BAND"), "30");
}

// Old logs and logs of other programs hold QSOs by band alone, or with a frequency that lies in
// no band of the table (in kHz): leaving FREQ of such a QSO on the form or in the grid without
// changing it keeps its band, where 0 would have taken the QSO off that band for good. A
// frequency the operator types is what the band follows, also to 0.
// A card entered on the form for a QSO logged by band alone, or with its frequency in kHz, counts
// on that band in the spot windows' worked and confirmed status, not on no band.
TEST_F(LogEditFormTest, ACardOfAQsoWithoutABandFrequencyCountsOnItsBandForTheSpots) {
  struct Case {
    std::uint32_t record;
    const char *freq, *dxcc;
  };
  const Case cases[] = {{40, "", "ZZ9"}, {41, "14074", "ZZ8"}};
  {
    table::WorkArea log;
    log.use(folder / "VELMARW.DBF", "", table::OpenOptions{true, false});
    for (const Case& c : cases) {
      log.goTo(c.record);
      ASSERT_TRUE(log.rlock(c.record));
      log.fieldPut(log.fieldPos("FREQ"), xbase::Value(c.freq));
      log.fieldPut(log.fieldPos("BAND"), xbase::Value(20.0));
      log.fieldPut(log.fieldPos("DXCC"), xbase::Value(c.dxcc));
      log.fieldPut(log.fieldPos("EQSL"), xbase::Value(" "));
      log.unlock();
    }
  }
  ASSERT_TRUE(shell::CREATEPACKETDXCC(shell.get(), true));
  auto status = [&](const char* dxcc) {
    table::WorkArea pack;
    pack.use(folder / "PACKDXCC.DBF", "", table::OpenOptions{true, true});
    for (std::uint32_t r = 1; r <= pack.lastRec(); ++r) {
      pack.goTo(r);
      if (xbase::TRIM(pack.fieldGet(pack.fieldPos("DXCC")).asString()) == dxcc)
        return pack.fieldGet(pack.fieldPos("B20")).asString();
    }
    return std::string();
  };
  auto w = openForm(cases[0].record);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dxcc);
    const std::string worked = status(c.dxcc);
    ASSERT_EQ(worked.size(), 2u);
    EXPECT_EQ(worked[0], '0');  // nothing confirmed
    w->server()->goTo(c.record);
    type(*w, "EQSL", "R");
    leave(*w);
    EXPECT_EQ(status(c.dxcc), std::string(1, worked[1]) + worked[1]);
  }
}

TEST_F(LogEditFormTest, PassingThroughAFrequencyInNoBandKeepsTheQsosBand) {
  {
    table::WorkArea log;
    log.use(folder / "VELMARW.DBF", "", table::OpenOptions{true, false});
    for (std::uint32_t r : {40u, 41u}) {
      log.goTo(r);
      ASSERT_TRUE(log.rlock(r));
      log.fieldPut(log.fieldPos("FREQ"), xbase::Value(r == 40 ? "" : "14074"));
      log.fieldPut(log.fieldPos("BAND"), xbase::Value(20.0));
      log.unlock();
    }
  }
  auto w = openForm(40);
  w->formPage()->control("FREQ")->setFocus();
  leave(*w);
  w->server()->goTo(41);
  w->formPage()->control("FREQ")->setFocus();
  leave(*w);
  w->server()->commit();
  EXPECT_EQ(stored(40, "BAND"), "20");
  EXPECT_EQ(stored(41, "BAND"), "20");
  type(*w, "FREQ", "14,074");
  leave(*w);
  w->server()->commit();
  EXPECT_EQ(stored(41, "BAND"), "20");
  EXPECT_EQ(stored(41, "FREQ"), "14.074");
  type(*w, "FREQ", "14074");
  leave(*w);
  w->server()->commit();
  EXPECT_EQ(stored(41, "BAND"), "0");

  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("TAB1")));
  framework::BRWBBROWSER& g = grid(*w);
  ASSERT_TRUE(g.goToRecord(40));
  ASSERT_TRUE(toColumn(*w, "FREQ"));
  g.setFocus();
  ASSERT_TRUE(driver.pressKey(gui::VK_RETURN));
  ASSERT_TRUE(g.editing());
  ASSERT_TRUE(driver.pressKey(gui::VK_RETURN));
  EXPECT_FALSE(g.editing());
  EXPECT_EQ(stored(40, "BAND"), "20");
  ASSERT_TRUE(driver.close(*w));
}

// A date that names no day would store the empty date, a character outside the log's code page a
// "?": each is refused with a message when the field is left, and the QSO keeps its value.
TEST_F(LogEditFormTest, ATextTheLogCannotTakeIsRefusedAndTheQsoKeepsItsValue) {
  struct Case {
    const char *field, *typed, *message;
  };
  const Case cases[] = {
      {"DATUM", "31.02.2023", "valid date"},
      {"DATUM", "02/30/2023", "valid date"},
      {"DATUM", "xx", "valid date"},
      {"OP_NAME", "\u0130smail", "\"\u0130\""},
      {"ORT", "Timi\u0219oara", "\"\u0219\""},
      {"BEM", "QSL via \u0392\u03b1\u03c3\u03af\u03bb\u03b7\u03c2", "\"\u0392\""},
  };
  auto w = openForm(30);
  const std::string day = stored(30, "DATUM");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string before = stored(30, c.field);
    gui::Edit& edit = type(*w, c.field, c.typed);
    driver.expectMessageBox({.text = c.message});
    w->formPage()->control("PREFIX")->setFocus();
    EXPECT_TRUE(driver.expectationsMet());
    w->server()->commit();
    EXPECT_EQ(stored(30, c.field), before);
    if (std::string(c.field) == "DATUM")
      EXPECT_EQ(edit.currentText(), xbase::DTOC(xbase::STOD(day)));
    else
      EXPECT_EQ(xbase::TRIM(edit.currentText()), before);
  }
  // A real day and what the code page holds are taken.
  type(*w, "DATUM", xbase::DTOC(xbase::STOD("20230215")));
  type(*w, "OP_NAME", "J\u00fcrgen");
  leave(*w);
  w->server()->commit();
  EXPECT_EQ(stored(30, "DATUM"), "20230215");
  EXPECT_EQ(stored(30, "OP_NAME"), "J\u00fcrgen");
  // Typed and left in the field when the window closes.
  type(*w, "DATUM", "31.02.2023");
  driver.expectMessageBox({.text = "valid date"});
  ASSERT_TRUE(driver.close(*w));
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(stored(30, "DATUM"), "20230215");
}

// Typed into a field and not yet left: a move by menu or key, unmark, delete and export store it
// into its own QSO, a typed frequency with its band, instead of dropping it.
TEST_F(LogEditFormTest, ACommandStoresWhatIsTypedIntoItsOwnQsoFirst) {
  struct Case {
    const char* command;  // menu event, or a key, or a toolbar button's command
    int key, button;
    std::uint32_t from, to;
  };
  const Case cases[] = {
      {"SKIPNEXT", 0, 0, 20, 21},
      {"GOBOTTOM", 0, 0, 21, testing::kQsos},
      {"SKIPPREVIOUS", 0, 0, testing::kQsos, testing::kQsos - 1},
      {"GOTOP", 0, 0, testing::kQsos - 1, 1},
      {nullptr, gui::VK_F12, 0, 1, testing::kQsos},
      {nullptr, 122 /* F11 */, 0, testing::kQsos, 1},
      {nullptr, 0, 7904 /* next */, 1, 2},
      {nullptr, 0, 7905 /* bottom */, 2, testing::kQsos},
      {nullptr, 0, 7903 /* previous */, testing::kQsos, testing::kQsos - 1},
      {nullptr, 0, 7902 /* top */, testing::kQsos - 1, 1},
      {"_LE_UNMARK", 0, 0, 1, testing::kQsos},
      {"_LE_LISTEN_FILE", 0, 0, testing::kQsos, testing::kQsos},
  };
  auto w = openForm(20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    const std::string remark = "typed for " + std::to_string(c.from);
    type(*w, "BEM", remark);
    if (c.command && std::string(c.command) == "_LE_LISTEN_FILE")
      driver.expectDialog(Symbol("EDIT_MARK"), gui::test::Driver::endWith(0));
    if (c.command)
      ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol(c.command)));
    else if (c.key)
      ASSERT_TRUE(driver.pressKey(c.key));
    else
      ASSERT_TRUE(w->toolBar()->click(w->toolBar()->commandToIndex(c.button)));
    driver.drain();
    EXPECT_EQ(stored(c.from, "BEM"), remark);
    EXPECT_EQ(w->server()->recNo(), c.to);
    if (c.to != c.from) EXPECT_NE(stored(c.to, "BEM"), remark);
  }
  // Delete and recall keep what was typed before each.
  type(*w, "BEM", "typed before delete");
  w->PUSH_DELETE();
  EXPECT_TRUE(deletedInLog(testing::kQsos));
  EXPECT_EQ(stored(testing::kQsos, "BEM"), "typed before delete");
  type(*w, "BEM", "typed before recall");
  w->PUSH_DELETE();
  EXPECT_FALSE(deletedInLog(testing::kQsos));
  EXPECT_EQ(stored(testing::kQsos, "BEM"), "typed before recall");
  // A frequency with the comma takes its band along.
  type(*w, "FREQ", "10,136");
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("GOTOP")));
  EXPECT_EQ(stored(testing::kQsos, "FREQ"), "10.136");
  EXPECT_EQ(stored(testing::kQsos, "BAND"), "30");
}

}  // namespace
}  // namespace logbook
