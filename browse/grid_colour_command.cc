#include "browse/grid_colour_command.h"

#include <string>
#include <utility>

#include "framework/grid/column_layout.h"
#include "platform/gui/window.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"

namespace browse {

void showGridColourDialog(gui::Window& owner, std::string_view section, gui::Window& gridWindow,
                          int freeze, bool qslColours) {
  static const xbase::Symbol kDialog("K_BROWSERCOLOR");
  if (!xbase::isClassName(kDialog)) return;
  xbase::Value made = xbase::createInstance(kDialog, {owner.value()});
  auto* dialog = made.objectAs<gui::Window>();
  if (!dialog) return;
  const std::pair<const char*, xbase::Value> settings[] = {
      {"SETINI", xbase::Value(framework::layoutFileName())},
      {"SETSECTION", xbase::Value(std::string(section))},
      {"SETWINDOW", gridWindow.value()},
      {"SETFREEZE", xbase::Value(freeze)}};
  for (const auto& [name, v] : settings)
    if (xbase::hasAssign(*dialog, xbase::Symbol(name))) xbase::set(*dialog, xbase::Symbol(name), v);
  xbase::sendIfPresent(*dialog, xbase::Symbol("READINI"));
  if (qslColours) xbase::sendIfPresent(*dialog, xbase::Symbol("ENABLEQSLCONTROLS"));
  dialog->show(gui::SW_SHOWNORMAL);
}

}  // namespace browse
