// A writer killed at any moment leaves the log's orders either in agreement with the table or
// found damaged at the next open (and then rebuilt, as the start-up rule does): never silently
// wrong. A live writer's change in progress is no damage to another process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "internal/cdx_format.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/tests/table_fixture.h"
#include "platform/table/work_area.h"
#include "platform/xbase/date.h"

namespace table {
namespace {

using os::testing::ScratchFolder;

constexpr std::uint32_t kRecords = 2000;

std::vector<std::uint32_t> walk(WorkArea& w) {
  std::vector<std::uint32_t> order;
  for (w.goTop(); !w.eof(); w.skip(1)) order.push_back(w.recNo());
  return order;
}

// Fields that the 13 orders read, from a small alphabet so that unique orders share keys.
void putRandom(WorkArea& w, std::mt19937& rng) {
  static const char* const calls[] = {"DL1ABC", "K1XYZ", "G4AAA", "JA1QRP", "VK2ZZ", "F5NEW"};
  static const char* const modes[] = {"CW", "SSB", "FT8"};
  static const char* const status[] = {"N", "J", "E", "R", "Y"};
  auto pick = [&](auto& list) { return std::string(list[rng() % std::size(list)]); };
  w.fieldPut("CALLSIGN", pick(calls) + std::to_string(rng() % 40));
  w.fieldPut("DXCC", pick(calls).substr(0, 2));
  w.fieldPut("BAND", static_cast<int>(rng() % 8 * 10 + 10));
  w.fieldPut("MODE", pick(modes));
  w.fieldPut("EQSL", pick(status));
  w.fieldPut("LOCATOR", "JO" + std::to_string(rng() % 90 + 10) + "AB");
  w.fieldPut("DATUM", xbase::Date::fromYmd(2020 + rng() % 5, 1 + rng() % 12, 1 + rng() % 28));
  w.fieldPut("AZEIT", std::to_string(1000 + rng() % 1300));
}

class KilledWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(createTable(log_, testing::logLayout()));
    WorkArea w;
    w.use(log_, {}, {false, false});
    std::mt19937 rng(7);
    for (std::uint32_t i = 0; i < kRecords; ++i) {
      w.append();
      putRandom(w, rng);
    }
    ASSERT_EQ(createOrders(w, bag_, testing::logOrderSpecs()), CreateResult::kOk);
  }

  // Appends and changes records until it is killed; an exclusive writer commits now and then,
  // and so does a batch (which holds the orders from its first write to the commit). Says on
  // `started` when its first record is written.
  int write(unsigned seed, bool shared, int started, bool batch = false) {
    WorkArea w;
    w.use(log_, {}, {shared, false});
    if (w.orderCount() != 13) return 3;
    if (batch) w.beginBatch();
    std::mt19937 rng(seed);
    for (bool first = true;; first = false) {
      if (rng() % 2) {
        if (!w.append()) return 5;
      } else {
        w.goTo(1 + rng() % w.lastRec());
      }
      putRandom(w, rng);
      if (rng() % 8 == 0) w.deleteRecord();
      w.goTo(0);  // writes the record and its keys
      if ((!shared || batch) && rng() % 64 == 0) w.commit();
      if (first && ::write(started, "1", 1) != 1) return 4;
      if (rng() % 2) ::usleep(1000);  // idle between changes, where a kill leaves no mark
    }
  }

  // Opens the log as the start-up rule does. True when the orders were found damaged (and are
  // rebuilt); otherwise every order must walk as a fresh build of it.
  bool check() {
    WorkArea w;
    w.use(log_, {}, {false, false});
    if (w.orderCount() == 0) {
      EXPECT_EQ(createOrders(w, bag_, testing::logOrderSpecs()), CreateResult::kOk);
      return true;
    }
    EXPECT_EQ(w.orderCount(), 13);
    std::vector<std::vector<std::uint32_t>> maintained;
    for (int n = 1; n <= 13; ++n) {
      w.setOrder(n);
      maintained.push_back(walk(w));
    }
    EXPECT_EQ(createOrders(w, dir_ / "fresh", testing::logOrderSpecs()), CreateResult::kOk);
    for (int n = 1; n <= 13; ++n) {
      w.setOrder(n + 13);
      EXPECT_EQ(walk(w), maintained[n - 1]) << "order " << n << " silently differs";
    }
    return false;
  }

