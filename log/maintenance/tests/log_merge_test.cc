// Merging another log on small fixture logs: the source layouts (26 fields with "CALL", 44, 59),
// the duplicate rule of "&Neue", the QSL-check cases, deleted source records, the active log
// refused as a source, and QSONBR numbered with the record number.
#include "log/maintenance/log_merge.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "data/log_file.h"
#include "data/log_index.h"
#include "data/log_location.h"
#include "data/log_record.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/os/testing/time_scale.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/table_settings.h"
#include "platform/table/work_area.h"
#include "platform/xbase/date.h"
#include "platform/xbase/strings.h"

namespace logbook {
namespace {

using xbase::Value;

struct Qso {
  std::string call;
  std::string date = "20240101";
  std::string time = "12:00";
  double band = 20;
  std::string mode = "SSB";
  std::string gqsl = "N", eqsl = "N";
  std::string dxcc = "DL";
  bool deleted = false;
  double points = 0;  // not written when 0
};

class LogMergeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousWorking_ = os::workingFolder();
    os::setWorkingFolder(folder.str());
    data::setLogLocation(folder.str() + "/", "MYLOG");
  }
  void TearDown() override { os::setWorkingFolder(previousWorking_); }

  // A table of the first `fields` log fields (field 2 named `callName`) holding `qsos`.
  // `azeitWidth` (when given) widens or narrows AZEIT; `pointsWidth` is that of POINTS.
  void writeTable(const std::string& file, const std::vector<Qso>& qsos, int fields = 59,
                  const char* callName = "CALLSIGN", std::uint32_t azeitWidth = 0,
                  std::uint32_t pointsWidth = 6) {
    std::vector<table::FieldSpec> specs;
    for (const table::FieldRow& r : data::logRecordFields()) {
      if (int(specs.size()) == fields) break;
      specs.push_back({std::string(r.name), r.type, r.width, r.decimals});
      if (azeitWidth && r.name == std::string_view("AZEIT")) specs.back().width = azeitWidth;
      if (r.name == std::string_view("POINTS")) specs.back().width = pointsWidth;
    }
    specs[1].name = callName;
    ASSERT_TRUE(table::createTable(file, specs));
    table::WorkArea a;
    a.use(file, "", table::OpenOptions{false, false});
    for (const Qso& q : qsos) {
      a.append();
      a.fieldPut(2, Value(q.call));
      a.fieldPut("DATUM", Value(xbase::STOD(q.date)));
      a.fieldPut("AZEIT", Value(q.time));
      a.fieldPut("BAND", Value(q.band));
      a.fieldPut("MODE", Value(q.mode));
      a.fieldPut("GQSL", Value(q.gqsl));
      a.fieldPut("EQSL", Value(q.eqsl));
      a.fieldPut("DXCC", Value(q.dxcc));
      a.fieldPut("BEM", Value("from " + q.call));
      if (a.fieldPos("QTHREF")) a.fieldPut("QTHREF", Value(" 1"));
      if (a.fieldPos("AWARD15")) a.fieldPut("AWARD15", Value("A15"));
      if (q.points != 0) a.fieldPut("POINTS", Value(q.points));
      if (q.deleted) a.deleteRecord();
    }
  }

  void writeLog(const std::vector<Qso>& qsos) {
    writeTable(folder / "MYLOG.DBF", qsos);
    table::WorkArea a;
    a.use(folder / "MYLOG.DBF", "", table::OpenOptions{false, false});
    ASSERT_EQ(table::createOrders(a, "", data::logOrderSpecs()), table::CreateResult::kOk);
  }

  MergeResult merge(const std::string& source, const MergeOptions& options) {
    data::LOG_FILE log;
    table::WorkArea src;
    src.use(source, "old_dbf", table::OpenOptions{true, true});
    return mergeLog(log, src, options);
  }

