// The search result editor over a log shaped like a station's own: thousands of QSOs with blank
// fields, lower-case imports, portable calls, 60 m and 4 m, FT4/FT8, QSOs over midnight, deleted
// records, serial numbers that no longer follow the record numbers, and notes in several lines
// with umlauts. Each change must land in exactly its own log record and field.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "data/ref_notes.h"
#include "log/searchedit/senotiz.h"
#include "log/searchedit/tests/searchedit_fixture.h"
#include "platform/gui/edit.h"

namespace logbook {
namespace {

using xbase::Symbol;
using xbase::Value;

constexpr std::uint32_t kRealQsos = 3000;
constexpr const char* kRealCalls[] = {"DL1ZZX", "W9ZZQ", "JA1ZZV", "dl2zzy",
                                      "G4ZZK",  "F5ZZT", "VK3ZZB", "EA8ZZC"};
struct Qrg {
  const char* freq;
  const char* mode;
};
constexpr Qrg kQrgs[] = {{"5.357", "FT8"},   {"70.154", "FT8"}, {"14.074", "ft8"},
                         {"7.047", "FT4"},   {"10.136", "FT8"}, {"18.100", "FT8"},
                         {"", "SSB"},        {"3.573", "FT8"},  {"50.313", "FT8"},
                         {"144.300", "SSB"}, {"1.840", "FT8"},  {"21.074", "ft4"}};

class SearchEditRealLogTest : public testing::SearchEditTest {
 protected:
  void SetUp() override {
    SearchEditTest::SetUp();
    writeRealLog();
  }

  static xbase::Date dayOf(std::uint32_t r) { return xbase::STOD("20230101") + int((r - 1) / 10); }

  // Ten QSOs a day; the last of each day begins at 23:58 and ends after midnight.
  void writeRealLog() {
    const std::string file = folder / "VELMARW.DBF";
    std::filesystem::remove(folder / "VELMARW.CDX");
    ASSERT_TRUE(table::createTable(file, table::structureOf(data::logFileDefinition())));
    table::WorkArea log;
    log.use(file, "", table::OpenOptions{false, false});
    auto put = [&](const char* f, Value v) { log.fieldPut(log.fieldPos(f), std::move(v)); };
    for (std::uint32_t r = 1; r <= kRealQsos; ++r) {
      ASSERT_TRUE(log.append());
      const int slot = int((r - 1) % 10);
      const int start = slot == 9 ? 23 * 60 + 58 : slot * 150 + 3;
      const int end = (start + 5) % (24 * 60);
      auto hhmm = [](int m) {
        char t[8];
        std::snprintf(t, sizeof t, "%02d:%02d", m / 60, m % 60);
        return std::string(t);
      };
      const Qrg& q = kQrgs[r % std::size(kQrgs)];
      put("CALLSIGN", Value(kRealCalls[r % std::size(kRealCalls)]));
      if (r % 13 == 0) put("SUFFIX", Value("/P"));
      if (r % 17 == 0) put("PREFIX", Value("EA8/"));
      put("DATUM", Value(dayOf(r)));
      put("AZEIT", Value(hhmm(start)));
      put("EZEIT", Value(hhmm(end)));
      put("FREQ", Value(q.freq));
      put("BAND", Value(double(radio::velBands().GETBAND(q.freq))));
      put("MODE", Value(q.mode));
      if (r % 3 == 0) put("OP_NAME", Value(r % 2 ? "Jürgen" : "günter"));
      if (r % 4 == 0) put("BEM", Value("tnx fer QSO " + std::to_string(r)));
      put("SQSL", Value(r % 101 == 0 ? "#" : " "));
      // Serial numbers as a pack leaves them behind.
      put("QSONBR", Value(double(r + 7)));
      if (r % 97 == 0) log.deleteRecord();
    }
    ASSERT_EQ(table::createOrders(log, "", data::logOrderSpecs()), table::CreateResult::kOk);
  }

