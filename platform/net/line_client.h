// A TCP client for line protocols on the local network (a rig daemon): connect, send a line,
// read answer lines, each step bounded by a time-out so that a silent peer never blocks the
// caller longer than that. Blocking; one connection per object; not thread-safe.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace net {

class LineClient {
 public:
  LineClient() = default;
  ~LineClient();
  LineClient(const LineClient&) = delete;
  LineClient& operator=(const LineClient&) = delete;

  // Connects to `host` (a name or a numeric address) at `port`; false when nothing accepted
  // within `timeout`. An open connection is closed first.
  bool connect(const std::string& host, int port, std::chrono::milliseconds timeout);
  bool connected() const { return fd_ >= 0; }
  void close();

  // Sends `line` and a line feed; false (and closed) when the peer is gone.
  bool send(std::string_view line);
  // The next line without its line feed; nullopt when none came within `timeout` or the peer
  // closed (then the connection is closed too).
  std::optional<std::string> readLine(std::chrono::milliseconds timeout);
  // Drops what has arrived and not been read (answers of an earlier request that timed out).
  void discardPending();

 private:
  int fd_ = -1;
  std::string buffer_;  // received, not yet returned
};

}  // namespace net