  // Field `name` of log record `r`, trimmed.
  std::string logField(std::uint32_t r, const char* name) {
    table::WorkArea a;
    a.use(folder / "MYLOG.DBF", "", table::OpenOptions{true, true});
    a.goTo(r);
    const Value v = a.fieldGet(name);
    if (v.isNumber()) return std::to_string(int(v.asNumber()));
    if (v.isDate()) return xbase::DTOS(v.asDate());
    return xbase::TRIM(v.asString());
  }
  // Every record of the log as stored, its deletion mark included.
  std::vector<std::string> logRecords() {
    table::WorkArea a;
    a.use(folder / "MYLOG.DBF", "", table::OpenOptions{true, true});
    a.setDeletedShown(true);
    std::vector<std::string> out;
    for (std::uint32_t r = 1; r <= a.lastRec(); ++r) {
      a.goTo(r);
      std::string bytes = a.deleted() ? "*" : " ";
      for (int f = 1; f <= a.fcount(); ++f) bytes += a.fieldGetRaw(f) + "|";
      out.push_back(bytes);
    }
    return out;
  }
  std::uint32_t logCount() {
    table::WorkArea a;
    a.use(folder / "MYLOG.DBF", "", table::OpenOptions{true, true});
    return a.lastRec();
  }

  os::testing::ScratchFolder folder;
  std::string previousWorking_;
};

TEST_F(LogMergeTest, SourceNamesAndRefusals) {
  EXPECT_EQ(mergeSourceTable(" old "), "old.DBF");
  EXPECT_EQ(mergeSourceTable("old.dbf"), "old.dbf");
  writeLog({});
  writeTable(folder / "SHORT.DBF", {}, 20);
  writeTable(folder / "OLD.DBF", {}, 26, "CALL");
  EXPECT_EQ(checkMergeSource(folder / "NONE.DBF"), MergeSourceCheck::kMissing);
  EXPECT_EQ(checkMergeSource(folder / "SHORT.DBF"), MergeSourceCheck::kNotALog);
  EXPECT_EQ(checkMergeSource(folder / "mylog.dbf"), MergeSourceCheck::kActiveLog);
  EXPECT_EQ(checkMergeSource(folder / "OLD.DBF"), MergeSourceCheck::kOk);
}

TEST_F(LogMergeTest, SourcesOfEachLayoutAreReadByName) {
  writeLog({{"K1ZZ"}});
  writeTable(folder / "L26.DBF", {{"DL1ABC"}}, 26, "CALL");
  writeTable(folder / "L44.DBF", {{"F5AA"}}, 44);
  writeTable(folder / "L59.DBF",
             {{"G3ABC"}, {"X1DEL", "20240101", "12:00", 20, "SSB", "N", "N", "DL", true}});
  EXPECT_EQ(merge(folder / "L26.DBF", {}).appended, 1u);
  EXPECT_EQ(merge(folder / "L44.DBF", {}).appended, 1u);
  EXPECT_EQ(merge(folder / "L59.DBF", {}).appended, 1u);  // the deleted QSO never
  ASSERT_EQ(logCount(), 4u);
  EXPECT_EQ(logField(2, "CALLSIGN"), "DL1ABC");
  EXPECT_EQ(logField(2, "BEM"), "from DL1ABC");
  EXPECT_EQ(logField(2, "QTHREF"), "");  // beyond the source: empty
  EXPECT_EQ(logField(3, "QTHREF"),
            "1");  // stored "1 ", the leading blank removed  // leading blanks removed
  EXPECT_EQ(logField(3, "AWARD15"), "");
  EXPECT_EQ(logField(4, "AWARD15"), "A15");
  for (std::uint32_t r = 2; r <= 4; ++r) EXPECT_EQ(logField(r, "QSONBR"), std::to_string(r));
}

TEST_F(LogMergeTest, NewOnlySkipsTheSameCallDateAndTime) {
  writeLog({{"DL1ABC", "20240101", "12:00"}});
  writeTable(folder / "SRC.DBF", {{"DL1ABC", "20240101", "12:00", 40, "CW"},  // same QSO
                                  {"DL1ABC", "20240101", "12:01"},
                                  {"K1ZZ"},
                                  {"K1ZZ"}});  // twice in the source: once
  MergeOptions options;
  options.newOnly = true;
  EXPECT_EQ(merge(folder / "SRC.DBF", options).appended, 2u);
  EXPECT_EQ(logCount(), 3u);
  options.newOnly = false;
  EXPECT_EQ(merge(folder / "SRC.DBF", options).appended, 4u);
}

