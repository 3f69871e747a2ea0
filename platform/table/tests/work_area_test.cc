#include "platform/table/work_area.h"
#include "internal/table_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/file_ops.h"
#include "platform/table/create.h"
#include "platform/table/table_settings.h"
#include "platform/table/tests/table_fixture.h"
#include "platform/xbase/error.h"

namespace table {
namespace {

using testing::ScratchFolder;
using xbase::Value;

class WorkAreaTest : public ::testing::Test {
 protected:
  std::string makeLog(const std::string& name = "log.dbf") {
    std::string path = dir / name;
    EXPECT_TRUE(createTable(path, testing::logLayout()));
    return path;
  }
  // A log table with `n` records: CALLSIGN "CALL<i>", BAND i.
  std::string makeFilledLog(int n) {
    std::string path = makeLog();
    WorkArea w;
    w.use(path, {}, {false, false});
    for (int i = 1; i <= n; ++i) {
      w.append();
      w.fieldPut("CALLSIGN", "CALL" + std::to_string(i));
      w.fieldPut("BAND", i);
    }
    w.close();
    return path;
  }
  ScratchFolder dir;
};

TEST_F(WorkAreaTest, LogLayoutAndFieldAccess) {
  WorkArea w;
  w.use(makeLog());
  EXPECT_EQ(w.fcount(), 59);
  EXPECT_EQ(w.recordLength(), 496u);
  EXPECT_EQ(w.headerLength(), 32u + 59 * 32 + 1);
  EXPECT_EQ(w.fieldName(21), "BAND");
  EXPECT_EQ(w.fieldPos("callsign"), 2);
  EXPECT_EQ(w.fieldPos("NOPE"), 0);
  EXPECT_EQ(w.fieldPos("Band  "), 21);  // trailing blanks do not count
  EXPECT_EQ(w.fieldPos(std::string(40, 'B')), 0);
  EXPECT_EQ(w.fieldPos("QTH"), 0);
  ASSERT_TRUE(w.setFieldAlias("QTH", 13));  // a name asked before is found as its alias then
  EXPECT_EQ(w.fieldPos("qth"), 13);
  EXPECT_EQ(w.dbStruct().at(21).at(3), Value(3));
  EXPECT_TRUE(w.eof() && w.bof());
  EXPECT_EQ(w.recNo(), 1u);

  ASSERT_TRUE(w.append());
  EXPECT_EQ(w.fieldPut("CALLSIGN", "DL1ABC"), Value("DL1ABC"));
  EXPECT_EQ(w.fieldGet("CALLSIGN"), Value("DL1ABC    "));
  w.fieldPut(2, "DL1ABCDEFGHIJ");
  EXPECT_EQ(w.fieldGet(2), Value("DL1ABCDEFG"));
  w.fieldPut("BAND", 20);
  EXPECT_EQ(w.fieldGetRaw(21), " 20");
  EXPECT_TRUE(w.setFieldAlias("CALL", 2));
  EXPECT_EQ(w.fieldGet("call"), Value("DL1ABCDEFG"));
  EXPECT_FALSE(w.setFieldAlias("BAND", 2));
  EXPECT_THROW(w.fieldGet("MISSING"), xbase::RuntimeError);
  w.close();

  // The buffer reached the file when the area closed.
  w.use(dir / "LOG");
  EXPECT_EQ(w.lastRec(), 1u);
  EXPECT_EQ(w.fieldGet("BAND").asNumber(), 20);
  EXPECT_TRUE(w.fieldGet("DATUM").asDate().empty());
}

// A pass formatting records on other threads asks for fields by name while the area's own
// thread does: each gets the right position every time.
TEST_F(WorkAreaTest, FieldNamesAreAnsweredRightOnEveryThreadAtOnce) {
  WorkArea w;
  w.use(makeLog());
  std::vector<std::string> names;
  for (int pos = 1; pos <= w.fcount(); ++pos) names.push_back(w.fieldName(pos));
  std::atomic<int> wrong{0};
  auto ask = [&](int stride) {
    for (int round = 0; round < 4000; ++round)
      for (std::size_t i = 0; i < names.size(); ++i) {
        const std::size_t n = (i * stride) % names.size();
        if (w.fieldPos(names[n]) != int(n) + 1) ++wrong;
      }
  };
  std::thread other(ask, 7), third(ask, 13);
  ask(1);
  other.join();
  third.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST_F(WorkAreaTest, NavigationAndThePhantomRecord) {
  WorkArea w;
  w.use(makeFilledLog(3));
  EXPECT_EQ(w.recNo(), 1u);
  w.skip(-1);
  EXPECT_TRUE(w.bof());
  EXPECT_EQ(w.recNo(), 1u);
  w.skip(5);
  EXPECT_TRUE(w.eof());
  EXPECT_EQ(w.recNo(), 4u);
  EXPECT_EQ(w.fieldGet("CALLSIGN"), Value("          "));
  EXPECT_EQ(w.fieldGet("BAND").asNumber(), 0);
  w.fieldPut("CALLSIGN", "IGNORED");
  w.skip(-1);
  EXPECT_EQ(w.recNo(), 3u);
  EXPECT_FALSE(w.eof());
  w.goTo(0);
  EXPECT_TRUE(w.eof());
  w.goTo(2);
  EXPECT_EQ(w.fieldGet("CALLSIGN"), Value("CALL2     "));
  w.goBottom();
  EXPECT_EQ(w.recNo(), 3u);
  EXPECT_EQ(w.lastRec(), 3u);
}

TEST_F(WorkAreaTest, DeletedRecordsCountAndTheHideGuardsNest) {
  std::string path = makeFilledLog(4);
  WorkArea w;
  w.use(path);
  w.goTo(1);
  w.deleteRecord();
  w.goTo(3);
  w.deleteRecord();
  w.goTop();
  EXPECT_EQ(w.recNo(), 1u);  // visible by default
  EXPECT_TRUE(w.deleted());

  WorkArea other;
  other.use(path);
  auto a = std::make_unique<HideDeletedGuard>();
  auto b = std::make_unique<HideDeletedGuard>();
  a.reset();
  other.goTop();
  EXPECT_EQ(other.recNo(), 2u);  // every area of the process hides them
  other.skip();
  EXPECT_EQ(other.recNo(), 4u);
  other.goBottom();
  other.skip(-1);
  EXPECT_EQ(other.recNo(), 2u);
  EXPECT_EQ(other.lastRec(), 4u);  // counts include deleted records
  b.reset();
  EXPECT_TRUE(deletedVisible());
  w.goTo(3);
  w.recall();
  w.goTop();
  EXPECT_TRUE(w.deleted());
  w.skip(2);
  EXPECT_FALSE(w.deleted());
}

TEST_F(WorkAreaTest, ExclusiveOpensConflictWithinTheProcess) {
  std::string path = makeFilledLog(1);
  WorkArea shared1, shared2, exclusive;
  shared1.use(path);
  shared2.use(path);  // two shared opens together, each with its own alias
  EXPECT_NE(shared1.alias(), shared2.alias());
  xbase::Error error;
  EXPECT_FALSE(exclusive.tryUse(path, "X", {false, false}, &error));
  EXPECT_EQ(error.osCode, 32);
  EXPECT_FALSE(exclusive.used());
  shared1.close();
  shared2.close();
  exclusive.use(path, "X", {false, false});
  WorkArea late;
  EXPECT_THROW(late.use(path), xbase::RuntimeError);
  EXPECT_FALSE(late.used());
  EXPECT_THROW(late.use(makeLog("other.dbf"), "x"), xbase::RuntimeError);  // alias taken
  EXPECT_EQ(findArea("X"), &exclusive);
  EXPECT_TRUE(selectArea("x"));
  EXPECT_EQ(selectedArea(), exclusive.number());
}

TEST_F(WorkAreaTest, ErasingAnOpenTableFailsUntilItCloses) {
  std::string path = makeFilledLog(1);
  std::string memo = dir / "LOG.FPT";  // the memo beside it counts as held with the table
  std::FILE* f = std::fopen(memo.c_str(), "w");
  std::fclose(f);
  {
    WorkArea w;
    w.use(path, {}, {true, true});
    EXPECT_EQ(os::deleteFile(path), 32);
    EXPECT_EQ(os::deleteFile(memo), 32);
  }
  EXPECT_EQ(os::deleteFile(memo), 0);
  EXPECT_EQ(os::deleteFile(path), 0);
}

TEST_F(WorkAreaTest, ReadOnlyAreasRefuseWrites) {
  WorkArea r;
  r.use(makeFilledLog(1), {}, {true, true});
  EXPECT_THROW(r.fieldPut("BAND", 40), xbase::RuntimeError);
  EXPECT_THROW(r.append(), xbase::RuntimeError);
  EXPECT_EQ(r.fieldGet("BAND").asNumber(), 1);
}

TEST_F(WorkAreaTest, RecordLocks) {
  std::string path = makeFilledLog(3);
  WorkArea a, b;
  a.use(path);
  b.use(path);

  // A new lock of an area releases its previous one.
  EXPECT_TRUE(a.rlock(1));
  EXPECT_FALSE(b.rlock(1));
  EXPECT_TRUE(a.rlock(2));
  EXPECT_TRUE(b.rlock(1));
  b.unlock();

  // The automatic lock of a write, and the refusal while another area holds the record.
  a.unlock();
  a.goTo(3);
  a.fieldPut("BAND", 80);
  EXPECT_FALSE(b.rlock(3));
  b.goTo(3);
  EXPECT_THROW(b.fieldPut("BAND", 40), xbase::RuntimeError);
  EXPECT_EQ(b.fieldGet("BAND").asNumber(), 3);
  a.skip();  // leaving writes the record and releases its lock
  EXPECT_TRUE(b.rlock(3));
  EXPECT_EQ(b.fieldGet("BAND").asNumber(), 80);
  b.unlock();

  // FLOCK refused while another area holds a record; UNLOCK afterwards is harmless.
  EXPECT_TRUE(a.rlock(2));
  EXPECT_FALSE(b.flock());
  b.unlock();
  EXPECT_TRUE(a.isLocked(2));
  a.unlock();
  EXPECT_TRUE(b.flock());
  EXPECT_FALSE(a.rlock(1));
  EXPECT_FALSE(a.append());
  b.unlock();

  // APPEND locks the new record until the area moves or unlocks it.
  ASSERT_TRUE(a.append());
  EXPECT_EQ(a.recNo(), 4u);
  EXPECT_FALSE(b.rlock(4));
  a.unlock(4);
  EXPECT_TRUE(b.rlock(4));
  b.unlock();
  ASSERT_TRUE(a.append());
  EXPECT_FALSE(b.rlock(5));
  a.goTop();
  EXPECT_TRUE(b.rlock(5));
}

TEST_F(WorkAreaTest, CommittedAppendsAreSeenByOtherAreas) {
  std::string path = makeFilledLog(2);
  WorkArea w, r;
  w.use(path);
  r.use(path, {}, {true, true});
  r.goBottom();
  EXPECT_EQ(r.recNo(), 2u);
  w.append();
  w.fieldPut("CALLSIGN", "NEW");
  w.commit();
  w.unlock();
  r.goBottom();
  EXPECT_EQ(r.recNo(), 3u);
  EXPECT_EQ(r.fieldGet("CALLSIGN"), Value("NEW       "));
  w.goTo(1);
  w.fieldPut("CALLSIGN", "CHANGED");
  w.commit();
  r.goTo(1);
  EXPECT_EQ(r.fieldGet("CALLSIGN"), Value("CHANGED   "));
}

// Records are cached in pages and scans read runs of pages: whatever the order of the reads, each
// gives the record's own bytes, and another area's change to a cached page shows at once.
TEST_F(WorkAreaTest, RecordsReadInAnyOrderAreTheRecordsWritten) {
  const int n = 203;  // neither whole pages nor whole runs of pages
  std::string path = makeFilledLog(n);
  WorkArea r, w;
  r.use(path, {}, {true, true});
  w.use(path);
  auto expectRecord = [&](int i) {
    ASSERT_EQ(r.recNo(), static_cast<std::uint32_t>(i));
    EXPECT_EQ(r.fieldGet("BAND"), Value(i));
  };
  auto goTo = [&](const std::vector<int>& records) {
    for (int i : records) {
      r.goTo(static_cast<std::uint32_t>(i));
      expectRecord(i);
    }
  };
  auto changeShows = [&](std::uint32_t recno, int band) {
    w.goTo(recno);
    w.fieldPut("BAND", band);
    w.commit();
    r.goTo(recno);
    EXPECT_EQ(r.fieldGet("BAND"), Value(band));
  };
  // Records far apart are read and cached alone, their neighbours then with their pages; a
  // change to a record cached alone shows too.
  goTo({150, 20, 190, 90, 151, 149, 21, 90});
  changeShows(20, 999);
  changeShows(20, 20);
  for (r.goTop(); !r.eof(); r.skip()) expectRecord(static_cast<int>(r.recNo()));
  std::vector<int> down, up;
  for (int i = n; i >= 1; i -= 1 + i % 7) down.push_back(i);
  for (int i = 1; i <= n; i += 37) up.push_back(i);
  goTo(down);
  goTo(up);
  changeShows(150, 999);
  r.goBottom();
  expectRecord(n);
}

// A table read while small and then grown by another area: the records past the first reads,
// cached in their own places, are still each the record written.
TEST_F(WorkAreaTest, RecordsOfAGrownTableAreTheRecordsWritten) {
  std::string path = makeFilledLog(2);
  WorkArea r, w;
  r.use(path, {}, {true, true});
  w.use(path);
  r.goTo(2);
  EXPECT_EQ(r.fieldGet("BAND"), Value(2));
  const int n = 400;
  for (int i = 3; i <= n; ++i) {
    w.append();
    w.fieldPut("BAND", i);
  }
  w.commit();
  w.unlock();
  for (int i = n; i >= 1; i -= 1 + i % 11) {
    r.goTo(static_cast<std::uint32_t>(i));
    ASSERT_EQ(r.recNo(), static_cast<std::uint32_t>(i));
    EXPECT_EQ(r.fieldGet("BAND"), Value(i));
  }
  for (r.goTop(); !r.eof(); r.skip()) EXPECT_EQ(r.fieldGet("BAND"), Value(int(r.recNo())));
}

TEST_F(WorkAreaTest, PackAndZapNeedExclusiveUse) {
  std::string path = makeFilledLog(5);
  {
    WorkArea s;
    s.use(path);
    EXPECT_THROW(s.pack(), xbase::RuntimeError);
    EXPECT_THROW(s.zap(), xbase::RuntimeError);
    s.goTo(2);
    s.deleteRecord();
    s.goTo(4);
    s.deleteRecord();
  }
  WorkArea x;
  x.use(path, {}, {false, false});
  x.pack();
  EXPECT_EQ(x.lastRec(), 3u);
  std::string calls;
  for (x.goTop(); !x.eof(); x.skip()) calls += x.fieldGet("CALLSIGN").asString().substr(0, 5);
  EXPECT_EQ(calls, "CALL1CALL3CALL5");
  x.goTo(2);
  x.deleteRecord();
  x.zap();
  EXPECT_EQ(x.lastRec(), 0u);
  EXPECT_TRUE(x.eof());
  // An empty table is zapped without a write (nor a wait for the disk): its time stays.
  const auto old = std::filesystem::last_write_time(path) - std::chrono::hours(1);
  std::filesystem::last_write_time(path, old);
  x.zap();
  EXPECT_EQ(std::filesystem::last_write_time(path), old);
  x.close();
  EXPECT_EQ(std::filesystem::file_size(path), 32u + 59 * 32 + 1 + 1);
}

TEST_F(WorkAreaTest, CreateFromAStructureExtendedTable) {
  std::string structPath = dir / "velmar.dbf";
  ASSERT_TRUE(createTable(structPath, {{"FIELD_NAME", 'C', 10, 0},
                                       {"FIELD_TYPE", 'C', 1, 0},
                                       {"FIELD_LEN", 'N', 3, 0},
                                       {"FIELD_DEC", 'N', 3, 0}}));
  WorkArea s;
  s.use(structPath, {}, {false, false});
  for (const auto& f : testing::logLayout()) {
    s.append();
    s.fieldPut(1, f.name + " ");
    s.fieldPut(2, std::string(1, f.type));
    s.fieldPut(3, f.width);
    s.fieldPut(4, f.decimals);
  }
  s.append();
  s.fieldPut(1, "LONGTEXT");
  s.fieldPut(2, "C ");
  s.fieldPut(3, 44);
  s.fieldPut(4, 1);
  std::string target = dir / "new.dbf";
  ASSERT_TRUE(createTable(target, structureFromTable(s)));
  WorkArea t;
  t.use(target);
  EXPECT_EQ(t.fcount(), 60);
  EXPECT_EQ(t.fieldInfo(60)->width, 300u);
  EXPECT_EQ(t.recordLength(), 496u + 300);
  xbase::Error error;
  EXPECT_FALSE(createTable(target, testing::logLayout(), &error));  // held open
  EXPECT_EQ(error.osCode, 32);
  EXPECT_THROW(createTable(dir / "bad.dbf", {{"TOO_LONG_NAME", 'C', 5, 0}}), xbase::RuntimeError);
  EXPECT_THROW(createTable(dir / "bad.dbf", {{"A", 'N', 30, 0}}), xbase::RuntimeError);
}

TEST_F(WorkAreaTest, MemoFieldsGoThroughTheMemoStore) {
  testing::MemoryMemos memos;
  std::string path = dir / "notes.dbf";
  ASSERT_TRUE(createTable(path, {{"CALLSIGN", 'C', 10, 0}, {"QSOTEXT", 'M', 10, 0}}));
  WorkArea w;
  w.use(path);
  w.append();
  std::string text(5000, 'x');
  text += "äöü";
  w.fieldPut("QSOTEXT", text);
  w.commit();
  w.goTop();
  EXPECT_EQ(w.fieldGet("QSOTEXT"), Value(text));
}

TEST_F(WorkAreaTest, TheRecordCountFollowsTheFileSize) {
  std::string path = makeFilledLog(3);
  {  // a crash after a record write but before the header update
    std::FILE* f = std::fopen(path.c_str(), "r+b");
    const unsigned char one[4] = {1, 0, 0, 0};
    std::fseek(f, 4, SEEK_SET);
    std::fwrite(one, 1, 4, f);
    std::fclose(f);
  }
  WorkArea w;
  w.use(path, {}, {false, false});
  EXPECT_EQ(w.lastRec(), 3u);
  w.goBottom();
  EXPECT_EQ(w.fieldGet("CALLSIGN"), Value("CALL3     "));
}

// A file that lost its end is not a crash after an append: it is refused, with what is missing.
TEST_F(WorkAreaTest, ATruncatedTableIsRefusedNamingTheMissingRecords) {
  std::string path = makeFilledLog(5);
  const auto size = std::filesystem::file_size(path) - 1 - 2 * 496;
  std::filesystem::resize_file(path, size);
  for (bool shared : {true, false}) {
    WorkArea w;
    try {
      w.use(path, {}, {shared, false});
      FAIL() << "opened a truncated table";
    } catch (const xbase::RuntimeError& e) {
      EXPECT_EQ(e.error().kind, xbase::ErrorKind::kCorrupt);
      EXPECT_NE(e.error().description.find("after record 3 of 5 (2 records missing)"),
                std::string::npos)
          << e.error().description;
    }
  }
  EXPECT_EQ(std::filesystem::file_size(path), size);  // nothing rewritten
}

// A structural index left from an earlier table of the same name must not open with a new one.
TEST_F(WorkAreaTest, CreatingATableRemovesAnOldStructuralIndex) {
  std::string path = makeFilledLog(2);
  std::string bag = path.substr(0, path.size() - 4) + ".cdx";
  os::testing::ScratchFolder::writeFile(bag, std::string(1024, 'x'));
  ASSERT_TRUE(createTable(path, testing::logLayout()));
  EXPECT_FALSE(std::filesystem::exists(bag));
  WorkArea w;
  w.use(path);
  EXPECT_EQ(w.lastRec(), 0u);
}

// Updating the count must not wipe header bytes another program keeps there.
TEST_F(WorkAreaTest, UpdatingTheCountKeepsTheOtherHeaderBytes) {
  std::string path = makeFilledLog(2);
  auto readHeader = [&] { return os::testing::ScratchFolder::readFile(path).substr(0, 32); };
  {
    std::FILE* f = std::fopen(path.c_str(), "r+b");
    const unsigned char reserved[4] = {0x11, 0x22, 0x33, 0x44};
    std::fseek(f, 12, SEEK_SET);
    std::fwrite(reserved, 1, 4, f);
    std::fclose(f);
  }
  {
    WorkArea w;
    w.use(path);
    w.append();
    w.fieldPut("CALLSIGN", "DL1ABC");
    w.commit();
  }
  std::string header = readHeader();
  EXPECT_EQ(header.substr(12, 4), "\x11\x22\x33\x44");
  EXPECT_EQ(static_cast<unsigned char>(header[4]), 3);
}

TEST_F(WorkAreaTest, DamagedTablesGiveCorruptErrors) {
  std::string path = makeFilledLog(2);
  std::filesystem::resize_file(path, 40);  // inside the field list
  WorkArea w;
  try {
    w.use(path);
    FAIL() << "opened a damaged table";
  } catch (const xbase::RuntimeError& e) {
    EXPECT_EQ(e.error().kind, xbase::ErrorKind::kCorrupt);
  }
  EXPECT_FALSE(w.used());
}

}  // namespace
}  // namespace table