  ScratchFolder dir_;
  std::string log_ = dir_ / "log.dbf";
  std::string bag_ = dir_ / "log";  // the structural bag
};

TEST_F(KilledWriter, OrdersAgreeWithTheTableOrAreFoundDamaged) {
  std::mt19937 rng(2024);
  int detected = 0;
  std::uint32_t records = kRecords;
  for (int trial = 0; trial < 8; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    unsigned seed = static_cast<unsigned>(rng());
    bool shared = trial % 4 != 3;
    int started[2];
    ASSERT_EQ(::pipe(started), 0);
    pid_t pid = testing::spawn([&] { return write(seed, shared, started[1]); });
    char c = 0;
    bool writing = ::read(started[0], &c, 1) == 1;
    ::close(started[0]);
    ::close(started[1]);
    if (writing) ::usleep(rng() % 60000);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << WEXITSTATUS(status);
    if (check()) ++detected;
    WorkArea w;
    w.use(log_);
    EXPECT_GE(w.lastRec(), records);
    records = w.lastRec();
  }
  EXPECT_GT(records, kRecords);  // the writer did write
  RecordProperty("detected", detected);
}

TEST_F(KilledWriter, AKilledBatchLeavesOrdersThatAgreeOrAreFoundDamaged) {
  std::mt19937 rng(77);
  for (int trial = 0; trial < 4; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const unsigned seed = static_cast<unsigned>(rng());
    int started[2];
    ASSERT_EQ(::pipe(started), 0);
    pid_t pid = testing::spawn([&] { return write(seed, true, started[1], true); });
    char c = 0;
    if (::read(started[0], &c, 1) == 1) ::usleep(rng() % 60000);
    ::close(started[0]);
    ::close(started[1]);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << WEXITSTATUS(status);
    check();
  }
}

TEST_F(KilledWriter, ALiveWritersChangeIsNoDamageADeadOnesIs) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t pid = testing::spawn([&] {
    WorkArea w;
    w.use(log_, {}, {true, false});
    w.append();  // in the table, not yet in the orders
    w.fieldPut("CALLSIGN", "OH2LIVE");
    char c = 1;
    if (::write(ready[1], &c, 1) != 1) return 5;
    for (;;) ::pause();
  });
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  {
    WorkArea reader;
    reader.use(log_, {}, {true, true});
    EXPECT_EQ(reader.orderCount(), 13);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  WorkArea after;
  after.use(log_, {}, {true, true});
  EXPECT_EQ(after.orderCount(), 0);  // the bag is left out as damaged
  EXPECT_EQ(after.lastRec(), kRecords + 1);
  ::close(ready[0]);
  ::close(ready[1]);
}

// A process maps each bag's counter page once, for as long as any of its opens of the bag lives.
// The mapping must not hold on to the open a writer took its slot lock on: the lock would outlive
// that writer's close, and a killed writer's would outlive the process while its memory is torn
// down (the next open then took its mark for a live writer's, and the orders stayed wrong).
TEST_F(KilledWriter, AWritersSlotLockEndsWithItsOpen) {
  auto writer = std::make_unique<WorkArea>();
  writer->use(log_, {}, {true, false});  // the process's first open of the bag
  WorkArea keeper;
  keeper.use(log_, {}, {true, true});
  writer->goTo(1);
  writer->fieldPut("CALLSIGN", "OH2SLOT");
  writer->goTo(0);  // marked: its slot claimed
  writer->commit();
  writer.reset();
  const int fd = ::open((bag_ + ".cdx").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  struct flock slots {};
  slots.l_type = F_WRLCK;
  slots.l_whence = SEEK_SET;
  slots.l_start = cdx::kChangeSlotLockBase;
  slots.l_len = cdx::kChangeSlots;
  ASSERT_EQ(::fcntl(fd, F_OFD_GETLK, &slots), 0);
  EXPECT_EQ(slots.l_type, F_UNLCK) << "a closed writer's slot is still locked";
  ::close(fd);
}

}  // namespace
}  // namespace table
