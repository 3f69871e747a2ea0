// A tiny HTTP server on 127.0.0.1 for tests: answers each connection with what the handler
// returns, one connection at a time, on a thread of its own. Header-only, test code only.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace net::testing {

struct StubRequest {
  std::string line;     // "GET /path HTTP/1.1"
  std::string headers;  // the header lines as received
};

struct StubAnswer {
  std::string bytes;  // sent as they are
  bool hold = false;  // then keep the connection open without a word until the stub ends
};

class HttpStub {
 public:
  using Handler = std::function<StubAnswer(const StubRequest&)>;

  explicit HttpStub(Handler handler) : handler_(std::move(handler)) {
    listen_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(listen_, 8) != 0 ||
        getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
      return;
    }
    port_ = ntohs(a.sin_port);
    stop_ = eventfd(0, EFD_CLOEXEC);
    thread_ = std::thread([this] { serve(); });
  }
  ~HttpStub() {
    if (thread_.joinable()) {
      std::uint64_t one = 1;
      [[maybe_unused]] ssize_t w = ::write(stop_, &one, sizeof one);
      thread_.join();
      ::close(stop_);
    }
    ::close(listen_);
  }
  HttpStub(const HttpStub&) = delete;
  HttpStub& operator=(const HttpStub&) = delete;

  int port() const { return port_; }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::vector<StubRequest> requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }

  static StubAnswer reply(int status, const std::string& body,
                          const std::string& type = "text/html") {
    return {"HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: " + type +
            "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
            body};
  }

 private:
  // Waits for `fd` or the stop; false on the stop.
  bool await(int fd) const {
    pollfd p[2] = {{stop_, POLLIN, 0}, {fd, POLLIN, 0}};
    return ::poll(p, 2, -1) > 0 && !(p[0].revents & POLLIN);
  }

  void serve() {
    while (await(listen_)) {
      int c = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) continue;
      std::string in;
      char buf[1024];
      while (in.find("\r\n\r\n") == std::string::npos && await(c)) {
        ssize_t n = ::read(c, buf, sizeof buf);
        if (n <= 0) break;
        in.append(buf, static_cast<std::size_t>(n));
      }
      StubRequest r;
      std::size_t eol = in.find("\r\n");
      r.line = in.substr(0, eol);
      if (eol != std::string::npos) r.headers = in.substr(eol + 2);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(r);
      }
      StubAnswer a = handler_(r);
      std::size_t done = 0;
      while (done < a.bytes.size()) {
        ssize_t n = ::send(c, a.bytes.data() + done, a.bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
      }
      if (a.hold) {
        pollfd p{stop_, POLLIN, 0};
        ::poll(&p, 1, -1);
      }
      ::close(c);
    }
  }

  Handler handler_;
  int listen_ = -1;
  int stop_ = -1;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<StubRequest> requests_;  // in the order received
};

}  // namespace net::testing
