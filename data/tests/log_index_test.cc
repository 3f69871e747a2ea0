#include "data/log_index.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "data/index_progress.h"
#include "data/log_database.h"
#include "data/log_file.h"
#include "data/log_location.h"
#include "data/tests/data_fixture.h"
#include "framework/global_store.h"
#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/os/file_times.h"
#include "platform/os/paths.h"
#include "platform/table/work_area.h"
#include "platform/xbase/settings.h"
#include "platform/xbase/strings.h"

namespace data {
namespace {

using testing::DataFolder;
using xbase::Date;
using xbase::Value;

using Record = std::vector<std::pair<const char*, Value>>;

class LogIndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerLogDatabaseClasses();
    owner = gui::create<gui::DialogWindow>(nullptr, false);
    owner->setCaption("shell");
  }

  std::string dbf() const { return folder / "VELMARW.DBF"; }
  std::string cdx() const { return folder / "VELMARW.cdx"; }  // the name we give a new index

  // Creates the log with `records`; a record holding {"*", ...} is deleted.
  void makeLog(const std::vector<Record>& records,
               const table::ServerDefinition& definition = logFileDefinition()) {
    folder.create("VELMARW.DBF", definition);
    table::WorkArea area;
    area.use(dbf(), {}, {.shared = false});
    for (const Record& r : records) {
      area.append();
      for (const auto& [field, value] : r) {
        if (std::string_view(field) == "*")
          area.deleteRecord();
        else
          area.fieldPut(field, value);
      }
    }
  }

  // Runs CREATELOGINDEX with the progress dialogs recorded.
  bool index() {
    bool result = false;
    ProgressObserverGuard guard([this](const ProgressReport& r) { reports.push_back(r); });
    driver.run([&] { result = CREATELOGINDEX(owner.get()); });
    return result;
  }

  // The records of order `tag` of the log's index, as their CALLSIGNs, from the top.
  std::vector<std::string> walk(const char* tag) {
    table::WorkArea area;
    area.use(dbf());
    EXPECT_TRUE(area.setOrder(tag));
    std::vector<std::string> calls;
    for (area.goTop(); !area.eof(); area.skip()) {
      std::string c = area.fieldGet("CALLSIGN").asString();
      calls.push_back(std::string(xbase::trimRight(c)));
    }
    return calls;
  }

  DataFolder folder;
  gui::test::Driver driver;
  std::shared_ptr<gui::DialogWindow> owner;
  std::vector<ProgressReport> reports;
};

Record qso(const char* call, const char* dxcc, double band, const char* eqsl,
           const char* mode = "SSB") {
  return {{"CALLSIGN", call}, {"DXCC", dxcc}, {"BAND", band}, {"EQSL", eqsl}, {"MODE", mode}};
}

TEST_F(LogIndexTest, BuildsTheThirteenOrdersBehindProgressDialogs) {
  makeLog({
      {{"CALLSIGN", "DL2B"}, {"DATUM", Date::fromYmd(2024, 3, 1)}, {"AZEIT", "10:00"}},
      {{"CALLSIGN", "DL1A"}, {"DATUM", Date::fromYmd(2023, 1, 5)}, {"AZEIT", "12:00"}},
      {{"CALLSIGN", "DL1A"}, {"DATUM", Date::fromYmd(2023, 1, 5)}, {"AZEIT", "09:30"}},
      {{"CALLSIGN", "AA1Z"}, {"DATUM", Date::fromYmd(2024, 2, 1)}, {"AZEIT", "08:00"}},
  });
  ASSERT_TRUE(index());
  EXPECT_TRUE(driver.messageBoxes().empty());

  ASSERT_EQ(reports.size(), 13u);
  for (std::size_t i = 0; i < reports.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(reports[i].caption, "Log file indexing");
    EXPECT_EQ(reports[i].text, "Index file " + std::to_string(i + 1) + " of 13");
    EXPECT_EQ(reports[i].total, 4u);
    EXPECT_EQ(reports[i].count, 4u);
    EXPECT_EQ(reports[i].percent, 100);
    EXPECT_FALSE(reports[i].cancelEnabled);
    EXPECT_EQ(reports[i].owner, owner.get());
  }

  const int keySizes[] = {23, 17, 14, 29, 18, 17, 17, 22, 16, 17, 28, 13, 14};
  table::WorkArea area;
  area.use(dbf());
  ASSERT_EQ(area.orderCount(), 13);
  for (int i = 1; i <= 13; ++i) {
    SCOPED_TRACE(i);
    auto info = area.orderInfo(i);
    ASSERT_TRUE(info);
    const LogOrder& expected = logOrders()[i - 1];
    EXPECT_TRUE(os::sameName(info->name, expected.name)) << info->name;
    EXPECT_EQ(info->keyExpr, expected.key);
    EXPECT_EQ(info->unique, expected.unique);
    EXPECT_EQ(info->forExpr, "");
    EXPECT_EQ(info->keyLength, std::size_t(keySizes[i - 1]));
  }
  area.close();

  EXPECT_EQ(framework::GETGLOBAL(xbase::Symbol("GIQSOS")).asNumber(), 4);
  EXPECT_EQ(FIRST_QSO_DATE(), Date::fromYmd(2024, 3, 1));  // record order, not the smallest
  EXPECT_EQ(LAST_QSO_DATE(), Date::fromYmd(2024, 2, 1));

  // A LOG_FILE is on log1: callsign, then date, then start time.
  LOG_FILE log;
  std::vector<std::pair<std::string, std::string>> seen;
  for (log.goTop(); !log.eof(); log.skip())
    seen.emplace_back(log.get("CALLSIGN").asString().substr(0, 4), log.get("AZEIT").asString());
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{
                      {"AA1Z", "08:00"}, {"DL1A", "09:30"}, {"DL1A", "12:00"}, {"DL2B", "10:00"}}));
}

