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
#include "platform/ipc/testing/advise_client.h"
#include "platform/ipc/testing/dde_fixture.h"

namespace qso::testing {

using ipc::testing::AdviseClient;
using ipc::testing::SharedLog;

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
