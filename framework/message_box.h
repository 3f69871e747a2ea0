// The message box the framework's plain functions show. The shell installs a function that shows
// one through the window model (gui::messageBox); tests install one that answers. Without one the
// answer is Cancel, since a headless model would answer Retry loops with their default for ever.
// GUI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/gui/message_box.h"
#include "platform/gui/messages.h"

namespace framework {

// Style bits and answers are the window model's.
using gui::IDCANCEL;
using gui::IDRETRY;
using gui::MB_DEFBUTTON2;
using gui::MB_ICONEXCLAMATION;
using gui::MB_OK;
using gui::MB_RETRYCANCEL;

struct MessageBoxRequest {
  std::string title;
  std::string text;
  std::uint32_t style = 0;  // MB_* bits
};

// Shows the box modally and returns the button pressed (ID*).
using MessageBoxFn = std::function<int(const MessageBoxRequest&)>;

// Installs the box for good (start-up); an empty function removes it.
void setMessageBox(MessageBoxFn box);

// Shows a box through the installed function. Without one nothing can be asked, so the answer is
// IDCANCEL: a Retry loop then ends instead of running forever.
int showMessageBox(const MessageBoxRequest& request);

// Installs `box` for the lifetime of the guard (tests).
class MessageBoxGuard {
 public:
  explicit MessageBoxGuard(MessageBoxFn box);
  ~MessageBoxGuard();
  MessageBoxGuard(const MessageBoxGuard&) = delete;
  MessageBoxGuard& operator=(const MessageBoxGuard&) = delete;

 private:
  MessageBoxFn previous_;
};

}  // namespace framework
