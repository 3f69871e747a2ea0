// Live maintenance of attached orders: unique orders keep the first record in record order per
// key through key and FOR changes, conditional orders follow field changes, REPLACE over a
// conditional order changes each record once, and the 13 log orders stay identical to a fresh
// build through random appends, writes, deletes and recalls in two work areas; another process
// sees a change at its next seek.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <random>

#include "internal/cdx_cursor.h"
#include "internal/cdx_update.h"
#include "platform/os/paths.h"
#include "platform/os/testing/time_scale.h"
#include "platform/table/bulk.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/tests/cdx_expected.h"
#include "platform/table/tests/table_fixture.h"
#include "platform/table/work_area.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/strings.h"

namespace table {
namespace {

using os::testing::ScratchFolder;

// The 13 orders of the log as the fixture's engine stores them.
std::vector<OrderSpec> logOrders() {
  std::vector<OrderSpec> specs;
  for (const auto& t : testing::readExpected("log"))
    specs.emplace_back(t.name, xbase::cp1252ToUtf8(t.key), "", t.unique);
  return specs;
}

// Every order of `w`'s bag `bag` walks as the same order built afresh into another bag.
void expectSameAsFreshBuild(WorkArea& w, const ScratchFolder& dir, std::string_view bag) {
  std::vector<OrderSpec> specs;
  std::vector<std::vector<std::uint32_t>> maintained;
  for (int n = 1; n <= w.orderCount(); ++n) {
    auto info = w.orderInfo(n);
    if (!os::sameName(info->bag, bagPath(bag))) continue;
    specs.emplace_back(info->name, xbase::cp1252ToUtf8(info->keyExpr),
                       xbase::cp1252ToUtf8(info->forExpr), info->unique);
    w.setOrder(n);
    maintained.push_back(testing::walk(w));
  }
  ASSERT_FALSE(specs.empty());
  int keep = w.order();
  ASSERT_EQ(createOrders(w, dir / "fresh", specs), CreateResult::kOk);
  for (std::size_t i = 0; i < specs.size(); ++i) {
    SCOPED_TRACE("order " + specs[i].tag);
    ASSERT_TRUE(w.setOrder(specs[i].tag, "fresh"));
    EXPECT_EQ(testing::walk(w), maintained[i]);
  }
  w.closeIndex("fresh");
  w.setOrder(keep);
}

// Every tag of the bag at `path` passes the page check.
void expectSoundPages(const std::string& path) {
  cdx::Status st = cdx::Status::kOk;
  auto file = cdx::CdxFile::open(path, &st);
  ASSERT_TRUE(file) << static_cast<int>(st);
  for (const auto& tag : file->tags()) {
    cdx::TagStats stats;
    EXPECT_EQ(cdx::checkTag(*file, tag, cdx::KeyType::kCharacter, &stats), cdx::Status::kOk)
        << tag.name;
  }
}

void putLog(WorkArea& w, const std::map<std::string, xbase::Value>& fields) {
  for (const auto& [name, value] : fields) w.fieldPut(name, value);
}

class LogTable : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(createTable(dir_ / "log.dbf", testing::logLayout()));
    area_.use(dir_ / "log", {}, {true, false});
  }
  void add(const char* call, const char* dxcc, int band, const char* eqsl, const char* mode,
           const char* gqsl = "N") {
    ASSERT_TRUE(area_.append());
    putLog(area_, {{"CALLSIGN", std::string(call)},
                   {"DXCC", std::string(dxcc)},
                   {"BAND", band},
                   {"EQSL", std::string(eqsl)},
                   {"MODE", std::string(mode)},
                   {"GQSL", std::string(gqsl)}});
    area_.goTo(0);
  }
  void set(std::uint32_t recno, const char* field, xbase::Value value) {
    area_.goTo(recno);
    area_.fieldPut(field, value);
    area_.goTo(0);
  }
  std::uint32_t seekRecno(const std::string& key) { return area_.seek(key) ? area_.recNo() : 0; }

  ScratchFolder dir_;
  WorkArea area_;
};

TEST_F(LogTable, UniqueOrdersNormaliseTheStatusAndKeepTheFirstRecordPerKey) {
  add("DL1AAA", "DL", 20, "J", "CW");
  add("DL1BBB", "DL", 20, " ", "CW");
  add("DL1CCC", "DL", 20, "Y", "CW");
  add("DL1DDD", "DL", 20, "R", "CW");
  auto specs = logOrders();
  ASSERT_EQ(createOrders(area_, {}, specs), CreateResult::kOk);  // the structural bag
  ASSERT_TRUE(area_.setOrder("log2"));
  const std::string j = "DL    20JCW", e = "DL    20ECW";
  EXPECT_EQ(seekRecno(e), 4u);  // "R" counts as "E"
  EXPECT_EQ(seekRecno(j), 1u);  // blank and "Y" as "J"
  EXPECT_EQ(area_.orderKeyCount(), 2u);

  set(1, "EQSL", "E");  // the representative of "J" leaves it
  EXPECT_EQ(seekRecno(j), 2u);
  EXPECT_EQ(seekRecno(e), 1u);
  EXPECT_EQ(area_.orderKeyCount(), 2u);
  set(2, "MODE", "SSB");
  EXPECT_EQ(seekRecno(j), 3u);
  set(3, "EQSL", "N");
  EXPECT_EQ(seekRecno(j), 0u);
  EXPECT_EQ(area_.orderKeyCount(), 3u);
  set(1, "EQSL", "J");  // back, and lower than every other candidate
  EXPECT_EQ(seekRecno(j), 1u);
  EXPECT_EQ(seekRecno(e), 4u);
  add("DL1EEE", "DL", 20, "J", "CW");
  EXPECT_EQ(seekRecno(j), 1u);
  // Candidates known by now: a record behind the representative leaves its key untouched, and
  // the representative's leaving hands it on.
  add("DL1FFF", "DL", 20, "E", "CW");
  set(6, "MODE", "SSB");
  EXPECT_EQ(seekRecno(e), 4u);
  EXPECT_EQ(seekRecno("DL    20ESSB"), 6u);
  set(4, "MODE", "SSB");
  EXPECT_EQ(seekRecno(e), 0u);
  EXPECT_EQ(seekRecno("DL    20ESSB"), 4u);
  expectSameAsFreshBuild(area_, dir_, dir_ / "log");
}

