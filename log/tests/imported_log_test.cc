// The export of marked QSOs from the log editor, and the sort of the log, on a log shaped like one
// taken over from other programs (lower case, portable calls, 60 m and 4 m, FT4/FT8, a QSO over
// midnight at the turn of the year, blank fields, a deleted QSO, text beyond ASCII, a foreign
// mark), in a time zone other than UTC: each file holds exactly the marked QSOs with the values as
// the receiving program reads them, and the dBase copy is read by a reader of its own (the standard
// library's bytes only) exactly as the log holds them; a file that takes nothing marks no QSO as
// uploaded; after the sort every QSO is found by a seek and keeps its memo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "log/edit/tests/logedit_fixture.h"
#include "log/export/edit_mark.h"
#include "log/export/export_run.h"
#include "log/maintenance/log_ordnen.h"
#include "platform/gui/buttons.h"
#include "platform/gui/edit.h"
#include "platform/gui/test/driver.h"
#include "platform/os/testing/python_script.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/xbase/settings.h"
#include "radio/messages.h"

namespace logbook {
namespace {

using xbase::Symbol;
using xbase::Value;

struct ImportedQso {
  std::map<std::string, Value> fields;
  bool deleted = false;
  bool mark = false;  // marked in the log editor
};

// Record r + 1 of the log is entry r.
const std::vector<ImportedQso>& importedQsos() {
  static const std::vector<ImportedQso> qsos = {
      {{{"CALLSIGN", Value("dl1zzx")},
        {"DATUM", Value(xbase::STOD("20251231"))},
        {"AZEIT", Value("23:58")},
        {"EZEIT", Value("00:03")},
        {"MODE", Value("FT8")},
        {"FREQ", Value("5.3575")},
        {"BAND", Value(60.0)},
        {"OP_NAME", Value("J\u00fcrgen")},
        {"ORT", Value("K\u00f6ln")},
        {"BEM", Value("\u00fcber Mitternacht")},
        {"QSONBR", Value(1.0)}},
       false,
       true},
      {{{"PREFIX", Value("EA8")},
        {"CALLSIGN", Value("W9ZZQ")},
        {"SUFFIX", Value("P")},
        {"DATUM", Value(xbase::STOD("20260101"))},
        {"AZEIT", Value("00:01")},
        {"MODE", Value("FT4")},
        {"FREQ", Value("70.154")},
        {"BAND", Value(4.0)},
        {"IOTA", Value("AF004")},
        {"BEM", Value("Teneriffa")},
        {"LOTW_STATE", Value("C")},
        {"QSONBR", Value(2.0)}},
       false,
       true},
      {{{"CALLSIGN", Value("JA1ZZV")}, {"SQSL", Value("M")}}, false, true},
      {{{"CALLSIGN", Value("DL1ZZX")},
        {"DATUM", Value(xbase::STOD("20260102"))},
        {"AZEIT", Value("10:00")},
        {"MODE", Value("SSB")},
        {"BAND", Value(40.0)}},
       true,
       true},
      {{{"CALLSIGN", Value("OE3ZZK")},
        {"DATUM", Value(xbase::STOD("20260103"))},
        {"QSLRDATE", Value(xbase::STOD("20260315"))},
        {"POINTS", Value(12.0)},
        {"SQSL", Value("M")}},
       false,
       false},
  };
  return qsos;
}

class ImportedLogExportTest : public testing::LogEditTest {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    previousTz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    LogEditTest::SetUp();
    writeImportedLog();
  }
  void TearDown() override {
    LogEditTest::TearDown();
    previousTz_ ? ::setenv("TZ", previousTz_->c_str(), 1) : ::unsetenv("TZ");
    ::tzset();
  }

  void writeImportedLog() {
    const std::string file = folder / "VELMARW.DBF";
    std::filesystem::remove(file);
    std::filesystem::remove(folder / "VELMARW.CDX");
    ASSERT_TRUE(table::createTable(file, table::structureOf(data::logFileDefinition())));
    table::WorkArea log;
    log.use(file, "", table::OpenOptions{false, false});
    for (const ImportedQso& q : importedQsos()) {
      ASSERT_TRUE(log.append());
      for (const auto& [name, value] : q.fields) log.fieldPut(name, value);
      if (q.deleted) log.deleteRecord();
    }
    ASSERT_EQ(table::createOrders(log, "", data::logOrderSpecs()), table::CreateResult::kOk);
  }