TEST_F(LogMergeTest, QslChecks) {
  struct Case {
    const char* what;
    Qso earlier;
    bool likeInput, band, mode;
    const char* gqsl;  // of the merged QSO afterwards
  } const cases[] = {
      {"card sent earlier",
       {"DL1ABC", "20230101", "10:00", 40, "CW", "S"},
       false,
       false,
       false,
       "N"},
      {"card sent (A) earlier",
       {"DL1ABC", "20230101", "10:00", 40, "CW", "A"},
       false,
       false,
       false,
       "N"},
      {"card wanted (J) is no card sent",
       {"DL1ABC", "20230101", "10:00", 20, "SSB", "J"},
       false,
       false,
       false,
       "J"},
      {"any QSO, other band",
       {"DL1ABC", "20230101", "10:00", 40, "SSB", "J"},
       true,
       true,
       false,
       "J"},
      {"any QSO, same band and DXCC",
       {"DL1ABC", "20230101", "10:00", 20, "CW", "J"},
       true,
       true,
       false,
       "N"},
      {"same band, other DXCC",
       {"DL1ABC", "20230101", "10:00", 20, "CW", "J", "N", "F"},
       true,
       true,
       false,
       "J"},
      {"same mode, lower band",
       {"DL1ABC", "20230101", "10:00", 15, "SSB", "J"},
       true,
       false,
       true,
       "N"},
      {"band and mode, mode differs",
       {"DL1ABC", "20230101", "10:00", 20, "CW", "J"},
       true,
       true,
       true,
       "J"},
      {"band and mode equal",
       {"DL1ABC", "20230101", "10:00", 20, "SSB", "J"},
       true,
       true,
       true,
       "N"},
      {"another callsign",
       {"DL1ABD", "20230101", "10:00", 20, "SSB", "S"},
       true,
       false,
       false,
       "J"},
  };
  for (const Case& c : cases) {
    writeLog({c.earlier});
    writeTable(folder / "SRC.DBF", {{"DL1ABC", "20240101", "12:00", 20, "SSB", "J"}});
    MergeOptions options;
    options.likeQsoInput = c.likeInput;
    options.sent = {true, c.band, c.mode};
    ASSERT_EQ(merge(folder / "SRC.DBF", options).appended, 1u) << c.what;
    EXPECT_EQ(logField(2, "GQSL"), c.gqsl) << c.what;
    EXPECT_EQ(logField(2, "EQSL"), "N") << c.what;  // as copied
  }
}

// Both directions on: each keeps its own boxes, and the walk goes on for the one not yet found.
TEST_F(LogMergeTest, BothQslChecksInOneRun) {
  struct Case {
    const char* what;
    std::vector<Qso> earlier;
    bool sentBand, receivedBand;
    const char *gqsl, *eqsl;  // of the merged QSO afterwards
  } const cases[] = {
      {"sent on another band, received any band",
       {{"DL1ABC", "20230101", "10:00", 40, "CW", "S", "E"}},
       true,
       false,
       "J",
       "N"},
      {"sent found on the second QSO, received on neither",
       {{"DL1ABC", "20230101", "10:00", 40, "CW", "J", "E"},
        {"DL1ABC", "20230102", "10:00", 20, "SSB", "S", "N"}},
       true,
       true,
       "N",
       "J"},
      {"received found on the second QSO, sent on the first",
       {{"DL1ABC", "20230101", "10:00", 40, "CW", "A", "J"},
        {"DL1ABC", "20230102", "10:00", 20, "SSB", "J", "R"}},
       false,
       true,
       "N",
       "N"},
  };
  for (const Case& c : cases) {
    writeLog(c.earlier);
    writeTable(folder / "SRC.DBF", {{"DL1ABC", "20240101", "12:00", 20, "SSB", "J", "J"}});
    MergeOptions options;
    options.sent = {true, c.sentBand, false};
    options.received = {true, c.receivedBand, false};
    ASSERT_EQ(merge(folder / "SRC.DBF", options).appended, 1u) << c.what;
    const auto merged = std::uint32_t(c.earlier.size() + 1);
    EXPECT_EQ(logField(merged, "GQSL"), c.gqsl) << c.what;
    EXPECT_EQ(logField(merged, "EQSL"), c.eqsl) << c.what;
  }
}

TEST_F(LogMergeTest, IncomingCheckAndQsosAppendedInTheSameRun) {
  writeLog({});
  writeTable(folder / "SRC.DBF", {{"DL1ABC", "20240101", "12:00", 20, "SSB", "J", "E"},
                                  {"DL1ABC", "20240102", "12:00", 20, "SSB", "J", "J"}});
  MergeOptions options;
  options.received = {true, false, false};
  EXPECT_EQ(merge(folder / "SRC.DBF", options).appended, 2u);
  EXPECT_EQ(logField(1, "EQSL"), "E");
  EXPECT_EQ(logField(2, "EQSL"), "N");  // the card received with the first one
  EXPECT_EQ(logField(2, "GQSL"), "J");
}

