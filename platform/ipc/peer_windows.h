// Local peers as the "windows" the title searches find: every service served in the per-user
// DDE folder counts as a top-level window titled with its name in upper case, so a search for a
// program ("MIXW", "SARTEK") finds the program by its service, on a desktop where other
// programs' windows cannot be listed.
#pragma once

#include <string_view>
#include <vector>

#include "platform/os/window_registry.h"

namespace ipc {

// Whether a process of this user serves `service` now.
bool serviceRunning(std::string_view service);

class PeerWindows : public os::WindowSource {
 public:
  // Registered as a peer source for the lifetime of the object. GUI thread.
  PeerWindows() : registration_(*this, os::WindowSourceKind::kPeer) {}
  std::vector<os::TopWindow> topWindows() const override;

 private:
  os::WindowSourceRegistration registration_;
};

}  // namespace ipc