  // Opens the log editor with every QSO of importedQsos() that carries `mark` marked.
  std::shared_ptr<LOGEDIT> openMarked() {
    auto w = open();
    for (std::uint32_t r = 1; r <= importedQsos().size(); ++r) {
      if (!importedQsos()[r - 1].mark) continue;
      w->server()->goTo(r);
      w->_LE_MARK();
    }
    return w;
  }

  // Runs the log editor's "Data Export" with the format button, file name and separator given.
  void exportMarked(LOGEDIT& w, const char* format, const char* name,
                    const std::string& separator = "", bool lotw = false,
                    const std::function<void()>& beforeStart = {}) {
    driver.expectDialog(Symbol("EDIT_MARK"), [&](gui::DialogWindow& shown) {
      auto* d = dynamic_cast<EDIT_MARK*>(&shown);
      ASSERT_TRUE(d);
      dynamic_cast<gui::RadioButton*>(d->control(format))->press();
      d->buttonClick(*d->control(format));
      dynamic_cast<gui::Edit*>(d->control("LE_MARK_FILENAME"))->setText(name);
      if (!separator.empty())
        dynamic_cast<gui::Edit*>(d->control("LE_MARK_SEPARATOR"))->setText(separator);
      dynamic_cast<gui::CheckBox*>(d->control("LE_MARK_LOTW_U"))->setValue(Value(lotw));
      if (beforeStart) beforeStart();
      d->buttonClick(*d->control("LE_MARK_START_PB"));
    });
    w._LE_LISTEN_FILE();
    ASSERT_TRUE(driver.expectationsMet());
  }

  std::string read(const std::string& name) {
    return os::testing::ScratchFolder::readFile(folder / name);
  }
  static std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
      out.push_back(text.substr(at, end - at));
    return out;
  }
  static std::vector<std::string> split(const std::string& line, char separator) {
    std::vector<std::string> out(1);
    for (char c : line) {
      if (c == separator)
        out.emplace_back();
      else
        out.back().push_back(c);
    }
    return out;
  }

  // The record lines of the table's dump by log/tests/testdata/dbf_dump.py; the first entry is
  // its header line. Empty when no python3 can run it.
  std::vector<std::string> dump(const std::string& table) {
    const std::string script =
        os::testing::ScratchFolder::readFile(VELMAR_SOURCE_DIR "/log/tests/testdata/dbf_dump.py");
    const std::string report = folder / "dump.txt";
    const int status = os::testing::runPythonScript(script, table, report, folder.str());
    if (status == -1) return {};
    EXPECT_EQ(status, 0) << table;
    std::istringstream in(os::testing::ScratchFolder::readFile(report));
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }

  xbase::DateFormatGuard germanDates_{"DD.MM.YYYY"};
  std::optional<std::string> previousTz_;
};

// Columns of the text file, counted from 0: the three callsign columns, then the 55 fields.
constexpr int kDate = 3, kBegin = 4, kEnd = 5, kMode = 6, kFreq = 7, kName = 12, kQth = 13,
              kRemarks = 16, kBand = 19, kLotw = 39, kQslDate = 38, kPoints = 33;

