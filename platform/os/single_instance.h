// One running copy per user. The first copy holds an advisory lock on "<name>.lock" in a folder
// of the user and listens on the local socket "<name>.sock" beside it (owner-only). A later
// copy finds the lock taken, connects to the socket to ask the first copy to bring its window to
// the front, and stops; it creates and changes no file on the way.
#pragma once

#include <functional>
#include <string>

namespace os {

class SingleInstance {
 public:
  enum class Result {
    kFirst,         // this process holds the lock and takes raise requests
    kOtherRunning,  // another copy holds it and has been asked to raise its window
    kFailed,        // the lock file could not be opened or created; error() holds the errno
  };

  // REQUIRES: folder exists and belongs to the user (see defaultFolder); name is a plain file
  // name without separators.
  SingleInstance(std::string folder, std::string name);
  // Stops listening and releases the lock; the lock file stays (removing it would let a third
  // copy lock a fresh file while a second still waits on the old one).
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  Result acquire();
  int error() const { return error_; }
  // For kOtherRunning: whether the first copy received the request.
  bool raiseSent() const { return raiseSent_; }

  // First copy only: the descriptor that becomes readable when a request waits (-1 otherwise),
  // for the GUI's event loop to watch.
  int requestFd() const { return listenFd_; }
  // First copy only: takes every waiting request from a process of the same user without
  // blocking, calls the raise handler once per request and returns how many there were.
  int pollRequests();
  void setRaiseHandler(std::function<void()> handler) { onRaise_ = std::move(handler); }

  // $XDG_RUNTIME_DIR (a folder only the user can reach) when set, else "".
  static std::string defaultFolder();

 private:
  bool listen();
  bool sendRaise();

  std::string lockPath_;
  std::string socketPath_;
  int lockFd_ = -1;    // open lock file while locked
  int listenFd_ = -1;  // listening socket of the first copy
  int error_ = 0;
  bool raiseSent_ = false;
  std::function<void()> onRaise_;
};

// Makes sure $XDG_RUNTIME_DIR names a folder only this user can reach, as the desktop and its
// libraries expect. When the variable is unset or empty, "<tmp>/velmar-runtime-<uid>" (<tmp> is
// /tmp unless given) is created mode 0700, or taken when it already is a real folder (not a
// link) of this user with no rights for others, and the variable is set to it. Returns the
// folder, or "" when the variable is unset and that folder cannot be made safe (then the
// variable stays unset). Call before the GUI starts and before other threads exist.
std::string ensureRuntimeFolder(const std::string& tmp = "/tmp");

}  // namespace os
