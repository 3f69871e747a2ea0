// A window that writes down what reaches it, for the tests of the window model.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/dialog_window.h"
#include "platform/gui/shell_window.h"
#include "platform/gui/window.h"

namespace gui {

// Every name added to one shared log, in order, so tests can read sequences across windows.
using Log = std::vector<std::string>;

// Logs "<name>:<msg>" for the messages a test watches, and runs a hook per message.
template <typename Base>
class Recording : public Base {
 public:
  template <typename... A>
  Recording(Log& log, std::string name, A&&... args)
      : Base(std::forward<A>(args)...), log_(log), name_(std::move(name)) {}

  xbase::Symbol className() const override { return cls.empty() ? Base::className() : cls; }

  std::int64_t dispatch(const Message& m) override {
    if (watched(m.msg)) log_.push_back(name_ + ":" + std::to_string(m.msg));
    if (onMessage) {
      if (auto handled = onMessage(m)) return *handled;
    }
    return Base::dispatch(m);
  }
  void timer(std::uint32_t id) override {
    log_.push_back(name_ + ":timer " + std::to_string(id));
    if (onTimer) onTimer(id);
  }
  bool queryClose() override { return allowClose; }

  // Returns a result to take the message, nothing to pass it to the default procedure.
  std::function<std::optional<std::int64_t>(const Message&)> onMessage;
  std::function<void(std::uint32_t)> onTimer;
  bool allowClose = true;
  xbase::Symbol cls;  // the class name to report; empty: the base's
  // Message numbers that go to the log; empty: all but WM_TIMER (logged as a timer event).
  std::vector<std::uint32_t> watch;

 private:
  bool watched(std::uint32_t msg) const {
    if (watch.empty()) return msg != WM_TIMER;
    for (auto w : watch)
      if (w == msg) return true;
    return false;
  }
  Log& log_;
  std::string name_;
};

using RecWindow = Recording<Window>;
using RecDialog = Recording<DialogWindow>;
using RecShell = Recording<ShellWindow>;

}  // namespace gui
