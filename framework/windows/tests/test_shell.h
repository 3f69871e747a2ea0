// A stand-in for the program's shell in tests: a shell window with the services the base windows
// call, keeping what they were told.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "framework/windows/shell_services.h"
#include "platform/gui/shell_window.h"

namespace framework::testing {

class TestShell : public gui::ShellWindow, public ShellServices {
 public:
  using gui::ShellWindow::ShellWindow;

  void REGISTERCHILD(gui::Window& child) override { registered.push_back(&child); }
  void UNREGISTERCHILD(gui::Window& child) override {
    auto it = std::find(registered.begin(), registered.end(), &child);
    if (it != registered.end()) registered.erase(it);
  }
  void SETCHILD(gui::Window* child) override { current = child; }
  void showHelp(const std::string& context) override { helped.push_back(context); }

  std::vector<gui::Window*> registered;
  gui::Window* current = nullptr;
  std::vector<std::string> helped;
};

}  // namespace framework::testing
