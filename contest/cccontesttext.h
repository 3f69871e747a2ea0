// CCCONTESTTEXT: the number area of the contest-number window. It shows its text from the start
// position its owner gives (1-based; 0 shows nothing) in black digits as tall as the control, on
// white, cut off at the right edge. GUI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gui/custom_control.h"

namespace contest {

// What the number area asks of its owner.
class StartPositionSource {
 public:
  // 0 until a mode is chosen, then the 1-based character of the report the number begins at.
  virtual std::uint32_t GETPOS() const = 0;

 protected:
  ~StartPositionSource() = default;
};

class CCCONTESTTEXT : public gui::CustomControl {
 public:
  CCCONTESTTEXT(gui::Window* owner, int id, gui::Point origin = {}, gui::Size size = {});
  xbase::Symbol className() const override;

  // Stores `text` without leading and trailing blanks and repaints.
  void CTEXT(std::string_view text);
  const std::string& text() const { return text_; }
  // The part of the text the current start position shows.
  std::string shownText() const;
  void REPAINT() { repaint(); }

  // The two steps of a paint, on the canvas of the paint in progress (none outside one): white
  // background, then the shown text.
  void DRAWBACKGROUND();
  void DRAWTEXT();
  void expose(gui::Canvas& canvas, gui::Rect area) override;

 private:
  std::string text_;
};

}  // namespace contest
