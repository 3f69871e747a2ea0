// SLEBUTTON: the picture button a field shows inside its right end; a click asks the field for
// its action (field_button_click.h).
#pragma once

#include "framework/controls/field_button_click.h"
#include "framework/controls/wmnewbitmapbutton.h"

namespace framework {

class SLEBUTTON : public WMNEWBITMAPBUTTON {
 public:
  SLEBUTTON(gui::Window* owner, int id, gui::Window* field);
  xbase::Symbol className() const override;

  std::uint32_t NMESSAGE() const { return click_.NMESSAGE; }
  void NMESSAGE(std::uint32_t msg) { click_.NMESSAGE = msg; }
  gui::Window* field() const { return click_.field(); }

  std::int64_t dispatch(const gui::Message& m) override;

 private:
  FieldButtonClick click_;
};

}  // namespace framework
