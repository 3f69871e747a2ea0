// Every layout the program holds, for checks that go over all of them: those registered by name
// (registerLayout) and those that windows build straight from their tables (ListedLayouts).
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/gui/layout.h"

namespace gui {

// The registered and listed layout tables, each once, in no particular order.
std::vector<const LayoutSpec*> registeredLayouts();

// Lists tables for registeredLayouts without registering their names, so findLayout still finds
// only what it found before. Meant as one object at namespace scope beside the tables, named for
// its file (unity builds join files): `const gui::ListedLayouts kBackupListed{&kA, &kB};`.
// REQUIRES: the tables outlive the program (static tables).
struct ListedLayouts {
  ListedLayouts(std::initializer_list<const LayoutSpec*> tables);
};

}  // namespace gui
