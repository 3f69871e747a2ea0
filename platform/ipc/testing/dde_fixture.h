// A per-test runtime folder and a thread that plays the other process: it owns its own server
// objects and serves them until the fixture ends. Header-only, test code only.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "platform/ipc/hub.h"

namespace ipc::testing {

class RuntimeFolder {
 public:
  RuntimeFolder() {
    static int serial = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("velmar-ipc-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
    std::filesystem::create_directories(path_);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all);  // as the real one
    setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
  }
  ~RuntimeFolder() {
    unsetenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Runs `setUp` on a thread of its own, then serves that thread's objects until destroyed;
// `tearDown` runs on the thread before it ends. The constructor returns once setUp is done.
class PeerThread {
 public:
  PeerThread(std::function<void()> setUp, std::function<void()> tearDown = {}) {
    std::promise<void> ready;
    auto started = ready.get_future();
    thread_ = std::thread([&, setUp = std::move(setUp), tearDown = std::move(tearDown)] {
      setUp();
      ready.set_value();
      while (!stop_) pumpFor(std::chrono::milliseconds(5));
      if (tearDown) tearDown();
    });
    started.wait();
  }
  ~PeerThread() {
    stop_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace ipc::testing
