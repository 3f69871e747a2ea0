// One connected local socket carrying frames, non-blocking; waits are bounded by deadlines. A
// server answers through queue(), which never waits: what the peer has not taken yet waits in
// the channel's output, up to kMaxOutput.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ipc/frame.h"

namespace ipc {

using Deadline = std::chrono::steady_clock::time_point;

// What may wait in one channel's output for a peer to read: a few whole frames.
constexpr std::size_t kMaxOutput = 4 * kMaxFrame;

class Channel {
 public:
  explicit Channel(int fd) : fd_(fd) {}  // takes ownership
  ~Channel();
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;

  int fd() const { return fd_; }
  // False once the peer closed, broke the format or could not be written to in time.
  bool alive() const { return fd_ >= 0 && !reader_.broken(); }
  // Whether poll() has a frame already read, which the descriptor will not announce again.
  bool pending() const { return fd_ >= 0 && reader_.ready(); }
  // Whether a whole frame has come from the peer yet.
  bool heard() const { return heard_; }

  // Sends the whole frame before `deadline`; on failure the channel is closed.
  bool send(const Frame& frame, Deadline deadline);
  // Puts the frame behind the waiting output and writes what the socket takes now, never
  // waiting. False when the frame cannot be encoded; false and closed when the socket failed or
  // more than kMaxOutput bytes would wait (a peer that does not read is dropped).
  bool queue(const Frame& frame);
  // Writes waiting output as far as the socket takes it now; false, and closed, on failure.
  bool flush();
  bool hasOutput() const { return fd_ >= 0 && out_.size() > outStart_; }
  // The descriptors a loop that waits for readability only must watch: the socket, and while
  // output waits one that turns readable when the socket can take more.
  void descriptors(std::vector<int>& out) const;
  // Reads what waits without blocking (a bounded amount per call, so a flooding peer cannot
  // hold the caller), then the next whole frame if there is one.
  std::optional<Frame> poll();
  // The next frame, waiting until `deadline`; nothing on time-out or a dead channel.
  std::optional<Frame> await(Deadline deadline);
  void close();

 private:
  void fill();

  int fd_;
  FrameReader reader_;
  std::string out_;           // bytes queued and not yet written
  std::size_t outStart_ = 0;  // where the unwritten part of out_ begins
  int writable_ = -1;         // epoll descriptor watching fd_ for room to write; -1 until needed
  bool heard_ = false;        // a whole frame has come
};

// A server's turn with one peer: writes what waits for it, then answers up to `most` of its
// frames, so a flooding peer cannot hold the serving thread.
void serveFrames(Channel& channel, int most, const std::function<void(const Frame&)>& answer);

}  // namespace ipc
