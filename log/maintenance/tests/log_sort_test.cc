// Sorting and reindexing on small fixture logs: order, deleted QSOs, numbering, left-overs, a
// log held elsewhere, provoked failures that keep every QSO, and the side index files.
#include "log/maintenance/log_sort.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/log_file.h"
#include "data/log_index.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/date.h"
#include "platform/xbase/strings.h"

namespace logbook {
namespace {

using xbase::Value;
namespace fs = std::filesystem;

// The date is YYYYMMDD text and the time HH:MM; an empty date leaves DATUM unset in the record.
struct SortQso {
  std::string call, date, time;
  bool deleted = false;
};

// Each test starts from the same six records in a scratch folder and hands the sort or reindex a
// callback that counts its runs. The count tells a refusal that touched nothing from a failure
// after which the orders were built again.
class LogSortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The working folder belongs to the process, so it is saved here and put back in TearDown;
    // otherwise a later test would start in this test's scratch folder.
    previousWorking_ = os::workingFolder();
    os::setWorkingFolder(folder.str());
    // The records cover the cases of the order: B2 and E5 tie on date and time, C3 is marked
    // deleted, D4 has no date, and A1 stands first although its date is the latest.
    writeLog({{"A1", "20240103", "10:00"},
              {"B2", "20240101", "12:00"},
              {"C3", "20240101", "09:00", true},
              {"D4", "", "08:00"},
              {"E5", "20240101", "12:00"},
              {"F6", "20240102", "00:00"}});
  }
  void TearDown() override { os::setWorkingFolder(previousWorking_); }

  void writeLog(const std::vector<SortQso>& qsos) {
    const std::string file = folder / "LOG.DBF";
    ASSERT_TRUE(table::createTable(file, table::structureOf(data::logFileDefinition())));
    // The work area is local so that its hold on the log ends with this function; a hold still
    // open would make the sort return kLogBusy.
    table::WorkArea a;
    a.use(file, "", table::OpenOptions{false, false});
    for (const SortQso& q : qsos) {
      a.append();
      a.fieldPut("CALLSIGN", Value(q.call));
      if (!q.date.empty()) a.fieldPut("DATUM", Value(xbase::STOD(q.date)));
      a.fieldPut("AZEIT", Value(q.time));
      // The same 99 in each record is a marker: reading it back later shows that no renumbering
      // took place.
      a.fieldPut("QSONBR", Value(99.0));
      if (q.deleted) a.deleteRecord();
    }
    ASSERT_EQ(table::createOrders(a, "", data::logOrderSpecs()), table::CreateResult::kOk);
  }

  // What CREATELOGINDEX does here: the orders back (packing the log when asked).
  std::function<void()> rebuild() {
    // The callback keeps a pointer to the fixture, so it must run within the test. It packs on
    // each call, which is why C3 is gone even after a sort that failed.
    return [this] {
      ++rebuilds;
      table::WorkArea a;
      a.use(folder / "LOG.DBF", "", table::OpenOptions{false, false});
      a.pack();
      ASSERT_EQ(table::createOrders(a, "", data::logOrderSpecs()), table::CreateResult::kOk);
    };
  }

  // "CALL QSONBR" of every record in record order.
  std::vector<std::string> log() {
    table::WorkArea a;
    a.use(folder / "LOG.DBF", "", table::OpenOptions{true, true});
    // With an order active the walk could follow its keys instead of the record numbers, and with
    // deleted records hidden a C3 left behind would go unnoticed.
    a.clearIndex();
    a.setDeletedShown(true);
    std::vector<std::string> out;
    for (a.goTop(); !a.eof(); a.skip())
      out.push_back(xbase::TRIM(a.fieldGet("CALLSIGN").asString()) + " " +
                    std::to_string(int(a.fieldGet("QSONBR").asNumber())));
    return out;
  }

  // The folder is passed with its trailing slash and the log by its bare name, without an
  // extension.
  SortResult sort() { return sortLog(folder.str() + "/", "LOG", rebuild()); }

  os::testing::ScratchFolder folder;
  std::string previousWorking_;
  int rebuilds = 0;
};

// C3 is listed although it is marked deleted, because log() shows such records; a pack would take
// it out and the comparison would fail.
const std::vector<std::string> kUnsorted = {"A1 99", "B2 99", "C3 99", "D4 99", "E5 99", "F6 99"};

