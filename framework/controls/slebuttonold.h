// SLEBUTTONOLD: the older field button, two bitmaps drawn by the button itself; a click asks the
// field for its action as SLEBUTTON does.
#pragma once

#include "framework/controls/field_button_click.h"
#include "framework/controls/wmbitmapbutton.h"

namespace framework {

class SLEBUTTONOLD : public WMBITMAPBUTTON {
 public:
  SLEBUTTONOLD(gui::Window* owner, int id, gui::Window* field);
  xbase::Symbol className() const override;

  std::uint32_t NMESSAGE() const { return click_.NMESSAGE; }
  void NMESSAGE(std::uint32_t msg) { click_.NMESSAGE = msg; }

  std::int64_t dispatch(const gui::Message& m) override;

 private:
  FieldButtonClick click_;
};

}  // namespace framework