std::string text(const table::WorkArea& a, std::string_view field) {
  const Value v = a.fieldGet(field);
  return v.isString() ? v.asString() : std::string();
}

// The merge as the QSOs are met: each appended and committed before the next is looked at, so
// that the next one's seeks in log1 and log8 see it.
void mergeOneByOne(const std::string& source, const MergeOptions& options) {
  data::LOG_FILE log;
  table::WorkArea src;
  src.use(source, "old_dbf", table::OpenOptions{true, true});
  src.setDeletedShown(true);
  table::WorkArea& target = log.area();
  const int width = int(target.fieldInfo(target.fieldPos("CALLSIGN"))->width);
  for (src.goTop(); !src.eof(); src.skip()) {
    if (src.deleted()) continue;
    const std::string call = xbase::PADR(xbase::LEFT(text(src, "CALLSIGN"), width), width);
    target.setOrder("log1");
    const std::string day = xbase::DTOS(src.fieldGet("DATUM").asDate());
    if (options.newOnly && log.seek(Value(call + day + text(src, "AZEIT")))) continue;
    bool found[2] = {false, false};
    target.setOrder("log8");
    if ((options.sent.on || options.received.on) && log.seek(Value(call))) {
      for (; !log.eof() && text(target, "CALLSIGN") == call; log.skip()) {
        for (int sent = 0; sent < 2; ++sent) {
          const QslUpdate& update = sent ? options.sent : options.received;
          const std::string qsl = text(target, sent ? "GQSL" : "EQSL");
          const bool candidate =
              options.likeQsoInput || (sent ? qsl == "A" || qsl == "S" : qsl == "E" || qsl == "R");
          const bool same =
              (!update.band ||
               target.fieldGet("BAND").asNumber() == src.fieldGet("BAND").asNumber()) &&
              (!update.mode || text(target, "MODE") == text(src, "MODE")) &&
              (!(update.band || update.mode) || text(target, "DXCC") == text(src, "DXCC"));
          found[sent] = found[sent] || (update.on && candidate && same);
        }
      }
    }
    target.setOrder("log1");
    ASSERT_TRUE(log.append());
    for (int f = 1; f <= src.fcount(); ++f) {
      const std::string name = src.fieldInfo(f)->name;
      if (name != "QSONBR") target.fieldPut(name, src.fieldGet(f));
    }
    target.fieldPut("QTHREF", Value(xbase::LTRIM(text(src, "QTHREF"))));
    target.fieldPut("CALLSIGN", Value(call));
    if (found[1]) target.fieldPut("GQSL", Value("N"));
    if (found[0]) target.fieldPut("EQSL", Value("N"));
    target.fieldPut("QSONBR", Value(double(log.recNo())));
    ASSERT_TRUE(log.commit());
  }
}

// The merge chooses its QSOs before it appends any, keeping beside the log what they add to
// log1 and log8: it ends as the merge that appends them one by one, over random logs and
// sources with few callsigns (QSOs met again, in the log and in the source; log8 keys met
// again, which a unique order shows once; deleted QSOs in both), every option, and deleted QSOs
// shown and hidden.
TEST_F(LogMergeTest, ChoosingFirstEndsAsAppendingOneByOne) {
  std::mt19937 rng(2026);
  auto pick = [&](std::initializer_list<const char*> from) {
    return std::string(from.begin()[rng() % from.size()]);
  };
  auto randomQso = [&] {
    Qso q;
    q.call = pick({"DL1AB", "DL2AB", "F5XY"});
    q.date = pick({"20240101", "20240102", "20240103"});
    q.time = pick({"12:00", "12:01"});
    q.band = rng() % 2 ? 20 : 40;
    q.mode = pick({"CW", "SSB"});
    q.gqsl = pick({"N", "J", "S", "A", " "});
    q.eqsl = pick({"N", "J", "E", "R", " "});
    q.dxcc = pick({"DL", "DL", "F"});
    q.deleted = rng() % 6 == 0;
    return q;
  };
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    std::vector<Qso> log, source;
    for (int i = 0; i < 20; ++i) log.push_back(randomQso());
    for (int i = 0; i < 30; ++i) source.push_back(randomQso());
    writeTable(folder / "SRC.DBF", source);
    MergeOptions options;
    options.newOnly = rng() % 2;
    options.likeQsoInput = rng() % 3 == 0;
    options.sent = {rng() % 3 != 0, rng() % 2 == 0, rng() % 2 == 0};
    options.received = {rng() % 3 != 0, rng() % 2 == 0, rng() % 2 == 0};
    std::optional<table::HideDeletedGuard> hidden;
    if (round % 2) hidden.emplace();
    writeLog(log);
    mergeOneByOne(folder / "SRC.DBF", options);
    const std::vector<std::string> expected = logRecords();
    writeLog(log);
    const MergeResult r = merge(folder / "SRC.DBF", options);
    EXPECT_FALSE(r.refused);  // says which way a short run ended
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.appended + log.size(), expected.size());
    EXPECT_EQ(logRecords(), expected);
  }
}

