/*
 * Holds one non-blocking TCP connection and makes it look blocking, with poll() bounding the waits
 * for the socket. connect() tries the addresses of a host until one accepts; send() writes a whole
 * line or closes; readLine() collects bytes in buffer_ and hands them out line by line. fd_ is -1
 * whenever there is no connection, and the methods test it first. A caller that gave up on an
 * answer calls discardPending() before its next request, so that the late answer is not taken for
 * the new one.
 */
#include "platform/net/line_client.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace net {

namespace {

// Waits until `fd` is ready for `events` or the time is up.
bool waitFor(int fd, short events, std::chrono::milliseconds timeout) {
  pollfd p{.fd = fd, .events = events, .revents = 0};
  int n;
  do {
    n = ::poll(&p, 1, int(timeout.count()));
  } while (n < 0 && errno == EINTR);
  // An error or a hang-up also counts as ready, so the caller must learn the outcome from its next
  // call on the socket.
  return n > 0;
}

// Waits until the connection being made on `fd` is made or refused, the time is up or an end is
// asked. The one connection is waited for: a new one made at every look at `stop` would never
// be answered by a peer farther away than that.
bool waitConnected(int fd, std::chrono::steady_clock::time_point until,
                   const std::atomic<bool>* stop) {
  using namespace std::chrono;
  while (!(stop && *stop)) {
    const auto left = duration_cast<milliseconds>(until - steady_clock::now());
    if (left.count() <= 0) return false;
    // With `stop` given and 120 ms left, the waits are about 50, 50 and 20 ms, with a look at
    // `stop` before each.
    if (waitFor(fd, POLLOUT, stop ? std::min(left, LineClient::kStopSlice) : left)) return true;
  }
  return false;
}

}  // namespace

LineClient::~LineClient() {
  close();
}

void LineClient::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  // Bytes of the old connection must not be read as the first answer on a new one.
  buffer_.clear();
}

bool LineClient::connect(const std::string& host, int port, std::chrono::milliseconds timeout,
                         const std::atomic<bool>* stop) {
  // One deadline serves all addresses of the host; each wait gets only what the earlier ones left.
  const auto until = std::chrono::steady_clock::now() + timeout;
  close();
  failure_ = Failure::kNone;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return false;
  for (addrinfo* a = found; a && fd_ < 0; a = a->ai_next) {
    // SOCK_NONBLOCK makes connect() return at once with EINPROGRESS, so the wait can be bounded
    // and stopped.
    int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    int rc = ::connect(fd, a->ai_addr, a->ai_addrlen);
    if (rc < 0 && errno == EINPROGRESS && waitConnected(fd, until, stop)) {
      // The socket becomes writable on a refusal as well; SO_ERROR tells the two apart, with 0
      // meaning connected.
      int error = 0;
      socklen_t length = sizeof error;
      ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
      rc = error == 0 ? 0 : -1;
    }
    if (rc == 0)
      fd_ = fd;
    else
      ::close(fd);
  }
  ::freeaddrinfo(found);
  return fd_ >= 0;
}

bool LineClient::send(std::string_view line) {
  if (fd_ < 0) return false;
  std::string out(line);
  out += '\n';
  std::size_t done = 0;
  while (done < out.size()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE that
    // could end the process. The call may take only part of the data, hence the loop.
    const ssize_t n = ::send(fd_, out.data() + done, out.size() - done, MSG_NOSIGNAL);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      if (!waitFor(fd_, POLLOUT, std::chrono::milliseconds(1000))) break;
      continue;
    }
    if (n <= 0) break;
    done += std::size_t(n);
  }
  // A line sent in part would run together with the next one, so the connection is given up.
  if (done < out.size()) close();
  return done == out.size();
}

std::optional<std::string> LineClient::readLine(std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (fd_ >= 0) {
    // Lines already received are served before any waiting: with "a\r\nb" in the buffer this
    // returns "a" and keeps "b" for later.
    if (const auto end = buffer_.find('\n'); end != std::string::npos) {
      std::string line = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
    // Reached only when the buffer holds no line feed, so several complete short lines never count
    // as overlong.
    if (buffer_.size() > kMaxLine) {
      failure_ = Failure::kOverlong;
      close();
      return std::nullopt;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !waitFor(fd_, POLLIN, left)) {
      // A time-out leaves the connection open and a partial line in the buffer, where a later call
      // can complete it.
      failure_ = Failure::kSilent;
      return std::nullopt;
    }
    char chunk[512];
    const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    // 0 means the peer has closed its side; a negative value here is a real error.
    if (n <= 0) {
      failure_ = Failure::kSilent;
      close();
      return std::nullopt;
    }
    buffer_.append(chunk, std::size_t(n));
  }
  return std::nullopt;
}

void LineClient::discardPending() {
  buffer_.clear();
  if (fd_ < 0) return;
  char chunk[4096];
  std::size_t dropped = 0;
  // A time-out of 0 only asks whether something is there, so an idle connection costs no wait.
  while (waitFor(fd_, POLLIN, std::chrono::milliseconds(0))) {
    // Tested only when more is waiting: a peer that sent exactly kMaxDiscard bytes and then
    // stopped keeps its connection.
    if (dropped >= kMaxDiscard) {
      failure_ = Failure::kFlood;
      close();
      return;
    }
    const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
    if (n <= 0) {
      if (n == 0) close();
      break;
    }
    dropped += std::size_t(n);
  }
}

}  // namespace net
