// A pass split into parts that run side by side: the first on the calling thread, the others on
// threads of their own.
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

}  // namespace table
