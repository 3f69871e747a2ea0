/*
 * Checks that one copy of the program at a time holds the lock in a folder, and that a refused
 * copy asks the first to come forward. Second copies run in forked children and answer through
 * their exit code, while the first copy, in the test process, collects the requests with
 * pollRequests. A second group covers ensureRuntimeFolder, which keeps or creates the private
 * folder for the lock and publishes it in XDG_RUNTIME_DIR.
 */
#include "platform/os/single_instance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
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
    // The inode number reveals a replaced file, and the change time reveals a rewrite of equal
    // size or a changed mode, even if the modification time were set back.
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
    // 0 means refused with the raise request sent, 2 refused without it, 1 any other answer. _exit
    // skips the exit handlers and buffered output that the child inherited from the test process.
    _exit(r == Result::kOtherRunning ? (second.raiseSent() ? 0 : 2) : 1);
  }
  int status = 0;
  // Once this returns the child has ended, so its request is already there and callers can poll
  // for it without waiting.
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
  // Even the times are equal, so the second copy may neither write nor truncate the lock file
  // while finding out that it is held.
  EXPECT_EQ(snapshot(tmp.path()), before);
  EXPECT_EQ(first.pollRequests(), 1);
  EXPECT_EQ(raised, 1);
  // The request was used up by the previous poll and is not reported again.
  EXPECT_EQ(first.pollRequests(), 0);

  // Element 6 of the stamp is the mode: lock file and socket are open to their owner alone.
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
  // The new holder must be a full first copy, reachable for requests and not merely owner of the
  // lock.
  EXPECT_EQ(secondCopy(tmp.path().string()), 0);
  EXPECT_EQ(next.pollRequests(), 1);
}

TEST(SingleInstance, MissingFolderFails) {
  testing::ScratchFolder tmp;
  SingleInstance s(tmp / "missing", "velmar");
  EXPECT_EQ(s.acquire(), Result::kFailed);
  EXPECT_EQ(s.error(), ENOENT);
  // Without the lock there is no request socket either, and -1 stands for that.
  EXPECT_EQ(s.requestFd(), -1);
}

// XDG_RUNTIME_DIR for one test: unset, then put back as it was.
class RuntimeFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An unset variable leaves previous_ empty, which TearDown can tell apart from one set to an
    // empty string.
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) previous_ = old;
    unsetenv("XDG_RUNTIME_DIR");
  }
  void TearDown() override {
    if (previous_)
      setenv("XDG_RUNTIME_DIR", previous_->c_str(), 1);
    else
      unsetenv("XDG_RUNTIME_DIR");
  }
  std::string runtime() const { return tmp.str() + "/velmar-runtime-" + std::to_string(geteuid()); }
  static std::string variable() {
    const char* v = std::getenv("XDG_RUNTIME_DIR");
    return v ? v : "";
  }

  testing::ScratchFolder tmp;
  std::optional<std::string> previous_;
};

TEST_F(RuntimeFolderTest, ASetVariableIsKept) {
  setenv("XDG_RUNTIME_DIR", "/run/user/4711", 1);
  // The value is returned as it stands, and no folder is made below the one passed in.
  EXPECT_EQ(ensureRuntimeFolder(tmp.str()), "/run/user/4711");
  EXPECT_FALSE(std::filesystem::exists(runtime()));
}

TEST_F(RuntimeFolderTest, WithoutOneAPrivateFolderOfTheUserIsMadeAndSet) {
  // An empty variable counts as unset. The second pass finds the folder left by the first, so
  // reuse is covered as well as creation.
  for (const char* unset : {static_cast<const char*>(""), static_cast<const char*>(nullptr)}) {
    if (unset)
      setenv("XDG_RUNTIME_DIR", unset, 1);
    else
      unsetenv("XDG_RUNTIME_DIR");
    // The mask belongs to the whole process, so it is put back straight after the call.
    const mode_t previousMask = umask(0);  // the folder is private whatever the mask
    EXPECT_EQ(ensureRuntimeFolder(tmp.str()), runtime());
    umask(previousMask);
    EXPECT_EQ(variable(), runtime());
    struct stat st {};
    ASSERT_EQ(lstat(runtime().c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, geteuid());
  }
  // The lock there is one per user: a second copy finds the first.
  SingleInstance first(SingleInstance::defaultFolder(), "velmar");
  ASSERT_EQ(first.acquire(), Result::kFirst);
  EXPECT_EQ(secondCopy(SingleInstance::defaultFolder()), 0);
}

TEST_F(RuntimeFolderTest, AFolderOpenToOthersIsClosedAndALinkRefused) {
  ASSERT_EQ(mkdir(runtime().c_str(), 0777), 0);
  // mkdir reduces its mode by the mask; chmod makes the folder really open to others.
  chmod(runtime().c_str(), 0777);
  EXPECT_EQ(ensureRuntimeFolder(tmp.str()), runtime());
  struct stat st {};
  ASSERT_EQ(lstat(runtime().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // The call above has set the variable; left in place, it would be returned as it is and the link
  // never looked at.
  unsetenv("XDG_RUNTIME_DIR");
  rmdir(runtime().c_str());
  std::filesystem::create_directory(tmp / "elsewhere");
  // The link leads to a real folder, so a check that followed links would accept it.
  ASSERT_EQ(symlink((tmp / "elsewhere").c_str(), runtime().c_str()), 0);
  EXPECT_EQ(ensureRuntimeFolder(tmp.str()), "");
  // A refusal leaves the variable unset, so no unusable path is published.
  EXPECT_EQ(variable(), "");

  // A plain file of that name is no folder either.
  unlink(runtime().c_str());
  std::FILE* f = std::fopen(runtime().c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_EQ(ensureRuntimeFolder(tmp.str()), "");
}

}  // namespace
}  // namespace os
