// Opaque window handles. A handle names one window for the life of the process: it is never
// reused, so a stale handle finds nothing rather than another window.
#pragma once

#include <cstdint>

namespace gui {

using Handle = std::uint64_t;
constexpr Handle kNoHandle = 0;

}  // namespace gui