  // The editor of the QSOs of days `first` to `last` (counted from 1 January 2023).
  SEARCHEDIT* searchDays(int first, int last) {
    logsearch::LOGSEARCH* w = searchWindow();
    if (!w) return nullptr;
    const xbase::Date start = xbase::STOD("20230101");
    dynamic_cast<gui::Edit*>(w->control("LS_ADATUM_VAR"))->setText(xbase::DTOC(start + first));
    dynamic_cast<gui::Edit*>(w->control("LS_EDATUM_VAR"))->setText(xbase::DTOC(start + last));
    dynamic_cast<gui::Button*>(w->control("LS_START"))->click();
    auto* editor = dynamic_cast<SEARCHEDIT*>(driver.find(Symbol("SEARCHEDIT")));
    if (editor) editor->setFocus();
    return editor;
  }

  // Field `name` of every log record, trimmed, by record number.
  std::vector<std::string> column(const char* name) {
    std::vector<std::string> values(kRealQsos + 1);
    table::WorkArea log;
    log.use(folder / "VELMARW.DBF", "", table::OpenOptions{true, true});
    for (std::uint32_t r = 1; r <= kRealQsos; ++r) {
      log.goTo(r);
      const Value v = log.fieldGet(log.fieldPos(name));
      values[r] = v.isNumber() ? std::to_string(int(v.asNumber())) : xbase::TRIM(v.asString());
    }
    return values;
  }

  // The result record copied from log record `r`; 0 when the result has none.
  static std::uint32_t resultOf(SEARCHEDIT& w, std::uint32_t r) {
    table::DbServer& s = *w.server();
    for (std::uint32_t n = 1; n <= s.lastRec(); ++n)
      if (result(w, n, "QSONBR") == std::to_string(r)) return n;
    return 0;
  }
};

// Portable, lower-case, since deleted and over-midnight QSOs: a grid edit of each reaches its own
// log record, the log's serial numbers notwithstanding, and no other record of the log changes.
TEST_F(SearchEditRealLogTest, GridEditsLandInTheirOwnLogRecordsOnly) {
  SEARCHEDIT* w = searchDays(20, 35);  // log records 201 to 360
  ASSERT_NE(w, nullptr);
  const std::vector<std::string> before = column("BEM");
  const std::uint32_t targets[] = {
      203,  // lower-case dl2zzy, imported
      204,  // EA8/ prefix
      208,  // /P suffix
      210,  // 23:58 to 00:03
      251,  // deleted in the log by another window after the search
      340,  // G4ZZK, 23:58 to 00:03
  };
  table::WorkArea other;
  other.use(folder / "VELMARW.DBF", "", table::OpenOptions{true, false});
  other.goTo(251);
  ASSERT_TRUE(other.rlock(251));
  other.deleteRecord();
  other.unlock();
  other.close();
  std::map<std::uint32_t, std::string> written;
  for (std::uint32_t r : targets) {
    const std::uint32_t n = resultOf(*w, r);
    ASSERT_NE(n, 0u) << r;
    written[r] = "edited " + std::to_string(r);
    editCell(*w, n, "BEM", written[r]);
  }
  EXPECT_TRUE(deletedInLog(251));
  const std::vector<std::string> after = column("BEM");
  for (std::uint32_t r = 1; r <= kRealQsos; ++r) {
    const auto it = written.find(r);
    EXPECT_EQ(after[r], it == written.end() ? before[r] : it->second) << r;
  }
  EXPECT_TRUE(driver.messageBoxes().empty());
}

// A frequency typed with the decimal comma on the form page, as the entry window takes it: the
// log holds it with the point and the band it lies in, as after a grid edit.
TEST_F(SearchEditRealLogTest, TheFormPageTakesAFrequencyWithADecimalComma) {
  struct Case {
    const char *typed, *freq, *band;
  };
  const Case cases[] = {
      {"10,136", "10.136", "30"}, {"5,357", "5.357", "60"},   {"70,154", "70.154", "4"},
      {"3,573", "3.573", "80"},   {"18,100", "18.100", "17"}, {"14.074", "14.074", "20"},
  };
  SEARCHEDIT* w = searchDays(20, 21);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("TAB2")));
  TABSEARCHEDITFORM& form = *w->formPage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    w->server()->goTo(3);
    const std::uint32_t r = std::stoul(result(*w, 3, "QSONBR"));
    auto* freq = dynamic_cast<gui::Edit*>(form.control("FREQ"));
    ASSERT_TRUE(freq);
    freq->setFocus();
    freq->setText(c.typed);
    freq->setValueChanged(true);
    form.control("BEM")->setFocus();
    EXPECT_EQ(result(*w, 3, "FREQ"), c.freq);
    EXPECT_EQ(result(*w, 3, "BAND"), c.band);
    EXPECT_EQ(stored(r, "FREQ"), c.freq);
    EXPECT_EQ(stored(r, "BAND"), c.band);
  }
}

