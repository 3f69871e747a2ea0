// Every layout the program holds, for the checks that go over all of them.
#pragma once

#include <vector>

#include "main/program_classes.h"
#include "platform/gui/layout_registry.h"
#include "shell/app.h"

namespace velmar::testing {

// Registers the layouts as the program does at start; the listed tables come with the code.
inline const std::vector<const gui::LayoutSpec*>& allLayouts() {
  static const std::vector<const gui::LayoutSpec*> layouts = [] {
    shell::registerProgramClasses();
    velmar::registerFolderClasses();
    return gui::registeredLayouts();
  }();
  return layouts;
}

}  // namespace velmar::testing
