/*
 * Turns the colour settings into brush and text colour objects and puts them into the named store,
 * one pair per field state. Running it again after a settings change replaces the objects under
 * the same names.
 */
#include "settings/field_colours.h"

#include <memory>

#include "framework/global_store.h"
#include "platform/gui/gdi_objects.h"
#include "settings/settings.h"

namespace settings {
namespace {

void store(const char* name, gui::Color background, gui::Color text) {
  std::string brush = std::string(name) + "H", colour = std::string(name) + "V";
  framework::SETGLOBAL(xbase::Symbol(brush), std::make_shared<gui::Brush>(background));
  framework::SETGLOBAL(xbase::Symbol(colour), std::make_shared<gui::ColorObject>(text));
}

}  // namespace

void SETINPUTFIELDCOLORS() {
  const settings::VEL_DEFINITIONS& s = settings::definitions();
  gui::Color selectedBg{s.DEF_IF_SEL_BG & 0xFFFFFF}, selectedFg{s.DEF_IF_SEL_FG & 0xFFFFFF};
  gui::Color otherBg{s.DEF_IF_NOTSEL_BG & 0xFFFFFF}, otherFg{s.DEF_IF_NOTSEL_FG & 0xFFFFFF};
  // The test sees only the low 24 bits, so a setting of 0xFF000000 counts as 0 too. selectedFg is
  // not assigned below because it is already 0, the black of the built-in set.
  if (selectedBg.value == 0 && selectedFg.value == 0) {
    selectedBg = gui::RGB(255, 255, 0);
    otherFg = gui::RGB(0, 0, 255);
    otherBg = gui::RGB(150, 255, 255);
  }
  store("BRUSHFOCUS", selectedBg, selectedFg);
  store("BRUSHNOFOCUS", otherBg, otherFg);
  store("BRUSHNEWCALL", {s.DEF_IF_NEWCALL_BG & 0xFFFFFF}, {s.DEF_IF_NEWCALL_FG & 0xFFFFFF});
  store("BRUSHCLOCK", {s.DEF_IF_CLOCK_BG & 0xFFFFFF}, {s.DEF_IF_CLOCK_FG & 0xFFFFFF});
  store("BRUSHDISABLED", gui::RGB(207, 207, 207), gui::RGB(0, 0, 0));
}

}  // namespace settings