TEST_F(ImportedLogExportTest, TheTextFileHoldsTheMarkedQsosAsStored) {
  auto w = openMarked();
  exportMarked(*w, "LE_MARK_TEXT_RB", "MARKED", ";");
  const std::vector<std::string> rows = lines(read("MARKED.TXT"));
  ASSERT_EQ(rows.size(), 4u);  // the deleted QSO is shown, so it is marked and written
  std::map<std::string, std::vector<std::string>> byCall;
  for (const std::string& row : rows) {
    const std::vector<std::string> columns = split(row, ';');
    ASSERT_EQ(columns.size(), 58u) << row;
    byCall[xbase::TRIM(columns[1])] = columns;
  }
  ASSERT_EQ(byCall.count("OE3ZZK"), 0u);  // its "M" is no mark of the log editor

  struct Case {
    const char* call;
    int column;
    std::string expected;
  };
  const Case cases[] = {
      {"dl1zzx", 0, std::string(8, ' ')},
      {"dl1zzx", 1, "dl1zzx    "},
      {"dl1zzx", kDate, "31.12.2025"},
      {"dl1zzx", kBegin, "23:58"},
      {"dl1zzx", kEnd, "00:03"},
      {"dl1zzx", kMode, "FT8     "},
      {"dl1zzx", kFreq, "5.3575          "},
      {"dl1zzx", kName, "J\xFCrgen         "},
      {"dl1zzx", kQth, "K\xF6ln" + std::string(21, ' ')},
      {"dl1zzx", kRemarks,
       "\xFC"
       "ber Mitternacht" +
           std::string(34, ' ')},
      {"dl1zzx", kBand, " 60"},
      {"dl1zzx", kQslDate, "  .  .    "},
      {"W9ZZQ", 0, "EA8     "},
      {"W9ZZQ", 2, "P     "},
      {"W9ZZQ", kDate, "01.01.2026"},
      {"W9ZZQ", kMode, "FT4     "},
      {"W9ZZQ", kFreq, "70.154          "},
      {"W9ZZQ", kBand, "  4"},
      {"W9ZZQ", kLotw, "C"},
      {"JA1ZZV", kDate, "  .  .    "},
      {"JA1ZZV", kBegin, "     "},
      {"JA1ZZV", kBand, "  0"},
      {"JA1ZZV", kPoints, "     0"},
      {"DL1ZZX", kDate, "02.01.2026"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(byCall.count(c.call), 1u) << c.call;
    EXPECT_EQ(byCall[c.call][c.column], c.expected) << c.call << " column " << c.column;
  }
  EXPECT_EQ(stored(1, "SQSL"), "#");  // the export changes no mark
}

TEST_F(ImportedLogExportTest, TheIotaMemFileHoldsOneLinePerMarkedQso) {
  auto w = openMarked();
  exportMarked(*w, "LE_MARK_IOTA_RB", "ISLANDS");
  std::vector<std::string> rows = lines(read("ISLANDS.UPF"));
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "  -    DL1ZZX         ",
                      "  -    JA1ZZV         ",
                      "  -    dl1zzx         \xFC"
                      "ber Mitternacht",
                      "AF-004 EA8/W9ZZQ/P    Teneriffa",
                  }));
}

// A separator beyond ASCII is the one character typed, in the file's code page.
TEST_F(ImportedLogExportTest, ASeparatorBeyondAsciiIsWrittenAsOneCharacter) {
  auto w = openMarked();
  exportMarked(*w, "LE_MARK_TEXT_RB", "SECTION", "\u00a7");
  const std::vector<std::string> rows = lines(read("SECTION.TXT"));
  ASSERT_EQ(rows.size(), 4u);
  for (const std::string& row : rows) EXPECT_EQ(split(row, '\xA7').size(), 58u) << row;
}

// The dBase copy holds the marked QSOs with every byte of their 59 fields and their deletion
// marks as the log holds them, the mark "#" included.
TEST_F(ImportedLogExportTest, TheDbaseCopyIsReadBackExactly) {
  auto w = openMarked();
  exportMarked(*w, "LE_MARK_DB_RB", "MARKDB");
  ASSERT_TRUE(driver.close(*w));
  const std::vector<std::string> log = dump(folder / "VELMARW.DBF");
  if (log.empty()) GTEST_SKIP() << "no python3";
  const std::vector<std::string> copy = dump(folder / "MARKDB.DBF");
  ASSERT_EQ(copy.size(), 5u);
  // The marked QSOs, their text in Windows-1252 as the header says, the file as long as that.
  EXPECT_EQ(copy[0], "records 4 codepage 3 fits True");
  std::vector<std::string> expected;
  for (std::size_t r = 0; r < importedQsos().size(); ++r)
    if (importedQsos()[r].mark) expected.push_back(log[r + 1]);
  // The log's marks went back when the editor closed: the copy holds "#" where the log now
  // holds what it held before.
  std::vector<std::string> got(copy.begin() + 1, copy.end());
  for (std::string& line : got) {
    const std::size_t at = line.find("|SQSL=#|");
    ASSERT_NE(at, std::string::npos) << line;
    const std::size_t r = &line - &got[0];
    const std::size_t was = expected[r].find("|SQSL=");
    line.replace(at, 8, expected[r].substr(was, 8));
  }
  EXPECT_EQ(got, expected);
  EXPECT_EQ(copy[4][0], '*');  // the deleted QSO stays deleted in the copy
}

