/*
 * Opens local stream sockets and checks the user id the kernel reports for the other end.
 * listenAt() first tries connectTo() on its own path, so a server that answers keeps its socket
 * file. Otherwise the path is unlinked and bound anew.
 */
#include "platform/ipc/peer.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/os/local_socket.h"

namespace ipc {
bool peerAllowed(uid_t peer, uid_t self) {
  return peer == self;
}

bool peerIsSameUser(int fd) {
  ucred cred{};
  socklen_t len = sizeof cred;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
  return peerAllowed(cred.uid, geteuid());
}

int listenAt(const std::string& path) {
  sockaddr_un addr;
  if (!os::localSocketAddress(path, addr)) {
    errno = ENAMETOOLONG;
    return -1;
  }
  int probe = connectTo(path);
  if (probe >= 0) {
    ::close(probe);
    errno = EADDRINUSE;
    return -1;
  }
  // bind() fails with EADDRINUSE on an existing file, even one nobody listens on.
  unlink(path.c_str());
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  // No client can connect before listen(), so the mode is already 0600 by then.
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      chmod(path.c_str(), 0600) != 0 || listen(fd, SOMAXCONN) != 0) {
    // close() and unlink() may overwrite errno, and the caller needs the first failure.
    int e = errno;
    ::close(fd);
    unlink(path.c_str());
    errno = e;
    return -1;
  }
  return fd;
}

int connectTo(const std::string& path) {
  sockaddr_un addr;
  if (!os::localSocketAddress(path, addr)) return -1;
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  // Non-blocking: a server whose backlog is full (it never accepts) refuses at once.
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || !peerIsSameUser(fd)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace ipc