TEST_F(LogIndexTest, GermanTextsAndAnEmptyLog) {
  xbase::LanguageGuard german(xbase::Language::kGerman);
  setQsoDates(Date::fromYmd(2020, 1, 1), Date::fromYmd(2020, 1, 2));
  makeLog({});
  ASSERT_TRUE(index());
  ASSERT_EQ(reports.size(), 13u);
  EXPECT_EQ(reports[0].caption, "Logdatei Indizierung");
  EXPECT_EQ(reports[12].text, "Indexdatei 13 von 13");
  EXPECT_EQ(reports[0].total, 1u);
  EXPECT_EQ(framework::GETGLOBAL(xbase::Symbol("GIQSOS")).asNumber(), 0);
  EXPECT_TRUE(FIRST_QSO_DATE().empty());
  EXPECT_TRUE(LAST_QSO_DATE().empty());
  table::WorkArea area;
  area.use(dbf());
  EXPECT_EQ(area.orderCount(), 13);
}

TEST_F(LogIndexTest, AwardOrdersNormaliseTheCardStateAndKeepOneRecordPerKey) {
  makeLog({
      qso("R1", "DL", 20, "R"),        // found under E
      qso("Y2", "DL", 20, "Y"),        // found under J
      qso("B3", "DL", 20, " ", "CW"),  // blank: J
      qso("E4", "DL", 20, "E"),        // same key as R1: not in the unique order
      qso("J5", "DL", 20, "J"),        // same key as Y2
      qso("N6", "DL", 20, "N"),
  });
  ASSERT_TRUE(index());
  EXPECT_EQ(walk("log2"), (std::vector<std::string>{"R1", "B3", "Y2", "N6"}));
  table::WorkArea area;
  area.use(dbf());
  area.setOrder("log2");
  EXPECT_TRUE(area.seek(Value("DL    20ESSB")));
  EXPECT_EQ(area.recNo(), 1u);
  EXPECT_TRUE(area.seek(Value("DL    20JSSB")));
  EXPECT_EQ(area.recNo(), 2u);
  EXPECT_TRUE(area.seek(Value("DL    20JCW")));
  EXPECT_EQ(area.recNo(), 3u);
  // log1 and log12 hold every record.
  EXPECT_EQ(walk("log12").size(), 6u);
}

TEST_F(LogIndexTest, UniqueOrderAfterTheFirstHolderOfAKeyChangesIt) {
  makeLog({qso("A1", "DL", 20, "J"), qso("A2", "DL", 20, "J")});
  ASSERT_TRUE(index());
  {
    LOG_FILE log;
    ASSERT_TRUE(log.used());
    log.goTo(1);
    log.put("EQSL", Value("E"));
    log.commit();
  }
  // One entry per key: E from the changed record, J from the one that still has it.
  table::WorkArea area;
  area.use(dbf());
  area.setOrder("log2");
  EXPECT_EQ(area.orderKeyCount(), 2u);
  EXPECT_TRUE(area.seek(Value("DL    20ESSB")));
  EXPECT_EQ(area.recNo(), 1u);
  EXPECT_TRUE(area.seek(Value("DL    20JSSB")));
  EXPECT_EQ(area.recNo(), 2u);
}