// A QSO that another program logged with its band but no frequency (ADIF BAND alone, as paper
// logs are typed in) or with its frequency in kHz keeps its band when the caret passes through
// the frequency on the form page or the frequency is erased; a frequency typed there still brings
// its own band, also 0 outside every band.
TEST_F(SearchEditRealLogTest, ABlankFrequencyOnTheFormPageKeepsTheQsosBand) {
  {
    table::WorkArea log;
    log.use(folder / "VELMARW.DBF", "", table::OpenOptions{true, false});
    log.goTo(210);  // FREQ blank
    ASSERT_TRUE(log.rlock(210));
    log.fieldPut("BAND", Value(20.0));
    log.goTo(211);
    ASSERT_TRUE(log.rlock(211));
    log.fieldPut("BAND", Value(20.0));
    log.fieldPut("FREQ", Value("14.074"));
    log.goTo(212);
    ASSERT_TRUE(log.rlock(212));
    log.fieldPut("BAND", Value(20.0));
    log.fieldPut("FREQ", Value("14074"));
    log.commit();
    log.unlock();
  }
  SEARCHEDIT* w = searchDays(20, 21);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("TAB2")));
  TABSEARCHEDITFORM& form = *w->formPage();
  auto* freq = dynamic_cast<gui::Edit*>(form.control("FREQ"));
  ASSERT_TRUE(freq);
  struct Case {
    std::uint32_t record;
    const char* typed;  // null: only passed through
    const char *freq, *band;
  };
  const Case cases[] = {{210, nullptr, "", "20"},        {211, "", "", "20"},
                        {212, nullptr, "14074", "20"},   {210, "7.050", "7.050", "40"},
                        {212, "14.074", "14.074", "20"}, {211, "14074", "14074", "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.record) + " " + (c.typed ? c.typed : "passed"));
    const std::uint32_t n = resultOf(*w, c.record);
    ASSERT_NE(n, 0u);
    w->server()->goTo(n);
    freq->setFocus();
    if (c.typed) {
      freq->setText(c.typed);
      freq->setValueChanged(true);
    }
    form.control("BEM")->setFocus();
    EXPECT_EQ(result(*w, n, "BAND"), c.band);
    EXPECT_EQ(stored(c.record, "FREQ"), c.freq);
    EXPECT_EQ(stored(c.record, "BAND"), c.band);
  }
}

// A note of several lines with umlauts, opened from the result and saved unchanged, is stored
// exactly as it was, in the notes table's own code page.
TEST_F(SearchEditRealLogTest, ANoteOfSeveralLinesSurvivesOpenAndSave) {
  const std::string note = "Jürgen, QTH Köln\r\nQSL via Büro, 5 € beigelegt\r\n\r\n73 ß";
  makeNotes({{"DL1ZZX", note}});
  SEARCHEDIT* w = searchDays(20, 21);
  ASSERT_NE(w, nullptr);
  w->server()->goTo(resultOf(*w, 208));  // DL1ZZX/P
  w->PUSH_NOTIZ();
  auto* notes = dynamic_cast<SENOTIZ*>(driver.find(Symbol("SENOTIZ")));
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(notes->editorText(), note);
  notes->SENOTIZ_PB();
  EXPECT_EQ(data::readQsoNote("DL1ZZX"), note);
  std::ifstream memo(folder / "QSONOTIZ.fpt", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(memo), {}};
  EXPECT_NE(
      bytes.find("J\xFCrgen, QTH K\xF6ln\r\nQSL via B\xFCro, 5 \x80 beigelegt\r\n\r\n73 \xDF"),
      std::string::npos);
}

