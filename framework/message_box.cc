/*
 * One process-wide function object answers the message box requests, and the guard swaps it and
 * puts it back.
 */
#include "framework/message_box.h"

#include <utility>

namespace framework {

namespace {
MessageBoxFn& installedBox() {
  static MessageBoxFn box;
  return box;
}
}  // namespace

void setMessageBox(MessageBoxFn box) {
  installedBox() = std::move(box);
}

int showMessageBox(const MessageBoxRequest& request) {
  const MessageBoxFn& box = installedBox();
  return box ? box(request) : IDCANCEL;
}

// The old function is moved out before the body overwrites it; nested guards must end in reverse
// order.
MessageBoxGuard::MessageBoxGuard(MessageBoxFn box) : previous_(std::move(installedBox())) {
  installedBox() = std::move(box);
}

MessageBoxGuard::~MessageBoxGuard() {
  installedBox() = std::move(previous_);
}

}  // namespace framework
