// Test helper: the run-time error a call raises.
#pragma once

#include <gtest/gtest.h>

#include "platform/xbase/error.h"

namespace xbase::testing {

// Runs f and returns the error it raises (a default Error, and a test failure, when it raises
// none).
template <typename F>
Error raisedBy(F f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.error();
  }
  ADD_FAILURE() << "no run-time error raised";
  return Error{};
}

}  // namespace xbase::testing
