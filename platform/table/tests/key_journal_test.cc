// The key journal: what it answers after complete and broken runs of writes.
#include "internal/key_journal.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "platform/os/testing/scratch_folder.h"
#include "platform/os/testing/time_scale.h"
#include "platform/os/unique_fd.h"

namespace table::cdx {
namespace {

TEST(KeyJournal, AnswersOnlyForRangesItCovers) {
  os::testing::ScratchFolder dir;
  std::ofstream(dir / "bag.cdx") << "x";
  os::UniqueFd fd(::open((dir / "bag.cdx").c_str(), O_RDONLY | O_CLOEXEC));
  auto a = KeyJournal::open(fd.get());
  auto b = KeyJournal::open(fd.get());  // another holder sees the same entries
  ASSERT_TRUE(a && b);
  auto since = [&](std::uint32_t from, std::uint32_t now) {
    std::vector<std::uint32_t> r;
    if (!b->changedSince(from, now, &r)) return std::vector<std::uint32_t>{0xFFFFFFFF};
    std::sort(r.begin(), r.end());
    return r;
  };
  using V = std::vector<std::uint32_t>;
  const V none{0xFFFFFFFF};
  a->record(7, 8, 100);
  a->record(8, 9, 200);
  a->record(9, 10, 100);
  EXPECT_EQ(since(7, 10), (V{100, 100, 200}));
  EXPECT_EQ(since(8, 10), (V{100, 200}));
  EXPECT_EQ(since(10, 10), V{});
  EXPECT_EQ(since(6, 10), none);  // before the journal began
  EXPECT_EQ(since(8, 11), none);  // a write it did not see
  a->record(10, 11, 100);         // a batch's hold: one write of many records
  a->record(10, 11, 400);
  EXPECT_EQ(since(9, 11), (V{100, 100, 400}));
  a->record(13, 14, 300);  // after a gap it starts over
  EXPECT_EQ(since(13, 14), V{300});
  EXPECT_EQ(since(9, 14), none);
  for (std::uint32_t c = 14; c < 14 + 9000; ++c) a->record(c, c + 1, c);  // beyond its capacity
  EXPECT_EQ(since(13, 9014), none);
  EXPECT_EQ(since(9012, 9014), (V{9012, 9013}));
}

TEST(KeyJournal, APeekWithoutTheLockSeesEveryCompletedWriteNewestFirst) {
  os::testing::ScratchFolder dir;
  std::ofstream(dir / "bag.cdx") << "x";
  os::UniqueFd fd(::open((dir / "bag.cdx").c_str(), O_RDONLY | O_CLOEXEC));
  auto a = KeyJournal::open(fd.get());
  auto b = KeyJournal::open(fd.get());
  ASSERT_TRUE(a && b);
  using C = std::vector<KeyJournal::Change>;
  auto peek = [&](std::uint32_t from) {
    C r;
    b->peekSince(from, &r);
    return r;
  };
  a->record(7, 8, 100);
  a->record(8, 9, 200);
  a->recordAll(9, 10, std::vector<std::uint32_t>{300, 400}.data(), 2);
  EXPECT_EQ(peek(7), (C{{10, 400}, {10, 300}, {9, 200}, {8, 100}}));
  EXPECT_EQ(peek(9), (C{{10, 400}, {10, 300}}));
  EXPECT_EQ(peek(10), C{});
  C exact;
  ASSERT_TRUE(b->changesSince(8, 10, &exact));
  EXPECT_EQ(exact, peek(8));
  for (std::uint32_t c = 10; c < 10 + 9000; ++c) a->record(c, c + 1, c);  // past its capacity
  EXPECT_EQ(peek(0).size(), 8192u);                                       // only what it keeps
}

// Its shared memory lasts while a holder maps it: a day of opened and removed index files keeps
// none of it afterwards.
TEST(KeyJournal, TheLastHolderToLetGoRemovesItsSharedMemory) {
  os::testing::ScratchFolder dir;
  std::ofstream(dir / "bag.cdx") << "x";
  os::UniqueFd fd(::open((dir / "bag.cdx").c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st;
  ASSERT_EQ(::fstat(fd.get(), &st), 0);
  char path[128];
  std::snprintf(path, sizeof path, "/dev/shm/velmar-keys-%u-%llx-%llx",
                static_cast<unsigned>(::getuid()), static_cast<unsigned long long>(st.st_dev),
                static_cast<unsigned long long>(st.st_ino));
  auto exists = [&] { return ::access(path, F_OK) == 0; };
  // A holder of the journal of a removed file whose inode the new file took (another test
  // program, or an index an earlier test of this one left open) keeps that memory: nothing this
  // test could see removed.
  if (exists()) GTEST_SKIP() << path << " is held already";
  auto a = KeyJournal::open(fd.get());
  auto b = KeyJournal::open(fd.get());
  ASSERT_TRUE(a && b && exists());
  a->record(7, 8, 100);
  const pid_t child = ::fork();
  if (child == 0) {
    a.reset();  // a forked child letting its copy go leaves it to its parent
    b.reset();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  a.reset();
  ASSERT_TRUE(exists());
  std::vector<std::uint32_t> seen;
  EXPECT_TRUE(b->changedSince(7, 8, &seen));
  EXPECT_EQ(seen, std::vector<std::uint32_t>{100});
  b.reset();
  EXPECT_FALSE(exists());
  auto again = KeyJournal::open(fd.get());  // made anew: it covers nothing from before
  ASSERT_TRUE(again && exists());
  seen.clear();
  EXPECT_FALSE(again->changedSince(7, 8, &seen));
  again.reset();
  EXPECT_FALSE(exists());
}

TEST(KeyJournal, JournalsLeftByKilledHoldersAreRemovedAndHeldOnesKept) {
  os::testing::ScratchFolder dir;
  auto bag = [&](const char* file) {
    std::ofstream(dir / file) << "x";
    return os::UniqueFd(::open((dir / file).c_str(), O_RDONLY | O_CLOEXEC));
  };
  auto exists = [](const os::UniqueFd& fd, const char* kind) {
    struct stat st;
    EXPECT_EQ(::fstat(fd.get(), &st), 0);
    char path[128];
    std::snprintf(path, sizeof path, "/dev/shm/velmar-%s-%u-%llx-%llx", kind,
                  static_cast<unsigned>(::getuid()), static_cast<unsigned long long>(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    return ::access(path, F_OK) == 0;
  };
  const os::UniqueFd killed = bag("killed.cdx"), kept = bag("held.cdx");
  auto held = KeyJournal::open(kept.get(), "pages");
  const pid_t child = ::fork();
  if (child == 0) {  // a holder killed before it lets go
    const bool opened = KeyJournal::open(killed.get()).release() &&
                        KeyJournal::open(killed.get(), "pages").release();
    ::_exit(opened ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_EQ(status, 0);
  // The killed holder's two were made (another program's sweep may already have taken them).
  ASSERT_TRUE(held && exists(kept, "pages"));
  // Another program's sweep may hold one of them locked while it removes it: swept again until
  // both are gone, or the deadline.
  const auto deadline = os::testing::deadlineIn(std::chrono::seconds(10));
  KeyJournal::removeUnheld();
  while ((exists(killed, "keys") || exists(killed, "pages")) &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    KeyJournal::removeUnheld();
  }
  EXPECT_FALSE(exists(killed, "keys"));
  EXPECT_FALSE(exists(killed, "pages"));
  EXPECT_TRUE(exists(kept, "pages"));
  held->record(1, 2, 5);  // the held one still works
  std::vector<std::uint32_t> seen;
  EXPECT_TRUE(held->changedSince(1, 2, &seen));
}

}  // namespace
}  // namespace table::cdx