TEST_F(LogIndexTest, CurrentIndexStaysAndAStaleOneIsRebuilt) {
  makeLog({qso("A1", "DL", 20, "J")});
  ASSERT_TRUE(index());
  auto stamp = os::lastWriteTime(dbf());
  ASSERT_TRUE(stamp);
  // As old as the table: kept.
  ASSERT_TRUE(os::setLastWriteTime(cdx(), *stamp));
  reports.clear();
  ASSERT_TRUE(index());
  EXPECT_TRUE(reports.empty());
  // One second older: rebuilt.
  timespec instant = os::instantFromLocal(*stamp);
  instant.tv_sec -= 1;
  xbase::LocalDateTime older = os::localFromInstant(instant);
  ASSERT_TRUE(os::setLastWriteTime(cdx(), older));
  ASSERT_TRUE(index());
  EXPECT_EQ(reports.size(), 13u);

  // An index file of an older layout with twelve orders is rebuilt.
  {
    table::WorkArea area;
    area.use(dbf(), {}, {.shared = false});
    area.clearIndex();
  }
  std::filesystem::remove(cdx());
  {
    table::WorkArea area;
    area.use(dbf(), {}, {.shared = false});
    std::vector<table::OrderSpec> twelve;
    for (int i = 0; i < 12; ++i)
      twelve.emplace_back(std::string(logOrders()[i].name), std::string(logOrders()[i].key), "",
                          logOrders()[i].unique);
    ASSERT_EQ(table::createOrders(area, {}, twelve), table::CreateResult::kOk);
  }
  ASSERT_TRUE(os::setLastWriteTime(cdx(), *os::lastWriteTime(dbf())));
  reports.clear();
  ASSERT_TRUE(index());
  EXPECT_EQ(reports.size(), 13u);
  table::WorkArea area;
  area.use(dbf());
  EXPECT_EQ(area.orderCount(), 13);
}

// Another program that writes the log without its index leaves the table newer than the index;
// the next start takes the index for stale and rebuilds it from the table.
TEST_F(LogIndexTest, ALogChangedWithoutItsIndexIsReindexedAtTheNextStart) {
  makeLog({qso("A1", "DL", 20, "J"), qso("B2", "DL", 20, "J")});
  ASSERT_TRUE(index());
  auto stamp = *os::lastWriteTime(dbf());
  ASSERT_TRUE(os::setLastWriteTime(cdx(), stamp));  // as the exit steps leave them
  std::filesystem::rename(cdx(), folder / "away");
  {
    table::WorkArea other;
    other.use(dbf(), {}, {.shared = false});
    other.goTo(1);
    other.fieldPut("CALLSIGN", Value("Z9"));
  }
  std::filesystem::rename(folder / "away", cdx());
  timespec instant = os::instantFromLocal(stamp);
  instant.tv_sec += 2;
  ASSERT_TRUE(os::setLastWriteTime(dbf(), os::localFromInstant(instant)));
  ASSERT_EQ(walk("log1"), (std::vector<std::string>{"Z9", "B2"})) << "the index is stale";

  reports.clear();
  ASSERT_TRUE(index());
  EXPECT_EQ(reports.size(), 13u);
  EXPECT_EQ(walk("log1"), (std::vector<std::string>{"B2", "Z9"}));
}

TEST_F(LogIndexTest, LogHeldByAnotherKeepsACurrentIndexAndBuildsNothing) {
  makeLog({qso("A1", "DL", 20, "J"), {{"CALLSIGN", "B2"}, {"QSONBR", 0.0}}});
  ASSERT_TRUE(index());
  ASSERT_TRUE(os::setLastWriteTime(cdx(), *os::lastWriteTime(dbf())));
  std::string before = folder.dir().read("VELMARW.cdx");
  {
    table::WorkArea other;
    other.use(dbf());  // shared: the exclusive open fails
    reports.clear();
    ASSERT_TRUE(index());
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(driver.messageBoxes().empty());
    EXPECT_EQ(framework::GETGLOBAL(xbase::Symbol("GIQSOS")).asNumber(), 2);
  }
  EXPECT_EQ(folder.dir().read("VELMARW.cdx"), before);

  // Without an index file nothing is built on the shared open: reported, FALSE.
  std::filesystem::remove(cdx());
  table::WorkArea other;
  other.use(dbf());
  driver.expectMessageBox({"Log file indexing", "in use by another program"}, gui::IDOK);
  EXPECT_FALSE(index());
  EXPECT_TRUE(reports.empty());
  EXPECT_FALSE(std::filesystem::exists(cdx()));
}

