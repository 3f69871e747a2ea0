#include "platform/os/single_instance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <tuple>

#include "platform/os/testing/scratch_folder.h"

namespace os {
namespace {

using Result = SingleInstance::Result;
using Stamp = std::tuple<ino_t, off_t, long, long, long, long, mode_t>;

// Everything about the folder's entries that creating, writing or replacing one would change.
std::map<std::string, Stamp> snapshot(const std::filesystem::path& folder) {
  std::map<std::string, Stamp> entries;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    struct stat st {};
    lstat(e.path().c_str(), &st);
    entries[e.path().filename().string()] = {
        st.st_ino,         st.st_size,         st.st_mtim.tv_sec, st.st_mtim.tv_nsec,
        st.st_ctim.tv_sec, st.st_ctim.tv_nsec, st.st_mode};
  }
  return entries;
}

// Runs a second copy in a child process; its exit code tells what acquire() answered.
int secondCopy(const std::string& folder) {
  pid_t pid = fork();
  if (pid == 0) {
    SingleInstance second(folder, "velmar");
    Result r = second.acquire();
    _exit(r == Result::kOtherRunning ? (second.raiseSent() ? 0 : 2) : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SingleInstance, SecondCopyRefusedTouchesNothingAndRaisesTheFirst) {
  testing::ScratchFolder tmp;
  SingleInstance first(tmp.path().string(), "velmar");
  ASSERT_EQ(first.acquire(), Result::kFirst);
  int raised = 0;
  first.setRaiseHandler([&] { ++raised; });
  EXPECT_EQ(first.pollRequests(), 0);

  auto before = snapshot(tmp.path());
  EXPECT_EQ(before.size(), 2u);  // the lock file and the socket
  EXPECT_EQ(secondCopy(tmp.path().string()), 0);
  EXPECT_EQ(snapshot(tmp.path()), before);
  EXPECT_EQ(first.pollRequests(), 1);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(first.pollRequests(), 0);

  for (const auto& [name, stamp] : before) EXPECT_EQ(std::get<6>(stamp) & 0777, 0600u) << name;
}

TEST(SingleInstance, LockIsFreeAgainWhenTheFirstEnds) {
  testing::ScratchFolder tmp;
  {
    SingleInstance first(tmp.path().string(), "velmar");
    ASSERT_EQ(first.acquire(), Result::kFirst);
  }
  SingleInstance next(tmp.path().string(), "velmar");
  EXPECT_EQ(next.acquire(), Result::kFirst);
  EXPECT_EQ(secondCopy(tmp.path().string()), 0);
  EXPECT_EQ(next.pollRequests(), 1);
}

TEST(SingleInstance, MissingFolderFails) {
  testing::ScratchFolder tmp;
  SingleInstance s(tmp / "missing", "velmar");
  EXPECT_EQ(s.acquire(), Result::kFailed);
  EXPECT_EQ(s.error(), ENOENT);
  EXPECT_EQ(s.requestFd(), -1);
}

}  // namespace
}  // namespace os
