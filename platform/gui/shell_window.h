// SHELLWINDOW: the frame whose canvas holds the document windows (its child windows). One child
// at a time is the active child: the last one activated, shown or given the focus; when it is
// hidden or ends, the topmost visible child that remains becomes active. Children learn of it by
// WM_MDIACTIVATE (wParam = the child losing, lParam = the child gaining).
#pragma once

#include <vector>

#include "platform/gui/app_window.h"

namespace gui {

class ShellWindow : public AppWindow {
 public:
  explicit ShellWindow(Window* owner = nullptr) : AppWindow(owner, Kind::kTopLevel) {}
  xbase::Symbol className() const override;

  // The active document window; null when none.
  Window* activeChild() const { return activeChild_; }
  // The document windows in z-order, bottom first.
  std::vector<Window*> children() const;

 protected:
  bool isMdiFrame() const override { return true; }
  void childActivate(Window& child, bool takeFocus) override;
  void ownedLeaving(Window& w) override;

 private:
  Window* activeChild_ = nullptr;  // one of the children, or null
};

}  // namespace gui
