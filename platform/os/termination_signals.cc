#include "platform/os/termination_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>

namespace os {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

int pipeWrite = -1;  // for the handler, which may only make async-signal-safe calls
struct sigaction before[sizeof(kSignals) / sizeof(kSignals[0])];

extern "C" void noteSignal(int) {
  const int saved = errno;
  const char byte = 1;
  // A full pipe already holds a request: the byte may be dropped.
  [[maybe_unused]] ssize_t n = ::write(pipeWrite, &byte, 1);
  errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  readFd_ = fds[0];
  writeFd_ = fds[1];
  pipeWrite = writeFd_;
  struct sigaction action = {};
  action.sa_handler = noteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kSignals); ++i)
    ::sigaction(kSignals[i], &action, &before[i]);
}

TerminationSignals::~TerminationSignals() {
  if (readFd_ < 0) return;
  for (std::size_t i = 0; i < std::size(kSignals); ++i)
    ::sigaction(kSignals[i], &before[i], nullptr);
  pipeWrite = -1;
  ::close(readFd_);
  ::close(writeFd_);
}

bool TerminationSignals::take() {
  if (readFd_ < 0) return false;
  bool any = false;
  char bytes[64];
  ssize_t n;
  while ((n = ::read(readFd_, bytes, sizeof bytes)) > 0) any = true;
  return any;
}

}  // namespace os
