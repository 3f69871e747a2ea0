// The application object: START runs once, then the program's event loop runs until the
// application is asked to quit. GUI thread; one application runs at a time.
#pragma once

#include "platform/xbase/value.h"

namespace gui {

class Application : public xbase::Object {
 public:
  Application() = default;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  xbase::Symbol className() const override;

  // START: builds the program's first windows. The default does nothing.
  virtual void start() {}
  // Runs start(), then the loop until quit() (or postQuitMessage); clears the quit request
  // afterwards. Returns 0. REQUIRES: no other application is running.
  int exec();
  // Asks the loop to return once the current message is done.
  void quit();
  bool running() const { return running_; }

  // WM_QUERYENDSESSION to each top-level window, topmost first, until one answers 0 (the shell
  // asks its windows); true when none did.
  bool queryEndSession();

  // The application whose exec() runs; null when none.
  static Application* current();

 private:
  bool running_ = false;
};

}  // namespace gui