TEST_F(LogTable, ConditionalOrdersFollowFieldChangesAndReplaceChangesEachRecordOnce) {
  const char* letters[] = {"J", "Y", "A", "N", "J", "J", "S", "Y", "J", "N"};
  for (int i = 0; i < 10; ++i)
    add(("DL" + std::to_string(i)).c_str(), "DL", 20, "J", "CW", letters[i]);
  ASSERT_EQ(createOrder(area_, dir_ / "__GQSL__",
                        {"_gqsl_", "DXCC+CALLSIGN", "GQSL = 'J' .or. GQSL = 'Y'"}),
            CreateResult::kOk);
  EXPECT_EQ(area_.orderKeyCount(), 6u);
  set(1, "GQSL", "A");  // leaves the view
  EXPECT_EQ(area_.orderKeyCount(), 5u);
  set(3, "GQSL", "Y");  // joins it
  EXPECT_EQ(area_.orderKeyCount(), 6u);
  EXPECT_EQ(testing::walk(area_), (std::vector<std::uint32_t>{2, 3, 5, 6, 8, 9}));

  std::map<std::uint32_t, int> changed;
  std::uint32_t n = replaceFor(
      area_,
      [&](WorkArea& w) {
        ++changed[w.recNo()];
        w.fieldPut("GQSL", "A");
      },
      [](WorkArea& w) { return w.fieldGet("GQSL").asString() == "J"; });
  EXPECT_EQ(n, 3u);
  EXPECT_EQ(changed, (std::map<std::uint32_t, int>{{5, 1}, {6, 1}, {9, 1}}));
  EXPECT_EQ(area_.orderKeyCount(), 3u);
  EXPECT_EQ(testing::walk(area_), (std::vector<std::uint32_t>{2, 3, 8}));
  expectSameAsFreshBuild(area_, dir_, dir_ / "__GQSL__");
}

TEST_F(LogTable, ARecordAppendedDuringAPassIsFoundByTheNextSeek) {
  add("DL1AAA", "DL", 20, "J", "CW");
  ASSERT_EQ(createOrder(area_, dir_ / "calls", {"calls", "CALLSIGN"}), CreateResult::kOk);
  EXPECT_FALSE(area_.seek(std::string("K1ABC")));
  add("K1ABC", "K", 20, "J", "CW");
  EXPECT_TRUE(area_.seek(std::string("K1ABC")));
  EXPECT_EQ(area_.recNo(), 2u);
  // Another work area sees it after its next move.
  WorkArea other;
  other.use(dir_ / "log", "other", {true, true});
  ASSERT_TRUE(other.setIndex(dir_ / "calls"));
  add("AA1AA", "K", 20, "J", "CW");
  other.goTop();
  EXPECT_EQ(other.recNo(), 3u);
}

