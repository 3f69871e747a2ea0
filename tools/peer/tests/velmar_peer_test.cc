// The peer tool as a second process: it serves what this process asks, and asks what this
// process serves.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ipc/automation_peer.h"
#include "platform/ipc/dde_client.h"
#include "platform/ipc/dde_server.h"
#include "platform/ipc/hub.h"
#include "platform/ipc/testing/dde_fixture.h"
#include "platform/ipc/testing/fake_programs.h"
#include "platform/os/testing/time_scale.h"

namespace {

using namespace std::chrono_literals;

// The tool started with `args`, its standard output on a pipe.
class Tool {
 public:
  // Starts the tool directly, without a shell, with VELMAR_PEER as both the program and argv[0].
  // Descriptor 1 of the child becomes the pipe's write end, and this process keeps the read end in
  // out_.
  explicit Tool(std::vector<std::string> args) {
    args.insert(args.begin(), VELMAR_PEER);
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    EXPECT_EQ(posix_spawn(&pid_, VELMAR_PEER, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end, reads from the pipe would never see end of file after
    // the tool ends.
    close(fds[1]);
    out_ = fds[0];
  }
  // A status_ below 0 means finish() has not collected the child, either because it was not called
  // or because it ran out of time. The child is then killed and reaped here, so no test leaves a
  // process behind.
  ~Tool() {
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(out_);
  }

  // The next line of output, waiting at most five seconds (scaled); "" when none came.
  std::string line() {
    // One deadline covers all the reads for this line, so output arriving in small pieces does not
    // extend the wait.
    const auto deadline = os::testing::deadlineIn(5s);
    for (;;) {
      if (auto nl = text_.find('\n'); nl != std::string::npos) {
        std::string l = text_.substr(0, nl);
        // Text after the newline stays in text_ for the next call or for rest().
        text_.erase(0, nl + 1);
        return l;
      }
      if (!readSome(deadline)) return {};
    }
  }

  // Serves this process's conversations until the tool ends (at most ten seconds, scaled); its
  // exit status, -1 when it had to be killed.
  int finish() {
    const auto deadline = os::testing::deadlineIn(10s);
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) return -1;
      // The tool may be waiting for an answer from a server in this process, so a plain blocking
      // waitpid could leave both sides waiting for each other.
      ipc::pumpFor(10ms);
    }
    // A death by signal is told as 128 plus the signal number, as shells do: SIGKILL (9) gives
    // 137.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // The tool has ended, so what it printed is already in the pipe; a deadline of now collects it
    // without waiting.
    while (readSome(std::chrono::steady_clock::now())) {
    }
    return status_;
  }
  void terminate() { kill(pid_, SIGTERM); }
  const std::string& rest() const { return text_; }

 private:
  bool readSome(std::chrono::steady_clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd p{out_, POLLIN, 0};
    // A passed deadline gives a negative remainder, which poll would take as no time limit;
    // clamped to 0 it only checks what is ready.
    if (poll(&p, 1, int(std::max<long long>(left.count(), 0))) <= 0) return false;
    char buf[4096];
    ssize_t n = read(out_, buf, sizeof buf);
    if (n <= 0) return false;
    text_.append(buf, std::size_t(n));
    return true;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  int status_ = -1;
  std::string text_;
};

// The tool as server: the "serving" line is awaited first, because it is printed only once the
// service is registered and a client can connect. After SIGTERM the tool must leave its loop
// normally, giving status 0 and removing its socket file.
TEST(VelmarPeerTest, ServesAServiceToThisProcess) {
  ipc::testing::RuntimeFolder runtime;
  Tool tool({"serve", "VELMAR32", "VXPACKET", "PACKET=idle"});
  ASSERT_EQ(tool.line(), "serving VELMAR32");

  ipc::DdeClient client("VELMAR32");
  ASSERT_TRUE(client.connect("VXPACKET"));
  EXPECT_EQ(client.request("VXPACKET", "PACKET"), "idle");
  ASSERT_TRUE(client.poke("VXPACKET", "PACKET", "DX de A: 14025.0 DL1ABC cq 1200Z"));
  EXPECT_EQ(tool.line(), "poke VXPACKET PACKET DX de A: 14025.0 DL1ABC cq 1200Z");
  EXPECT_FALSE(client.connect("Winrotor_data"));
  EXPECT_EQ(client.lastError(), 2);

  tool.terminate();
  EXPECT_EQ(tool.finish(), 0);
  EXPECT_FALSE(std::filesystem::exists(runtime.path() / "velmar-dde/velmar32.sock"));
}

// Gives "123" for whatever item is asked, so the test below checks the way of the request and not
// a lookup.
class Bearing : public ipc::DdeServer {
 public:
  Bearing() : DdeServer("VELMAR32") { addTopic("Winrotor_data"); }
  std::string dataRequest(const std::string&, const std::string&) override { return "123"; }
};

TEST(VelmarPeerTest, AsksWhatThisProcessServes) {
  ipc::testing::RuntimeFolder runtime;
  Bearing bearing;
  ipc::AutomationService map("vb5VELMAP.VELMAP", [] {
    return std::make_unique<ipc::testing::FakeMap>(ipc::testing::FakeMapScript{0, {"drawmap:"}});
  });

  Tool request({"request", "VELMAR32", "Winrotor_data", "wrotor_az"});
  EXPECT_EQ(request.finish(), 0);
  EXPECT_EQ(request.rest(), "123\n");

  // The ProgID is written in other letter case than the one served, and must still be found.
  Tool call({"call", "VB5VELMAP.VELMAP", "Action", "sGetVer"});
  EXPECT_EQ(call.finish(), 0);
  // The tool prints the arguments as the call left them, then the result: the first line is the
  // argument, "n0" the return value.
  EXPECT_EQ(call.rest(), "sOK GetVer\nn0\n");

  // Failures are told by the exit status.
  EXPECT_EQ(Tool({"request", "ARSWIN", "RCI", "AZIMUTH"}).finish(), 1);
  EXPECT_EQ(Tool({"call", "vb5VELMAP.VELMAP", "Action", "sdrawmap: 1, 2, 3, 4, 0 "}).finish(), 1);
  EXPECT_EQ(Tool({"get", "No.Such", "Ready"}).finish(), 1);
  // Too few words for poke: refused as wrong usage before a connection is tried.
  EXPECT_EQ(Tool({"poke", "VELMAR32"}).finish(), 2);
}

}  // namespace
