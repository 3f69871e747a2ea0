// The window shown while a report is laid out and printed or exported: the print call's caption
// as its title, its message, and a bar that follows the pages. The work runs on the GUI thread
// and cannot be stopped half-way, so the window offers no cancel: Esc and closing are ignored.
#pragma once

#include <memory>
#include <string>

#include "platform/gui/dialog_window.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/progressbar.h"

namespace report {

class PrintProgress : public gui::DialogWindow {
 public:
  PrintProgress(gui::Window* owner, const std::string& caption, const std::string& message);
  xbase::Symbol className() const override;

  std::string message() const;
  // `done` of `count` pages are out.
  void pages(int done, int count);
  int pagesDone() const { return bar_->position(); }

  void cancel() override {}
  void close() override {}

 private:
  std::shared_ptr<gui::FixedText> text_;
  std::shared_ptr<gui::ProgressBar> bar_;
};

// Shows a PrintProgress over `owner` (may be null) for the life of the guard.
class PrintProgressGuard {
 public:
  PrintProgressGuard(gui::Window* owner, const std::string& caption, const std::string& message);
  ~PrintProgressGuard();
  PrintProgressGuard(const PrintProgressGuard&) = delete;
  PrintProgressGuard& operator=(const PrintProgressGuard&) = delete;

  PrintProgress& window() { return *window_; }

 private:
  std::shared_ptr<PrintProgress> window_;
};

}  // namespace report
