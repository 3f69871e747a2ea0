// Deadlines of tests that wait on real time (a socket, a child process, another thread, an X
// server). A test waits on the event it needs; the deadline only bounds a failure, so it is made
// long enough for a loaded machine: the given time times VELMAR_TEST_TIME_SCALE (a whole or
// decimal factor, default 1), which a loaded CI machine raises.
#pragma once

#include <chrono>
#include <cstdlib>

namespace os::testing {

inline double timeScale() {
  static const double scale = [] {
    const char* text = std::getenv("VELMAR_TEST_TIME_SCALE");
    double v = text ? std::strtod(text, nullptr) : 1.0;
    return v >= 1.0 ? v : 1.0;
  }();
  return scale;
}

// `d` stretched by the time scale.
template <class Rep, class Period>
std::chrono::milliseconds scaled(std::chrono::duration<Rep, Period> d) {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(d);
  return std::chrono::milliseconds(
      static_cast<std::chrono::milliseconds::rep>(ms.count() * timeScale()));
}

// The time point `d` from now, stretched by the time scale.
template <class Rep, class Period>
std::chrono::steady_clock::time_point deadlineIn(std::chrono::duration<Rep, Period> d) {
  return std::chrono::steady_clock::now() + scaled(d);
}

}  // namespace os::testing
