// A TCP client for line protocols on the local network (a rig daemon): connect, send a line,
// read answer lines, each step bounded by a time-out so that a silent peer never blocks the
// caller longer than that, and by sizes so that a peer that floods or sends junk neither holds
// the caller nor fills memory: a line longer than kMaxLine, or more than kMaxDiscard bytes left
// over before a request, is no conversation, and the connection is closed (failure() says
// which). Blocking; one connection per object; not thread-safe.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace net {

class LineClient {
 public:
  static constexpr std::size_t kMaxLine = 4096;
  static constexpr std::size_t kMaxDiscard = 65536;
  // Why the connection was last closed by this client: none, nothing came in time or the peer
  // closed, a line without end past kMaxLine, or more left over than kMaxDiscard.
  enum class Failure { kNone, kSilent, kOverlong, kFlood };

  LineClient() = default;
  ~LineClient();
  LineClient(const LineClient&) = delete;
  LineClient& operator=(const LineClient&) = delete;

  // Connects to `host` (a name or a numeric address) at `port`; false when nothing accepted
  // within `timeout`. An open connection is closed first. An end asked through `stop` (looked at
  // every kStopSlice) gives the connection being made up.
  static constexpr std::chrono::milliseconds kStopSlice{50};
  bool connect(const std::string& host, int port, std::chrono::milliseconds timeout,
               const std::atomic<bool>* stop = nullptr);
  bool connected() const { return fd_ >= 0; }
  void close();

  // Sends `line` and a line feed; false (and closed) when the peer is gone.
  bool send(std::string_view line);
  // The next line without its line feed; nullopt when none came within `timeout` or the peer
  // closed (then the connection is closed too).
  std::optional<std::string> readLine(std::chrono::milliseconds timeout);
  // Drops what has arrived and not been read (answers of an earlier request that timed out),
  // at most kMaxDiscard bytes; a peer that has sent more is closed (kFlood).
  void discardPending();
  Failure failure() const { return failure_; }

 private:
  int fd_ = -1;
  std::string buffer_;  // received, not yet returned, at most kMaxLine without a line feed
  Failure failure_ = Failure::kNone;
};

}  // namespace net
