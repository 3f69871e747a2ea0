// Simulated peers of the entry window's station links: a program holding advise links on DDE
// items, a DDE server that records what it is poked, and a CAT link that talks CI-V to a
// transceiver on a pseudo-terminal. Test code only.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ipc/dde_client.h"
#include "platform/ipc/dde_server.h"
#include "platform/ipc/hub.h"
#include "platform/ipc/testing/dde_fixture.h"

namespace qso::testing {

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
  // Waits (serving this thread's conversations) until `n` lines arrived or two seconds passed.
  std::vector<std::string> await(std::size_t n) const {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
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

// A rotor program's DDE server: one topic, every poke written down as "ITEM=value" into `log`.
class PokeRecorder : public ipc::DdeServer {
 public:
  PokeRecorder(std::string service, const std::string& topic, SharedLog& log)
      : DdeServer(std::move(service)), log_(log) {
    addTopic(topic);
  }
  void dataUpdate(const std::string&, const std::string& item, const std::string& data) override {
    log_.add(item + "=" + data);
  }

 private:
  SharedLog& log_;
};

// Runs a PokeRecorder on a thread of its own for the lifetime of the object.
class RotorProgram {
 public:
  RotorProgram(const std::string& service, const std::string& topic, SharedLog& log)
      : peer_(
            [&, service, topic] { server_ = std::make_unique<PokeRecorder>(service, topic, log); },
            [this] { server_.reset(); }) {}

 private:
  std::unique_ptr<PokeRecorder> server_;
  ipc::testing::PeerThread peer_;
};

}  // namespace qso::testing
