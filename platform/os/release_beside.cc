#include "platform/os/release_beside.h"

#include <system_error>
#include <thread>

namespace os {

void destroyBeside(std::shared_ptr<void> owner) {
  try {
    // The thread holds the last reference: its end frees the buffer.
    std::thread([held = std::move(owner)]() mutable { held.reset(); }).detach();
  } catch (const std::system_error&) {
    // The buffer went with the lambda the thread could not take.
  }
}

}  // namespace os
