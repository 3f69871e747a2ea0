#include "platform/ipc/hub.h"

#include <poll.h>

#include <algorithm>
#include <atomic>

namespace ipc {
namespace {

std::vector<Pollable*>& registered() {
  thread_local std::vector<Pollable*>
      all;  // each thread serves its own (the GUI thread; tests run peers on others)
  return all;
}

std::atomic<std::chrono::milliseconds> timeout{std::chrono::milliseconds{5000}};

}  // namespace

Pollable::Pollable() {
  registered().push_back(this);
}

Pollable::~Pollable() {
  auto& all = registered();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void pump() {
  // A callback may create or end objects: serve those of the snapshot that still exist.
  std::vector<Pollable*> snapshot = registered();
  for (Pollable* p : snapshot) {
    auto& all = registered();
    if (std::find(all.begin(), all.end(), p) != all.end()) p->service();
  }
}

std::vector<int> descriptors() {
  std::vector<int> fds;
  for (const Pollable* p : registered()) p->descriptors(fds);
  return fds;
}

bool pending() {
  const auto& all = registered();
  return std::any_of(all.begin(), all.end(), [](const Pollable* p) { return p->pending(); });
}

bool pumpFor(std::chrono::milliseconds wait) {
  std::vector<pollfd> fds;
  for (int fd : descriptors()) fds.push_back({fd, POLLIN, 0});
  int ready = ::poll(fds.data(), fds.size(), static_cast<int>(wait.count()));
  pump();
  return ready > 0;
}

std::chrono::milliseconds transactionTimeout() {
  return timeout;
}
void setTransactionTimeout(std::chrono::milliseconds t) {
  timeout = t;
}

}  // namespace ipc
