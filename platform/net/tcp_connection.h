// A TCP connection for a line-oriented peer (a telnet DX cluster): the connect waits at most a
// time-out, reads never block, so the GUI thread can serve the descriptor from its event loop.
// Copying is deleted: the object owns the socket.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace net {

class TcpConnection {
 public:
  TcpConnection() = default;
  ~TcpConnection();
  TcpConnection(const TcpConnection&) = delete;
  TcpConnection& operator=(const TcpConnection&) = delete;

  // Resolves `host` and connects to `port`, waiting at most `timeout`. False when that fails
  // (then closed); an open connection is closed first.
  bool open(const std::string& host, int port,
            std::chrono::milliseconds timeout = std::chrono::milliseconds(10000));
  bool isOpen() const { return fd_ >= 0; }
  // The socket to watch for readability; -1 while closed.
  int descriptor() const { return fd_; }
  // What has arrived, at most `most` bytes, without waiting; "" when nothing has. The rest stays
  // in the socket, which stays readable, so a peer that sends without a pause is read in slices
  // and the caller's loop serves other work between them. When the peer has closed or the
  // connection broke the connection becomes closed.
  static constexpr std::size_t kReadSlice = 16384;
  std::string readAvailable(std::size_t most = kReadSlice);
  // Sends all of `bytes` (waits while the socket is full); false, and closed, on failure.
  bool send(std::string_view bytes);
  void close();
  // Gives the socket up, open, to whoever adopts it; -1 when closed. This is closed afterwards.
  // So a connection made on a worker thread can be used on another.
  int release();
  // Takes over a socket given up by release(); an open connection is closed first.
  void adopt(int fd);

 private:
  int fd_ = -1;
};

}  // namespace net