// Replace all of a lower-case mode, with and without match case, changes exactly the QSOs of
// the result that hold it, in the log too.
TEST_F(SearchEditRealLogTest, ReplaceAllOfALowerCaseModeChangesExactlyItsQsos) {
  SEARCHEDIT* w = searchDays(20, 35);
  ASSERT_NE(w, nullptr);
  const std::vector<std::string> before = column("MODE");
  framework::BRWBBROWSER& g = *w->grid();
  ASSERT_TRUE(g.setCurrentColumn(g.positionOf(*g.findColumn(Symbol("MODE")))));
  driver.expectMessageBox({}, gui::IDYES);
  EXPECT_TRUE(w->REPLALLLOG("ft8", "FT8", true, true));
  EXPECT_TRUE(driver.expectationsMet());
  const std::vector<std::string> after = column("MODE");
  for (std::uint32_t r = 1; r <= kRealQsos; ++r) {
    const bool inResult = r >= 201 && r <= 360 && r % 97 != 0;  // deleted QSOs are no hits
    EXPECT_EQ(after[r], inResult && before[r] == "ft8" ? "FT8" : before[r]) << r;
  }
}

}  // namespace
}  // namespace logbook

namespace logbook {
namespace {

// Delete and recall of single QSOs and of the whole result, and the marks: each reaches exactly
// the log records the result came from.
TEST_F(SearchEditRealLogTest, DeleteRecallAndMarksReachExactlyTheirLogRecords) {
  SEARCHEDIT* w = searchDays(28, 30);  // log records 281 to 310, 291 deleted before: 29 QSOs
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->recordCount(), 29u);
  auto deletedSet = [&] {
    std::vector<std::uint32_t> d;
    table::WorkArea log;
    log.use(folder / "VELMARW.DBF", "", table::OpenOptions{true, true});
    for (std::uint32_t r = 1; r <= kRealQsos; ++r) {
      log.goTo(r);
      if (log.deleted()) d.push_back(r);
    }
    return d;
  };
  std::vector<std::uint32_t> before = deletedSet();
  table::DbServer& s = *w->server();
  s.goTo(resultOf(*w, 284));
  driver.expectMessageBox({.text = lang::text(2229)});
  w->PUSH_DELETE();
  s.goTo(resultOf(*w, 301));
  w->_LE_MARK();
  EXPECT_EQ(stored(301, "SQSL"), "M");
  driver.expectMessageBox({}, gui::IDYES);
  w->PUSH_DELETE_ALL();
  EXPECT_TRUE(driver.expectationsMet());
  // Every QSO of the result is deleted now but 284, which was deleted before the toggle; 291
  // was no hit and stays deleted.
  std::vector<std::uint32_t> expected;
  for (std::uint32_t r : before)
    if (r < 281 || r > 310) expected.push_back(r);
  for (std::uint32_t r = 281; r <= 310; ++r)
    if (r != 284) expected.push_back(r);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(deletedSet(), expected);
  EXPECT_EQ(stored(301, "SQSL"), "M");
  EXPECT_EQ(stored(302, "SQSL"), "");
}

}  // namespace
}  // namespace logbook

namespace logbook {
namespace {

// A date typed on the form page that names no day would store the empty date: it is refused
// with a message, and the QSO keeps its date in the result and in the log; a real day is taken.
TEST_F(SearchEditRealLogTest, TheFormPageRefusesADateThatNamesNoDay) {
  SEARCHEDIT* w = searchDays(20, 21);
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("TAB2")));
  TABSEARCHEDITFORM& form = *w->formPage();
  auto* datum = dynamic_cast<gui::Edit*>(form.control("DATUM"));
  ASSERT_TRUE(datum);
  w->server()->goTo(5);
  const std::uint32_t r = std::stoul(result(*w, 5, "QSONBR"));
  const std::string day = stored(r, "DATUM");
  auto type = [&](const std::string& text) {
    datum->setFocus();
    datum->setText(text);
    datum->setValueChanged(true);
    form.control("BEM")->setFocus();
  };
  for (const char* typed : {"02/30/2023", "31.02.2023", "13/45/2023", "xx"}) {
    SCOPED_TRACE(typed);
    driver.expectMessageBox({.text = "valid date"});
    type(typed);
    EXPECT_TRUE(driver.expectationsMet());
    EXPECT_EQ(stored(r, "DATUM"), day);
    EXPECT_EQ(xbase::DTOS(w->server()->fieldGet(Value("DATUM")).asDate()), day);
    EXPECT_EQ(datum->currentText(), xbase::DTOC(xbase::STOD(day)));
  }
  type(xbase::DTOC(xbase::STOD("20230215")));
  EXPECT_EQ(stored(r, "DATUM"), "20230215");
  // Typed and left in the field when the window closes.
  datum->setFocus();
  datum->setText("31.02.2023");
  datum->setValueChanged(true);
  driver.expectMessageBox({.text = "valid date"});
  ASSERT_TRUE(driver.close(*w));
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(stored(r, "DATUM"), "20230215");
}

}  // namespace
}  // namespace logbook

