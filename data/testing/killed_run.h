// A run the program was killed in: its marker is made and never ended.
#pragma once

#include <string_view>
#include <vector>

#include "data/log_recovery.h"

namespace data::testing {

// The marker is never destroyed, as a killed process never destroys it; it stays reachable so
// that leak checks do not count it.
inline void startKilledRun(std::string_view kind) {
  static auto* const killed = new std::vector<RunMarker*>;
  killed->push_back(new RunMarker(kind));
}

}  // namespace data::testing
