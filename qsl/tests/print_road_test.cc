// The QSL print road from the windows' menus: what each command selects in either view, the
// order of the cards, the report over the work table, the mark step that books what went out,
// labels with several QSOs, blank labels and the export of a selection.
#include <algorithm>
#include <map>
#include <set>

#include "data/qsl_work_tables.h"
#include "platform/gui/buttons.h"
#include "platform/gui/edit.h"
#include "platform/gui/error_box.h"
#include "platform/gui/test/driver.h"
#include "platform/lang/texts.h"
#include "platform/report/preview_window.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "qsl/qsl_eingang.h"
#include "qsl/qsl_selectall.h"
#include "qsl/tests/print_fixture.h"

namespace qsl {
namespace {

using testing::kLabels;
using testing::kList;
using testing::kMultiLabels;
using testing::PrintRoadTest;
using xbase::Symbol;
using xbase::Value;

TEST_F(PrintRoadTest, BothWindowsOfferTheCommandsByName) {
  for (const char* view : {"_QSLEINGANG", "_QSLSELECTALL"}) {
    SCOPED_TRACE(view);
    QslWindow* w = open(view);
    ASSERT_TRUE(w);
    for (const char* family : {"_QSL_DRUCK_", "_QSL_LIST_", "_QSL_MULTI_DRUCK_"})
      for (const char* kind : {"ALL", "MARKED", "BURO", "DIRECT", "ELECTRONIC"})
        EXPECT_TRUE(xbase::hasMethod(*w, Symbol(std::string(family) + kind))) << family << kind;
    for (const char* name :
         {"_QSL_ADIF_ALL", "_QSL_ADIF_MARKED", "_QSL_DRUCK_BLANKO", "_QSL_MULTI_DRUCK_BLANKO",
          "COPYQSLFORPRINT", "_INDEX_DBF", "MARKPRINTED", "MARKPRINTEDALL", "SETLOTW2U"})
      EXPECT_TRUE(xbase::hasMethod(*w, Symbol(name))) << name;
    for (const char* name : {"QSOPERLABEL", "BLANKOQSLLABEL", "MARKRETURN"})
      EXPECT_TRUE(xbase::hasAssign(*w, Symbol(name))) << name;
    driver.run([&] { w->close(); });
  }
  for (const char* name : {"QSLSELECTMULTILINE", "QSLSELECTBLANKO", "BLANKOSLE", "QSL_MARKQSO"})
    EXPECT_TRUE(xbase::isClassName(Symbol(name))) << name;
}

TEST_F(PrintRoadTest, EachCommandSelectsItsQsosFromEitherView) {
  struct Case {
    const char* view;
    const char* command;
    std::set<std::string> calls;
  };
  const std::set<std::string> toSend = {"K1ZZ", "DL1XYZ", "DL1ABC", "EA8/DL1ABC", "EA8XX"};
  const Case cases[] = {
      {"_QSLSELECTALL", "_QSL_DRUCK_ALL", toSend},
      {"_QSLSELECTOUTQSL", "_QSL_LIST_ALL", toSend},
      {"_QSLEINGANG", "_QSL_DRUCK_ALL", toSend},
      // Marked: whatever the card in the all-QSO views, only the cards to send in the other.
      {"_QSLSELECTALL", "_QSL_LIST_MARKED", {"DL1XYZ", "F5AA", "OE5XX"}},
      {"_QSLEINGANG", "_QSL_DRUCK_MARKED", {"DL1XYZ", "F5AA", "OE5XX"}},
      {"_QSLSELECTOUTQSL", "_QSL_DRUCK_MARKED", {"DL1XYZ"}},
      // A type other than blank, "D" or "E" goes only with all.
      {"_QSLSELECTALL", "_QSL_DRUCK_BURO", {"K1ZZ", "EA8/DL1ABC"}},
      {"_QSLSELECTOUTQSL", "_QSL_LIST_BURO", {"K1ZZ", "EA8/DL1ABC"}},
      {"_QSLEINGANG", "_QSL_LIST_DIRECT", {"DL1XYZ"}},
      {"_QSLSELECTOUTQSL", "_QSL_DRUCK_ELECTRONIC", {"DL1ABC"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.view) + " " + c.command);
    QslWindow* w = open(c.view);
    ASSERT_TRUE(w);
    driver.run([&] { w->server()->skip(1); });
    const std::uint32_t at = w->server()->recNo();
    driver.expectFileDialog({});  // cancelled: nothing printed, nothing asked
    run(*w, c.command);
    EXPECT_TRUE(driver.expectationsMet());
    const std::vector<std::string> got = rows("qsl_sort.dbf", false);
    EXPECT_EQ(std::set<std::string>(got.begin(), got.end()), c.calls);
    EXPECT_EQ(w->server()->recNo(), at);
    EXPECT_EQ(gqsl()[0], "J");
    driver.run([&] { w->close(); });
  }
}

TEST_F(PrintRoadTest, LabelsComeByRouteCountryThenCallsignAndTheMarkStepBooksThem) {
  QslWindow* w = open("_QSLSELECTOUTQSL");
  ASSERT_TRUE(w);
  settings::definitions().DEF_LANGUAGE = 1;
  std::string text;
  driver.expectFileDialog({kLabels});
  readPreview(&text);
  answerMark(0);
  run(*w, "_QSL_DRUCK_ALL");
  EXPECT_TRUE(driver.expectationsMet());
  // The work table holds the view's order with each route country; the labels come by route
  // country and callsign: the home call under EA8 in its home country after the equal key before
  // it, the managed QSO in its manager's country.
  EXPECT_EQ(rows("qsl_sort.dbf"), (std::vector<std::string>{"DL1ABC DL", "DL1XYZ DL",
                                                            "EA8/DL1ABC DL", "EA8XX K", "K1ZZ K"}));
  const auto p1 = text.find("To DL1ABC"), p2 = text.find("To EA8/DL1ABC"),
             p3 = text.find("To DL1XYZ"), p4 = text.find("To EA8XX"), p5 = text.find("To K1ZZ");
  ASSERT_NE(p5, std::string::npos) << text;
  EXPECT_TRUE(p1 < p2 && p2 < p3 && p3 < p4 && p4 < p5) << text;
  // Every card to send of the view is booked once, though each leaves the view as it is booked.
  EXPECT_EQ(gqsl(), (std::vector<std::string>{"A", "A", "A", "N", "A", "A", "J", "A"}));
  EXPECT_EQ(stored(2, "SQSL"), "");
  EXPECT_EQ(stored(8, "SQSL"), "M");
  EXPECT_EQ(w->GETMARKEDQSO(), 0u);  // counted anew: the view holds no marked card to send now
}

TEST_F(PrintRoadTest, TheMarkStepByAnswerAndType) {
  struct Case {
    const char* command;
    int answer;
    bool unmark;
    std::vector<std::string> gqsl;
    std::string sqsl2;
    std::uint32_t marks;  // the view's marks afterwards, as the caption counts them
    const char* view = "_QSLSELECTALL";
  };
  const Case cases[] = {
      // Only the type printed is booked; "S" as the language is not German.
      {"_QSL_LIST_DIRECT", 0, false, {"J", "S", "J", "N", "J", "Y", "J", "A"}, "", 2},
      {"_QSL_DRUCK_BURO", 0, false, {"S", "Y", "J", "N", "S", "Y", "J", "A"}, "M", 3},
      // Marked: every marked QSO whatever its card.
      {"_QSL_LIST_MARKED", 0, false, {"J", "S", "J", "S", "J", "Y", "J", "S"}, "", 0},
      {"_QSL_DRUCK_ALL", 1, true, {"J", "Y", "J", "N", "J", "Y", "J", "A"}, "", 0},
      // The incoming window unmarks when asked as well.
      {"_QSL_DRUCK_ALL", 1, true, {"J", "Y", "J", "N", "J", "Y", "J", "A"}, "", 0, "_QSLEINGANG"},
      {"_QSL_DRUCK_ALL", -1, false, {"J", "Y", "J", "N", "J", "Y", "J", "A"}, "M", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.view) + " " + c.command + " " + std::to_string(c.answer));
    resetLog();
    QslWindow* w = open(c.view);
    ASSERT_TRUE(w);
    w->MARKRETURN = true;  // an earlier dialog's tick does not count for this one
    driver.expectFileDialog({kList});
    std::string text;
    readPreview(&text);
    answerMark(c.answer, c.unmark);
    run(*w, c.command);
    EXPECT_TRUE(driver.expectationsMet());
    EXPECT_EQ(gqsl(), c.gqsl);
    EXPECT_EQ(stored(2, "SQSL"), c.sqsl2);
    EXPECT_EQ(w->GETMARKEDQSO(), c.marks);
    driver.run([&] { w->close(); });
  }
}

TEST_F(PrintRoadTest, AnswerTwoBooksUpToTheCallsignInPrintOrderInEitherWindow) {
  // The marks counted afterwards: the to-send view loses the booked QSO's mark with the QSO.
  const std::pair<const char*, std::uint32_t> views[] = {{"_QSLEINGANG", 3},
                                                         {"_QSLSELECTOUTQSL", 0}};
  for (const auto& [view, marks] : views) {
    SCOPED_TRACE(view);
    resetLog();
    QslWindow* w = open(view);
    ASSERT_TRUE(w);
    driver.expectFileDialog({kList});
    std::string text;
    readPreview(&text);
    answerMark(2, false, "DL1XYZ");
    run(*w, "_QSL_LIST_ALL");
    EXPECT_TRUE(driver.expectationsMet());
    // Print order: DL1ABC, EA8/DL1ABC, DL1XYZ, then EA8XX and K1ZZ, which stay.
    EXPECT_EQ(gqsl(), (std::vector<std::string>{"J", "S", "S", "N", "S", "Y", "J", "A"}));
    EXPECT_EQ(stored(2, "SQSL"), "M");
    EXPECT_EQ(w->GETMARKEDQSO(), marks);
    driver.run([&] { w->close(); });
  }
}

// The incoming window stands on a QSO whose card the mark step books: its radio group shows the
// card as sent, as the grid and the form do.
TEST_F(PrintRoadTest, TheIncomingRadioGroupFollowsTheBooking) {
  settings::definitions().DEF_LANGUAGE = 2;
  for (const int answer : {0, 2}) {
    SCOPED_TRACE(answer);
    resetLog();
    auto* w = dynamic_cast<QSL_EINGANG*>(open("_QSLEINGANG"));
    ASSERT_TRUE(w);
    ASSERT_EQ(xbase::TRIM(w->fieldText("CALLSIGN")), "DL1ABC");
    auto* sent = dynamic_cast<gui::RadioButton*>(child(*w, "QSLOUTSENTRB"));
    ASSERT_TRUE(sent);
    ASSERT_FALSE(sent->checked());
    driver.expectFileDialog({kList});
    std::string text;
    readPreview(&text);
    answerMark(answer, false, "DL1ABC");
    run(*w, "_QSL_LIST_ALL");
    EXPECT_TRUE(driver.expectationsMet());
    EXPECT_EQ(xbase::TRIM(w->fieldText("GQSL")), "S");
    EXPECT_TRUE(sent->checked());
    EXPECT_EQ(sent->textColor(), gui::predefinedColor(gui::COLORRED).value);
    driver.run([&] { w->close(); });
  }
}

TEST_F(PrintRoadTest, AReportThatCannotBeOpenedBooksNothingAndNoQsoAsksNothing) {
  QslWindow* w = open("_QSLSELECTALL");
  ASSERT_TRUE(w);
  folder.write("broken.rpt", "report title=\"x\"\nband detail height=x\n");
  driver.expectFileDialog({folder / "broken.rpt"});
  driver.expectMessageBox({"Report Pro", "Report cannot be opened!"});
  run(*w, "_QSL_DRUCK_ALL");
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(gqsl()[0], "J");
  driver.run([&] { w->close(); });
  // No electronic card to send in the outgoing view once it is sent: no dialog at all.
  makeLog({{"", "K1ZZ", "", day(2020, 1, 6), "10:00", "A", "J", " "}});
  w = open("_QSLSELECTOUTQSL");
  ASSERT_TRUE(w);
  for (const char* command : {"_QSL_DRUCK_ELECTRONIC", "_QSL_LIST_ALL", "_QSL_ADIF_ALL"})
    run(*w, command);
  EXPECT_TRUE(driver.expectationsMet());
}

// A form that opens but fails on the records (a text added to a number) prints nothing: after
// the error box no mark dialog asks, and every card is still to send, one QSO or several a label.
TEST_F(PrintRoadTest, AFormThatFailsOnTheRecordsPrintsNothingAndBooksNothing) {
  QslWindow* w = open("_QSLSELECTALL");
  ASSERT_TRUE(w);
  folder.write("failing.rpt",
               "report title=\"x\"\nband detail height=5\n"
               "  field at=0,0 size=40,5 expr=\"CALLSIGN + BAND\"\n");
  const std::vector<std::string> before = gqsl();
  for (const char* command : {"_QSL_DRUCK_ALL", "_QSL_MULTI_DRUCK_ALL", "_QSL_LIST_ALL"}) {
    SCOPED_TRACE(command);
    if (std::string_view(command) == "_QSL_MULTI_DRUCK_ALL")
      driver.expectDialog(Symbol("QSLSELECTMULTILINE"), [&](gui::DialogWindow& d) {
        driver.click(*child(d, "OKPB"), {3, 3});
      });
    driver.expectFileDialog({folder / "failing.rpt"});
    driver.expectMessageBox({gui::kErrorBoxTitle});
    run(*w, command);
    EXPECT_TRUE(driver.expectationsMet());
    EXPECT_EQ(gqsl(), before);
  }
}

// A run ended halfway by a run-time error (here a label table of another make whose DATUM1 is a
// number; a full disk alike) books nothing and leaves the work tables free: the window's next
// command opens them and prints.
TEST_F(PrintRoadTest, ARunEndedByARunTimeErrorBooksNothingAndTheNextCommandPrints) {
  makeLog({{"", "K1ZZ", "", day(2020, 1, 6), "10:00", "J", "J", " "},
           {"", "K1ZZ", "", day(2020, 1, 7), "11:00", "J", "J", " "}});
  std::vector<table::FieldSpec> layout = data::qslMultiLayout();
  for (table::FieldSpec& f : layout)
    if (f.name == "DATUM1") f = {f.name, 'N', 8};
  ASSERT_TRUE(table::createTable(folder / "qslMulti.dbf", layout));
  QslWindow* w = open("_QSLSELECTALL");
  ASSERT_TRUE(w);
  driver.expectDialog(Symbol("QSLSELECTMULTILINE"), [&](gui::DialogWindow& d) {
    driver.click(*child(d, "OKPB"), {3, 3});
  });
  driver.expectMessageBox({gui::kErrorBoxTitle});
  EXPECT_ANY_THROW(run(*w, "_QSL_MULTI_DRUCK_ALL"));
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(gqsl()[1], "J");
  EXPECT_EQ(w->selectionTable(), nullptr);
  // No progress dialog is left standing over the window.
  for (gui::Window* left : gui::allWindows())
    EXPECT_NE(left->className(), Symbol("DLGPROGRESS")) << left->caption();

  driver.expectFileDialog({kLabels});
  std::string text;
  readPreview(&text);
  answerMark(0);
  run(*w, "_QSL_DRUCK_ALL");
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_NE(text.find("To K1ZZ"), std::string::npos) << text;
  EXPECT_EQ(gqsl()[1], "S");
}

// A QSO that another user holds locked stops the booking after a print with the error box, for
// "all printed" and for "up to a callsign"; the window keeps its view: its order, its pages
// following the log.
TEST_F(PrintRoadTest, ABookingStoppedByAnotherUsersLockGivesTheViewBack) {
  for (const char* view : {"_QSLEINGANG", "_QSLSELECTALL", "_QSLSELECTOUTQSL"})
    for (int answer : {0, 2}) {
      SCOPED_TRACE(view + std::string(" ") + std::to_string(answer));
      resetLog();
      QslWindow* w = open(view);
      ASSERT_TRUE(w);
      const std::string order = w->server()->orderInfo(table::DBOI_NAME).asString();
      table::WorkArea other;
      other.use(data::logTablePath(), {}, {.shared = true});
      ASSERT_TRUE(other.rlock(3));  // DL1ABC
      driver.expectFileDialog({kLabels});
      std::string text;
      readPreview(&text);
      answerMark(answer, false, "DL1ABC");
      driver.expectMessageBox({gui::kErrorBoxTitle, "locked"});
      EXPECT_ANY_THROW(run(*w, "_QSL_DRUCK_ALL"));
      EXPECT_TRUE(driver.expectationsMet());
      EXPECT_EQ(gqsl()[2], "J");
      EXPECT_EQ(w->server()->orderInfo(table::DBOI_NAME).asString(), order);
      EXPECT_FALSE(w->server()->clients().suspended());
      other.close();
      driver.run([&] { w->close(); });
    }
}

TEST_F(PrintRoadTest, ALostOrIncompleteWorkTableIsMadeAnewAndAHeldOneStopsTheCommand) {
  QslWindow* w = open("_QSLSELECTALL");
  ASSERT_TRUE(w);
  ASSERT_TRUE(table::createTable(folder / "qsl_sort.dbf", {{"CALLSIGN", 'C', 10}}));
  driver.expectFileDialog({});
  run(*w, "_QSL_DRUCK_DIRECT");
  EXPECT_EQ(rows("qsl_sort.dbf"), std::vector<std::string>{"DL1XYZ DL"});
  table::WorkArea held;
  held.use(folder / "qsl_sort.dbf", {}, {.shared = false});
  driver.expectMessageBox({"VELMAR"});
  run(*w, "_QSL_DRUCK_DIRECT");
  EXPECT_TRUE(driver.expectationsMet());
}

TEST_F(PrintRoadTest, SeveralQsosALabel) {
  struct Case {
    std::vector<std::vector<std::string>> qsos;  // prefix, callsign, DXCC
    int perLabel;
    std::vector<int> labels;  // QSOs of each label in order
  };
  const std::vector<std::string> a = {"", "A1A", "DL"}, b = {"", "B1B", "DL"};
  const Case cases[] = {
      {{a, a, a, a, b}, 3, {3, 1, 1}},
      // A, B, A in print order: the second A goes to another country.
      {{a, b, {"", "A1A", "F"}}, 2, {1, 1, 1}},
      {std::vector<std::vector<std::string>>(10, {"", "DL1AA", "DL"}), 9, {9, 1}},
      // Another prefix starts a label even between equal keys.
      {{{"", "DL1AA", "DL"}, {"EA8", "DL1AA", "DL"}, {"", "DL1AA", "DL"}}, 3, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.perLabel);
    std::vector<testing::Qso> qsos;
    int minute = 0;
    // Every other QSO portable: another SUFFIX shares the label.
    for (const auto& q : c.qsos) {
      std::string start = "10:" + std::string(minute < 10 ? "0" : "") + std::to_string(minute);
      qsos.push_back({q[0], q[1], minute % 2 ? "P" : "", day(2020, 1, 1), start, "J", " ", " ",
                      false, "SSB", "14.2", q[2]});
      ++minute;
    }
    makeLog(qsos);
    QslWindow* w = open("_QSLSELECTALL");
    ASSERT_TRUE(w);
    driver.expectDialog(Symbol("QSLSELECTMULTILINE"), [&](gui::DialogWindow& d) {
      auto* g = dynamic_cast<gui::RadioButtonGroup*>(child(d, "QSOPERLABELRB1"));
      EXPECT_EQ(g->value().asString(), "2");
      driver.click(*child(d, ("QSLLINES" + std::to_string(c.perLabel)).c_str()), {3, 3});
      driver.click(*child(d, "OKPB"), {3, 3});
    });
    driver.expectFileDialog({});
    run(*w, "_QSL_MULTI_DRUCK_ALL");
    EXPECT_TRUE(driver.expectationsMet());
    table::WorkArea labels;
    labels.use(folder / "qslMulti.dbf", {}, {.shared = true, .readOnly = true});
    std::vector<int> sizes;
    for (labels.goTop(); !labels.eof(); labels.skip(1)) {
      int n = 1;
      while (n <= 8 && !labels.fieldGet("DATUM" + std::to_string(n)).asDate().empty()) ++n;
      sizes.push_back(n);
    }
    EXPECT_EQ(sizes, c.labels);
    driver.run([&] { w->close(); });
  }
}

TEST_F(PrintRoadTest, MultiLabelsPrintAndBookAndAClosedDialogTouchesNothing) {
  QslWindow* w = open("_QSLSELECTALL");
  ASSERT_TRUE(w);
  // Closed without OK: no table opened, nothing asked.
  driver.expectDialog(Symbol("QSLSELECTMULTILINE"),
                      [&](gui::DialogWindow&) { driver.pressKey(gui::VK_ESCAPE); });
  run(*w, "_QSL_MULTI_DRUCK_ALL");
  EXPECT_EQ(w->QSOPERLABEL, 0);
  EXPECT_TRUE(driver.expectationsMet());

  driver.expectDialog(Symbol("QSLSELECTMULTILINE"), [&](gui::DialogWindow& d) {
    driver.click(*child(d, "OKPB"), {3, 3});
  });
  driver.expectFileDialog({kMultiLabels});
  std::string text;
  readPreview(&text);
  answerMark(0);
  run(*w, "_QSL_MULTI_DRUCK_DIRECT");
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_NE(text.find("To DL1XYZ"), std::string::npos) << text;
  EXPECT_EQ(gqsl(), (std::vector<std::string>{"J", "S", "J", "N", "J", "Y", "J", "A"}));

  // Nothing marked is to print: the box, and the label table keeps its labels.
  driver.run([&] { w->close(); });
  makeLog({{"", "K1ZZ", "", day(2020, 1, 6), "10:00", "J", "J", " "}});
  w = open("_QSLSELECTALL");
  ASSERT_TRUE(w);
  driver.expectDialog(Symbol("QSLSELECTMULTILINE"), [&](gui::DialogWindow& d) {
    driver.click(*child(d, "OKPB"), {3, 3});
  });
  driver.expectMessageBox({lang::text(2246), lang::text(2247)});
  run(*w, "_QSL_MULTI_DRUCK_MARKED");
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(rows("qslMulti.dbf", false), std::vector<std::string>{"DL1XYZ"});
}

TEST_F(PrintRoadTest, BlankLabelsFillTheTableAndChangeNoQso) {
  QslWindow* w = open("_QSLEINGANG");
  ASSERT_TRUE(w);
  driver.expectDialog(Symbol("QSLSELECTBLANKO"), [&](gui::DialogWindow& d) {
    dynamic_cast<gui::Edit*>(child(d, "QSLBLANKOSLE"))->setText("012");
    driver.click(*child(d, "OKPB"), {3, 3});
  });
  driver.expectFileDialog({kLabels});
  int places = 0;
  driver.expectDialog(Symbol("RPPREVIEW"), [&](gui::DialogWindow& d) {
    // The form lays four fields a label.
    places = int(static_cast<report::PreviewWindow&>(d).document().pages.at(0).items.size()) / 4;
    d.endDialog(gui::IDCANCEL);
  });
  run(*w, "_QSL_DRUCK_BLANKO");
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(rows("qsl_sort.dbf", false), std::vector<std::string>(12, ""));
  EXPECT_EQ(places, 12);
  EXPECT_EQ(gqsl()[0], "J");
  // Closed without OK: nothing printed, the table as it was.
  driver.expectDialog(Symbol("QSLSELECTBLANKO"),
                      [&](gui::DialogWindow&) { driver.pressKey(gui::VK_ESCAPE); });
  run(*w, "_QSL_MULTI_DRUCK_BLANKO");
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(rows("qsl_sort.dbf", false).size(), 12u);
}

}  // namespace
}  // namespace qsl