TEST_F(LogTable, AnotherProcessSeesAChangeAtItsNextSeek) {
  add("DL1AAA", "DL", 20, "J", "CW");
  add("G3XYZ", "G", 20, "J", "CW");
  ASSERT_EQ(createOrder(area_, dir_ / "calls", {"calls", "CALLSIGN"}), CreateResult::kOk);
  int ready[2], go[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(go), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Exit code: 0 when the renamed record is found under its new key only.
    WorkArea other;
    other.use(dir_ / "log", "other", {true, true});
    bool before = other.setIndex(dir_ / "calls") && other.seek(std::string("DL1AAA"));
    char c = 0;
    if (write(ready[1], &c, 1) != 1 || read(go[0], &c, 1) != 1) _exit(3);
    bool moved = other.seek(std::string("K1ABC")) && other.recNo() == 1;
    bool gone = !other.seek(std::string("DL1AAA"));
    _exit(before && moved && gone ? 0 : 1);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  set(1, "CALLSIGN", "K1ABC");  // written to the file before the child looks
  ASSERT_EQ(write(go[1], &c, 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  for (int fd : {ready[0], ready[1], go[0], go[1]}) close(fd);
  EXPECT_TRUE(area_.commit());
}

TEST_F(LogTable, AUniqueOrderTakesTheNextRecordAnotherProcessGaveTheKey) {
  add("A", "DL", 20, "J", "CW");
  add("B", "DL", 20, "J", "CW");
  add("C", "DL", 20, "J", "CW");
  ASSERT_EQ(createOrder(area_, dir_ / "calls", {"calls", "CALLSIGN", "", true}), CreateResult::kOk);
  set(1, "CALLSIGN", "X");  // a representative leaves: this process now knows who has which key
  ASSERT_TRUE(area_.commit());
  pid_t child = testing::spawn([&] {
    WorkArea other;
    other.use(dir_ / "log", "other", {true, false});
    if (!other.setIndex(dir_ / "calls")) return 1;
    other.goTo(3);
    other.fieldPut("CALLSIGN", std::string("B"));  // joins "B" behind record 2
    return other.commit() ? 0 : 2;
  });
  ASSERT_EQ(testing::exitCode(child), 0);
  set(2, "CALLSIGN", "Z");  // record 2 leaves "B": record 3 represents it now
  EXPECT_EQ(seekRecno("B"), 3u);
  EXPECT_EQ(seekRecno("C"), 0u);
  EXPECT_EQ(seekRecno("Z"), 2u);
}

// Through an exclusive open the key changes wait in the cache: the commit writes them, and so
// does the close.
TEST(OrderMaintenance, AnExclusiveOpenWritesItsKeyChangesAtCommitAndClose) {
  ScratchFolder dir;
  ASSERT_TRUE(createTable(dir / "log.dbf", testing::logLayout()));
  auto seekIn = [&](const char* call) {  // in the bytes on the disk, not in this process's cache
    std::ifstream in(dir / "calls.cdx", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    cdx::Status st;
    auto file = cdx::CdxFile::fromBytes(std::move(bytes), &st);
    if (!file) return false;
    cdx::CdxCursor cursor(file.get(), file->tags()[0], cdx::KeyType::kCharacter);
    return cursor.seek(cdx::characterKey(call, 10));
  };
  {
    WorkArea w;
    w.use(dir / "log", {}, {false, false});
    ASSERT_EQ(createOrder(w, dir / "calls", {"calls", "CALLSIGN", "", true}), CreateResult::kOk);
    for (const char* call : {"DL1AAA", "G3XYZ"}) {
      ASSERT_TRUE(w.append());
      w.fieldPut("CALLSIGN", std::string(call));
    }
    ASSERT_TRUE(w.commit());
    EXPECT_TRUE(seekIn("G3XYZ"));
    w.goTo(1);
    w.fieldPut("CALLSIGN", std::string("K1ABC"));
    ASSERT_TRUE(w.append());
    w.fieldPut("CALLSIGN", std::string("VK2AB"));
  }
  EXPECT_TRUE(seekIn("K1ABC"));
  EXPECT_TRUE(seekIn("VK2AB"));
  EXPECT_FALSE(seekIn("DL1AAA"));
}

// Random values of the fields the log orders read, a few of each so that keys repeat.
struct RandomLog {
  std::mt19937 rng{20240105};
  std::string pick(std::initializer_list<const char*> v) {
    return std::string(*(v.begin() + rng() % v.size()));
  }
  std::pair<std::string, xbase::Value> field(int which) {
    switch (which) {
      case 0:
        return {"CALLSIGN", pick({"DL1AAA", "DL2BBB", "K1ABC", "G3XYZ", "HB9ZZ", "JA1A"})};
      case 1:
        return {"DATUM", xbase::Date::fromYmd(2024, 1, 1 + static_cast<int>(rng() % 5))};
      case 2:
        return {"AZEIT", pick({"10:00", "11:30", "12:00"})};
      case 3:
        return {"DXCC", pick({"DL", "K", "G", "HB", "JA"})};
      case 4:
        return {"BAND", static_cast<int>(rng() % 2 ? 20 : 40)};
      case 5:
        return {"EQSL", pick({" ", "N", "J", "E", "R", "Y"})};
      case 6:
        return {"MODE", pick({"CW", "SSB"})};
      case 7:
        return {"ZONE", pick({"14", "05", ""})};
      case 8:
        return {"DOK", pick({"", "A01", "B22"})};
      case 9:
        return {"LOCATOR", pick({"JO40AB", "JO40CD", "FN31", ""})};
      case 10:
        return {"WPX", pick({"DL1", "K1", "G3"})};
      case 11:
        return {"IOTA", pick({"", "EU-005"})};
      case 12:
        return {"WAE", pick({"", "DL", "G"})};
      default:
        return {"USSTATE", pick({"", "NY", "CA"})};
    }
  }
  void fill(WorkArea& w, int fields) {
    for (int i = 0; i < fields; ++i) {
      auto [name, value] = field(static_cast<int>(rng() % 14));
      w.fieldPut(name, value);
    }
  }
};

// The log orders of a generated table through random changes in two work areas, and again with
// one of them in a batch (its changes of unique orders queued) that seeks now and then and lets
// its hold go, while the other writes under its hold.
TEST(OrderMaintenance, RandomChangesKeepTheLogOrdersIdenticalToAFreshBuild) {
  for (const bool batched : {false, true}) {
    SCOPED_TRACE(batched ? "one area in a batch" : "no batch");
    ScratchFolder dir;
    ASSERT_TRUE(createTable(dir / "log.dbf", testing::logLayout()));
    RandomLog random;
    std::mt19937& rng = random.rng;
    auto fill = [&](WorkArea& w, int fields) { random.fill(w, fields); };
    {
      WorkArea w;
      w.use(dir / "log", {}, {false, false});
      for (int i = 0; i < 10000; ++i) {
        w.append();
        fill(w, 14);
      }
      ASSERT_EQ(createOrders(w, {}, logOrders()), CreateResult::kOk);
    }
    WorkArea a, b;
    a.use(dir / "log", "a", {true, false});
    b.use(dir / "log", "b", {true, false});
    ASSERT_EQ(a.orderCount(), 13);
    ASSERT_EQ(a.order(), 0);
    std::optional<WriteBatch> batch;
    if (batched) batch.emplace(a);
    for (int op = 0; op < 10000; ++op) {
      // The batch writes most, so that its queues grow between the other area's writes.
      WorkArea& w = (batched ? rng() % 8 != 0 : rng() % 2 != 0) ? a : b;
      if (batched && op % 97 == 96) {  // a seek of the batch's own puts its queued changes in
        a.setOrder("log" + std::to_string(1 + rng() % 13));
        a.seek(random.pick({"DL", "K1ABC", "JO40", "G"}));
        a.setOrder(0);
      }
      if (batched && op % 1000 == 999) a.releaseBatchHold();
      unsigned kind = rng() % 100;
      if (kind < 20) {
        ASSERT_TRUE(w.append());
        fill(w, 1 + static_cast<int>(rng() % 14));
      } else {
        w.goTo(1 + rng() % w.lastRec());
        if (kind < 70)
          fill(w, 1 + static_cast<int>(rng() % 3));
        else if (kind < 85)
          w.deleteRecord();
        else
          w.recall();
      }
      w.goTo(0);                // writes the record and frees it for the other area
      if (op % 2500 == 2499) {  // the other area's orders see every change
        WorkArea& r = &w == &a ? b : a;
        r.setOrder("log1");
        EXPECT_EQ(r.orderKeyCount(), r.lastRec());
        r.setOrder(0);
      }
    }
    if (batch) batch->end();
    b.close();
    expectSameAsFreshBuild(a, dir, dir / "log");
    a.close();
    expectSoundPages(dir / "log.cdx");
  }
}

// Through an exclusive open appended records' keys wait in a queue: changes of queued and older
// records, seeks and a commit between them leave the orders, in the file too, as a fresh build.
TEST(OrderMaintenance, AnExclusiveOpensQueuedAppendsEndAsAFreshBuild) {
  ScratchFolder dir;
  ASSERT_TRUE(createTable(dir / "log.dbf", testing::logLayout()));
  RandomLog random;
  std::mt19937& rng = random.rng;
  {
    WorkArea w;
    w.use(dir / "log", {}, {false, false});
    ASSERT_EQ(createOrders(w, {}, logOrders()), CreateResult::kOk);
    w.setOrder(0);
    // Appends alone first, so that many entries go in at once (written anew with the tags'
    // leaves), then appends mixed with changes, deletes and reads (a few entries at a time).
    for (int op = 0; op < 6000; ++op) {
      const unsigned kind = op < 4000 ? 0 : rng() % 100;
      if (kind < 70) {
        ASSERT_TRUE(w.append());
        random.fill(w, 1 + static_cast<int>(rng() % 14));
        if (op >= 4000 && kind % 7 == 0) {  // changed again after its entries were queued
          w.goTo(0);
          w.goTo(w.lastRec());
          random.fill(w, 1 + static_cast<int>(rng() % 3));
        }
      } else if (kind < 90) {
        w.goTo(1 + rng() % w.lastRec());
        random.fill(w, 1 + static_cast<int>(rng() % 3));
      } else if (kind < 99) {
        w.goTo(1 + rng() % w.lastRec());
        w.deleteRecord();
      }
      if (kind == 99 || op == 3500) {  // a read puts its order's queue in
        w.setOrder("log" + std::to_string(1 + rng() % 13));
        w.seek(random.pick({"DL", "K1ABC", "JO40"}));
        w.setOrder(0);
      }
      if (op == 2000) {
        ASSERT_TRUE(w.commit());
      }
    }
    ASSERT_TRUE(w.commit());
    expectSameAsFreshBuild(w, dir, dir / "log");
  }
  WorkArea again;
  again.use(dir / "log", {}, {false, false});
  expectSameAsFreshBuild(again, dir, dir / "log");
}

// Two processes change the shared log at once, each change committed, or one of them in a batch
// that lets its hold go now and then: each one's candidates of the unique orders follow the
// other's changes (through the key journal), so the orders end as a fresh build gives them.
TEST(OrderMaintenance, TwoProcessesChangingTheLogKeepItsOrdersIdenticalToAFreshBuild) {
  const char* calls[] = {"DL1AAA", "DL2BBB", "K1ABC", "G3XYZ"};
  const char* eqsl[] = {"N", "J", "R", "Y"};
  for (const bool batched : {false, true}) {
    SCOPED_TRACE(batched ? "one in a batch" : "both committing");
    ScratchFolder dir;
    ASSERT_TRUE(createTable(dir / "log.dbf", testing::logLayout()));
    {
      WorkArea w;
      w.use(dir / "log", {}, {false, false});
      for (int i = 0; i < 200; ++i) {
        w.append();
        w.fieldPut("CALLSIGN", std::string(calls[i % 4]));
        w.fieldPut("EQSL", std::string(eqsl[i / 4 % 4]));
        w.fieldPut("BAND", 20);
      }
      ASSERT_EQ(createOrders(w, {}, logOrders()), CreateResult::kOk);
    }
    auto writer = [&](unsigned seed, bool inBatch) {
      return testing::spawn([&, seed, inBatch] {
        std::mt19937 rng(seed);
        WorkArea w;
        w.use(dir / "log", {}, {true, false});
        std::optional<WriteBatch> batch;
        if (inBatch) batch.emplace(w);
        for (int op = 0; op < 300; ++op) {
          if (rng() % 5 == 0) {
            if (!w.append()) return 1;
          } else {
            w.goTo(1 + rng() % w.lastRec());
            if (!w.rlock()) continue;
          }
          w.fieldPut("CALLSIGN", std::string(calls[rng() % 4]));
          w.fieldPut("EQSL", std::string(eqsl[rng() % 4]));
          if (!inBatch && !w.commit()) return 2;
          w.unlock();
          if (inBatch && op % 10 == 9) w.releaseBatchHold();
        }
        if (batch) batch->end();
        return 0;
      });
    };
    pid_t a = writer(1, batched), b = writer(2, false);
    EXPECT_EQ(testing::exitCode(a), 0);
    EXPECT_EQ(testing::exitCode(b), 0);
    WorkArea w;
    w.use(dir / "log", {}, {false, false});
    expectSameAsFreshBuild(w, dir, dir / "log");
  }
}

// The fields of the area's record as stored, one after the other.
std::string rawKey(WorkArea& w, std::initializer_list<const char*> fields) {
  std::string key;
  for (const char* f : fields) key += w.fieldGetRaw(w.fieldPos(f));
  return key;
}

// The log1 key of the area's record: CALLSIGN+DTOS(DATUM)+AZEIT as stored.
std::string log1Key(WorkArea& w) {
  return w.fieldGetRaw(w.fieldPos("CALLSIGN")) + w.fieldGetRaw(w.fieldPos("DATUM")) +
         w.fieldGetRaw(w.fieldPos("AZEIT"));
}

void makeLog(const ScratchFolder& dir, int records) {
  ASSERT_TRUE(createTable(dir / "log.dbf", testing::logLayout()));
  WorkArea w;
  w.use(dir / "log", {}, {false, false});
  for (int i = 0; i < records; ++i) {
    w.append();
    w.fieldPut("CALLSIGN", "OLD" + std::to_string(i % 700));
    w.fieldPut("DATUM", xbase::Date::fromYmd(2020, 1 + i % 12, 1 + i % 28));
    w.fieldPut("EQSL", std::string(i % 3 ? "N" : "Y"));
    w.fieldPut("BAND", 20 + i % 3 * 20);
  }
  ASSERT_EQ(createOrders(w, {}, logOrders()), CreateResult::kOk);
}

// A batch keeps the bag's update lock from its first write to its commit, as a merge does: its
// own seeks see each QSO appended before (a QSO met again is found at its first copy), another
// work area of this process reads those QSOs and writes under the batch's hold, a commit in the
// middle lets go and the next write takes the lock again, and the orders end as a fresh build.
TEST(OrderMaintenance, ABatchSeesItsOwnWritesAndAnotherAreaWritesUnderItsHold) {
  ScratchFolder dir;
  makeLog(dir, 3000);
  WorkArea w, other;
  w.use(dir / "log", "w", {true, false});
  other.use(dir / "log", "other", {true, false});
  w.setOrder("log1");
  other.setOrder("log1");
  std::mt19937 rng(11);
  std::map<std::string, std::uint32_t> firstCopy;
  {
    WriteBatch batch(w);
    for (int op = 0; op < 3000; ++op) {
      // Old stations on old dates (present from the start), or new QSOs that repeat.
      const bool old = rng() % 4 == 0;
      const std::string call =
          old ? "OLD" + std::to_string(rng() % 700) : "NEW" + std::to_string(rng() % 400);
      const auto date = old ? xbase::Date::fromYmd(2020, 1 + rng() % 12, 1 + rng() % 28)
                            : xbase::Date::fromYmd(2026, 1, 1 + rng() % 3);
      ASSERT_TRUE(w.append());
      w.fieldPut("CALLSIGN", call);
      w.fieldPut("DATUM", date);
      w.fieldPut("EQSL", std::string(rng() % 2 ? "N" : "R"));
      w.fieldPut("MODE", std::string(rng() % 2 ? "CW" : "SSB"));
      const std::string key = log1Key(w);
      const std::uint32_t recno = old ? 0 : firstCopy.try_emplace(key, w.recNo()).first->second;
      w.goTo(0);
      ASSERT_TRUE(w.seek(xbase::Value(key))) << key;
      if (recno) {
        EXPECT_EQ(w.recNo(), recno) << key;
      }
      if (op % 100 == 0) {
        ASSERT_TRUE(other.seek(xbase::Value(key))) << "another area misses " << key;
        other.goTo(1 + rng() % 3000);
        other.fieldPut("EQSL", std::string(rng() % 2 ? "Y" : "E"));
        other.goTo(0);
      }
      if (op == 1500) {
        ASSERT_TRUE(w.commit());
      }
    }
    batch.end();
  }
  other.close();
  expectSameAsFreshBuild(w, dir, dir / "log");
}

// Appended records reach the orders of a batch late, sorted, and all of them before any order
// is read: each kind of read between appends sees every record appended before it, through a
// shared and an exclusive open, and the orders end as a fresh build and pass the page check.
TEST(OrderMaintenance, ABatchsAppendsAreInEveryOrderBeforeItIsRead) {
  for (const bool shared : {true, false}) {
    SCOPED_TRACE(shared ? "shared" : "exclusive");
    ScratchFolder dir;
    makeLog(dir, 500);
    WorkArea w;
    w.use(dir / "log", "w", {shared, false});
    std::mt19937 rng(5);
    // log12 is CALLSIGN+STR(BAND), not unique: the first record of each key.
    std::map<std::string, std::uint32_t> firstOf;
    for (std::uint32_t r = 1; r <= 500; ++r) {
      w.goTo(r);
      firstOf.try_emplace(rawKey(w, {"CALLSIGN", "BAND"}), r);
    }
    w.goTo(0);
    {
      WriteBatch batch(w);
      for (int op = 0; op < 1200; ++op) {
        const std::string call = (rng() % 3 ? "NEW" : "OLD") + std::to_string(rng() % 300);
        const int band = 20 + static_cast<int>(rng() % 3) * 20;
        ASSERT_TRUE(w.append());
        w.fieldPut("CALLSIGN", call);
        w.fieldPut("BAND", band);
        w.fieldPut("EQSL", std::string(rng() % 2 ? "N" : "J"));
        w.fieldPut("MODE", std::string(rng() % 2 ? "CW" : "SSB"));
        w.fieldPut("LOCATOR", "JO" + std::to_string(10 + rng() % 80));
        const std::uint32_t appended = w.recNo();
        const std::string key = rawKey(w, {"CALLSIGN", "BAND"});
        // log8 is CALLSIGN+STR(BAND)+the eQSL status (N and J as they are)+MODE, unique.
        const std::string unique = rawKey(w, {"CALLSIGN", "BAND", "EQSL", "MODE"});
        const std::uint32_t first = firstOf.try_emplace(key, appended).first->second;
        w.goTo(0);
        switch (op % 7) {
          case 0:  // a seek on a plain order
            ASSERT_TRUE(w.setOrder("log12"));
            ASSERT_TRUE(w.seek(xbase::Value(key))) << key;
            EXPECT_EQ(w.recNo(), first) << key;
            break;
          case 1:  // a key count of a plain order
            EXPECT_EQ(w.orderKeyCount(12), appended);
            break;
          case 2:  // the last entry of an order in record order
            ASSERT_TRUE(w.setOrder("log1"));
            w.goBottom();
            EXPECT_FALSE(w.eof());
            break;
          case 3: {  // a walk through a scope of the plain order
            ASSERT_TRUE(w.setOrder("log12"));
            w.setScope(xbase::Value(key), xbase::Value(key));
            std::vector<std::uint32_t> in = testing::walk(w);
            w.setScope(xbase::Value(), xbase::Value());
            EXPECT_NE(std::find(in.begin(), in.end(), appended), in.end()) << key;
            break;
          }
          case 4:  // a seek on a unique order finds the lowest record of the key
            ASSERT_TRUE(w.setOrder("log8"));
            ASSERT_TRUE(w.seek(xbase::Value(unique))) << unique;
            EXPECT_LE(w.recNo(), appended);
            break;
          default:  // nothing read: the entries wait
            break;
        }
        w.goTo(0);
      }
      batch.end();
    }
    expectSameAsFreshBuild(w, dir, dir / "log");
    w.close();
    expectSoundPages(dir / "log.cdx");
  }
}

// An appended record that is changed, changed by another work area or deleted before its
// entries went in ends under its last keys only, in plain and unique orders.
TEST(OrderMaintenance, AQueuedRecordChangedBeforeItsEntriesGoInEndsUnderItsLastKeys) {
  ScratchFolder dir;
  makeLog(dir, 50);
  WorkArea w, other;
  w.use(dir / "log", "w", {true, false});
  other.use(dir / "log", "other", {true, false});
  {
    WriteBatch batch(w);
    for (const char* call : {"AAA1", "BBB2", "CCC3", "DDD4"}) {
      ASSERT_TRUE(w.append());
      w.fieldPut("CALLSIGN", std::string(call));
      w.fieldPut("BAND", 40);
      w.fieldPut("EQSL", std::string("J"));
    }
    w.goTo(51);
    w.fieldPut("CALLSIGN", std::string("OLD1"));  // the key of an older record
    w.fieldPut("EQSL", std::string("N"));
    w.goTo(52);
    w.deleteRecord();
    w.goTo(0);
    other.goTo(53);
    other.fieldPut("BAND", 80);
    other.goTo(0);
    batch.end();
  }
  ASSERT_TRUE(w.setOrder("log12"));
  EXPECT_FALSE(w.seek(xbase::Value(std::string("AAA1"))));
  EXPECT_TRUE(w.seek(xbase::Value(std::string("BBB2"))));  // deleted records keep their keys
  ASSERT_TRUE(w.seek(xbase::Value(std::string("CCC3"))));
  EXPECT_EQ(w.fieldGet("BAND").asNumber(), 80);
  EXPECT_EQ(w.orderKeyCount(), 54u);
  other.close();
  expectSameAsFreshBuild(w, dir, dir / "log");
}

// A batch's queued key changes find their followers when they go in: also when a write through
// an area without the orders came in between (the candidates are read again then), and when
// that happens in the middle of the batch's next write.
TEST(OrderMaintenance, QueuedLeavesFindTheirFollowersAfterAWriteTheOrdersDidNotSee) {
  ScratchFolder dir;
  makeLog(dir, 60);
  WorkArea w, bare;
  w.use(dir / "log", "w", {true, false});
  bare.use(dir / "log", "bare", {true, false});
  bare.clearIndex();
  {
    WriteBatch batch(w);
    for (std::uint32_t r = 1; r <= 30; ++r) {
      w.goTo(r);
      w.fieldPut("DXCC", std::string(r % 2 ? "DL" : "F"));  // off the keys records 31.. hold
    }
    w.goTo(0);
    bare.goTo(45);
    bare.fieldPut("BEM", std::string("not in any key"));
    bare.goTo(0);
    w.goTo(31);
    w.fieldPut("DXCC", std::string("DL"));
    w.goTo(0);
    batch.end();
  }
  bare.close();
  expectSameAsFreshBuild(w, dir, dir / "log");
  w.close();
  expectSoundPages(dir / "log.cdx");
}

// A batch long enough that each unique order's queue of key changes goes in as a long run:
// records leave keys that others keep (the callsigns repeat) and keys of their own, for new keys
// that begin alike and differently, and the orders end as a fresh build.
TEST(OrderMaintenance, ALongBatchOfKeyChangesEndsAsAFreshBuild) {
  ScratchFolder dir;
  constexpr int kRecords = 12000;
  makeLog(dir, kRecords);
  WorkArea w;
  w.use(dir / "log", "w", {true, false});
  w.setOrder(0);  // a walk in record order, which leaves the queues to the batch's end
  {
    WriteBatch batch(w);
    for (std::uint32_t r = 1; r <= kRecords; ++r) {
      if (r % 7 == 0) continue;  // some keep their keys
      w.goTo(r);
      const char* start[] = {"A", "AB", "K", "ZZ"};
      w.fieldPut("CALLSIGN", std::string(start[r % 4]) + std::to_string(r % 997));
      w.fieldPut("DXCC", std::string(r % 3 ? "DL" : "F"));
    }
    w.goTo(0);
    batch.end();
  }
  expectSameAsFreshBuild(w, dir, dir / "log");
  w.close();
  expectSoundPages(dir / "log.cdx");
}

// Queued key changes still held when the orders are closed go in as their file closes.
TEST(OrderMaintenance, QueuedLeavesGoInWhenTheOrdersCloseInTheMiddleOfABatch) {
  ScratchFolder dir;
  makeLog(dir, 60);
  {
    WorkArea w;
    w.use(dir / "log", "w", {true, false});
    WriteBatch batch(w);
    for (std::uint32_t r = 1; r <= 30; ++r) {
      w.goTo(r);
      w.fieldPut("DXCC", std::string("DL"));
    }
    w.goTo(0);
    w.clearIndex();
  }
  WorkArea w;
  w.use(dir / "log", "w", {true, false});
  expectSameAsFreshBuild(w, dir, dir / "log");
  w.close();
  expectSoundPages(dir / "log.cdx");
}

// Another process, started before this one opens the log (so that it shares nothing of it with
// us), that opens the log when told to and answers with the key counts of its first orders.
class KeyCountReader {
 public:
  KeyCountReader(const ScratchFolder& dir, int orders) : orders_(orders) {
    EXPECT_EQ(::pipe(go_), 0);
    EXPECT_EQ(::pipe(answer_), 0);
    pid_ = testing::spawn([&] {
      char c = 0;
      if (::read(go_[0], &c, 1) != 1) return 2;
      WorkArea r;
      r.use(dir / "log", {}, {true, true});
      std::vector<std::uint32_t> keys;
      for (int n = 1; n <= orders_; ++n) keys.push_back(std::uint32_t(r.orderKeyCount(n)));
      const auto bytes = static_cast<ssize_t>(keys.size() * sizeof keys[0]);
      return ::write(answer_[1], keys.data(), bytes) == bytes ? 0 : 1;
    });
  }
  ~KeyCountReader() {
    for (int fd : {go_[0], go_[1], answer_[0], answer_[1]}) ::close(fd);
  }
  void go() { EXPECT_EQ(::write(go_[1], "1", 1), 1); }
  bool answered(int waitMs) {
    pollfd waiting{answer_[0], POLLIN, 0};
    return ::poll(&waiting, 1, waitMs) == 1;
  }
  std::vector<std::uint32_t> counts() {
    std::vector<std::uint32_t> keys(orders_);
    const auto bytes = static_cast<ssize_t>(keys.size() * sizeof keys[0]);
    EXPECT_EQ(::read(answer_[0], keys.data(), bytes), bytes);
    return keys;
  }
  int exitCode() { return testing::exitCode(pid_); }

 private:
  int orders_;
  int go_[2], answer_[2];
  pid_t pid_ = 0;
};

// Another process reading the orders while a batch holds them waits for its end, and then sees
// every write of it in every order: never a tree half way, nor one without the queued entries.
TEST(OrderMaintenance, AnotherProcessSeesABatchOnlyWholeAtItsEnd) {
  ScratchFolder dir;
  makeLog(dir, 200);
  KeyCountReader reader(dir, 13);
  WorkArea w;
  w.use(dir / "log", {}, {true, false});
  WriteBatch batch(w);
  for (int i = 0; i < 300; ++i) {
    ASSERT_TRUE(w.append());
    w.fieldPut("CALLSIGN", "BATCH" + std::to_string(i));
    w.goTo(0);
  }
  reader.go();
  EXPECT_FALSE(reader.answered(300)) << "the reader went past the batch";
  batch.end();
  const std::vector<std::uint32_t> keys = reader.counts();
  EXPECT_EQ(keys[0], 500u);
  for (int n = 2; n <= 13; ++n) EXPECT_EQ(keys[n - 1], w.orderKeyCount(n)) << "order " << n;
  EXPECT_EQ(reader.exitCode(), 0);
}

// A batch that holds its appends writes them whole, a piece at a time, each numbered where it
// lands: another process's batch appending meanwhile (holding the orders while it waits for the
// append lock) gets in, every record is whole (no blank one is left), and the orders end as a
// fresh build gives them.
TEST(OrderMaintenance, ABatchsHeldAppendsGoInWholePiecesBetweenAnotherBatchsAppends) {
  ScratchFolder dir;
  makeLog(dir, 200);
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  constexpr int kOther = 30;
  const pid_t child = testing::spawn([&] {
    ::close(ready[1]);
    ::close(done[0]);
    char c;
    if (::read(ready[0], &c, 1) != 1) return 1;
    {
      WorkArea w;
      w.use(dir / "log", {}, {true, false});
      WriteBatch batch(w);
      for (int i = 0; i < kOther; ++i) {
        if (!w.append()) return 2;
        w.fieldPut("CALLSIGN", "OTHER" + std::to_string(i));
        w.fieldPut("QSONBR", double(w.recNo()));
      }
      if (!w.commit()) return 3;
    }
    return ::write(done[1], "d", 1) == 1 ? 0 : 4;
  });
  ::close(ready[0]);
  ::close(done[1]);
  int held = 0;
  {
    WorkArea w;
    w.use(dir / "log", {}, {true, false});
    WriteBatch batch(w);
    w.holdAppends();
    // Until the other batch is through (a piece holds 528 records of the log), and past the
    // half second after which the orders go to a process that waits for them.
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = os::testing::deadlineIn(std::chrono::seconds(60));
    for (bool otherDone = false; held < 1200 || !otherDone ||
                                 std::chrono::steady_clock::now() - start < std::chrono::seconds(1);
         ++held) {
      ASSERT_TRUE(w.append());
      if (held == 100) {
        ASSERT_EQ(::write(ready[1], "g", 1), 1);
      }
      w.fieldPut("CALLSIGN", "HELD" + std::to_string(held));
      w.fieldPut("QSONBR", double(w.recNo()));
      // Past the pieces it needs, the batch goes on slowly while the other may still be starting
      // on a loaded machine.
      pollfd p{done[0], POLLIN, 0};
      otherDone = otherDone || ::poll(&p, 1, held < 1200 ? 0 : 1) == 1;
      ASSERT_TRUE(std::chrono::steady_clock::now() < deadline) << "the other batch never got in";
    }
    ASSERT_TRUE(w.commit());
    batch.end();
  }
  ::close(ready[1]);
  ::close(done[0]);
  EXPECT_EQ(testing::exitCode(child), 0);
  WorkArea check;
  check.use(dir / "log", {}, {false, false});
  ASSERT_EQ(check.lastRec(), std::uint32_t(200 + held + kOther));
  int found = 0;
  for (std::uint32_t r = 201; r <= check.lastRec(); ++r) {
    check.goTo(r);
    const std::string call = check.fieldGet("CALLSIGN").asString();
    EXPECT_NE(call.find_first_not_of(' '), std::string::npos) << "record " << r << " is blank";
    EXPECT_EQ(check.fieldGet("QSONBR").asNumber(), double(r)) << call;
    found += call.rfind("HELD", 0) == 0;
  }
  EXPECT_EQ(found, held);
  expectSameAsFreshBuild(check, dir, dir / "log");
}

// Whether child `pid` ends within `limit` (scaled for a loaded machine): its end closes the
// write end of `ends`, which only it holds. Kills a child that hangs.
bool endsWithin(pid_t pid, int ends[2], std::chrono::seconds limit) {
  ::close(ends[1]);
  pollfd p{ends[0], POLLIN, 0};
  const bool ended = ::poll(&p, 1, static_cast<int>(os::testing::scaled(limit).count())) == 1;
  ::close(ends[0]);
  if (!ended) ::kill(pid, SIGKILL);
  return ended;
}

// Another work area of the same process, opened while a batch holds its appends (a window the
// user opens while a merge runs), finds a held record through the orders, appends its own and
// commits without waiting for its own process, and no record is lost, doubled or left blank:
// the held piece goes out first, and the hold goes on with the batch's next append.
TEST(OrderMaintenance, AnotherAreaOfTheProcessGetsInBetweenABatchsHeldAppends) {
  ScratchFolder dir;
  makeLog(dir, 200);
  constexpr int kHeld = 1200, kOther = 11;  // over two pieces of held appends; one every 100
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const pid_t child = testing::spawn([&] {
    ::close(ends[0]);
    WorkArea w, other;
    w.use(dir / "log", "w", {true, false});
    WriteBatch batch(w);
    w.holdAppends();
    std::string previousKey;
    std::uint32_t previous = 0;
    for (int i = 0; i < kHeld; ++i) {
      if (!w.append()) return 1;
      w.fieldPut("CALLSIGN", "HELD" + std::to_string(i));
      w.fieldPut("DATUM", xbase::Date::fromYmd(2026, 1, 1));
      w.fieldPut("QSONBR", double(w.recNo()));
      if (i == 10) other.use(dir / "log", "other", {true, false});
      if (i > 10 && i % 100 == 0) {
        other.setOrder("log1");
        if (!other.seek(xbase::Value(previousKey)) || other.recNo() != previous ||
            other.fieldGet("QSONBR").asNumber() != double(previous))
          return 2;
        if (!other.append()) return 3;
        other.fieldPut("CALLSIGN", "OTHER" + std::to_string(i));
        other.fieldPut("QSONBR", double(other.recNo()));
        if (!other.commit()) return 4;
      }
      previousKey = log1Key(w);
      previous = w.recNo();
    }
    if (!w.commit()) return 5;
    batch.end();
    return 0;
  });
  ASSERT_TRUE(endsWithin(child, ends, std::chrono::seconds(60))) << "an appender waits for ever";
  ASSERT_EQ(testing::exitCode(child), 0);
  WorkArea check;
  check.use(dir / "log", {}, {false, false});
  ASSERT_EQ(check.lastRec(), std::uint32_t(200 + kHeld + kOther));
  std::map<std::string, int> seen;
  for (std::uint32_t r = 201; r <= check.lastRec(); ++r) {
    check.goTo(r);
    const std::string call = xbase::TRIM(check.fieldGet("CALLSIGN").asString());
    EXPECT_FALSE(call.empty()) << "record " << r << " is blank";
    EXPECT_EQ(check.fieldGet("QSONBR").asNumber(), double(r)) << call;
    ++seen[call];
  }
  EXPECT_EQ(seen.size(), std::size_t(kHeld + kOther));
  for (const auto& [call, times] : seen) EXPECT_EQ(times, 1) << call;
  expectSameAsFreshBuild(check, dir, dir / "log");
}

// A batch nobody waits for keeps the orders past half a second, so that its queued keys go in
// together at its end; another process that comes meanwhile is let in at one of the batch's next
// writes, even while the batch writes without a pause, sees every QSO appended before it came,
// and the batch goes on.
TEST(OrderMaintenance, ABatchLetsTheOrdersGoOnlyWhenAnotherProcessWaits) {
  ScratchFolder dir;
  makeLog(dir, 200);
  // The pages after the first header (which holds the change marks): what a hold writes out.
  const auto bagPages = [&] {
    std::ifstream in(dir / "log.cdx", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {}).substr(512);
  };
  const std::string before = bagPages();
  KeyCountReader reader(dir, 1);
  WorkArea w;
  w.use(dir / "log", {}, {true, false});
  int appended = 0;
  bool pause = true;  // between appends, until the reader is told to come
  const auto append = [&] {
    ASSERT_TRUE(w.append());
    w.fieldPut("CALLSIGN", "BATCH" + std::to_string(appended++));
    w.goTo(0);
    if (pause) ::usleep(2000);
  };
  WriteBatch batch(w);
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(800)) append();
  EXPECT_TRUE(bagPages() == before) << "the batch let go though nobody waited";
  const int beforeGo = appended;
  // Then the batch writes without a pause, as a merge does: the reader still gets in soon (it
  // would not, were the batch to take the lock back at once after letting it go).
  pause = false;
  reader.go();
  const auto told = std::chrono::steady_clock::now();
  while (!reader.answered(0) && std::chrono::steady_clock::now() - told < std::chrono::seconds(2))
    append();
  ASSERT_TRUE(reader.answered(0)) << "the reader waited for the batch";
  // Every QSO appended before the reader came went in when the batch let go.
  const std::uint32_t keys = reader.counts()[0];
  EXPECT_GE(keys, 200u + beforeGo);
  EXPECT_LE(keys, 200u + appended);
  for (int i = 0; i < 50; ++i) append();
  batch.end();
  EXPECT_EQ(w.orderKeyCount(1), 200u + appended);
  EXPECT_EQ(reader.exitCode(), 0);
  expectSameAsFreshBuild(w, dir, dir / "log");
}

// A batch about to wait for something else lets its hold of the orders go: another process gets
// in meanwhile, and the batch goes on to orders as a fresh build has them.
TEST(OrderMaintenance, ABatchsReleasedHoldLetsAnotherProcessInWhileItWaits) {
  ScratchFolder dir;
  makeLog(dir, 200);
  KeyCountReader reader(dir, 1);
  WorkArea w;
  w.use(dir / "log", {}, {true, false});
  WriteBatch batch(w);
  for (std::uint32_t r = 1; r <= 20; ++r) {
    w.goTo(r);
    w.fieldPut("CALLSIGN", "HELD" + std::to_string(r));
  }
  w.goTo(21);
  w.fieldPut("CALLSIGN", "WAITING");  // the record being changed stays in the buffer
  w.releaseBatchHold();
  reader.go();
  ASSERT_TRUE(reader.answered(10000)) << "the reader waited for the batch";
  EXPECT_EQ(reader.counts()[0], 200u);
  for (std::uint32_t r = 22; r <= 40; ++r) {
    w.goTo(r);
    w.fieldPut("CALLSIGN", "AFTER" + std::to_string(r));
  }
  batch.end();
  EXPECT_EQ(reader.exitCode(), 0);
  expectSameAsFreshBuild(w, dir, dir / "log");
}

// While a batch lets its hold go, another process hands a unique key to one of the batch's
// records, which the batch then takes off that key: what the batch found in the tree before is
// stale, and a batch that went by it would leave the key's entry behind on the record.
TEST(OrderMaintenance, ABatchFollowsAKeyAnotherProcessHandedToItsRecord) {
  ScratchFolder dir;
  ASSERT_TRUE(createTable(dir / "log.dbf", testing::logLayout()));
  {
    WorkArea w;
    w.use(dir / "log", {}, {false, false});
    for (const char* call : {"A", "B", "C", "E"}) {
      w.append();
      w.fieldPut("CALLSIGN", std::string(call));
      w.fieldPut("BAND", 20);
    }
    ASSERT_EQ(createOrders(w, {}, logOrders()), CreateResult::kOk);
  }
  int go[2], done[2];
  ASSERT_EQ(::pipe(go), 0);
  ASSERT_EQ(::pipe(done), 0);
  // Started before this process opens the log, so that it shares nothing of it with us.
  const pid_t other = testing::spawn([&] {
    char c = 0;
    if (::read(go[0], &c, 1) != 1) return 2;
    WorkArea w;
    w.use(dir / "log", {}, {true, false});
    w.goTo(1);
    if (!w.rlock()) return 3;
    w.fieldPut("CALLSIGN", std::string("Z"));  // "A" goes to record 3, the lowest left with it
    if (!w.commit()) return 4;
    w.unlock();
    return ::write(done[1], "1", 1) == 1 ? 0 : 1;
  });
  WorkArea w;
  w.use(dir / "log", {}, {true, false});
  WriteBatch batch(w);
  w.goTo(3);
  w.fieldPut("CALLSIGN", std::string("A"));  // record 1 holds "A": nothing to change there
  w.goTo(4);
  w.fieldPut("CALLSIGN", std::string("A"));
  w.goTo(0);
  w.releaseBatchHold();
  ASSERT_EQ(::write(go[1], "1", 1), 1);
  char c = 0;
  ASSERT_EQ(::read(done[0], &c, 1), 1);
  EXPECT_EQ(testing::exitCode(other), 0);
  w.goTo(3);
  w.fieldPut("CALLSIGN", std::string("D"));  // "A" goes on to record 4
  w.goTo(0);
  batch.end();
  for (int fd : {go[0], go[1], done[0], done[1]}) ::close(fd);
  w.setOrder("log8");
  EXPECT_EQ(testing::walk(w), (std::vector<std::uint32_t>{4, 2, 3, 1}));
  expectSameAsFreshBuild(w, dir, dir / "log");
}

}  // namespace
}  // namespace table
