// A test-only switch that makes file opens fail as a permission check would. Permission bits do
// not bind root, so without it a test run as root could not reach these failure paths. Off
// unless a FailOpens guard is alive.
#pragma once

namespace os {

// True, with errno set to the guard's value, while a FailOpens guard is alive; false otherwise.
// LowFile's opens, temporary files, drive probes and INI replacement ask it before their system
// call and fail as that call would have. One atomic load when off.
bool openFault();

// Makes every openFault() fail with errnum for the lifetime of the guard; restores the previous
// state (an outer guard's errno or none) afterwards.
class FailOpens {
 public:
  explicit FailOpens(int errnum);
  ~FailOpens();
  FailOpens(const FailOpens&) = delete;
  FailOpens& operator=(const FailOpens&) = delete;

 private:
  int previous_;  // the errno armed before this guard, 0 for none
};

}  // namespace os