TEST_F(LogSortTest, SortsByDateAndTimeDropsDeletedAndNumbersAfterwards) {
  // LOG.DBF is present, so both files are mere left-overs to clear away, unlike the interrupted
  // sort below, where x_y_z1.dbf holds the log itself.
  folder.write("x_y_z.dbf", "left over");
  folder.write("x_y_z1.dbf", "left over");
  EXPECT_EQ(sort(), SortResult::kOk);
  // The undated D4 comes first, B2 and E5 with equal keys keep their old sequence, then come F6
  // and A1. The numbers follow the new records from 1 to 5, with no gap for C3.
  EXPECT_EQ(log(), (std::vector<std::string>{"D4 1", "B2 2", "E5 3", "F6 4", "A1 5"}));
  EXPECT_EQ(rebuilds, 1);
  EXPECT_TRUE(fs::exists(os::resolvePath(folder / "LOG.CDX")));
  EXPECT_FALSE(fs::exists(folder / "x_y_z.dbf"));
  EXPECT_FALSE(fs::exists(folder / "x_y_z1.dbf"));
}

TEST_F(LogSortTest, ALogHeldElsewhereIsLeftAlone) {
  table::WorkArea other;
  other.use(folder / "LOG.DBF", "", table::OpenOptions{true, true});
  EXPECT_EQ(sort(), SortResult::kLogBusy);
  EXPECT_FALSE(reindexLog(folder.str() + "/", "LOG", rebuild()));
  other.close();
  // The refusal has to come before any change: the callback has not run, C3 is still in the table
  // and the numbers are still 99.
  EXPECT_EQ(rebuilds, 0);
  EXPECT_EQ(log(), kUnsorted);
  EXPECT_TRUE(fs::exists(os::resolvePath(folder / "LOG.CDX")));
}

TEST_F(LogSortTest, FailuresKeepEveryQso) {
  // A folder that cannot be removed stands where the sorted copy would go.
  folder.write("x_y_z.dbf/keep", "");
  EXPECT_EQ(sort(), SortResult::kSortFailed);
  // The records are neither sorted nor renumbered, yet the orders were rebuilt once, and the pack
  // in that rebuild took C3 out.
  EXPECT_EQ(log(), (std::vector<std::string>{"A1 99", "B2 99", "D4 99", "E5 99", "F6 99"}));
  EXPECT_EQ(rebuilds, 1);
  // The first obstacle has to go, or the second sort would stop at the copy again and not reach
  // the step that parks the log as x_y_z1.dbf.
  fs::remove_all(folder / "x_y_z.dbf");

  folder.write("x_y_z1.dbf/keep", "");
  EXPECT_EQ(sort(), SortResult::kParkFailed);
  // Five and not six, since C3 already went in the rebuild after the first failure.
  EXPECT_EQ(log().size(), 5u);
  EXPECT_TRUE(fs::exists(os::resolvePath(folder / "LOG.CDX")));
}

TEST_F(LogSortTest, AParkedLogOfAnInterruptedSortIsTakenBack) {
  // This is the state between parking the log and giving its name to the sorted copy: no LOG.DBF
  // exists, and the six records are in x_y_z1.dbf.
  fs::rename(folder / "LOG.DBF", folder / "x_y_z1.dbf");
  folder.write("x_y_z.dbf", "half written");
  EXPECT_EQ(sort(), SortResult::kOk);
  // Six records less the deleted C3: they can only have come from the parked file, as the other
  // holds no table.
  EXPECT_EQ(log().size(), 5u);
}

TEST_F(LogSortTest, ReindexPacksAndRenumbers) {
  EXPECT_TRUE(reindexLog(folder.str() + "/", "LOG", rebuild()));
  // The record order stays as entered, A1 before the earlier B2; closing the gap of C3 moves D4
  // from record 4 to number 3.
  EXPECT_EQ(log(), (std::vector<std::string>{"A1 1", "B2 2", "D4 3", "E5 4", "F6 5"}));
  EXPECT_EQ(rebuilds, 1);
}

