/*
 * Fills and reads the demo's tab control through plain Window references; both functions cast
 * without a check, so callers must pass a TabControl.
 */
#include "platform/gui/qt/tests/demo_window.h"
#include "platform/gui/tabcontrol.h"

namespace gui::qt::testing {

void fillDemoTabs(Window& tabControl) {
  auto& pages = static_cast<TabControl&>(tabControl);
  pages.appendTab(xbase::Symbol("QSO"), "QSO");
  pages.appendTab(xbase::Symbol("QSL"), "QSL");
  pages.appendTab(xbase::Symbol("NOTES"), "Notes");
}

int tabSelected(Window& tabControl) {
  return static_cast<TabControl&>(tabControl).selectedIndex();
}

}  // namespace gui::qt::testing
