// Local sockets between processes of one user: connecting, listening and the peer check.
#pragma once

#include <sys/types.h>

#include <string>

namespace ipc {

// Whether a peer with user id `peer` may talk to this process (running as `self`).
bool peerAllowed(uid_t peer, uid_t self);
// The check on a connected socket (SO_PEERCRED); false when the credentials cannot be read.
bool peerIsSameUser(int fd);

// A non-blocking listening socket at `path`, mode 0600. A socket file left by an ended process
// is replaced; one another process still serves is not (-1, errno EADDRINUSE).
int listenAt(const std::string& path);
// A non-blocking connection to the socket at `path` whose server is this user; -1 otherwise.
int connectTo(const std::string& path);

}  // namespace ipc