TEST_F(LogSortTest, SideIndexesAreErasedOnlyWhenTheirTablesAreFree) {
  const std::string dir = folder.str() + "/";
  for (const char* name : {"LAN", "LA2", "SYNONYM", "DOK"}) {
    // The tables exist so that one can be held; the index files are plain text, as the test looks
    // only at whether they are there.
    ASSERT_TRUE(table::createTable(folder / (std::string(name) + ".DBF"), {{"X", 'C', 1, 0}}));
    folder.write(std::string(name) + ".CDX", "index");
  }
  // This index and the club's have no table beside them, and the last call must erase them all the
  // same.
  folder.write("dir.cdx", "index");
  folder.write("MemberFiles/CLUB.cdx", "index");
  {
    table::WorkArea held;
    held.use(folder / "LA2.DBF", "", table::OpenOptions{true, true});
    EXPECT_EQ(clearSideIndexes(dir, dxccIndexFiles()), 1);
    EXPECT_TRUE(fs::exists(folder / "LAN.CDX"));  // nothing erased while one is held
  }
  EXPECT_EQ(clearSideIndexes(dir, dxccIndexFiles()), 0);
  for (const char* name : {"LAN.CDX", "LA2.CDX", "SYNONYM.CDX"})
    EXPECT_FALSE(fs::exists(folder / name)) << name;
  // DOK is not among the files of dxccIndexFiles(), so its index has to survive until the call
  // with the other list.
  EXPECT_TRUE(fs::exists(folder / "DOK.CDX"));
  EXPECT_EQ(clearSideIndexes(dir, otherIndexFiles({"CLUB"})), 0);
  for (const char* name : {"DOK.CDX", "dir.cdx", "MemberFiles/CLUB.cdx"})
    EXPECT_FALSE(fs::exists(folder / name)) << name;
}

// A log with memo fields: the memo file goes with its table through every rename, also when one
// of them cannot be done, so each QSO keeps its note.
TEST_F(LogSortTest, TheMemoFileStaysWithItsTable) {
  std::vector<table::FieldSpec> specs = table::structureOf(data::logFileDefinition());
  specs.push_back({"NOTIZ", 'M', 10, 0});
  struct Case {
    const char* blocker;  // a folder standing where a file of the sort would go
    SortResult result;
    std::vector<std::string> calls;
  };
  // B2 has the earlier date, so a finished sort puts it before A1. In the other two cases a folder
  // blocks the memo file alone, and the table must keep its old order and its notes.
  const Case cases[] = {
      {"", SortResult::kOk, {"B2", "A1"}},
      {"x_y_z1.fpt/keep", SortResult::kParkFailed, {"A1", "B2"}},
      {"x_y_z.fpt/keep", SortResult::kSortFailed, {"A1", "B2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.blocker ? c.blocker : "no blocker");
    for (const char* name : {"LOG.DBF", "LOG.fpt", "LOG.cdx", "x_y_z.dbf", "x_y_z.fpt"})
      fs::remove(folder / name);  // a sorted copy that could not take the log's name stays
    ASSERT_TRUE(table::createTable(folder / "LOG.DBF", specs));
    {
      // The inner block closes the log before sort() is called, which needs it free.
      table::WorkArea a;
      a.use(folder / "LOG.DBF", "", table::OpenOptions{false, false});
      for (const auto& [call, date] : {std::pair{"A1", "20240102"}, {"B2", "20240101"}}) {
        a.append();
        a.fieldPut("CALLSIGN", Value(call));
        a.fieldPut("DATUM", Value(xbase::STOD(date)));
        // The note repeats the call, so a table paired with the wrong memo file shows up in the
        // check below.
        a.fieldPut("NOTIZ", Value(std::string("note of ") + call));
      }
      ASSERT_EQ(table::createOrders(a, "", data::logOrderSpecs()), table::CreateResult::kOk);
    }
    if (*c.blocker) folder.write(c.blocker, "");
    EXPECT_EQ(sort(), c.result);
    table::WorkArea a;
    a.use(folder / "LOG.DBF", "", table::OpenOptions{true, true});
    a.clearIndex();
    std::vector<std::string> calls;
    for (a.goTop(); !a.eof(); a.skip()) {
      calls.push_back(xbase::TRIM(a.fieldGet("CALLSIGN").asString()));
      EXPECT_EQ(a.fieldGet("NOTIZ").asString(), "note of " + calls.back());
    }
    EXPECT_EQ(calls, c.calls);
    a.close();
    // The blocker names a file inside the folder; its parent is the obstacle itself, which would
    // also stop the next case.
    if (*c.blocker) fs::remove_all(folder / fs::path(c.blocker).parent_path());
  }
}

// A memo file beside a log without memo fields belongs to nothing the sort touches: it stays.
TEST_F(LogSortTest, AMemoFileOfNoMemoFieldStays) {
  folder.write("LOG.fpt", "kept");
  EXPECT_EQ(sort(), SortResult::kOk);
  EXPECT_EQ(folder.read("LOG.fpt"), "kept");
  EXPECT_EQ(log().size(), 5u);
}

}  // namespace
}  // namespace logbook
