// Pseudo-terminal pairs for the serial tests and benchmarks: the port under test opens the
// slave by path, the test plays the device on the master. Header-only, test code only.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace serial::testing {

class PtyPair {
 public:
  PtyPair() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    char name[128];
    if (ptsname_r(master_, name, sizeof name) == 0) slavePath_ = name;
    // Keep the slave open here so closing the port under test does not hang the pair up;
    // raw so the master sees bytes unchanged.
    keeper_ = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios t{};
    if (keeper_ >= 0 && tcgetattr(keeper_, &t) == 0) {
      cfmakeraw(&t);
      tcsetattr(keeper_, TCSANOW, &t);
    }
  }
  ~PtyPair() { hangUp(); }
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  bool valid() const { return master_ >= 0 && !slavePath_.empty(); }
  // Bytes sent that wait at the slave for the port to read: what the port's pending count sees
  // once the terminal layer has passed them on.
  int slavePending() const {
    int n = 0;
    return keeper_ >= 0 && ::ioctl(keeper_, FIONREAD, &n) == 0 ? n : 0;
  }
  const std::string& slavePath() const { return slavePath_; }
  int master() const { return master_; }

  void send(std::string_view bytes) const {
    std::size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
  }
  // What the port wrote, waiting up to `timeoutMs` for the first `n` bytes.
  std::string receive(std::size_t n, int timeoutMs = 5000) const {
    std::string got;
    while (got.size() < n) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, timeoutMs) <= 0) break;
      char buf[256];
      ssize_t r = ::read(master_, buf, std::min(sizeof buf, n - got.size()));
      if (r <= 0) break;
      got.append(buf, static_cast<std::size_t>(r));
    }
    return got;
  }
  // The device disappears: the slave path goes away and open descriptors see a hang-up.
  void hangUp() {
    if (keeper_ >= 0) ::close(keeper_);
    if (master_ >= 0) ::close(master_);
    keeper_ = master_ = -1;
  }

 private:
  int master_ = -1;
  int keeper_ = -1;
  std::string slavePath_;
};

// Whether a program without privileges could open `path` now: 0, or the errno of its open. Run
// as root, the open is tried by a child that gives up root (the kernel lets root past an
// exclusive device), with the device opened to everyone for it.
inline int openUnprivileged(const std::string& path) {
  if (geteuid() != 0) {
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    ::close(fd);
    return 0;
  }
  if (::chmod(path.c_str(), 0666) != 0) return errno;
  pid_t child = fork();
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(EPERM);
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    _exit(fd >= 0 ? 0 : errno);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return ECHILD;
  return WEXITSTATUS(status);
}

// A device on the master that collects frames ending in one of `ends` and answers each with
// answer(frame), on a thread of its own until destroyed.
class FrameResponder {
 public:
  using Answer = std::function<std::string(const std::string&)>;
  FrameResponder(const PtyPair& pty, std::string ends, Answer answer)
      : stopFd_(eventfd(0, EFD_CLOEXEC)) {
    thread_ =
        std::thread([this, fd = pty.master(), ends = std::move(ends), answer = std::move(answer)] {
          std::string frame;
          for (;;) {
            pollfd p[2] = {{stopFd_, POLLIN, 0}, {fd, POLLIN, 0}};
            if (::poll(p, 2, -1) < 0 || (p[0].revents & POLLIN)) return;
            char c;
            if (::read(fd, &c, 1) != 1) return;
            frame += c;
            if (ends.find(c) == std::string::npos) continue;
            std::string reply = answer(frame);
            frame.clear();
            if (!reply.empty() && ::write(fd, reply.data(), reply.size()) < 0) return;
          }
        });
  }
  ~FrameResponder() {
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t w = ::write(stopFd_, &one, sizeof one);
    thread_.join();
    ::close(stopFd_);
  }
  FrameResponder(const FrameResponder&) = delete;
  FrameResponder& operator=(const FrameResponder&) = delete;

 private:
  int stopFd_;
  std::thread thread_;
};

}  // namespace serial::testing
