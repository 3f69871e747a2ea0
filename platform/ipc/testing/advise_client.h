// The other side of a DDE advise link, for tests: a program on a thread of its own that holds
// advise links and writes down every update. Header-only, test code only.
#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ipc/dde_client.h"
#include "platform/ipc/hub.h"

namespace ipc::testing {

// Lines seen by a peer thread, read by the test thread.
class SharedLog {
 public:
  void add(std::string line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
  }
  std::vector<std::string> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  std::size_t size() const {
    std::lock_guard lock(mutex_);
    return lines_.size();
  }
  // Waits (serving this thread's conversations) until `n` lines arrived or `within` passed (a
  // test gives it scaled by the test time scale, os/testing/time_scale.h).
  std::vector<std::string> await(std::size_t n, std::chrono::milliseconds within) const {
    const auto until = std::chrono::steady_clock::now() + within;
    while (size() < n && std::chrono::steady_clock::now() < until)
      ipc::pumpFor(std::chrono::milliseconds(5));
    return lines();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
};

// Another program on a thread of its own that holds advise links on `items` of a topic and
// writes down every update as "ITEM=value". The constructor returns once the links stand; the
// test thread serves the server meanwhile.
class AdviseClient {
 public:
  AdviseClient(std::string service, std::string topic, std::vector<std::string> items) {
    thread_ = std::thread([=, this] {
      ipc::DdeClient client(
          service, [this](const std::string&, const std::string& item, const std::string& data) {
            log.add(item + "=" + data);
          });
      if (client.connect(topic))
        for (const std::string& item : items) client.request(topic, item, true);
      linked_ = client.connected();
      ready_ = true;
      while (!stop_) ipc::pumpFor(std::chrono::milliseconds(5));
    });
    while (!ready_) ipc::pumpFor(std::chrono::milliseconds(5));
  }
  ~AdviseClient() {
    stop_ = true;
    thread_.join();
  }
  bool linked() const { return linked_; }

  SharedLog log;

 private:
  std::atomic<bool> ready_{false}, linked_{false}, stop_{false};
  std::thread thread_;
};

}  // namespace ipc::testing