// A source whose AZEIT is wider or narrower than the log's: its log1 key is cut to the key
// length, or looked up as a shorter key (any key it begins is found), against the log and the
// QSOs chosen before as the log will hold them.
TEST_F(LogMergeTest, NewOnlyWithAnotherTimeWidth) {
  struct Case {
    std::uint32_t width;
    std::vector<const char*> times;
    std::uint32_t appended;
  };
  const Case cases[] = {
      {8, {"12:00:30", "12:01:10", "12:01:50", "12:02", "12:01"}, 2},
      {4, {"12:0", "13:1", "13:1", "13:2", "13:"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    std::vector<Qso> source;
    for (const char* t : c.times) source.push_back({"DL1AB", "20240101", t});
    writeTable(folder / "SRC.DBF", source, 59, "CALLSIGN", c.width);
    MergeOptions options;
    options.newOnly = true;
    writeLog({{"DL1AB", "20240101", "12:00"}});
    mergeOneByOne(folder / "SRC.DBF", options);
    const std::vector<std::string> expected = logRecords();
    writeLog({{"DL1AB", "20240101", "12:00"}});
    EXPECT_EQ(merge(folder / "SRC.DBF", options).appended, c.appended);
    EXPECT_EQ(logRecords(), expected);
  }
}

// Times written by other programs as HHMM (or HHMMSS), in a field of any width: the QSO the log
// holds at that time is found, and a new QSO gets its times as the log writes them, "HH:MM".
TEST_F(LogMergeTest, TimesWrittenWithoutAColonAreTheLogsTimes) {
  struct Case {
    std::uint32_t width;
    std::vector<const char*> times;
  };
  const Case cases[] = {
      {4, {"1200", "0905", "1300", "1300"}},
      {5, {"1200", "0905", "1300", "1300"}},
      {6, {"120030", "090500", "130000", "1300"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    std::vector<Qso> source;
    for (const char* t : c.times) source.push_back({"DL1AB", "20240101", t});
    writeTable(folder / "SRC.DBF", source, 59, "CALLSIGN", c.width);
    {
      table::WorkArea a;
      a.use(folder / "SRC.DBF", "", table::OpenOptions{false, false});
      for (a.goTop(); !a.eof(); a.skip()) a.fieldPut("EZEIT", Value("1305"));
    }
    writeLog({{"DL1AB", "20240101", "12:00"}, {"DL1AB", "20240101", "09:05"}});
    MergeOptions options;
    options.newOnly = true;
    EXPECT_EQ(merge(folder / "SRC.DBF", options).appended, 1u);
    ASSERT_EQ(logCount(), 3u);
    EXPECT_EQ(logField(3, "AZEIT"), "13:00");
    EXPECT_EQ(logField(3, "EZEIT"), "13:05");
  }
}

// Some writers pad text fields with zero bytes instead of blanks: the QSO the log holds is found,
// and the new one is stored padded with blanks, as every reader of the log expects.
TEST_F(LogMergeTest, TextPaddedWithZeroBytesArrivesPaddedWithBlanks) {
  writeTable(folder / "SRC.DBF", {{"DL1AB"}, {"DL2CD"}});
  {
    std::fstream f(folder / "SRC.DBF", std::ios::in | std::ios::out | std::ios::binary);
    table::WorkArea a;
    a.use(folder / "SRC.DBF", "", table::OpenOptions{true, true});
    const std::uint32_t header = a.headerLength(), width = a.recordLength();
    std::uint32_t offset = 1;
    std::map<std::string, std::pair<std::uint32_t, std::uint32_t>> at;  // name: offset, width
    for (int i = 1; i <= a.fcount(); ++i) {
      at[a.fieldName(i)] = {offset, a.fieldInfo(i)->width};
      offset += a.fieldInfo(i)->width;
    }
    a.close();
    for (std::uint32_t r = 0; r < 2; ++r) {
      for (const char* name : {"PREFIX", "CALLSIGN", "AZEIT", "MODE", "BEM", "DXCC"}) {
        const auto [from, w] = at[name];
        std::string bytes(w, ' ');
        f.seekg(header + r * width + from);
        f.read(bytes.data(), w);
        const std::size_t end = bytes.find_last_not_of(' ');
        for (std::size_t i = end == std::string::npos ? 0 : end + 1; i < w; ++i) bytes[i] = '\0';
        f.seekp(header + r * width + from);
        f.write(bytes.data(), w);
      }
    }
  }
  writeLog({{"DL1AB", "20240101", "12:00"}});
  MergeOptions options;
  options.newOnly = true;
  EXPECT_EQ(merge(folder / "SRC.DBF", options).appended, 1u);
  ASSERT_EQ(logCount(), 2u);
  table::WorkArea log;
  log.use(folder / "MYLOG.DBF", "", table::OpenOptions{true, true});
  log.goTo(2);
  for (int i = 1; i <= log.fcount(); ++i)
    EXPECT_EQ(log.fieldGetRaw(i).find('\0'), std::string::npos) << log.fieldName(i);
  EXPECT_EQ(log.fieldGetRaw(log.fieldPos("CALLSIGN")), "DL2CD     ");
  EXPECT_EQ(log.fieldGetRaw(log.fieldPos("PREFIX")), "        ");
}

// A log another program wrote: fields in another order beside PREFIX, MODE and SPEZ, fields of
// its own (a memo among them), and the remarks kept in a memo. Every field reaches the log under
// its name, the remarks' text cut to the log's width.
TEST_F(LogMergeTest, ALogOfAnotherProgramArrivesFieldByName) {
  writeLog({});
  std::vector<table::FieldSpec> specs;
  for (const table::FieldRow& r : data::logRecordFields())
    specs.push_back({std::string(r.name), r.type, r.width, r.decimals});
  std::swap(specs[3], specs[5]);    // DATUM and EZEIT
  std::swap(specs[11], specs[12]);  // OP_NAME and ORT
  specs[16] = {"BEM", 'M', 10, 0};
  specs.push_back({"NOTES", 'M', 10, 0});
  specs.push_back({"EXTRA", 'C', 30, 0});
  const std::string file = folder / "OTHER.DBF";
  ASSERT_TRUE(table::createTable(file, specs));
  const std::string remark = "\u00fcber den Nordpol, " + std::string(60, 'x');
  {
    table::WorkArea a;
    a.use(file, "", table::OpenOptions{false, false});
    a.append();
    a.fieldPut("CALLSIGN", Value("dl1abc"));
    a.fieldPut("DATUM", Value(xbase::STOD("20240101")));
    a.fieldPut("AZEIT", Value("12:00"));
    a.fieldPut("EZEIT", Value("12:05"));
    a.fieldPut("OP_NAME", Value("J\u00fcrgen"));
    a.fieldPut("ORT", Value("K\u00f6ln"));
    a.fieldPut("BEM", Value(remark));
    a.fieldPut("NOTES", Value("a note of its own"));
    a.fieldPut("EXTRA", Value("extra"));
    a.fieldPut("MODE", Value("CW"));
  }
  EXPECT_EQ(merge(file, {}).appended, 1u);
  const std::map<std::string, std::string> expected = {
      {"CALLSIGN", "dl1abc"},
      {"DATUM", "20240101"},
      {"AZEIT", "12:00"},
      {"EZEIT", "12:05"},
      {"OP_NAME", "J\u00fcrgen"},
      {"ORT", "K\u00f6ln"},
      {"BEM", xbase::LEFT(remark, 50)},
      {"MODE", "CW"},
  };
  for (const auto& [field, value] : expected) EXPECT_EQ(logField(1, field.c_str()), value) << field;
}

// A source that stores its text in an OEM code page: its text reaches the log as the log stores
// text, the same characters in Windows-1252.
TEST_F(LogMergeTest, TextOfAnOemSourceArrivesAsTheLogStoresIt) {
  writeLog({});
  const std::string file = folder / "SRC.DBF";
  writeTable(file, {{"DL1AB"}});
  {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(29);
    f.put(char(0x02));  // code page 850
  }
  {
    table::WorkArea a;
    a.use(file, "", table::OpenOptions{false, false});
    a.goTo(1);
    a.fieldPut("BEM", Value("Grüße aus Köln"));
    a.fieldPut("ORT", Value("Düsseldorf"));
  }
  EXPECT_EQ(merge(file, {}).appended, 1u);
  EXPECT_EQ(logField(1, "BEM"), "Grüße aus Köln");
  EXPECT_EQ(logField(1, "ORT"), "Düsseldorf");
  table::WorkArea a;
  a.use(folder / "MYLOG.DBF", "", table::OpenOptions{true, true});
  a.goTo(1);
  EXPECT_EQ(xbase::TRIM(a.fieldGetRaw(a.fieldPos("ORT"))), "D\xFCsseldorf");
}

// A source that loses its records while the merge runs (another program empties it after the
// QSOs were chosen): the run ends as a refusal and appends no empty QSO.
TEST_F(LogMergeTest, ASourceEmptiedDuringTheRunEndsIt) {
  writeLog({});
  const std::string file = folder / "SRC.DBF";
  writeTable(file, {{"DL1AB"}, {"DL2AB"}, {"DL3AB"}});
  std::uint64_t header = 0;
  {
    table::WorkArea shape;
    shape.use(file, "", table::OpenOptions{true, true});
    header = shape.headerLength();
  }
  MergeResult r;
  {
    data::LOG_FILE log;
    table::WorkArea src;
    src.use(file, "old_dbf", table::OpenOptions{true, true});
    std::uint32_t previous = 0;
    r = mergeLog(log, src, {}, [&](std::uint32_t n) {
      if (n < previous) std::filesystem::resize_file(file, header);  // appending has begun
      previous = n;
    });
  }
  EXPECT_TRUE(r.refused);
  EXPECT_EQ(r.appended, 0u);
  EXPECT_EQ(logCount(), 0u);
}

// Each order of the log walked top to bottom, as record numbers.
std::vector<std::vector<std::uint32_t>> orderWalks(table::WorkArea& a) {
  std::vector<std::vector<std::uint32_t>> walks;
  for (int n = 1; n <= a.orderCount(); ++n) {
    a.setOrder(n);
    auto& walk = walks.emplace_back();
    for (a.goTop(); !a.eof(); a.skip()) walk.push_back(a.recNo());
  }
  return walks;
}

// Another work area of the program saving QSOs to the log while the merge's progress runs (the
// operator in the entry window): it waits neither for the merge nor for ever, no record is lost
// or doubled, the merged QSOs keep their numbers and the orders end as a fresh build.
TEST_F(LogMergeTest, QsosSavedWhileTheProgressRunsGetIn) {
  writeLog({{"OLD1"}, {"OLD2"}});
  constexpr int kQsos = 1300, kSaved = 5;  // a save at every 250th QSO of the appending
  std::vector<Qso> qsos;
  for (int i = 0; i < kQsos; ++i) qsos.push_back({"K" + std::to_string(100000 + i)});
  writeTable(folder / "SRC.DBF", qsos);
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ends[0]);
    data::LOG_FILE log;
    table::WorkArea src;
    src.use(folder / "SRC.DBF", "old_dbf", table::OpenOptions{true, true});
    std::optional<data::LOG_FILE> entry;  // opened once the merge runs
    std::uint32_t previous = 0;
    bool appending = false;
    int saved = 0;
    MergeOptions options;
    options.newOnly = true;
    const MergeResult r = mergeLog(log, src, options, [&](std::uint32_t n) {
      appending = appending || n < previous;
      previous = n;
      if (!appending || n % 250 != 0) return;
      if (!entry) entry.emplace();
      if (!entry->append()) return;
      entry->area().fieldPut("CALLSIGN", Value("SAVED" + std::to_string(n)));
      entry->area().fieldPut("DATUM", Value(xbase::STOD("20250101")));
      saved += entry->commit();
    });
    ::_exit(r.appended == kQsos && !r.refused && !r.failed && saved == kSaved ? 0 : 1);
  }
  ::close(ends[1]);
  pollfd p{ends[0], POLLIN, 0};
  const bool ended =
      ::poll(&p, 1, static_cast<int>(os::testing::scaled(std::chrono::seconds(60)).count())) == 1;
  ::close(ends[0]);
  if (!ended) ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(ended) << "a save waits for ever";
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  table::WorkArea a;
  a.use(folder / "MYLOG.DBF", "", table::OpenOptions{false, false});
  ASSERT_EQ(a.lastRec(), std::uint32_t(2 + kQsos + kSaved));
  std::map<std::string, int> seen;
  for (std::uint32_t r = 3; r <= a.lastRec(); ++r) {
    a.goTo(r);
    const std::string call = xbase::TRIM(a.fieldGet("CALLSIGN").asString());
    ++seen[call];
    if (call[0] == 'K') {
      EXPECT_EQ(a.fieldGet("QSONBR").asNumber(), double(r)) << call;
    }
  }
  EXPECT_EQ(seen.size(), std::size_t(kQsos + kSaved));
  for (const auto& [call, times] : seen) EXPECT_EQ(times, 1) << call;
  const auto maintained = orderWalks(a);
  ASSERT_TRUE(a.reindex());
  EXPECT_EQ(orderWalks(a), maintained);
}

// A full disk, made by a file size limit that the log's index must pass when it grows while
// its table stays below it: the run ends with the failure reported, not as a success.
TEST_F(LogMergeTest, AFailedWriteOfTheLogIsReported) {
  writeLog({});
  std::vector<Qso> qsos;
  for (int i = 0; i < 20; ++i) qsos.push_back({"K" + std::to_string(100000 + i * 7919)});
  writeTable(folder / "SRC.DBF", qsos);
  const auto limit = static_cast<rlim_t>(std::filesystem::file_size(folder / "MYLOG.cdx"));
  MergeResult r;
  {
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit low = previous;
    low.rlim_cur = limit;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
    r = merge(folder / "SRC.DBF", {});
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousSignal);
  }
  EXPECT_TRUE(r.failed);
  EXPECT_FALSE(r.refused);
  EXPECT_LT(std::filesystem::file_size(folder / "MYLOG.DBF"), limit);  // the table itself fitted
}

TEST_F(LogMergeTest, ALogThatIsNotOpenTakesNothing) {
  writeTable(folder / "SRC.DBF", {{"DL1ABC"}});
  data::LOG_FILE missing;  // no MYLOG.DBF
  table::WorkArea src;
  src.use(folder / "SRC.DBF", "old_dbf", table::OpenOptions{true, true});
  const MergeResult r = mergeLog(missing, src, {});
  EXPECT_TRUE(r.refused);
  EXPECT_EQ(r.appended, 0u);
}

}  // namespace
}  // namespace logbook

