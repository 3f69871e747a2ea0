/*
 * Holds a list of class names without duplicates, which keepWidgetsOfClass fills and keepsWidgets
 * searches for a window's className().
 */
#include "platform/gui/widget_keeping.h"

#include <algorithm>
#include <vector>

#include "platform/gui/window.h"

namespace gui {

namespace {

std::vector<xbase::Symbol>& keepingClasses() {
  static std::vector<xbase::Symbol> classes;
  return classes;
}

}  // namespace

void keepWidgetsOfClass(xbase::Symbol className) {
  std::vector<xbase::Symbol>& classes = keepingClasses();
  if (std::find(classes.begin(), classes.end(), className) == classes.end())
    classes.push_back(className);
}

bool keepsWidgets(const Window& w) {
  const std::vector<xbase::Symbol>& classes = keepingClasses();
  // The empty test spares the className() call while no class is registered.
  return !classes.empty() &&
         std::find(classes.begin(), classes.end(), w.className()) != classes.end();
}

}  // namespace gui
