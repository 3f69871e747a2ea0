/*
 * Checks how other programs are started, which Windows result codes a failed start yields, and how
 * IdleWait decides that a started program is ready. The start tests run real programs in temporary
 * folders. The IdleWait tests start real processes too, but take the time from a fixed clock, so
 * their periods of up to 15 seconds pass at once.
 */
#include "platform/os/process.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/os/testing/scratch_folder.h"
#include "platform/xbase/clock.h"

namespace os {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A set makes the comparison independent of the order in which the directory is read, which is
// unspecified.
std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

TEST(Process, ArgumentsArriveIntactInTheProgramsFolderWithoutAShell) {
  testing::ScratchFolder tmp;
  fs::path bin = tmp.path() / "x y";
  fs::create_directory(bin);
  // touch creates one file per argument in its working folder, so the files show the argv.
  fs::create_symlink("/usr/bin/touch", bin / "prog");
  // Without a shell the semicolon is plain text and sticks to the quoted part before it: the
  // arguments are -a, "b c;", rm and x. touch takes -a as an option and creates the other three as
  // files.
  Process p = startCommandLine("\"" + (bin / "prog").string() + "\" -a \"b c\"; rm x");
  ASSERT_TRUE(p.started()) << p.startError();
  EXPECT_EQ(p.wait(), 0);
  EXPECT_EQ(namesIn(bin), (std::set<std::string>{"b c;", "prog", "rm", "x"}));
  // No file appeared next to the program's folder, so that folder was the working folder.
  EXPECT_EQ(namesIn(tmp.path()), std::set<std::string>{"x y"});
}

TEST(Process, ExplicitWorkingFolderAndExitStatus) {
  testing::ScratchFolder tmp;
  Process p = startProcess({"touch", "made here"}, tmp.path().string());
  ASSERT_TRUE(p.started());
  EXPECT_EQ(p.wait(), 0);
  EXPECT_TRUE(fs::exists(tmp.path() / "made here"));
  EXPECT_EQ(startProcess({"/bin/sh", "-c", "exit 7"}).wait(), 7);
  EXPECT_EQ(folderOfProgram("C:\\Programme\\Rotor\\rotor.exe"), "C:\\Programme\\Rotor");
  // The root keeps its slash, while a bare name has no folder and gives an empty string.
  EXPECT_EQ(folderOfProgram("/prog"), "/");
  EXPECT_EQ(folderOfProgram("prog"), "");
}

TEST(Process, RunCommandLineReportsWindowsResults) {
  testing::ScratchFolder tmp;
  std::ofstream(tmp / "plain.txt") << "text\n";
  std::ofstream(tmp / "garbage") << "not a program\n";
  // The execute bit gets this file past the permission check, so it fails for its contents with
  // 11; plain.txt lacks the bit and gives 5.
  fs::permissions(tmp / "garbage", fs::perms::owner_all);
  struct Case {
    std::string line;
    int result;
  };
  const Case cases[] = {
      {"", 2},
      {"\"" + (tmp / "missing") + "\"", 2},
      {"\"" + (tmp / "no folder/prog") + "\" x", 3},
      {"\"" + (tmp / "plain.txt") + "\"", 5},
      {"\"" + (tmp / "garbage") + "\"", 11},
      {"/bin/true ignored args", kRunStarted},
  };
  for (const Case& c : cases) EXPECT_EQ(runCommandLine(c.line), c.result) << c.line;
}

class IdleWaitTest : public ::testing::Test {
 protected:
  xbase::FixedClock clock_{{2024, 7, 1, 12, 0, 0}};
  // Declared after the clock it installs, so it is destroyed first and the clock outlives its use.
  xbase::ClockGuard guard_{clock_};

  // Ends the sleeping child at once and reaps it, so that no test leaves a process behind.
  static void stop(IdleWait& w) {
    kill(w.process().pid(), SIGKILL);
    w.process().wait();
  }
};

TEST_F(IdleWaitTest, IdleWhenAliveAfterTheSettleTime) {
  std::vector<IdleState> reported;
  // The settle time is 1000 ms and the limit 15000 ms; the empty fourth argument means that no
  // endpoint is asked.
  IdleWait w(startProcess({"sleep", "30"}), 1000ms, 15000ms, {},
             [&](IdleState s) { reported.push_back(s); });
  EXPECT_EQ(w.poll(), IdleState::kPending);
  clock_.advance(999ms);
  EXPECT_EQ(w.poll(), IdleState::kPending);
  // 999 ms plus 1 ms reaches the settle time exactly, and that already counts.
  clock_.advance(1ms);
  EXPECT_EQ(w.poll(), IdleState::kIdle);
  EXPECT_EQ(w.poll(), IdleState::kIdle);
  // Two polls answered kIdle, but the callback is told of the change just once.
  EXPECT_EQ(reported, std::vector<IdleState>{IdleState::kIdle});
  stop(w);
}

TEST_F(IdleWaitTest, EndpointDecidesWhenGiven) {
  bool up = false;
  IdleWait ready(startProcess({"sleep", "30"}), 1000ms, 15000ms, [&] { return up; });
  // Well past the settle time, yet still pending: with an endpoint given, being alive is not
  // enough.
  clock_.advance(5000ms);
  EXPECT_EQ(ready.poll(), IdleState::kPending);
  up = true;
  EXPECT_EQ(ready.poll(), IdleState::kIdle);
  stop(ready);

  IdleWait never(startProcess({"sleep", "30"}), 1000ms, 15000ms, [] { return false; });
  // The clock already stood at 5000 ms when this wait was created; its limit counts from its own
  // start.
  clock_.advance(15000ms);
  EXPECT_EQ(never.poll(), IdleState::kTimeout);
  stop(never);
}

TEST_F(IdleWaitTest, FailedWhenNotStartedOrEndedEarly) {
  IdleWait ended(startProcess({"true"}), 1000ms, 15000ms);
  // Waiting first makes sure the process has ended before the poll; otherwise the result would
  // depend on timing.
  ended.process().wait();
  EXPECT_EQ(ended.poll(), IdleState::kFailed);
  IdleWait missing(startProcess({"/nonexistent/prog"}), 1000ms, 15000ms);
  EXPECT_EQ(missing.poll(), IdleState::kFailed);
}

}  // namespace
}  // namespace os
