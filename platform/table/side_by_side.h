// A pass split into parts that run side by side: the first on the calling thread, the others on
// threads of their own; or all on threads of their own while the caller does other work.
#pragma once

#include <system_error>
#include <thread>
#include <vector>

namespace table {

// Runs work(part) for each part from 0 to parts - 1: part 0 here, the others on threads of their
// own (or here as well when no thread can be had); returns when every part has run.
template <typename Count, typename Work>
void onThreads(Count parts, const Work& work) {
  std::vector<std::thread> threads;
  Count part = 1;
  try {
    for (; part < parts; ++part) threads.emplace_back(work, part);
  } catch (const std::system_error&) {
    for (; part < parts; ++part) work(part);
  }
  work(Count{0});
  for (std::thread& t : threads) t.join();
}

// Runs work(part) for each part from 0 to parts - 1 on threads of their own while the caller goes
// on, until join() (or the end of the scope); the parts no thread can be had for run at once,
// on the caller's. One start() at a time: the next one after join().
class PartsAside {
 public:
  PartsAside() = default;
  PartsAside(const PartsAside&) = delete;
  PartsAside& operator=(const PartsAside&) = delete;
  ~PartsAside() { join(); }

  template <typename Count, typename Work>
  void start(Count parts, const Work& work) {
    Count part = 0;
    try {
      for (; part < parts; ++part) threads_.emplace_back(work, part);
    } catch (const std::system_error&) {
      for (; part < parts; ++part) work(part);
    }
  }
  void join() {
    for (std::thread& t : threads_) t.join();
    threads_.clear();
  }

 private:
  std::vector<std::thread> threads_;
};

}  // namespace table
