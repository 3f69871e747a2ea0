// A clean-up for the scope a run-time error leaves half done: it runs when the scope is left by
// an exception, not when it ends normally (the run's own end cleans up then). An error the
// clean-up raises itself is dropped: the one under way is the one the operator is told of.
#pragma once

#include <exception>
#include <utility>

namespace xbase {

template <typename F>
class OnUnwind {
 public:
  explicit OnUnwind(F cleanUp) : cleanUp_(std::move(cleanUp)) {}
  ~OnUnwind() {
    if (std::uncaught_exceptions() == errors_) return;
    try {
      cleanUp_();
    } catch (...) {
    }
  }
  OnUnwind(const OnUnwind&) = delete;
  OnUnwind& operator=(const OnUnwind&) = delete;

 private:
  F cleanUp_;
  int errors_ = std::uncaught_exceptions();  // the errors under way when the scope began
};

}  // namespace xbase
