// Several positioned reads in one call: what is read is the file's, and a read the file cannot
// serve whole (past its end) is left undone without spoiling the others.
#include "internal/batch_read.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/table/tests/table_fixture.h"

namespace table {
namespace {

using os::testing::ScratchFolder;

TEST(BatchRead, ReadsWhatTheFileHoldsAndLeavesWhatItLacksUndone) {
  ScratchFolder dir;
  const std::string path = dir / "bytes";
  std::string bytes(20000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i * 7 % 26);
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
  struct Want {
    off_t offset;
    std::size_t size;
    bool whole;
  };
  // The first waits for the disk; the others are served by the file cache, which holds the
  // file just written.
  const std::vector<Want> wants = {{9000, 496, true},   {0, 496, true},      {19504, 496, true},
                                   {19800, 496, false}, {20000, 496, false}, {4000, 4096, true}};
  std::vector<std::string> into(wants.size());
  std::vector<BatchedRead> reads;
  for (std::size_t i = 0; i < wants.size(); ++i) {
    into[i].assign(wants[i].size, '#');
    reads.push_back({.into = into[i].data(), .bytes = wants[i].size, .offset = wants[i].offset});
  }
  const std::size_t made = readBatch(fd, reads.data(), reads.size());
  ::close(fd);
  if (made == 0) GTEST_SKIP() << "no batched reads on this system";
  ASSERT_EQ(made, reads.size());
  for (std::size_t i = 0; i < wants.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(reads[i].done, wants[i].whole);
    if (wants[i].whole) {
      EXPECT_EQ(into[i], bytes.substr(static_cast<std::size_t>(wants[i].offset), wants[i].size));
    }
  }
}

// A forked child has none of its parent's kernel contexts: its batches are read all the same.
TEST(BatchRead, AForkedChildReadsInBatchesToo) {
  ScratchFolder dir;
  const std::string path = dir / "bytes";
  const std::string bytes(8192, 'x');
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
  auto batch = [fd] {
    std::string a(100, '-'), b(100, '-');
    BatchedRead reads[] = {{.into = a.data(), .bytes = a.size(), .offset = 0},
                           {.into = b.data(), .bytes = b.size(), .offset = 5000}};
    return readBatch(fd, reads, 2) == 2 && reads[0].done && reads[1].done &&
           a == std::string(100, 'x') && b == a;
  };
  if (!batch()) {
    ::close(fd);
    GTEST_SKIP() << "no batched reads on this system";
  }
  const pid_t child = testing::spawn([&] { return batch() ? 0 : 1; });
  EXPECT_EQ(testing::exitCode(child), 0);
  EXPECT_TRUE(batch());
  ::close(fd);
}

}  // namespace
}  // namespace table
