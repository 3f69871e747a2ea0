// Several positioned reads of one descriptor in one system call. A walk in an order reads its
// records one by one from all over the file; on this kind of machine the call costs about as
// much as the copy out of the file cache, so the records a walk is about to read are read
// together with the one it reads now.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace table {

struct BatchedRead {
  char* into = nullptr;
  std::size_t bytes = 0;
  off_t offset = 0;
  bool done = false;  // set when all `bytes` were read
};

// Reads reads[0] as pread does, waiting for the disk if it must, and reads[1 .. n-1] only as far
// as the file cache holds them (a read the cache cannot serve is left undone, and the kernel may
// start fetching it). Returns how many of the reads were made, in order: 0 when this system
// offers no such call (the caller then reads alone), fewer than n when it refused a read of the
// others (as a file system that cannot read without waiting does); the rest are left undone.
// REQUIRES: the `into` ranges do not overlap; n <= kMaxBatchedReads.
std::size_t readBatch(int fd, BatchedRead* reads, std::size_t n);
inline constexpr std::size_t kMaxBatchedReads = 32;

}  // namespace table
