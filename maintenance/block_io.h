// Writing one copy block to a descriptor, for the piece copier and joiner.
#pragma once

#include <cstddef>

namespace maintenance {

// Writes `size` bytes of `data` to `fd`, resuming after partial writes. Returns the bytes written:
// fewer than `size` when the medium is full or the write fails.
std::size_t writeBlock(int fd, const char* data, std::size_t size);

}  // namespace maintenance
