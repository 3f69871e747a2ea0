#include "platform/os/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/os/local_socket.h"

namespace os {
SingleInstance::SingleInstance(std::string folder, std::string name) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  lockPath_ = folder + name + ".lock";
  socketPath_ = folder + name + ".sock";
}

SingleInstance::~SingleInstance() {
  if (listenFd_ >= 0) {
    close(listenFd_);
    unlink(socketPath_.c_str());
  }
  if (lockFd_ >= 0) close(lockFd_);
}

SingleInstance::Result SingleInstance::acquire() {
  // Open an existing lock file without O_CREAT first: a refused copy must not create it.
  int fd = open(lockPath_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) fd = open(lockPath_.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    error_ = errno;
    return Result::kFailed;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int e = errno;
    close(fd);
    if (e != EWOULDBLOCK) {
      error_ = e;
      return Result::kFailed;
    }
    raiseSent_ = sendRaise();
    return Result::kOtherRunning;
  }
  lockFd_ = fd;
  // Without the socket this copy still runs alone; later copies just cannot raise it.
  listen();
  return Result::kFirst;
}

bool SingleInstance::listen() {
  sockaddr_un addr;
  if (!localSocketAddress(socketPath_, addr)) return false;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // We hold the lock, so a socket file left here belongs to a copy that has ended.
  unlink(socketPath_.c_str());
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      chmod(socketPath_.c_str(), 0600) != 0 || ::listen(fd, 8) != 0) {
    close(fd);
    unlink(socketPath_.c_str());
    return false;
  }
  listenFd_ = fd;
  return true;
}

bool SingleInstance::sendRaise() {
  sockaddr_un addr;
  if (!localSocketAddress(socketPath_, addr)) return false;
  // The first copy listens right after it takes the lock; give it a moment when we meet it there.
  for (int attempt = 0; attempt < 20; ++attempt) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool connected = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    if (connected) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

int SingleInstance::pollRequests() {
  if (listenFd_ < 0) return 0;
  int count = 0;
  for (;;) {
    int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR) continue;
      break;
    }
    // The connection itself is the request; it counts only from a process of this user.
    ucred cred{};
    socklen_t len = sizeof cred;
    bool sameUser =
        getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == geteuid();
    close(fd);
    if (!sameUser) continue;
    ++count;
    if (onRaise_) onRaise_();
  }
  return count;
}

std::string SingleInstance::defaultFolder() {
  const char* dir = std::getenv("XDG_RUNTIME_DIR");
  return dir ? std::string(dir) : std::string();
}

std::string ensureRuntimeFolder(const std::string& tmp) {
  if (const char* dir = std::getenv("XDG_RUNTIME_DIR"); dir && *dir) return dir;
  const uid_t uid = geteuid();
  const std::string folder = tmp + "/velmar-runtime-" + std::to_string(uid);
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
  // Someone else may have made the name first: only a real folder of ours is used, and only once
  // no one else can enter it.
  struct stat st;
  if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != uid) return {};
  if ((st.st_mode & 077) != 0 && chmod(folder.c_str(), 0700) != 0) return {};
  if (setenv("XDG_RUNTIME_DIR", folder.c_str(), 1) != 0) return {};
  return folder;
}

}  // namespace os
