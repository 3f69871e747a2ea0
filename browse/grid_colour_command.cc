/*
 * Creates the grid colour dialog, hands it the window and layout file section it works on, and
 * shows it. Everything that names its target is set before READINI, and the QSL controls are
 * enabled only afterwards.
 */
#include "browse/grid_colour_command.h"

#include <cstdint>
#include <string>

#include "browse/colour_dialog.h"
#include "framework/grid/column_layout.h"
#include "platform/gui/desktop.h"
#include "platform/gui/window.h"

namespace browse {

void showGridColourDialog(gui::Window& owner, std::string_view section, gui::Window& gridWindow,
                          int freeze, bool qslColours) {
  auto dialog = gui::create<K_BROWSERCOLOR>(&owner);
  dialog->SETINI(framework::layoutFileName());
  dialog->SETSECTION(std::string(section));
  dialog->SETWINDOW(&gridWindow);
  dialog->SETFREEZE(static_cast<std::uint32_t>(freeze));
  dialog->READINI();
  if (qslColours) dialog->ENABLEQSLCONTROLS();
  dialog->show(gui::SW_SHOWNORMAL);
}

}  // namespace browse
