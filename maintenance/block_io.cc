/*
 * Pushes a block through repeated write calls and reports how far it got.
 */
#include "maintenance/block_io.h"

#include <unistd.h>

namespace maintenance {

std::size_t writeBlock(int fd, const char* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t w = ::write(fd, data + done, size - done);
    // Zero also ends the loop, which could otherwise spin without progress.
    if (w <= 0) break;
    done += static_cast<std::size_t>(w);
  }
  return done;
}

}  // namespace maintenance
