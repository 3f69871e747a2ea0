#include "platform/gui/descriptor_watch.h"

#include <poll.h>

#include <algorithm>
#include <utility>

#include "platform/gui/message_queue.h"
#include "platform/xbase/error_handler.h"

namespace gui {
namespace {

struct Entry {
  std::uint64_t id;
  DescriptorWatch watch;
};

std::vector<Entry>& watches() {
  static std::vector<Entry> all;
  return all;
}

std::uint64_t lastId = 0;
// Set while the watches are served: a callback that runs a nested loop (a message box) must not
// be entered again from it, so the nested loop neither watches nor serves them.
bool serving = false;

}  // namespace

DescriptorWatchRegistration::DescriptorWatchRegistration(DescriptorWatch watch) : id_(++lastId) {
  watches().push_back({id_, std::move(watch)});
}

DescriptorWatchRegistration::~DescriptorWatchRegistration() {
  auto& all = watches();
  all.erase(std::remove_if(all.begin(), all.end(), [this](const Entry& e) { return e.id == id_; }),
            all.end());
}

std::vector<int> watchedDescriptors() {
  std::vector<int> fds;
  if (serving) return fds;
  for (const Entry& e : watches())
    if (e.watch.descriptors)
      for (int fd : e.watch.descriptors())
        if (fd >= 0 && std::find(fds.begin(), fds.end(), fd) == fds.end()) fds.push_back(fd);
  return fds;
}

bool watchesPending() {
  if (serving) return false;
  const auto& all = watches();
  return std::any_of(all.begin(), all.end(),
                     [](const Entry& e) { return e.watch.pending && e.watch.pending(); });
}

void serviceWatches() {
  if (serving) return;
  serving = true;
  struct Reset {
    ~Reset() { serving = false; }
  } reset;
  // A callback may end a registration: call those of the snapshot that still exist.
  std::vector<std::uint64_t> ids;
  for (const Entry& e : watches()) ids.push_back(e.id);
  for (std::uint64_t id : ids) {
    auto& all = watches();
    auto it = std::find_if(all.begin(), all.end(), [id](const Entry& e) { return e.id == id; });
    if (it == all.end() || !it->watch.readable) continue;
    std::function<void()> readable = it->watch.readable;
    xbase::callAtBoundary(readable);
  }
}

bool waitForInput(std::chrono::steady_clock::time_point deadline) {
  std::vector<int> fds = watchedDescriptors();
  MessageQueue& queue = messageQueue();
  if (watchesPending()) {
    serviceWatches();
    return true;
  }
  if (fds.empty()) return queue.waitUntil(deadline);
  std::vector<pollfd> polled;
  polled.push_back({queue.wakeDescriptor(), POLLIN, 0});
  for (int fd : fds) polled.push_back({fd, POLLIN, 0});
  for (;;) {
    // Emptied before the queue is looked at, so a post after the look still wakes the poll.
    queue.clearWake();
    if (!queue.empty()) return true;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() < 0) return false;
    int ready = ::poll(polled.data(), polled.size(), static_cast<int>(left.count()) + 1);
    if (ready < 0) continue;  // interrupted by a signal
    if (ready == 0) return !queue.empty();
    bool readable = std::any_of(polled.begin() + 1, polled.end(),
                                [](const pollfd& p) { return p.revents != 0; });
    if (readable) {
      serviceWatches();
      return true;
    }
  }
}

}  // namespace gui
