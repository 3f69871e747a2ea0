// Large buffers given back to the system on a thread of their own: a caller waiting for a result
// does not also wait while tens of megabytes of pages are unmapped (about 0.1 ms a megabyte).
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace os {

// Below this many bytes a buffer is freed where it is, a thread costing more than its pages.
inline constexpr std::size_t kReleaseBesideBytes = std::size_t{4} << 20;

// Destroys `owner` on a detached thread, or here when no thread can be started.
void destroyBeside(std::shared_ptr<void> owner);

// Takes `value` (a string, a vector, any owner of memory) and destroys it beside the caller when
// it holds `bytes` of at least kReleaseBesideBytes, else at once. Nothing may point into it.
template <typename T>
void releaseBeside(T&& value, std::size_t bytes) {
  using Owned = std::decay_t<T>;
  if (bytes < kReleaseBesideBytes) {
    Owned dropped(std::forward<T>(value));
    return;
  }
  destroyBeside(std::make_shared<Owned>(std::forward<T>(value)));
}

}  // namespace os
