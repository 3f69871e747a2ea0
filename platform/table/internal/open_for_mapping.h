// A file mapped through an open of its own, apart from the open that holds its locks.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <string>

#include "platform/os/unique_fd.h"

namespace table {

// A mapping keeps the open it was made from alive until the process's memory is gone, which for a
// killed process may come after it was reaped. The locks held on `fd` (a writer's change slot,
// the open marker) must end with the process, or the next open takes a dead writer's for a live
// one's: a mapping is made from this read-only open of the same file instead. Invalid when the
// file cannot be opened again as that same file.
inline os::UniqueFd openForMapping(int fd) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  os::UniqueFd again(::open(self.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat held, now;
  if (!again.valid() || ::fstat(fd, &held) != 0 || ::fstat(again.get(), &now) != 0 ||
      held.st_dev != now.st_dev || held.st_ino != now.st_ino)
    return {};
  return again;
}

}  // namespace table