// The sort from the menu: the deleted QSO is gone, the others stand by date and begin time
// across the turn of the year (the QSO without date first), each numbered with its new record
// number, and the rebuilt orders find every one of them.
TEST_F(ImportedLogExportTest, AfterTheSortASeekFindsEveryQso) {
  driver.expectDialog(Symbol("LOG_ORDNEN"), [&](gui::DialogWindow& d) {
    auto& sort = dynamic_cast<LOG_ORDNEN&>(d);
    sort.buttonClick(*sort.control("LOG_ORDNEN_START"));
  });
  ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("_ORDNEN")));
  ASSERT_TRUE(driver.expectationsMet());
  const std::vector<std::string> order = {"JA1ZZV", "dl1zzx", "W9ZZQ", "OE3ZZK"};
  data::LOG_FILE log;
  ASSERT_EQ(log.area().lastRec(), order.size());
  for (std::uint32_t r = 1; r <= order.size(); ++r) {
    EXPECT_EQ(stored(r, "CALLSIGN"), order[r - 1]) << r;
    EXPECT_EQ(stored(r, "QSONBR"), std::to_string(r)) << r;
  }
  for (std::uint32_t r = 1; r <= order.size(); ++r) {
    table::WorkArea& a = log.area();
    a.setOrder(0);
    a.goTo(r);
    const std::string call = a.fieldGet("CALLSIGN").asString();
    const xbase::Date date = a.fieldGet("DATUM").asDate();
    const std::string byCallAndTime = call + xbase::DTOS(date) + a.fieldGet("AZEIT").asString();
    const std::string byCallDxccAndTime =
        call + a.fieldGet("DXCC").asString() + xbase::DTOS(date) + a.fieldGet("AZEIT").asString();
    for (const auto& [tag, key] :
         {std::pair{"log1", byCallAndTime}, {"log11", byCallDxccAndTime}}) {
      ASSERT_TRUE(a.setOrder(tag));
      EXPECT_EQ(a.orderKeyCount(), order.size()) << tag;
      EXPECT_TRUE(a.seek(Value(key))) << tag << " " << key;
      EXPECT_EQ(a.recNo(), r) << tag << " " << key;
    }
  }
}

// A value typed into the current QSO and not yet saved is in the text file: the dBase copy, which
// is appended from the table file, holds it too.
TEST_F(ImportedLogExportTest, AnEditNotYetSavedIsInEveryFormat) {
  auto w = openMarked();
  w->server()->goTo(2);
  w->server()->fieldPut(Value("OP_NAME"), Value("Hans"));
  exportMarked(*w, "LE_MARK_DB_RB", "MARKDB");
  exportMarked(*w, "LE_MARK_TEXT_RB", "MARKED");
  EXPECT_NE(read("MARKED.TXT").find(" Hans" + std::string(11, ' ')), std::string::npos);
  EXPECT_EQ(stored(folder / "MARKDB.DBF", 2, "OP_NAME"), "Hans");
}