namespace logbook {
namespace {

// A change refused because another window held the QSO goes to the log at the latest when the
// editor closes, also when the operator changed nothing more in that record.
TEST_F(SearchEditRealLogTest, AChangeRefusedByALockReachesTheLogAtTheClose) {
  SEARCHEDIT* w = searchDays(20, 21);
  ASSERT_NE(w, nullptr);
  const std::uint32_t n = resultOf(*w, 204);
  {
    table::WorkArea other;
    other.use(folder / "VELMARW.DBF", "", table::OpenOptions{true, false});
    ASSERT_TRUE(other.rlock(204));
    driver.expectMessageBox({.text = "locked"});
    editCell(*w, n, "BEM", "QSL via EA8ZZC");
    EXPECT_TRUE(driver.expectationsMet());
    EXPECT_EQ(stored(204, "BEM"), "tnx fer QSO 204");
  }
  editCell(*w, n + 3, "OP_NAME", "Pepe");
  EXPECT_EQ(stored(204, "BEM"), "tnx fer QSO 204");
  ASSERT_TRUE(driver.close(*w));
  EXPECT_EQ(stored(204, "BEM"), "QSL via EA8ZZC");
  EXPECT_EQ(stored(207, "OP_NAME"), "Pepe");
}

// Still locked when the editor closes: the operator is told that the log keeps its values.
TEST_F(SearchEditRealLogTest, AChangeStillLockedAtTheCloseIsReported) {
  SEARCHEDIT* w = searchDays(20, 21);
  ASSERT_NE(w, nullptr);
  table::WorkArea other;
  other.use(folder / "VELMARW.DBF", "", table::OpenOptions{true, false});
  ASSERT_TRUE(other.rlock(204));
  driver.expectMessageBox({.text = "locked"});
  editCell(*w, resultOf(*w, 204), "BEM", "QSL via EA8ZZC");
  // Closed on that QSO: one message.
  driver.expectMessageBox({.text = "only in the search result"});
  ASSERT_TRUE(driver.close(*w));
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(driver.messageBoxes().size(), 2u);
  EXPECT_EQ(stored(204, "BEM"), "tnx fer QSO 204");
}

}  // namespace
}  // namespace logbook

namespace logbook {
namespace {

// Typed into a field of the form page and not yet left: a move by menu, key or toolbar, and a
// command that walks the result, store it into its own QSO, in the result and in the log, with
// the band of a typed frequency, instead of dropping it.
TEST_F(SearchEditRealLogTest, AMoveStoresWhatIsTypedOnTheFormIntoItsOwnQso) {
  SEARCHEDIT* w = searchDays(20, 21);  // log records 201 to 220
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("TAB2")));
  TABSEARCHEDITFORM& form = *w->formPage();
  auto type = [&](const char* field, const std::string& text) {
    auto* edit = dynamic_cast<gui::Edit*>(form.control(field));
    ASSERT_TRUE(edit) << field;
    edit->setFocus();
    edit->setText(text);
    edit->setValueChanged(true);
  };
  struct Case {
    const char* move;  // menu event, or a key
    int key;
    std::uint32_t from, to;  // log records
  };
  const Case cases[] = {
      {"SKIPNEXT", 0, 201, 202},        {"GOBOTTOM", 0, 202, 220},
      {"SKIPPREVIOUS", 0, 220, 219},    {"GOTOP", 0, 219, 201},
      {nullptr, gui::VK_F12, 201, 220}, {nullptr, 122 /* F11 */, 220, 201},
  };
  w->server()->goTo(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    const std::string remark = "typed for " + std::to_string(c.from);
    type("BEM", remark);
    if (c.move)
      ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol(c.move)));
    else
      driver.pressKey(c.key);
    EXPECT_EQ(result(*w, resultOf(*w, c.from), "BEM"), remark);
    EXPECT_EQ(stored(c.from, "BEM"), remark);
    EXPECT_EQ(std::stoul(result(*w, w->server()->recNo(), "QSONBR")), c.to);
    EXPECT_NE(stored(c.to, "BEM"), remark);
  }
  type("FREQ", "10,136");
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("SKIPNEXT")));
  EXPECT_EQ(stored(201, "FREQ"), "10.136");
  EXPECT_EQ(stored(201, "BAND"), "30");
  // The commands that walk the whole result and return to its first record.
  for (const char* command : {"_LE_UNMARK", "PUSH_DELETE_ALL"}) {
    SCOPED_TRACE(command);
    w->server()->goTo(5);
    const std::string remark = std::string("typed before ") + command;
    type("BEM", remark);
    if (std::string(command) == "PUSH_DELETE_ALL") {
      driver.expectMessageBox({}, gui::IDYES);
      w->PUSH_DELETE_ALL();  // its button, by its key
    } else {
      ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol(command)));
    }
    EXPECT_EQ(stored(205, "BEM"), remark);
  }
}

}  // namespace
}  // namespace logbook

