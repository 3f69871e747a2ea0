// The progress dialog of an index build: a modeless dialog over its owner with a caption, one
// text line, a bar and a Cancel button that stays disabled. GUI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/gui/dialog_window.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/progressbar.h"

namespace data {

// What a dialog showed, handed to the observer when it closes (tests, diagnostics).
struct ProgressReport {
  std::string caption;
  std::string text;
  std::uint32_t total = 0;  // the count the bar runs to, at least 1
  std::uint32_t count = 0;  // the last count passed to UPDATEBAR
  int percent = 0;          // the bar's last position
  bool cancelEnabled = false;
  gui::Window* owner = nullptr;
};
using ProgressObserver = std::function<void(const ProgressReport&)>;
// Installs `observer` for the lifetime of the guard.
class ProgressObserverGuard {
 public:
  explicit ProgressObserverGuard(ProgressObserver observer);
  ~ProgressObserverGuard();
  ProgressObserverGuard(const ProgressObserverGuard&) = delete;
  ProgressObserverGuard& operator=(const ProgressObserverGuard&) = delete;

 private:
  ProgressObserver previous_;
};

class IndexProgress {
 public:
  // Creates and shows the dialog; `total` below 1 counts as 1.
  IndexProgress(gui::Window* owner, std::string caption, std::string text, std::uint32_t total);
  ~IndexProgress();  // closes
  IndexProgress(const IndexProgress&) = delete;
  IndexProgress& operator=(const IndexProgress&) = delete;

  // Moves the bar to count * 100 / total percent; true while Cancel was not pressed.
  bool UPDATEBAR(std::uint32_t count);
  // Replaces the text line.
  void UPDATETEXT(std::string text);
  void close();

 private:
  std::shared_ptr<gui::DialogWindow> dialog_;
  std::shared_ptr<gui::FixedText> text_;
  std::shared_ptr<gui::ProgressBar> bar_;
  std::shared_ptr<gui::Window> cancel_;
  ProgressReport report_;
  bool cancelled_ = false;
  bool closed_ = false;
};

}  // namespace data