// A file that takes nothing (a full disk) is reported, and no QSO counts as uploaded to LoTW:
// none of them reached the file. A file written whole marks them.
TEST_F(ImportedLogExportTest, AFailedWriteMarksNoQsoAsUploaded) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  std::filesystem::create_symlink("/dev/full", folder / "FULL.ADI");
  auto w = openMarked();
  for (const char* format : {"LE_MARK_ADIF_RB", "LE_MARK_TEXT_RB"}) {
    SCOPED_TRACE(format);
    std::filesystem::remove(folder / "FULL.TXT");
    std::filesystem::create_symlink("/dev/full", folder / "FULL.TXT");
    exportMarked(*w, format, "FULL", "", true, [&] {
      driver.expectMessageBox({lang::text(1927), radio::ERR_MSG(1733, folder.str() + "/", "FULL",
                                                                std::to_string(ENOSPC))});
    });
    for (std::uint32_t r = 1; r <= importedQsos().size(); ++r)
      EXPECT_EQ(stored(r, "LOTW_STATE"), r == 2 ? "C" : "") << r;
  }
  exportMarked(*w, "LE_MARK_ADIF_RB", "WHOLE", "", true);
  for (std::uint32_t r = 1; r <= importedQsos().size(); ++r)
    EXPECT_EQ(stored(r, "LOTW_STATE"), r == 2 ? "C" : r == 5 ? "" : "U") << r;
}

// The dBase target takes no name of the log, also when the log lies in another folder than the
// export (the program folder).
TEST_F(ImportedLogExportTest, TheDbaseTargetTakesNoNameOfTheLog) {
  const std::string programFolder = folder.str() + "/";
  std::filesystem::create_directory(folder / "logs");
  data::setLogLocation(folder / "logs/", "MYLOG");
  EXPECT_EQ(checkDbaseTarget(programFolder, "MYLOG"), DbaseCheck::kActiveLog);
  EXPECT_EQ(checkDbaseTarget(programFolder, "MYLOG2"), DbaseCheck::kOk);
  data::setLogLocation(programFolder, "VELMARW");
  EXPECT_EQ(checkDbaseTarget(programFolder, "VELMARW"), DbaseCheck::kActiveLog);
  EXPECT_EQ(checkDbaseTarget(programFolder, "MYLOG"), DbaseCheck::kOk);
}

// A log with a memo field beside the log record's (as a log carried over from another program
// may have): after the sort each QSO still holds its own note, and no file of the sort is left.
TEST_F(ImportedLogExportTest, TheSortKeepsEachQsosMemo) {
  const std::string file = folder / "VELMARW.DBF";
  std::filesystem::remove(file);
  std::filesystem::remove(folder / "VELMARW.CDX");
  std::vector<table::FieldSpec> specs = table::structureOf(data::logFileDefinition());
  specs.push_back({"NOTIZ", 'M', 10, 0});
  ASSERT_TRUE(table::createTable(file, specs));
  const std::vector<std::pair<std::string, const char*>> qsos = {
      {"DL1ZZX", "20260105"}, {"W9ZZQ", "20251231"}, {"JA1ZZV", "20260103"}};
  {
    table::WorkArea log;
    log.use(file, "", table::OpenOptions{false, false});
    for (const auto& [call, date] : qsos) {
      ASSERT_TRUE(log.append());
      log.fieldPut("CALLSIGN", Value(call));
      log.fieldPut("DATUM", Value(xbase::STOD(date)));
      log.fieldPut("NOTIZ", Value("Karte von " + call + " \u00fcber B\u00fcro"));
    }
    ASSERT_EQ(table::createOrders(log, "", data::logOrderSpecs()), table::CreateResult::kOk);
  }
  driver.expectDialog(Symbol("LOG_ORDNEN"), [&](gui::DialogWindow& d) {
    auto& sort = dynamic_cast<LOG_ORDNEN&>(d);
    sort.buttonClick(*sort.control("LOG_ORDNEN_START"));
  });
  ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("_ORDNEN")));
  ASSERT_TRUE(driver.expectationsMet());
  table::WorkArea log;
  log.use(file, "", table::OpenOptions{true, true});
  log.clearIndex();
  std::vector<std::string> calls;
  for (log.goTop(); !log.eof(); log.skip()) {
    const std::string call = xbase::TRIM(log.fieldGet("CALLSIGN").asString());
    calls.push_back(call);
    EXPECT_EQ(log.fieldGet("NOTIZ").asString(), "Karte von " + call + " \u00fcber B\u00fcro");
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"W9ZZQ", "JA1ZZV", "DL1ZZX"}));
  for (const auto& entry : std::filesystem::directory_iterator(folder.str()))
    EXPECT_NE(xbase::LOWER(entry.path().stem().string()).rfind("x_y_z", 0), 0u) << entry.path();
}

}  // namespace
}  // namespace logbook
