/*
 * Names a contest window in one call, handing the same caption text to the title and the
 * hyperlabel so that the two cannot differ.
 */
#include "contest/layouts/contest_controls.h"

#include <memory>
#include <string>

#include "framework/icons.h"
#include "platform/gui/hyperlabel.h"

namespace contest {

void nameContestWindow(framework::DTAWINDOW& window, std::string_view caption,
                       std::string_view hyperLabel) {
  window.setCaption(std::string(caption));
  window.setHyperLabel(
      std::make_shared<gui::HyperLabel>(xbase::Symbol(hyperLabel), std::string(caption)));
  window.setIcon(framework::VELAICON());
}

}  // namespace contest