namespace logbook {
namespace {

// The log holds Windows-1252: a name or place typed with a character it cannot hold would be
// stored as "?". Grid and form refuse it with the character named; the QSO keeps its value.
TEST_F(SearchEditRealLogTest, ACharacterTheLogCannotHoldIsRefusedInGridAndForm) {
  struct Case {
    const char *field, *typed, *named;
  };
  const Case cases[] = {
      {"OP_NAME", "W\u0142adys\u0142aw", "\u0142"},
      {"ORT", "Gy\u0151r", "\u0151"},
      {"BEM", "QSL via \u4e2d\u56fd", "\u4e2d"},
  };
  SEARCHEDIT* w = searchDays(20, 21);  // log records 201 to 220
  ASSERT_NE(w, nullptr);
  const std::vector<std::string> names = column("OP_NAME"), places = column("ORT"),
                                 remarks = column("BEM");
  framework::BRWBBROWSER& g = *w->grid();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_TRUE(g.goToRecord(3));
    ASSERT_TRUE(g.setCurrentColumn(g.positionOf(*g.findColumn(Symbol(c.field)))));
    ASSERT_TRUE(g.beginEdit());
    g.editor()->setText(c.typed);
    driver.expectMessageBox({.text = std::string("\"") + c.named + "\""});
    EXPECT_FALSE(g.commitEdit());
    EXPECT_TRUE(driver.expectationsMet());
    g.cancelEdit();
  }
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("TAB2")));
  TABSEARCHEDITFORM& form = *w->formPage();
  w->server()->goTo(4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    auto* edit = dynamic_cast<gui::Edit*>(form.control(c.field));
    ASSERT_TRUE(edit);
    edit->setFocus();
    edit->setText(c.typed);
    edit->setValueChanged(true);
    driver.expectMessageBox({.text = std::string("\"") + c.named + "\""});
    form.control("PREFIX")->setFocus();
    EXPECT_TRUE(driver.expectationsMet());
  }
  EXPECT_EQ(column("OP_NAME"), names);
  EXPECT_EQ(column("ORT"), places);
  EXPECT_EQ(column("BEM"), remarks);
  EXPECT_EQ(result(*w, 3, "OP_NAME"), names[203]);
  EXPECT_EQ(result(*w, 4, "ORT"), places[204]);
  // What the log can hold is taken: umlauts, the sharp s, the euro sign.
  editCell(*w, 3, "OP_NAME", "G\u00fcnter");
  editCell(*w, 3, "ORT", "Gro\u00df-Umstadt");
  editCell(*w, 3, "BEM", "5 \u20ac beigelegt");
  EXPECT_EQ(stored(203, "OP_NAME"), "G\u00fcnter");
  EXPECT_EQ(stored(203, "ORT"), "Gro\u00df-Umstadt");
  EXPECT_EQ(stored(203, "BEM"), "5 \u20ac beigelegt");
}

}  // namespace
}  // namespace logbook
