// QSL labels of a search result through the editor with the QSL folder's dialogs: the records a
// run prints, the labels of several QSOs, and what each answer of the mark dialog books in the
// result and in the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/qsl_work_tables.h"
#include "log/searchedit/tests/searchedit_fixture.h"
#include "platform/gui/error_box.h"
#include "platform/gui/test/driver.h"
#include "platform/report/preview_window.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "qsl/qsl_classes.h"
#include "settings/settings.h"

namespace logbook {
namespace {

using xbase::Symbol;

const std::string kLabels = VELMAR_SOURCE_DIR "/resources/QSL_FORM/qsl_labels.rpt";
const std::string kMultiLabels = VELMAR_SOURCE_DIR "/resources/QSL_FORM/qsl_multi_labels.rpt";

class SearchEditLabelTest : public testing::SearchEditTest {
 protected:
  void SetUp() override {
    SearchEditTest::SetUp();
    qsl::registerQslClasses();
    settings::definitions().DEF_LANGUAGE = 1;
  }
  static gui::Window* child(gui::Window& w, const char* name) {
    return gui::test::Driver::findChild(w, Symbol(name));
  }
  // Runs `command` with `form` chosen; the preview's text. `answer` as the mark dialog's: 0 all,
  // 1 none, 2 up to `call`, -1 closed without an answer.
  std::string run(SEARCHEDIT& w, const char* command, const std::string& form, int answer,
                  const std::string& call = {}, int perLabel = 0) {
    std::string text;
    if (perLabel)
      driver.expectDialog(Symbol("QSLSELECTMULTILINE"), [=, this](gui::DialogWindow& d) {
        driver.click(*child(d, ("QSLLINES" + std::to_string(perLabel)).c_str()), {3, 3});
        driver.click(*child(d, "OKPB"), {3, 3});
      });
    driver.expectFileDialog({form});
    driver.expectDialog(Symbol("RPPREVIEW"), [&](gui::DialogWindow& d) {
      for (const auto& page : static_cast<report::PreviewWindow&>(d).document().pages)
        for (const std::string& line : page.textLines()) text += line + "\n";
      d.endDialog(gui::IDCANCEL);
    });
    driver.expectDialog(Symbol("QSL_MARKQSO"), [=, this](gui::DialogWindow& d) {
      if (answer < 0) {
        driver.pressKey(gui::VK_ESCAPE);
        return;
      }
      const char* buttons[] = {"ALLQSLPRINTEDRB", "NOQSLPRINTEDRB", "PARTQSLPRINTEDRB"};
      driver.click(*child(d, buttons[answer]), {3, 3});
      if (answer == 2) dynamic_cast<gui::Edit*>(child(d, "CALLSIGNSLE"))->setText(call);
      driver.click(*child(d, "OKPB"), {3, 3});
    });
    EXPECT_TRUE(driver.chooseMenuItem(w, Symbol(command)));
    EXPECT_TRUE(driver.expectationsMet()) << command;
    return text;
  }
  // GQSL and SQSL of result records 1 to n as "GQSL/SQSL", checked against the log's.
  std::vector<std::string> states(SEARCHEDIT& w, std::uint32_t n) {
    std::vector<std::string> out;
    for (std::uint32_t r = 1; r <= n; ++r) {
      out.push_back(result(w, r, "GQSL") + "/" + result(w, r, "SQSL"));
      EXPECT_EQ(stored(r, "GQSL") + "/" + stored(r, "SQSL"), out.back()) << "record " << r;
    }
    return out;
  }
};

// Records 1 to 6: DL1ABC, F5AA, DK2AB (marked), W1AW, DL5XYZ ("#"), G3ABC.
TEST_F(SearchEditLabelTest, AllPrintedBooksTheCardsToSendOrTheMarkedRecords) {
  const char* gqsl[] = {"J", "Y", "N", "S", "J", " "};
  for (std::uint32_t r = 1; r <= 6; ++r) changeLog(r, "GQSL", gqsl[r - 1]);
  SEARCHEDIT* w = search(1, 6);
  ASSERT_NE(w, nullptr);
  std::string text = run(*w, "_QSL_DRUCK_ALL", kLabels, 0);
  for (const char* call : {"DL1ABC", "F5AA", "DK2AB", "DL5XYZ"})
    EXPECT_NE(text.find(call), std::string::npos) << call;
  // "J" and "Y" are sent, in German "A", and lose any mark; "N" and "S" keep theirs and the mark.
  EXPECT_EQ(states(*w, 6), (std::vector<std::string>{"A/", "A/", "N/M", "S/", "A/", "/"}));
  EXPECT_EQ(w->markCount(), 0u);

  settings::definitions().DEF_LANGUAGE = 0;
  w->server()->goTo(4);
  w->_LE_MARK();
  text = run(*w, "_QSL_DRUCK_MARKED", kLabels, 0);
  EXPECT_NE(text.find("W1AW"), std::string::npos);
  EXPECT_EQ(text.find("DL1ABC"), std::string::npos);
  // The marked records whatever their GQSL, in English "S".
  EXPECT_EQ(states(*w, 6), (std::vector<std::string>{"A/", "A/", "S/", "S/", "A/", "/"}));
  EXPECT_EQ(w->server()->recNo(), 4u);
}

TEST_F(SearchEditLabelTest, UpToACallsignBooksItsRunInPrintOrderAndKeepsTheMarks) {
  for (std::uint32_t r = 1; r <= 15; ++r) changeLog(r, "GQSL", "J");
  SEARCHEDIT* w = search(1, 15);
  ASSERT_NE(w, nullptr);
  const std::uint32_t n = w->recordCount();
  // A callsign no printed QSO carries changes nothing.
  run(*w, "_QSL_DRUCK_ALL", kLabels, 2, "ZZ9ZZ");
  for (std::uint32_t r = 1; r <= n; ++r) EXPECT_EQ(result(*w, r, "GQSL"), "J");
  // Print order: DK2AB, DL1ABC (three QSOs), DL5XYZ, F5AA, ...
  run(*w, "_QSL_DRUCK_ALL", kLabels, 2, "dl1abc");
  for (std::uint32_t r = 1; r <= n; ++r) {
    const std::string call = result(*w, r, "CALLSIGN");
    const bool booked = call == "DK2AB" || call == "DL1ABC";
    EXPECT_EQ(result(*w, r, "GQSL"), booked ? "A" : "J") << r << " " << call;
    // The result skips the log's deleted record 10.
    EXPECT_EQ(stored(r < 10 ? r : r + 1, "GQSL"), result(*w, r, "GQSL")) << r;
  }
  EXPECT_EQ(result(*w, 3, "SQSL"), "M");
}

// Two QSOs of one station on one day and minute (two bands, or an import without times): each
// printed QSO books its own record, not the first of the key twice.
TEST_F(SearchEditLabelTest, QsosSharingDayAndStartAreEachBooked) {
  for (std::uint32_t r = 1; r <= 15; ++r) changeLog(r, "GQSL", "J");
  {
    table::WorkArea log;
    log.use(folder / "VELMARW.DBF", "", table::OpenOptions{true, false});
    log.goTo(1);
    const xbase::Value day = log.fieldGet("DATUM"), start = log.fieldGet("AZEIT");
    log.goTo(8);  // DL1ABC's second QSO, on another band
    ASSERT_TRUE(log.rlock(8));
    log.fieldPut("DATUM", day);
    log.fieldPut("AZEIT", start);
    log.commit();
    log.unlock();
  }
  SEARCHEDIT* w = search(1, 15);
  ASSERT_NE(w, nullptr);
  run(*w, "_QSL_DRUCK_ALL", kLabels, 2, "dl1abc");
  std::vector<std::string> dl1abc;
  for (std::uint32_t r = 1; r <= w->recordCount(); ++r)
    if (result(*w, r, "CALLSIGN") == "DL1ABC") dl1abc.push_back(result(*w, r, "GQSL"));
  EXPECT_EQ(dl1abc, (std::vector<std::string>{"A", "A", "A"}));
}

TEST_F(SearchEditLabelTest, SeveralQsosALabelFoldOneStationsRunAndNoAnswerBooksNothing) {
  for (std::uint32_t r = 1; r <= 15; ++r) changeLog(r, "GQSL", "J");
  SEARCHEDIT* w = search(1, 15);
  ASSERT_NE(w, nullptr);
  const std::string text = run(*w, "_QSL_MULTI_DRUCK_ALL", kMultiLabels, -1, {}, 2);
  EXPECT_NE(text.find("DL1ABC"), std::string::npos) << text;
  // DL1ABC's three QSOs (records 1, 8, 15) on two labels, the second QSO in the fields 1.
  table::WorkArea labels;
  labels.use(folder / "qslMulti.dbf", {}, {.shared = true, .readOnly = true});
  std::vector<std::string> dl1abc;
  for (labels.goTop(); !labels.eof(); labels.skip(1))
    if (xbase::TRIM(labels.fieldGet("CALLSIGN").asString()) == "DL1ABC")
      dl1abc.push_back(xbase::DTOS(labels.fieldGet("DATUM").asDate()) + "+" +
                       xbase::TRIM(xbase::DTOS(labels.fieldGet("DATUM1").asDate())));
  EXPECT_EQ(dl1abc, (std::vector<std::string>{"20040102+20040109", "20040116+"}));
  for (std::uint32_t r = 1; r <= w->recordCount(); ++r) EXPECT_EQ(result(*w, r, "GQSL"), "J");

  // Without a marked record a run of several QSOs a label says so and prints nothing.
  w->_LE_UNMARK();
  driver.expectDialog(Symbol("QSLSELECTMULTILINE"), [this](gui::DialogWindow& d) {
    driver.click(*child(d, "OKPB"), {3, 3});
  });
  driver.expectMessageBox({.text = lang::text(2247)});
  EXPECT_TRUE(driver.chooseMenuItem(*w, Symbol("_QSL_MULTI_DRUCK_MARKED")));
  EXPECT_TRUE(driver.expectationsMet());
}

// A run ended halfway by a run-time error (a label table of another make, a full disk alike)
// books nothing and leaves the print copy and the label table free for the next run.
TEST_F(SearchEditLabelTest, ARunEndedByARunTimeErrorBooksNothingAndTheNextRunPrints) {
  for (std::uint32_t r = 1; r <= 15; ++r) changeLog(r, "GQSL", "J");
  std::vector<table::FieldSpec> layout = data::qslMultiLayout();
  for (table::FieldSpec& f : layout)
    if (f.name == "DATUM1") f = {f.name, 'N', 8};
  ASSERT_TRUE(table::createTable(folder / "qslMulti.dbf", layout));
  SEARCHEDIT* w = search(1, 15);
  ASSERT_NE(w, nullptr);
  driver.expectDialog(Symbol("QSLSELECTMULTILINE"), [this](gui::DialogWindow& d) {
    driver.click(*child(d, "OKPB"), {3, 3});
  });
  driver.expectMessageBox({gui::kErrorBoxTitle});
  driver.chooseMenuItem(*w, Symbol("_QSL_MULTI_DRUCK_ALL"));
  EXPECT_TRUE(driver.expectationsMet());
  for (std::uint32_t r = 1; r <= w->recordCount(); ++r) EXPECT_EQ(result(*w, r, "GQSL"), "J");

  const std::string text = run(*w, "_QSL_DRUCK_ALL", kLabels, 0);
  EXPECT_NE(text.find("DL1ABC"), std::string::npos) << text;
  EXPECT_EQ(result(*w, 1, "GQSL"), "A");
}

}  // namespace
}  // namespace logbook
