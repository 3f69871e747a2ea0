// Two processes on one table: exclusivity, record locks, crash safety and concurrent appends.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/os/file_ops.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/tests/table_fixture.h"
#include "platform/table/work_area.h"
#include "platform/xbase/error.h"

namespace table {
namespace {

using testing::ScratchFolder;

using testing::exitCode;
using testing::spawn;

// A pipe for "ready" signals from a child.
struct Signal {
  // The pipe must exist before the child is spawned, so that both processes hold the same two
  // ends.
  Signal() { EXPECT_EQ(pipe(fds), 0); }
  ~Signal() {
    close(fds[0]);
    close(fds[1]);
  }
  // The four bytes go out in one piece, since a pipe never splits so small a write. The odd cast
  // only quiets the warning about an ignored result.
  void send(std::uint32_t value = 1) { (void)!write(fds[1], &value, sizeof value); }
  // Blocks while the pipe is empty. On a descriptor set to O_NONBLOCK an empty pipe gives -1,
  // which does not equal the size, so the result is false.
  bool receive(std::uint32_t& value) { return read(fds[0], &value, sizeof value) == sizeof value; }
  int fds[2];
};

class ProcessTest : public ::testing::Test {
 protected:
  ProcessTest() : path(dir / "log.dbf") { EXPECT_TRUE(createTable(path, testing::logLayout())); }
  // Declared before path, because members are built in this order and path is made from dir.
  ScratchFolder dir;
  std::string path;
};

TEST_F(ProcessTest, ExclusiveOpensAndErasesConflictAcrossProcesses) {
  {
    WorkArea x;
    x.use(path, {}, {false, false});
    // The child reports through its exit code, as a failed expectation there would not reach the
    // parent's test result.
    pid_t child = spawn([&] {
      WorkArea w;
      xbase::Error error;
      bool refused = !w.tryUse(path, "W", {true, false}, &error) && error.osCode == 32;
      return refused && os::deleteFile(path) == 32 ? 0 : 1;
    });
    EXPECT_EQ(exitCode(child), 0);
  }
  Signal ready, done;
  pid_t holder = spawn([&] {
    WorkArea w;
    w.use(path);
    ready.send();
    std::uint32_t v;
    // Waiting here keeps the table open in the child while the parent tries its exclusive open and
    // its delete.
    done.receive(v);
    return 0;
  });
  std::uint32_t v;
  ASSERT_TRUE(ready.receive(v));
  WorkArea x;
  xbase::Error error;
  EXPECT_FALSE(x.tryUse(path, {}, {false, false}, &error));
  EXPECT_EQ(os::deleteFile(path), 32);
  done.send();
  // Reaping the holder comes before the next open, which can succeed only once that process has
  // let go of the table.
  EXPECT_EQ(exitCode(holder), 0);
  EXPECT_TRUE(x.tryUse(path, {}, {false, false}, &error));  // the dead holder's locks are gone
}

TEST_F(ProcessTest, RecordLocksHoldAcrossProcesses) {
  {
    WorkArea w;
    w.use(path);
    w.append();
    w.append();
  }
  Signal ready, done;
  pid_t holder = spawn([&] {
    WorkArea w;
    w.use(path);
    if (!w.rlock(1)) return 1;
    w.fieldPut("CALLSIGN", "CHILD");
    w.commit();
    ready.send();
    std::uint32_t v;
    done.receive(v);
    return 0;
  });
  std::uint32_t v;
  ASSERT_TRUE(ready.receive(v));
  WorkArea w;
  w.use(path);
  w.goTo(1);
  EXPECT_FALSE(w.rlock(1));
  // One record held elsewhere is enough to refuse the lock on the whole table, while record 2 can
  // still be locked on its own.
  EXPECT_FALSE(w.flock());
  EXPECT_THROW(w.fieldPut("CALLSIGN", "PARENT"), xbase::RuntimeError);
  EXPECT_TRUE(w.rlock(2));
  done.send();
  EXPECT_EQ(exitCode(holder), 0);
  EXPECT_TRUE(w.rlock(1));
  // Character fields come back padded to their width: five letters and five blanks for a field of
  // ten.
  EXPECT_EQ(w.fieldGet("CALLSIGN"), xbase::Value("CHILD     "));
}

TEST_F(ProcessTest, KilledWriterLosesNoCommittedRecord) {
  Signal committed;
  pid_t writer = spawn([&] {
    WorkArea w;
    w.use(path);
    for (std::uint32_t i = 1;; ++i) {
      w.append();
      w.fieldPut("QSONBR", static_cast<int>(i));
      w.fieldPut("CALLSIGN", "DL" + std::to_string(i));
      w.commit();
      // Sent only after the commit, so each number the parent receives vouches for a record
      // already committed.
      committed.send(i);
    }
    return 0;
  });
  std::uint32_t last = 0;
  while (last < 300 && committed.receive(last)) {
  }
  kill(writer, SIGKILL);
  exitCode(writer);
  while (true) {  // commits reported before the kill landed
    // The parent holds a write end itself, so an empty pipe would never report end of file and a
    // blocking read would wait forever. The writer is reaped by now, so what is left in the pipe
    // is final.
    fcntl(committed.fds[0], F_SETFL, O_NONBLOCK);
    std::uint32_t v;
    if (!committed.receive(v)) break;
    last = v;
  }

  WorkArea w;
  w.use(path, {}, {false, false});
  std::uint32_t count = w.lastRec();
  EXPECT_GE(count, last);
  // With 305 as the last number received, the table may hold 305 or 306 records: the kill can land
  // after the next append, or between a commit and its send.
  EXPECT_LE(count, last + 1);  // at most the record being filled when it died
  for (std::uint32_t r = 1; r <= last; ++r) {
    w.goTo(r);
    // The table began empty and the writer stored its counter from 1, so record r must hold r.
    ASSERT_EQ(w.fieldGet("QSONBR").asNumber(), r);
  }
  ASSERT_TRUE(w.append());
  EXPECT_EQ(w.recNo(), count + 1);
  w.close();
  // Header, 59 field descriptors of 32 bytes, a terminator, the records of 496 bytes and an end
  // mark. For count 300 that is 1921 + 301 * 496 + 1 = 151218, so a leftover partial record would
  // show in the size.
  EXPECT_EQ(std::filesystem::file_size(path), 32u + 59 * 32 + 1 + (count + 1) * 496u + 1);
}

TEST_F(ProcessTest, TwoProcessesAppendingLoseNothing) {
  constexpr int kEach = 10000;
  auto appender = [&](int base) {
    return spawn([&, base] {
      WorkArea w;
      w.use(path);
      for (int i = 0; i < kEach; ++i) {
        if (!w.append()) return 1;
        w.fieldPut("QSONBR", base + i);
      }
      return w.commit() ? 0 : 2;
    });
  };
  // The two ranges, 100000 to 109999 and 200000 to 209999, do not overlap, so every record has a
  // number of its own.
  pid_t a = appender(100000), b = appender(200000);
  EXPECT_EQ(exitCode(a), 0);
  EXPECT_EQ(exitCode(b), 0);
  WorkArea w;
  w.use(path);
  EXPECT_EQ(w.lastRec(), 2u * kEach);
  std::set<int> seen;
  for (w.goTop(); !w.eof(); w.skip())
    seen.insert(static_cast<int>(w.fieldGet("QSONBR").asNumber()));
  // The record count alone would miss one append overwriting another's data; a repeated or lost
  // number makes the set smaller than 20000.
  EXPECT_EQ(seen.size(), 2u * kEach);
}

// A change of fields no order holds, committed by another process, is seen by the next seek, skip
// and record move, though this process had the record cached.
TEST_F(ProcessTest, AnotherProcessesRecordChangeIsSeenAtTheNextPositioning) {
  {
    WorkArea w;
    w.use(path, {}, {false, false});
    // No bag is named, and the later opens select log1 without attaching an index first.
    ASSERT_EQ(createOrders(w, {}, {{"log1", "CALLSIGN"}}), CreateResult::kOk);
    for (const char* call : {"DL1AAA", "DL2BBB", "DL3CCC"}) {
      w.append();
      w.fieldPut("CALLSIGN", xbase::Value(call));
      w.fieldPut("MODE", xbase::Value("CW"));
    }
    ASSERT_TRUE(w.commit());
  }
  WorkArea w;
  w.use(path);
  ASSERT_TRUE(w.setOrder("log1"));
  auto modeAt = [&](const char* call) {
    EXPECT_TRUE(w.seek(xbase::Value(call)));
    return w.fieldGet("MODE");
  };
  // This read brings the old value into this process before the writers run; without it the rounds
  // would not test a stale copy.
  ASSERT_EQ(modeAt("DL2BBB"), xbase::Value("CW      "));
  // Each round writes a different mode, so a copy left from the round before fails too: round 1
  // wants FT8 where a stale record still says SSB.
  for (int round = 0; round < 3; ++round) {
    const std::string mode = round == 0 ? "SSB" : round == 1 ? "FT8" : "RTTY";
    pid_t writer = spawn([&] {
      WorkArea o;
      o.use(path);
      o.setOrder("log1");
      if (!o.seek(xbase::Value("DL2BBB")) || !o.rlock(o.recNo())) return 1;
      o.fieldPut("MODE", xbase::Value(mode));
      return o.commit() ? 0 : 2;
    });
    ASSERT_EQ(exitCode(writer), 0);
    const xbase::Value want(mode + std::string(8 - mode.size(), ' '));
    switch (round) {
      case 0:
        EXPECT_EQ(modeAt("DL2BBB"), want);
        break;
      case 1:
        // Starts from the neighbour, so that the changed record is reached by the skip and not by
        // a seek.
        ASSERT_TRUE(w.seek(xbase::Value("DL1AAA")));
        w.skip(1);
        EXPECT_EQ(w.fieldGet("MODE"), want);
        break;
      default:
        // The area already stands on record 2 after the previous round, so a move to the same
        // record must also fetch it anew.
        w.goTo(2);
        EXPECT_EQ(w.fieldGet("MODE"), want);
    }
  }
}

// A walk in an order reads the records of its next steps early: one another process changes
// after that read is seen all the same when the walk reaches it.
TEST_F(ProcessTest, ARecordAnotherProcessChangesAheadOfAWalkIsSeenWhenTheWalkReachesIt) {
  {
    WorkArea w;
    w.use(path, {}, {false, false});
    std::uint32_t state = 5;
    for (int r = 0; r < 400; ++r) {  // callsigns in no record order: each step reads afar
      w.append();
      w.fieldPut("CALLSIGN", xbase::Value(testing::scatteredCall(state)));
      w.fieldPut("MODE", xbase::Value("CW"));
    }
    ASSERT_EQ(createOrders(w, {}, {{"log1", "CALLSIGN"}}), CreateResult::kOk);
    ASSERT_TRUE(w.commit());
  }
  WorkArea w;
  w.use(path);
  ASSERT_TRUE(w.setOrder("log1"));
  const std::vector<std::uint32_t> order = testing::walk(w);
  w.goTop();
  // Index in order of the record the area stands on; it has to advance with every skip. A round
  // moves 33 places, so the targets are order[32], order[65] and order[98].
  std::size_t at = 0;
  for (const std::string mode : {"SSB", "FT8", "RTTY"}) {
    for (int i = 0; i < 30; ++i, ++at) {
      ASSERT_EQ(w.fieldGet("MODE"), xbase::Value("CW      "));
      w.skip(1);
    }
    ASSERT_EQ(w.fieldGet("MODE"), xbase::Value("CW      "));
    // Two steps ahead, so the walk first passes an unchanged record and then meets the changed
    // one, which it may have read before the write.
    const std::uint32_t target = order[at + 2];
    pid_t writer = spawn([&] {
      WorkArea o;
      o.use(path);
      o.goTo(target);
      if (!o.rlock(target)) return 1;
      o.fieldPut("MODE", xbase::Value(mode));
      return o.commit() ? 0 : 2;
    });
    ASSERT_EQ(exitCode(writer), 0);
    w.skip(1);
    ASSERT_EQ(w.fieldGet("MODE"), xbase::Value("CW      "));
    w.skip(1);
    at += 2;
    ASSERT_EQ(w.recNo(), target);
    EXPECT_EQ(w.fieldGet("MODE"), xbase::Value(mode + std::string(8 - mode.size(), ' ')));
    // Steps off the changed record, since the next round begins by expecting the old mode.
    w.skip(1);
    ++at;
  }
}

}  // namespace
}  // namespace table
