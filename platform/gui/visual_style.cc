/*
 * One static flag, on at first, holds the choice; setting it also tells the host.
 */
#include "platform/gui/visual_style.h"

#include "platform/gui/host.h"

namespace gui {

namespace {

bool& themes() {
  static bool on = true;
  return on;
}

}  // namespace

void setVisualThemes(bool on) {
  themes() = on;
  host().applyVisualThemes(on);
}

bool visualThemes() {
  return themes();
}

}  // namespace gui
