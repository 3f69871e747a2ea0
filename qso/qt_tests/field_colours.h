// The input-field colours the entry-window pictures are drawn with, as the settings store them:
// white fields, light yellow with the focus.
#pragma once

#include <memory>

#include "framework/global_store.h"
#include "platform/gui/gdi_objects.h"
#include "platform/xbase/value.h"

namespace qso::testing {

inline void storeFieldColors() {
  using xbase::Symbol;
  using xbase::Value;
  auto brush = [](gui::Color c) { return Value(std::make_shared<gui::Brush>(c)); };
  auto color = [](gui::Color c) { return Value(std::make_shared<gui::ColorObject>(c)); };
  framework::SETGLOBAL(Symbol("BRUSHNOFOCUSH"), brush(gui::RGB(255, 255, 255)));
  framework::SETGLOBAL(Symbol("BRUSHNOFOCUSV"), color(gui::RGB(0, 0, 0)));
  framework::SETGLOBAL(Symbol("BRUSHFOCUSH"), brush(gui::RGB(255, 255, 192)));
  framework::SETGLOBAL(Symbol("BRUSHFOCUSV"), color(gui::RGB(0, 0, 128)));
  framework::SETGLOBAL(Symbol("BRUSHDISABLEDH"), brush(gui::RGB(207, 207, 207)));
  framework::SETGLOBAL(Symbol("BRUSHDISABLEDV"), color(gui::RGB(0, 0, 0)));
}

}  // namespace qso::testing
