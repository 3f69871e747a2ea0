// Stands in for permission bits in tests, which do not bind root: while alive, and only when the
// test runs as root, the opens that ask os::openFault() fail with EACCES as they would for any
// other user of a read-only file or folder.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/os/open_fault.h"

namespace os::testing {

class DeniedAsRoot {
 public:
  DeniedAsRoot() {
    if (::geteuid() == 0) fail_.emplace(EACCES);
  }

 private:
  std::optional<FailOpens> fail_;
};

}  // namespace os::testing
