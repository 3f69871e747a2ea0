// The message box the framework's plain functions show. The window model owns real message boxes;
// the shell installs a function that shows one through it, and tests install one that answers.
// GUI thread only.
#pragma once

#include <functional>
#include <string>

namespace framework {

// Style bits and answers with the platform's numbers, so callers branch as they always did.
inline constexpr int MB_RETRYCANCEL = 0x5;
inline constexpr int MB_ICONEXCLAMATION = 0x30;
inline constexpr int MB_DEFBUTTON2 = 0x100;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDRETRY = 4;

struct MessageBoxRequest {
  std::string title;
  std::string text;
  int style = 0;  // MB_* bits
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
