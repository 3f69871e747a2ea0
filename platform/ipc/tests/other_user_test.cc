// A process of another user is refused on both sides, with the folders opened up so that only
// the peer check stands in its way. Needs root to run the child as "nobody"; skipped otherwise.
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/ipc/dde_server.h"
#include "platform/ipc/frame.h"
#include "platform/ipc/hub.h"
#include "platform/ipc/peer.h"
#include "platform/ipc/runtime_folder.h"
#include "platform/ipc/testing/dde_fixture.h"

namespace ipc {
namespace {

using namespace std::chrono_literals;

class ValueServer : public DdeServer {
 public:
  ValueServer() : DdeServer("VELMAR4WIN") { addTopic("VELMAR_DATA"); }
  std::string dataRequest(const std::string&, const std::string&) override { return "14.074"; }
};

// Runs `body` in a child process as `user`; its exit status (0 = as expected), or -1.
int runAs(const passwd& user, const std::function<int()>& body) {
  pid_t child = fork();
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(user.pw_gid) != 0 || setuid(user.pw_uid) != 0)
      _exit(100);
    _exit(body());
  }
  return child;
}

// Waits for the child, serving this thread's sockets meanwhile; bounded.
int awaitChild(pid_t child) {
  auto deadline = std::chrono::steady_clock::now() + 10s;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return -1;
    }
    pumpFor(10ms);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class OtherUserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run a child as another user";
    nobody_ = getpwnam("nobody");
    if (!nobody_ || nobody_->pw_uid == 0) GTEST_SKIP() << "no unprivileged user \"nobody\"";
    uid_ = nobody_->pw_uid;
    gid_ = nobody_->pw_gid;
  }
  passwd user() const {
    passwd p{};
    p.pw_uid = uid_;
    p.pw_gid = gid_;
    return p;
  }
  const passwd* nobody_ = nullptr;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
};

TEST_F(OtherUserTest, AServerRefusesAClientOfAnotherUser) {
  testing::RuntimeFolder runtime;
  ValueServer server;
  ASSERT_TRUE(server.registered());
  std::string path = socketPath((runtime.path() / "velmar-dde").string(), "VELMAR4WIN");
  // Open the way to the socket, so only the peer check can refuse.
  ASSERT_EQ(chmod(runtime.path().c_str(), 0711), 0);
  ASSERT_EQ(chmod((runtime.path() / "velmar-dde").c_str(), 0711), 0);
  ASSERT_EQ(chmod(path.c_str(), 0666), 0);

  std::string hello = encode({Op::kConnect, {"VELMAR_DATA"}}) +
                      encode({Op::kRequest, {"VELMAR_DATA", "FREQUENCY", "0"}});
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
  pid_t child = runAs(user(), [&] {
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return 2;
    // The server may have closed already: a refusal, not a SIGPIPE.
    if (send(fd, hello.data(), hello.size(), MSG_NOSIGNAL) != ssize_t(hello.size())) return 0;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 5000) <= 0) return 3;  // neither answered nor closed
    char buf[256];
    return read(fd, buf, sizeof buf) > 0 ? 4 : 0;  // an answer would be a fault
  });
  ASSERT_GT(child, 0);
  EXPECT_EQ(awaitChild(child), 0);
}

TEST_F(OtherUserTest, AClientRefusesAServerOfAnotherUser) {
  testing::RuntimeFolder runtime;
  std::filesystem::path open = runtime.path() / "open";
  std::filesystem::create_directory(open);
  ASSERT_EQ(chmod(runtime.path().c_str(), 0711), 0);
  ASSERT_EQ(chmod(open.c_str(), 0777), 0);
  std::string path = (open / "rig.sock").string();

  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = runAs(user(), [&] {
    close(ready[0]);  // so the parent's close is seen
    int fd = listenAt(path);
    if (fd < 0 || chmod(path.c_str(), 0666) != 0) return 2;
    char go = 1;
    if (write(ready[1], &go, 1) != 1) return 2;
    pollfd p{ready[1], POLLERR, 0};
    poll(&p, 1, 5000);  // until the parent closes its end
    return 0;
  });
  ASSERT_GT(child, 0);
  close(ready[1]);
  char go = 0;
  pollfd p{ready[0], POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 5000), 1);
  ASSERT_EQ(read(ready[0], &go, 1), 1);
  EXPECT_EQ(connectTo(path), -1);
  close(ready[0]);
  EXPECT_EQ(awaitChild(child), 0);
}

}  // namespace
}  // namespace ipc
