// The signals that ask a process to end — SIGTERM (a logout, a shutdown, `kill`), SIGHUP (its
// terminal went away) and SIGINT (Ctrl+C) — caught and kept for the program to take when it is
// ready, so it can end as its own close does instead of dying with its exit steps undone.
#pragma once

namespace os {

class TerminationSignals {
 public:
  // Catches the three signals for the life of the object (one object at a time); the handlers
  // before are put back by the destructor. Processes started meanwhile get the default handling.
  TerminationSignals();
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  // Whether one of the signals arrived since the last call; never blocks.
  bool take();
  // Readable while a signal waits to be taken, for an event loop to watch; -1 when no pipe could
  // be made (the signals then keep their default handling).
  int descriptor() const { return readFd_; }

 private:
  int readFd_ = -1;
  int writeFd_ = -1;
};

}  // namespace os
