// DLGCOLORS: the shared dialog in which the user picks a text colour and a background colour.
// The owner hands its pair in with SETZEFARBEN, shows the dialog, and gets the chosen pair back
// through its own method SETFBCOLOR when the user presses OK; closing the dialog otherwise hands
// nothing back. Both take six numbers, the components interleaved: text red, background red,
// text green, background green, text blue, background blue. GUI thread only.
#pragma once

#include <array>
#include <cstdint>

#include "framework/dialogs/dlgcolors_vo.h"

namespace framework {

class DLGCOLORS : public DLGCOLORS_VO {
 public:
  // The interleaved pair, as SETZEFARBEN and SETFBCOLOR take it.
  using Pair = std::array<std::uint32_t, 6>;
  enum class Mode { kText = 0, kBackground = 1 };

  explicit DLGCOLORS(gui::Window* owner);
  xbase::Symbol className() const override;

  void SETZEFARBEN(const Pair& colours);
  // The current pair, interleaved.
  Pair colours() const;
  Mode mode() const { return mode_; }

  // The button "Co&lor": the common colour dialog, started from the colour being edited.
  void PSHCOLOR();
  // The button "&Ok": hands the pair to the owner's SETFBCOLOR, then ends the dialog.
  void PSHOK();

  void buttonClick(gui::Window& button) override;
  void editFocusChange(gui::Window& edit, bool gained) override;
  void expose(gui::Canvas& canvas, gui::Rect area) override;
  std::int64_t dispatch(const gui::Message& m) override;

 private:
  // The colour the controls edit: red, green, blue.
  std::array<std::uint32_t, 3>& edited() { return mode_ == Mode::kText ? text_ : background_; }
  // Field, value label and scroll bar of component `i` (0 red, 1 green, 2 blue).
  void showComponent(std::size_t i, std::uint32_t value);
  // Fields, value labels and scroll bars from `colour`.
  void showColour(const std::array<std::uint32_t, 3>& colour);
  // The sample in the text colour on the background colour.
  void paintSample();
  void horizontalScroll(gui::Window& bar);
  // The value typed into one of the three fields, as when the field loses the focus.
  void takeTyped(gui::Window& edit);
  // takeTyped for the field that has the focus, if any.
  void takeFocusField();

  std::array<std::uint32_t, 3> text_{0, 0, 0};
  std::array<std::uint32_t, 3> background_{192, 192, 192};
  Mode mode_ = Mode::kBackground;
  bool valueTyped_ = false;  // a typed value was just taken from a field
};

}  // namespace framework