TEST_F(LogIndexTest, StaleIndexThatCannotBeErasedIsNotUsed) {
  makeLog({qso("A1", "DL", 20, "J")});
  ASSERT_TRUE(index());
  auto stamp = *os::lastWriteTime(dbf());
  stamp.year -= 1;
  ASSERT_TRUE(os::setLastWriteTime(cdx(), stamp));
  // Another table holds the index file, so it cannot be erased.
  std::string copy = folder / "COPY.DBF";
  std::filesystem::copy_file(dbf(), copy);
  table::WorkArea holder;
  holder.use(copy);
  ASSERT_TRUE(holder.setIndex(cdx()));
  reports.clear();
  driver.expectMessageBox({"Log file indexing", "Cannot delete the Index file."}, gui::IDOK);
  EXPECT_FALSE(index());
  EXPECT_TRUE(reports.empty());
  ASSERT_EQ(driver.messageBoxes().size(), 1u);
  EXPECT_EQ(driver.messageBoxes()[0].owner(), gui::kNoHandle);
  EXPECT_EQ(driver.messageBoxes()[0].icon(), gui::MB_ICONERROR);
}

// A build killed in an earlier run left its temporary file; the start removes it.
TEST_F(LogIndexTest, LeftoversOfAKilledBuildAreRemoved) {
  makeLog({qso("A1", "DL", 20, "J")});
  ASSERT_TRUE(index());
  folder.dir().write("VELMARW.CDX.x7Kq2P", "half an index");
  ASSERT_TRUE(os::setLastWriteTime(cdx(), *os::lastWriteTime(dbf())));
  reports.clear();
  ASSERT_TRUE(index());
  EXPECT_TRUE(reports.empty()) << "the index is current";
  EXPECT_FALSE(std::filesystem::exists(folder / "VELMARW.CDX.x7Kq2P"));
}

TEST_F(LogIndexTest, PackOnRequestRemovesDeletedRecordsBeforeTheBuild) {
  makeLog({qso("A1", "DL", 20, "J"),
           {{"CALLSIGN", "B2"}, {"*", Value(true)}},
           qso("C3", "DL", 20, "J")});
  bool result = false;
  driver.run([&] { result = CREATELOGINDEX(owner.get(), true); });
  ASSERT_TRUE(result);
  EXPECT_EQ(framework::GETGLOBAL(xbase::Symbol("GIQSOS")).asNumber(), 2);
  EXPECT_EQ(walk("log1"), (std::vector<std::string>{"A1", "C3"}));
}

TEST_F(LogIndexTest, UnopenableLogIsReported) {
  driver.expectMessageBox({"Open Log file", "Cannot open the Log file "}, gui::IDOK);
  EXPECT_FALSE(index());
  EXPECT_NE(driver.messageBoxes().at(0).text().find("Please release the Log file!\r\n\r\n"),
            std::string::npos);
}

TEST_F(LogIndexTest, NumberingFillsOnlyMissingSerialNumbers) {
  struct Case {
    const char* name;
    std::vector<double> before;
    std::vector<double> after;
  } cases[] = {
      {"first without number", {0, 0, 77, -3, 0}, {1, 2, 77, 4, 5}},
      {"first with number", {5, 0, 0}, {5, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Record> records;
    for (double n : c.before) records.push_back({{"QSONBR", n}});
    records[1].emplace_back("*", Value(true));  // deleted records are numbered too
    std::filesystem::remove(cdx());
    makeLog(records);
    ASSERT_TRUE(index());
    table::WorkArea area;
    area.use(dbf());
    std::vector<double> after;
    for (std::uint32_t r = 1; r <= area.lastRec(); ++r) {
      area.goTo(r);
      after.push_back(area.fieldGet("QSONBR").asNumber());
    }
    EXPECT_EQ(after, c.after);
  }
}

}  // namespace
}  // namespace data