namespace logbook {
namespace {

// A source whose numeric field is wider than the log's and holds a number the log cannot: the
// run is refused before anything is appended, naming the QSO, and the log stays as it was.
TEST_F(LogMergeTest, ANumberTooWideForTheLogRefusesTheSourceWhole) {
  writeLog({{"OLD1"}});
  std::vector<Qso> source = {{"DL1AB"}, {"DL2AB"}, {"DL3AB"}};
  source[0].points = 50;
  source[1].points = 1234567;
  source[2].points = 7;
  writeTable(folder / "SRC.DBF", source, 59, "CALLSIGN", 0, 8);
  const std::vector<std::string> before = logRecords();
  for (const bool newOnly : {false, true}) {
    SCOPED_TRACE(newOnly);
    MergeOptions options;
    options.newOnly = newOnly;
    const MergeResult r = merge(folder / "SRC.DBF", options);
    EXPECT_EQ(r.appended, 0u);
    EXPECT_EQ(r.tooWide.record, 2u);
    EXPECT_EQ(r.tooWide.field, "POINTS");
    EXPECT_EQ(logRecords(), before);
  }
  source[1].points = 999999;  // the widest the log holds
  writeTable(folder / "SRC.DBF", source, 59, "CALLSIGN", 0, 8);
  EXPECT_EQ(merge(folder / "SRC.DBF", {}).appended, 3u);
  EXPECT_EQ(logField(3, "POINTS"), "999999");
}

}  // namespace
}  // namespace logbook
