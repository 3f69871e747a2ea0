// The end-asking signals are kept for the program to take, not obeyed on the spot, and the
// handling before comes back afterwards.
#include "platform/os/termination_signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

namespace os {
namespace {

bool readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, 0) == 1;
}

TEST(TerminationSignals, EachSignalIsKeptUntilTakenOnce) {
  TerminationSignals signals;
  ASSERT_GE(signals.descriptor(), 0);
  EXPECT_FALSE(signals.take());
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(sig);
    ASSERT_EQ(::raise(sig), 0);  // the process lives on
    EXPECT_TRUE(readable(signals.descriptor()));
    EXPECT_TRUE(signals.take());
    EXPECT_FALSE(readable(signals.descriptor()));
    EXPECT_FALSE(signals.take());
  }
  // Two before a take are one request.
  ::raise(SIGTERM);
  ::raise(SIGTERM);
  EXPECT_TRUE(signals.take());
  EXPECT_FALSE(signals.take());
}

TEST(TerminationSignals, TheHandlingBeforeComesBack) {
  struct sigaction ignore = {}, was = {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGHUP, &ignore, &was);
  {
    TerminationSignals signals;
    struct sigaction now = {};
    ::sigaction(SIGHUP, nullptr, &now);
    EXPECT_NE(now.sa_handler, SIG_IGN);
  }
  struct sigaction after = {};
  ::sigaction(SIGHUP, nullptr, &after);
  EXPECT_EQ(after.sa_handler, SIG_IGN);
  ::sigaction(SIGHUP, &was, nullptr);
}

}  // namespace
}  // namespace os
