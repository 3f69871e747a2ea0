// VXFIXEDTEXTQA: the caption label of a free award field. A right click tells the window it lies
// in which field is meant (SETAWARDFIELDNUMBER with the label's name) after the context menu has
// opened and before the menu's command runs, so the command's handler knows the field.
#pragma once

#include <string>

#include "platform/gui/fixed_text.h"

namespace framework {

class VXFIXEDTEXTQA : public gui::FixedText {
 public:
  VXFIXEDTEXTQA(gui::Window* owner, int id, std::string caption = {},
                std::uint32_t style = gui::SS_LEFT)
      : gui::FixedText(owner, id, std::move(caption), style) {}
  xbase::Symbol className() const override;

  std::int64_t dispatch(const gui::Message& m) override;
  // The context menu's commands go to the window the label lies in.
  bool menuCommand(const gui::MenuCommandEvent& e) override;
};

}  // namespace framework
