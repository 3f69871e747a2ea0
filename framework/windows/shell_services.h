// What the base windows need of the program's shell: its child registry, its current child, its
// help display. The shell window implements this interface; a window finds it through its owner,
// and an owner that does not implement it (a window of another window, a test form) is simply
// skipped. GUI thread only.
#pragma once

#include <string>

#include "platform/gui/window.h"

namespace framework {

class ShellServices {
 public:
  virtual ~ShellServices() = default;

  // REGISTERCHILD: appends the window to the child list (no check for duplicates).
  virtual void REGISTERCHILD(gui::Window& child) = 0;
  // UNREGISTERCHILD: removes the window from the child list when it is there.
  virtual void UNREGISTERCHILD(gui::Window& child) = 0;
  // SETCHILD: the current child; null clears it.
  virtual void SETCHILD(gui::Window* child) = 0;
  // HELPDISPLAY:SHOW: opens the topic of the program's help file.
  virtual void showHelp(const std::string& context) = 0;
};

// The services of `owner`; null when there is no owner or it offers none.
ShellServices* shellServicesOf(gui::Window* owner);

}  // namespace framework
