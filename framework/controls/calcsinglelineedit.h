// CALCSINGLELINEEDIT: the display of the popup calculator. It types digits, the point, the comma
// and Backspace itself after telling its dialog (mark 0: a new entry starts from an empty
// display), hands "c", "C", "+", "*", "-", "/", "=" and Enter to the dialog as calculator keys
// (mark 1) and types nothing else.
#pragma once

#include "platform/gui/edit.h"

namespace framework {

class CALCSINGLELINEEDIT : public gui::SingleLineEdit {
 public:
  CALCSINGLELINEEDIT(gui::Window* owner, int id, std::uint32_t style = gui::ES_AUTOHSCROLL)
      : gui::SingleLineEdit(owner, id, style) {}
  xbase::Symbol className() const override;
  std::int64_t dispatch(const gui::Message& m) override;
};

}  // namespace framework
