// The marking after a print run: the dialog and what it hands its owner, booking the cards up to
// a callsign in both windows, and the LoTW upload mark.
#include "qsl/qsl_dialogs.h"

#include "framework/grid/brwbbrowser.h"
#include "platform/gui/buttons.h"
#include "platform/gui/edit.h"
#include "platform/gui/test/driver.h"
#include "platform/table/create.h"
#include "platform/table/dbserver.h"
#include "qsl/qsl_eingang.h"
#include "qsl/qsl_selectall.h"
#include "qsl/tests/qsl_fixture.h"

namespace qsl {
namespace {

using xbase::Symbol;
using xbase::Value;

// Each test works through a real window opened from the shell's menu. Booking tests hand that
// window a print table and then read the stored log records by number. The dialog tests read the
// owner window's fields instead, since that is where the dialogs leave their answer.
class MarkingTest : public testing::QslTest {
 protected:
  // The cast yields null when the command leaves another kind of window in front, so callers
  // assert the result before using it.
  template <class W>
  W* open(const char* command) {
    choose(command);
    return dynamic_cast<W*>(shell->CURRENTCHILD());
  }
  // A print table of `rows` {callsign, date, start} in print order.
  std::unique_ptr<table::DbServer> sortTable(
      const std::vector<std::tuple<std::string, xbase::Date, std::string>>& rows) {
    const std::string path = folder / "qsl_sort.dbf";
    // DXCCMGR is created but left blank by the loop below; callsign, date and start time are what
    // tie a print row to a QSO.
    EXPECT_TRUE(table::createTable(
        path, {{"CALLSIGN", 'C', 10}, {"DATUM", 'D', 8}, {"AZEIT", 'C', 5}, {"DXCCMGR", 'C', 5}}));
    auto s = std::make_unique<table::DbServer>();
    s->init(Value(path), Value(false));
    for (const auto& [call, date, start] : rows) {
      s->append();
      s->fieldPut(Value("CALLSIGN"), Value(call));
      s->fieldPut(Value("DATUM"), Value(date));
      s->fieldPut(Value("AZEIT"), Value(start));
    }
    s->commit();
    return s;
  }
  static gui::Window* child(gui::Window& w, const char* name) {
    return gui::test::Driver::findChild(w, Symbol(name));
  }
};

// The script given to expectDialog runs while the dialog is open, so it has to be registered
// before show.
TEST_F(MarkingTest, TheDialogHandsTheCallsignTheAnswerAndTheUnmarkChoiceOnOkOnly) {
  auto* w = open<QSL_SELECTALL>("_QSLSELECTALL");
  ASSERT_TRUE(w);
  driver.expectDialog(Symbol("QSL_MARKQSO"), [&](gui::DialogWindow& d) {
    EXPECT_TRUE(dynamic_cast<gui::RadioButton*>(child(d, "ALLQSLPRINTEDRB"))->checked());
    gui::Window* call = child(d, "CALLSIGNSLE");
    // The callsign belongs to the partial answer alone: the field is disabled under the default
    // choice, and picking the partial one enables it and moves the focus there, so typing can
    // start at once.
    EXPECT_FALSE(call->isEnabled());
    driver.click(*child(d, "PARTQSLPRINTEDRB"), {3, 3});
    EXPECT_TRUE(call->isEnabled());
    EXPECT_TRUE(call->hasFocus());
    driver.typeKeys("dl1abcxyz");
    // Nine small letters and digits go in; the field turns them to capitals and stops at eight, so
    // the final "z" is lost.
    EXPECT_EQ(dynamic_cast<gui::Edit*>(call)->currentText(), "DL1ABCXY");
    driver.click(*child(d, "UNMARKQSOCB"), {3, 3});
    driver.click(*child(d, "OKPB"), {3, 3});
  });
  // 99 is no answer of the dialog, so the 2 read afterwards must have been written by OK.
  w->QSLRETURN = 99;
  driver.run([&] { gui::create<QSL_MARKQSO>(w)->show(gui::SW_SHOWNORMAL); });
  EXPECT_EQ(w->QSLCALLSIGN, "DL1ABCXY");
  EXPECT_EQ(w->QSLRETURN, 2);
  EXPECT_TRUE(w->MARKRETURN);

  // Esc hands nothing: the 99 set before the dialog stays.
  w->QSLRETURN = 99;
  w->MARKRETURN = false;
  driver.expectDialog(Symbol("QSL_MARKQSO"), [&](gui::DialogWindow& d) {
    // Another answer is picked before Esc, so a dialog that wrote its choice on every click would
    // show up as a changed 99.
    driver.click(*child(d, "NOQSLPRINTEDRB"), {3, 3});
    driver.pressKey(gui::VK_ESCAPE);
  });
  driver.run([&] { gui::create<QSL_MARKQSO>(w)->show(gui::SW_SHOWNORMAL); });
  EXPECT_EQ(w->QSLRETURN, 99);
  EXPECT_FALSE(w->MARKRETURN);
  EXPECT_TRUE(driver.expectationsMet());
}

TEST_F(MarkingTest, TheBlankLabelCountTakesSixDigitsRefusesTooManyAndEnterActsLikeOk) {
  auto* w = open<QSL_SELECTALL>("_QSLSELECTALL");
  ASSERT_TRUE(w);
  driver.expectDialog(Symbol("QSLSELECTBLANKO"), [&](gui::DialogWindow& d) {
    auto* count = dynamic_cast<gui::Edit*>(child(d, "QSLBLANKOSLE"));
    count->setFocus();
    driver.typeKeys("12a3456789");
    // The "a" is dropped and does not use up a place: 1 to 6 fill the field, 7 to 9 no longer fit.
    EXPECT_EQ(count->currentText(), "123456");
    // More than the count holds is refused, not cut or wrapped; the dialog stays.
    driver.expectMessageBox({lang::textOr(2055, "Select # of Cards")});
    driver.pressKey(gui::VK_RETURN);
    EXPECT_EQ(w->BLANKOQSLLABEL, 0);
    count->setText("0012");
    count->setFocus();
    driver.pressKey(gui::VK_RETURN);
  });
  driver.run([&] { gui::create<QSLSELECTBLANKO>(w)->show(gui::SW_SHOWNORMAL); });
  EXPECT_EQ(w->BLANKOQSLLABEL, 12);  // leading zeros do not matter
  EXPECT_TRUE(driver.expectationsMet());
}

// Booking walks the print table from its top through the first unbroken run of the callsign. Here
// that is K1ZZ, DL1XYZ and two DL1ABC rows, hence records 1, 2, 3 and 5. F5AA ends the run, so the
// later DL1ABC row, record 8, keeps its "J".
TEST_F(MarkingTest, BookingUpToACallsignMarksTheFirstRunOnlyAndRestoresOrderAndPlace) {
  std::vector<testing::Qso> qsos = standardLog();
  qsos[0].gqsl = "J";
  qsos.push_back({"", "DL1ABC", "", day(2022, 5, 5), "10:10", "J", "J", " "});
  makeLog(qsos);
  settings::definitions().DEF_LANGUAGE = 1;
  auto* w = open<QSL_EINGANG>("_QSLEINGANG");
  ASSERT_TRUE(w);
  // Record 7 is in no print row, so finding the window there again shows that booking restored the
  // place.
  ASSERT_TRUE(w->pageGrid()->goToRecord(7));
  auto print = sortTable({{"K1ZZ", day(2020, 1, 6), "10:00"},
                          {"DL1XYZ", day(2020, 1, 4), "09:00"},
                          {"DL1ABC", day(2020, 1, 5), "11:00"},
                          {"DL1ABC", day(2021, 3, 1), "08:30"},
                          {"F5AA", day(2020, 1, 7), "12:00"},
                          {"DL1ABC", day(2022, 5, 5), "10:10"}});
  w->QSLCALLSIGN = "XX9XX";  // in no print row: nothing happens
  w->UPDATEGQSL(*print);
  // K1ZZ heads the print table, so it would be the first card booked if an unknown callsign were
  // taken to mean all rows.
  EXPECT_EQ(stored(1, "GQSL"), "J");
  w->QSLCALLSIGN = "DL1ABC";
  w->UPDATEGQSL(*print);
  // The letter for a sent card follows DEF_LANGUAGE: "A" with 1 here, "S" with 2 in the next test.
  for (std::uint32_t r : {1u, 2u, 3u, 5u}) EXPECT_EQ(stored(r, "GQSL"), "A") << r;
  EXPECT_EQ(stored(4, "GQSL"), "N");
  EXPECT_EQ(stored(8, "GQSL"), "J");
  EXPECT_EQ(stored(2, "SQSL"), "M");
  EXPECT_EQ(w->server()->recNo(), 7u);
  EXPECT_EQ(xbase::UPPER(w->server()->orderInfo(table::DBOI_NAME).asString()), "LOG1");
}

TEST_F(MarkingTest, TheOutgoingViewGetsItsOwnOrderBackAfterBooking) {
  settings::definitions().DEF_LANGUAGE = 2;
  auto* w = open<QSL_SELECTALL>("_QSLSELECTOUTQSL");
  ASSERT_TRUE(w);
  // The view sorts by an order of its own, so its name is read before booking and compared
  // afterwards.
  const Value view = w->server()->orderInfo(table::DBOI_NAME);
  auto print =
      sortTable({{"DL1ABC", day(2020, 1, 5), "11:00"}, {"DL1XYZ", day(2020, 1, 4), "09:00"}});
  // As the marking step calls it, by name.
  xbase::set(*w, Symbol("QSLCALLSIGN"), Value("DL1ABC"));
  xbase::send(*w, Symbol("UPDATEGQSL"), {Value::checked(*print), Value(false)});
  EXPECT_EQ(stored(3, "GQSL"), "S");
  // DL1XYZ is printed behind the chosen callsign, so its card is not booked as sent.
  EXPECT_EQ(stored(2, "GQSL"), "Y");
  EXPECT_EQ(w->server()->orderInfo(table::DBOI_NAME), view);
}

TEST_F(MarkingTest, TheLotwUploadMarkNeverOverwritesAConfirmationNorAnotherQso) {
  auto* w = open<QSL_SELECTALL>("_QSLSELECTALL");
  ASSERT_TRUE(w);
  w->putField("LOTW_STATE", "C");  // record 1
  w->server()->commit();
  w->SETLOTW2U(1);
  EXPECT_EQ(stored(1, "LOTW_STATE"), "C");
  w->SETLOTW2U(2);
  EXPECT_EQ(stored(2, "LOTW_STATE"), "U");
  // A record whose QSONBR is another number is not the exported QSO.
  ASSERT_TRUE(w->server()->goTo(3));
  // Record 3 now carries number 30, so a request for QSO 3 finds a record at that place whose
  // number disagrees, and LOTW_STATE stays blank.
  w->server()->fieldPut(Value("QSONBR"), Value(30.0));
  w->server()->commit();
  w->SETLOTW2U(3);
  EXPECT_EQ(stored(3, "LOTW_STATE"), "");
  EXPECT_EQ(w->server()->recNo(), 3u);
}

}  // namespace
}  // namespace qsl
