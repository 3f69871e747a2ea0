// A file mapped in memory: a copy gives the file's bytes, and fails, with no signal reaching the
// program, where the file shrank under the view; a bus error that is no copy's still reaches
// whoever handled it before, or ends the program as it would have.
#include "internal/mapped_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/table/tests/table_fixture.h"

namespace table {
namespace {

using os::testing::ScratchFolder;

TEST(MappedFile, CopiesWhatTheFileHoldsAndFailsWhereItShrank) {
  ScratchFolder dir;
  const std::string path = dir / "bytes";
  const auto page = static_cast<off_t>(::sysconf(_SC_PAGESIZE));
  std::string bytes(static_cast<std::size_t>(4 * page), '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i * 7 % 26);
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
  MappedFile view;
  ASSERT_TRUE(view.map(fd, bytes.size() + static_cast<std::size_t>(page)));
  // Another descriptor cuts the file to a page and a half.
  ASSERT_EQ(::truncate(path.c_str(), page + page / 2), 0);
  struct Case {
    off_t offset;
    std::size_t size;
    bool copied;
  };
  for (const Case c :
       {Case{10, 100, true}, Case{page - 50, 100, true}, Case{2 * page + 10, 100, false},
        Case{2 * page - 50, 100, false}, Case{4 * page + 10, 100, false}, Case{20, 200, true}}) {
    SCOPED_TRACE(std::to_string(c.offset) + "+" + std::to_string(c.size));
    ASSERT_TRUE(view.covers(c.offset, c.size));
    view.prefetch(c.offset, c.size);  // never faults, in the file or not
    std::string out(c.size, '?');
    EXPECT_EQ(view.copy(out.data(), c.offset, c.size), c.copied);
    if (c.copied) {
      EXPECT_EQ(out, bytes.substr(static_cast<std::size_t>(c.offset), c.size));
    }
  }
  ::close(fd);
}

// A view made, so that its handling of bus errors is in place.
void mapSomething() {
  ScratchFolder dir;
  const std::string path = dir / "bytes";
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  MappedFile view;
  if (fd < 0 || ::write(fd, "x", 1) != 1 || !view.map(fd, 4096)) ::_exit(1);
}

void exitSeven(int, siginfo_t*, void*) {
  ::_exit(7);
}

// A handler of the program's own, then a view, then a bus error sent.
void raiseWithOwnHandler() {
  struct sigaction own {};
  own.sa_flags = SA_SIGINFO;
  own.sa_sigaction = exitSeven;
  ::sigaction(SIGBUS, &own, nullptr);
  mapSomething();
  ::raise(SIGBUS);
  ::_exit(0);
}

void raiseWithNoHandler() {
  mapSomething();
  ::raise(SIGBUS);
  ::_exit(0);
}

// Each in a process of its own, where the view's handling comes after what the case set.
TEST(MappedFileDeathTest, ABusErrorNoCopyMadeReachesTheHandlingBefore) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(raiseWithOwnHandler(), ::testing::ExitedWithCode(7), "");
  EXPECT_EXIT(raiseWithNoHandler(), ::testing::KilledBySignal(SIGBUS), "");
}

}  // namespace
}  // namespace table
