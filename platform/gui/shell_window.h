// SHELLWINDOW: the frame whose canvas holds the document windows (its child windows). One child
// at a time is the active child: the last one activated, shown or given the focus; when it is
// hidden or ends, the topmost visible child that remains becomes active. Children learn of it by
// WM_MDIACTIVATE (wParam = the child losing, lParam = the child gaining).
//
// While the active child has a menu of its own the shell shows that one and its commands go to
// the child. The shell's own menu events go (1) to the shell's method of the event's name,
// (2) when the name is a window class, to a new window of it owned by the shell, shown, (3) to
// the active child's method of that name, else the child's menuCommand, (4) to the shell's
// menuCommand (the system's shell tells the user the option is not there).
#pragma once

#include <memory>
#include <vector>

#include "platform/gui/app_window.h"
#include "platform/gui/status_bar.h"

namespace gui {

class ShellWindow : public AppWindow {
 public:
  explicit ShellWindow(Window* owner = nullptr) : AppWindow(owner, Kind::kTopLevel) {}
  xbase::Symbol className() const override;

  // The active document window; null when none.
  Window* activeChild() const { return activeChild_; }
  // The document windows in z-order, bottom first.
  std::vector<Window*> children() const;

  // The status bar; null until one is set.
  StatusBar* statusBar() const { return statusBar_.get(); }
  void setStatusBar(std::unique_ptr<StatusBar> bar) { statusBar_ = std::move(bar); }

  void menuEvent(const MenuCommandEvent& e) override;

 protected:
  bool isMdiFrame() const override { return true; }
  void childActivate(Window& child, bool takeFocus) override;
  void ownedLeaving(Window& w) override;
  Window* menuChild() const override { return activeChild_; }

 private:
  Window* activeChild_ = nullptr;  // one of the children, or null
  std::unique_ptr<StatusBar> statusBar_;
};

}  // namespace gui
