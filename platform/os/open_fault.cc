#include "platform/os/open_fault.h"

#include <atomic>
#include <cerrno>

namespace os {
namespace {

std::atomic<int> gFault{0};  // the errno opens fail with; 0 when off

}  // namespace

bool openFault() {
  int e = gFault.load(std::memory_order_relaxed);
  if (e == 0) return false;
  errno = e;
  return true;
}

FailOpens::FailOpens(int errnum) : previous_(gFault.exchange(errnum)) {}

FailOpens::~FailOpens() {
  gFault.store(previous_);
}

}  // namespace os
