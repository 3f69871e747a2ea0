// One connected local socket carrying frames, non-blocking; waits are bounded by deadlines.
#pragma once

#include <chrono>
#include <optional>

#include "platform/ipc/frame.h"

namespace ipc {

using Deadline = std::chrono::steady_clock::time_point;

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

  // Sends the whole frame before `deadline`; on failure the channel is closed.
  bool send(const Frame& frame, Deadline deadline);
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
};

}  // namespace ipc
