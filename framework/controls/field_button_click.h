// What both field buttons (SLEBUTTON, SLEBUTTONOLD) do with a click: a left button going down
// on the button and coming up again (anywhere: the button holds the mouse meanwhile) marks the
// request as the button's in the field and posts NMESSAGE to the field, by default a left
// double-click, so the field's own double-click handling runs its action after the current
// message. The owner window is not told of the click. GUI thread.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/gui/buttons.h"

namespace framework {

class FieldButtonClick {
 public:
  explicit FieldButtonClick(gui::Window* field);

  // The result of `m` when the click takes it; nothing when the button handles it as usual.
  std::optional<std::int64_t> dispatch(gui::Button& button, const gui::Message& m);
  gui::Window* field() const;

  std::uint32_t NMESSAGE = gui::WM_LBUTTONDBLCLK;

 private:
  gui::Handle field_;
  bool pressed_ = false;  // the left button went down on the button
};

}  // namespace framework
